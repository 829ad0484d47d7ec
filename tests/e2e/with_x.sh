#!/usr/bin/env bash
# Runs a command inside a private X server (Xvfb) with the openbox window
# manager, then stops both by process id. Usage: with_x.sh [-s WxH] cmd args...
# Each start is waited for up to 60 s (a loaded machine can be slow) and a
# failure says which did not come.
set -u
size=1280x800
if [ "${1:-}" = "-s" ]; then size=$2; shift 2; fi
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -dpi 96 3>"$fdfile" 2>/dev/null &
xvfb=$!
wm=
stop() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait $wm "$xvfb" 2>/dev/null
  rm -f "$fdfile"
}
# Polls command... every 0.05 s for up to 60 s while each process named in
# PIDS (space-separated) still runs; on giving up, stops the X session and
# exits saying what did not come, or which process ended before it came.
await() {  # await "what" "PIDS" command...
  local what=$1 pids=$2 i p status
  shift 2
  for ((i = 0; i < 1200; i++)); do
    "$@" && return 0
    for p in $pids; do
      kill -0 "$p" 2>/dev/null && continue
      # It may have done its part just before ending: one last look.
      "$@" && return 0
      wait "$p"
      status=$?
      echo "with_x.sh: gave up: $(process_name "$p") (process $p) ended with status $status before: $what"
      stop
      exit 1
    done
    sleep 0.05
  done
  echo "with_x.sh: not seen within 60 s: $what"
  stop
  exit 1
}
process_name() {
  if [ "$1" = "$xvfb" ]; then echo Xvfb; else echo openbox; fi
}
await "Xvfb giving its display number" "$xvfb" test -s "$fdfile"
display=":$(head -n1 "$fdfile")"
export DISPLAY=$display
openbox >/dev/null 2>&1 &
wm=$!
# openbox names its check window on the root ("window id # 0x..."); before
# that xprop answers "no such atom on any window", which must not pass.
wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id #"
}
await "openbox managing the screen" "$xvfb $wm" wm_running
"$@"
rc=$?
stop
exit $rc
