#!/usr/bin/env bash
# Load run of vokabino-translate with wrk: starts the given service on a free
# loopback port, warms its cache with load.lua's lines for WARMUP seconds
# (default 10; not measured), then loads it for DURATION seconds from
# CONNECTIONS connections with the requests of load.lua (the player's, one in
# MALFORMED_EVERY malformed, each connection waiting PACE milliseconds between
# its requests, 0 for flat out),
# optionally while hostile_clients.py holds IDLE idle connections and TRICKLE
# clients sending a request one byte a second. Prints wrk's throughput and
# latency, load.lua's judgement of every reply, what the hostile clients saw,
# and the service's resident memory, open descriptors and threads before, at
# their peak (sampled twice a second) and after.
#
# Exits 0 when every reply was right and none timed out, the service stopped
# cleanly on SIGTERM, gave back every descriptor and kept its memory within
# 2 x before + 20 MB; 1 otherwise; 2 when it does not start. Builds nothing.
# Traffic goes to 127.0.0.1 only.
#
# usage: run_load.sh PATH/TO/vokabino-translate [--duration S] [--connections N]
#                    [--malformed-every N] [--idle N] [--trickle N] [--warmup S]
#                    [--pace MS]
#   e.g. run_load.sh build/dev/server/vokabino-translate
#        run_load.sh build/dev/server/vokabino-translate --idle 64 --trickle 64 \
#          --malformed-every 0 --connections 4 --pace 10
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  sed -n '2,25p' "$0" >&2
  exit 2
fi
translate=$1
shift
duration=30 connections=16 malformed=10 idle=0 trickle=0 warmup=10 pace=0
while [ $# -gt 0 ]; do
  case "$1" in
    --duration) duration=$2 ;;
    --connections) connections=$2 ;;
    --malformed-every) malformed=$2 ;;
    --idle) idle=$2 ;;
    --trickle) trickle=$2 ;;
    --warmup) warmup=$2 ;;
    --pace) pace=$2 ;;
    *) echo "run_load.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
for tool in wrk python3; do
  command -v $tool >/dev/null || { echo "run_load.sh: $tool is missing (scripts/setup)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/run_load.XXXXXX")
service=-1 hostile=-1 sampler=-1
cleanup() {
  for pid in $hostile $sampler $service; do [ "$pid" -gt 0 ] && kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

"$translate" --port 0 2>"$work/service.log" &
service=$!
port=""
for _ in $(seq 600); do
  port=$(sed -n 's|.*ready on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/service.log")
  [ -n "$port" ] && break
  kill -0 $service 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "run_load.sh: the service did not say it was ready within 60 s:" >&2
  cat "$work/service.log" >&2
  exit 2
fi

# "resident-kB descriptors threads" of the service.
usage() {
  echo "$(awk '/^VmRSS/{print $2}' /proc/$service/status) $(ls /proc/$service/fd | wc -l)" \
    "$(awk '/^Threads/{print $2}' /proc/$service/status)"
}
if [ "$warmup" -gt 0 ]; then
  MALFORMED_EVERY=0 wrk -t2 -c4 -d"${warmup}s" --timeout 10s -s "$here/load.lua" \
    "http://127.0.0.1:$port/" >"$work/warmup.txt" 2>&1 || true
fi
read -r rss_before fds_before threads_before <<<"$(usage)"
(while sleep 0.5; do usage; done >"$work/samples" 2>/dev/null) &
sampler=$!

echo "service: $translate, pid $service, port $port"
echo "load: wrk, $connections connections for $duration s, $pace ms between requests," \
  "one in $malformed malformed (0: none); hostile: $idle idle, $trickle trickling one byte a second"
if [ $((idle + trickle)) -gt 0 ]; then
  python3 "$here/hostile_clients.py" "$port" "$idle" "$trickle" >"$work/hostile.txt" &
  hostile=$!
  sleep 3  # all connected, the tricklers a few bytes in
fi
PACE_MS=$pace MALFORMED_EVERY=$malformed wrk -t2 -c"$connections" -d"${duration}s" --timeout 10s \
  -s "$here/load.lua" "http://127.0.0.1:$port/" >"$work/wrk.txt" 2>&1 || true
if [ $hostile -gt 0 ]; then
  kill -TERM $hostile
  wait $hostile || true
  hostile=-1
fi
kill $sampler
sampler=-1

# Connections closed by the clients are closed by the service a moment later.
for _ in $(seq 50); do
  read -r rss_after fds_after threads_after <<<"$(usage)"
  [ "$fds_after" -le "$fds_before" ] && break
  sleep 0.1
done
peak_rss=$(awk -v m="$rss_after" '$1 > m {m = $1} END {print m}' "$work/samples")
peak_fds=$(awk -v m="$fds_after" '$2 > m {m = $2} END {print m}' "$work/samples")
kill -TERM $service
status=0
wait $service || status=$?
service=-1

grep -E "Requests/sec|requests in|load.lua" "$work/wrk.txt" || cat "$work/wrk.txt"
[ -s "$work/hostile.txt" ] && cat "$work/hostile.txt"
mb() { awk -v k="$1" 'BEGIN {printf "%.1f MB", k / 1024}'; }
echo "service memory: before $(mb "$rss_before"), peak $(mb "$peak_rss"), after $(mb "$rss_after")"
echo "service descriptors: before $fds_before, peak $peak_fds, after $fds_after;" \
  "threads: before $threads_before, after $threads_after"

faults=()
grep -q "load.lua: FAULTS 0$" "$work/wrk.txt" || faults+=("replies wrong or timed out (see load.lua lines)")
[ "$status" -eq 0 ] || faults+=("the service ended with status $status on SIGTERM")
[ "$fds_after" -le "$fds_before" ] || faults+=("descriptors went from $fds_before to $fds_after")
[ "$rss_after" -le $((rss_before * 2 + 20480)) ] || faults+=("memory grew beyond 2 x before + 20 MB")
if [ ${#faults[@]} -eq 0 ]; then
  echo "verdict: PASS"
else
  echo "verdict: FAIL"
  printf '  %s\n' "${faults[@]}"
  exit 1
fi
