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
# Polls command... every 0.05 s for up to 60 s; on giving up, stops the X
# session and exits saying what did not come.
await() {  # await "what" command...
  local what=$1 i
  shift
  for ((i = 0; i < 1200; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  echo "with_x.sh: not seen within 60 s: $what"
  stop
  exit 1
}
await "Xvfb giving its display number" test -s "$fdfile"
display=":$(head -n1 "$fdfile")"
export DISPLAY=$display
openbox >/dev/null 2>&1 &
wm=$!
wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window
}
await "openbox managing the screen" wm_running
"$@"
rc=$?
stop
exit $rc
