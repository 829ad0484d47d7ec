#!/usr/bin/env bash
# A short scripted session of the real player under valgrind's memcheck:
# choose a video and its subtitles, pause with a translation, resume, seek,
# close. Passes when valgrind finds no definite leak whose stack passes
# through Vokabino's own code (the vokabino namespace), and no invalid read
# or write there. Slow: about two minutes. VOKABINO names the player binary.
# Exits with status 77 (skipped) when Valgrind stops the player on an
# instruction it cannot translate: then it cannot judge the player here.
# usage: valgrind_e2e.sh [REPORT_FILE]
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec "$here/with_x.sh" "$here/valgrind_e2e.sh" "$@"
fi
. "$here/lib.sh"
# Everything runs many times slower under memcheck.
window_limit=240
exit_limit=240
screen_limit=180
work=$(mktemp -d)
report=${1:-$work/memcheck.txt}
cd "$work"

# Valgrind 3.19 does not translate every instruction of every processor (on
# some with AVX-512, rdtscp in a library the video libraries load): it then
# reports the instruction and the player dies of SIGILL at once. Nothing can be
# judged then; the run is skipped, saying why. Any other end of the run is
# judged as usual.
skip_if_valgrind_cannot_run() {
  local main
  main=$(sed -n '1s/^==\([0-9]*\)==.*/\1/p' "$report" 2>/dev/null)
  [ -n "$main" ] || return 0
  grep -q "^==$main== valgrind: Unrecognised instruction at address" "$report" &&
    grep -q "^==$main== Process terminating with default action of signal 4 (SIGILL)" "$report" ||
    return 0
  echo "SKIPPED: Valgrind cannot run the player on this machine (any failure above is its doing):" \
    "it stopped the player on an instruction it does not translate:"
  grep -m1 "unhandled instruction bytes" "$report" | sed 's/^/  | /'
  grep -A 2 "^==$main== valgrind: Unrecognised instruction" "$report" | sed 's/^/  | /'
  exit 77
}
# A scenario stopped early is first looked at for that.
before_stop=skip_if_valgrind_cannot_run

require "the loopback translation service starts" start_server "$here/fake_translation_server.py"
# Long enough that the strip still has its unplayed part however slow the run.
make_clip "$work/clip.mp4" 180 320x180
printf '1\r\n00:00:01,000 --> 00:03:00,000\r\nHello there\r\n' >"$work/clip.srt"

valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --num-callers=40 --log-file="$report" \
  "$VOKABINO" 2>/dev/null &
pid=$!
started+=("$pid")
require "the video requester takes the clip" choose_video "$work/clip.mp4"
confirm_subtitles "$work/clip.srt"
require "the player opens under valgrind" wait_playback_window
check "the line shows" screen_until "$screen_limit" "the line drawn" "$work/now.png" "$band" \
  'text_on_picture && [ "$(white_rows)" -gt 20 ]'
xdo key space
check "space shows the paused view with the translation" \
  screen_until "$screen_limit" "the paused view's two lines" "$work/now.png" "$band" '[ "$(white_rows)" -gt 60 ]'
xdo key space
check "space again shows the line alone" \
  screen_until "$screen_limit" "the line alone" "$work/now.png" "$band" '[ "$(white_rows)" -gt 20 ] && [ "$(white_rows)" -lt 45 ]'
# As in the controls check: two moves over the picture, then to the lowest rows.
xdo mousemove $((W / 2)) $((top + H / 2)); sleep 0.3
xdo mousemove $((W / 2 + 5)) $((top + H / 2)); sleep 0.3
xdo mousemove $((W / 2)) $((top + H - 5))
# Under memcheck the strip has not been seen to show within 3 minutes (three
# loaded runs), so the seek path is only driven here, not checked; the controls
# check covers the strip.
sleep 2
xdo mousemove $((W / 2)) $((H - 15 + 8)) sleep 0.5 click 1
# The seek shows nothing on a plain clip; memcheck is given time to follow it.
sleep 4
keys_to "$playback_title" alt+F4
check "the player ends" wait_exit "$pid"
check "with status 0" test "$exit_status" -eq 0
check "it asked for a translation" test -s "$work/teste.txt"
skip_if_valgrind_cannot_run

# Only the player's own process counts: a library may fork a short-lived
# copy of it (to start a helper program), whose heap at its exit is a snapshot.
# Its first line names it; a report without one, or without the process's
# closing summary, has nothing to judge and fails.
main=$(sed -n '1s/^==\([0-9]*\)==.*/\1/p' "$report" 2>/dev/null)
grep "^==${main:-none}==" "$report" >"$work/main.txt" 2>/dev/null
require "valgrind's report names the player's process" test -n "$main"
require "valgrind's report of the player is complete (its ERROR SUMMARY)" \
  grep -q "^==$main== ERROR SUMMARY:" "$work/main.txt"
# A record is one of ours when a frame in its stack is in our namespace.
ours=$(awk '/^==[0-9]+== [0-9,]+ .*definitely lost/ {block=1; text=""}
            block {text = text $0 "\n"}
            block && /^==[0-9]+== $/ {if (text ~ /vokabino::/) print text; block=0}' "$work/main.txt")
check "no definite leak from our code" test -z "$ours"
[ -n "$ours" ] && echo "$ours"
errors=$(grep -E "Invalid (read|write)|uninitialised" -A 12 "$work/main.txt" | grep -c "vokabino::")
check "no invalid access in our code" test "$errors" -eq 0
grep -E "definitely lost|indirectly lost|possibly lost|ERROR SUMMARY" "$work/main.txt" | tail -4
finish
