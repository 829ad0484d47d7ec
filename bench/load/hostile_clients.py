#!/usr/bin/env python3
"""Clients that hold the translation service's connections without finishing a
request: IDLE connect and send nothing; TRICKLE send a well-formed request one
byte a second. Whenever the service closes one, it connects again at once, so
the pressure never lets up. Runs until SIGTERM or SIGINT, then prints one line:
how many connections were made and how the service ended them.

usage: hostile_clients.py PORT IDLE TRICKLE
"""
import asyncio
import collections
import signal
import sys

REQUEST = (b"GET /?src=en&dest=fr&text=I%20am%20tired.&email=learner@localhost"
           b"&password=qx5318 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")

counts = collections.Counter()


async def hold(port, trickle):
    while True:
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port)
        except OSError:
            counts["connect failed"] += 1
            await asyncio.sleep(0.1)
            continue
        counts["connections"] += 1
        reply = b""
        try:
            if trickle:
                for byte in REQUEST:
                    writer.write(bytes([byte]))
                    await writer.drain()
                    try:
                        reply = await asyncio.wait_for(reader.read(4096), 1.0)
                        break  # the service answered or closed
                    except asyncio.TimeoutError:
                        pass
            else:
                reply = await reader.read(4096)
        except (ConnectionError, OSError):
            counts["reset"] += 1
        else:
            counts[reply.split(b"\r\n", 1)[0].decode("ascii", "replace") or "closed"] += 1
        writer.close()


async def main(port, idle, trickle):
    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    for signum in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(signum, stop.set)
    tasks = [asyncio.create_task(hold(port, False)) for _ in range(idle)]
    tasks += [asyncio.create_task(hold(port, True)) for _ in range(trickle)]
    await stop.wait()
    for task in tasks:
        task.cancel()
    await asyncio.gather(*tasks, return_exceptions=True)
    ended = ", ".join(f"{what}: {n}" for what, n in sorted(counts.items()) if what != "connections")
    print(f"hostile clients: {idle} idle, {trickle} trickling; "
          f"{counts['connections']} connections made; ended by the service: {ended or 'none'}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    asyncio.run(main(int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])))
