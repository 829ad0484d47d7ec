#!/usr/bin/env bash
# A short scripted session of the real player under valgrind's memcheck:
# choose a video and its subtitles, pause with a translation, resume, seek,
# close. Passes when memcheck's report holds no error record, of any kind,
# with a frame of Vokabino's own code anywhere in its stack (the player binary
# or the vokabino namespace): see memcheck_report.py. Slow: a few minutes.
# VOKABINO names the player binary, best built with line tables (-g1) so that
# inlined frames of our code show. Exits with status 77 (skipped) only when
# memcheck stopped the player on an instruction it cannot translate (on some
# processors with AVX-512, rdtscp in a library's start-up code) that lies
# outside our binary, before any error record: nothing can be judged then.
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

# The player's own report, as XML (every record whole, its kind named); a
# library may fork a short-lived copy of the player, whose report is another
# file (%p: the process id).
xml_of() {
  echo "$work/memcheck.$1.xml"
}
judge() {
  "$python" "$here/memcheck_report.py" "$(xml_of "$pid")" "$VOKABINO"
}
# A scenario stopped early is first looked at for an instruction memcheck
# could not translate: then it is skipped, saying why.
skip_if_valgrind_cannot_run() {
  local verdict status
  process_ended "$pid" || return 0
  verdict=$(judge)
  status=$?
  [ "$status" -eq 77 ] || return 0
  echo "SKIPPED: $verdict"
  exit 77
}
before_stop=skip_if_valgrind_cannot_run

require "the loopback translation service starts" start_server "$here/fake_translation_server.py"
# Long enough that the strip still has its unplayed part however slow the run.
# The second line is due at 400 s: however slowly memcheck runs the player,
# only the seek to 450 s can bring it within the check's limit.
make_clip "$work/clip.mp4" 600 320x180 marker 600
printf '1\r\n00:00:01,000 --> 00:05:00,000\r\nHello there\r\n\r\n2\r\n00:06:40,000 --> 00:09:50,000\r\nThe weather is nice today, my friend\r\n' >"$work/clip.srt"

valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --num-callers=500 --log-file="$report" \
  --xml=yes --xml-file="$work/memcheck.%p.xml" "$VOKABINO" 2>/dev/null &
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
check "a click three quarters along the strip brings the second line" \
  seek_shows 3 4 400 120 "the second line" "$work/now.png" '[ "$(stat_of white "$stats")" -gt 2000 ]'
keys_to "$playback_title" alt+F4
check "the player ends" wait_exit "$pid"
check "with status 0" test "$exit_status" -eq 0
check "it asked for a translation" test -s "$work/teste.txt"
skip_if_valgrind_cannot_run
check "memcheck found no error in our code ($(judge | tail -n 1))" judge
finish
