#!/usr/bin/env bash
# The player of the sanitizer build (our code under AddressSanitizer, its leak
# checker and UndefinedBehaviorSanitizer; Qt, mpv and the rest as installed)
# through one real session: open a video and its subtitles, play, pause with a
# translation, resume, seek forward to the next line, seek back to the first,
# close. Passes when every step shows on screen, the player ends with status 0
# and no sanitizer wrote a report. Leaks of the libraries' own making are
# suppressed by library name in sanitizer_suppressions.txt; nothing of ours is.
# VOKABINO names the player binary (scripts/sanitize's build/asan).
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
run_scenarios "$here/sanitizers_e2e.sh" "${1:-}" session
work=$(mktemp -d)
cd "$work"

# Every report goes to a file of its own (report.PID), looked at after the
# end; a report also stops the player (halt_on_error), which then fails the
# checks on screen or its status.
reports="$work/report"
export ASAN_OPTIONS="log_path=$reports:detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$here/sanitizer_suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$reports:print_stacktrace=1:halt_on_error=1"
# Shows the reports, if any; fails when there is one.
no_report() {
  local file found=0
  for file in "$reports".*; do
    [ -e "$file" ] || continue
    found=1
    echo "--- $file"
    head -n 80 "$file"
  done
  [ "$found" -eq 0 ]
}
before_stop=show_reports
show_reports() {
  no_report >/dev/null || no_report
}

require "the loopback translation service starts" start_server "$here/fake_translation_server.py"
make_clip "$work/clip.mp4" 60 1280x720 marker 60
printf '1\r\n00:00:01,000 --> 00:00:30,000\r\nHello there\r\n\r\n2\r\n00:00:40,000 --> 00:00:58,000\r\nThe weather is nice today, my friend\r\n' >"$work/clip.srt"
require "the player starts on the clip and its subtitles" start_player "$work/clip.mp4" "$work/clip.srt"
# The first line's white is under 2000 pixels, the second's well over.
first_line='text_on_picture && [ "$(stat_of white "$stats")" -gt 300 ] && [ "$(stat_of white "$stats")" -lt 2000 ] && [ "$(white_rows)" -lt 45 ]'
second_line='[ "$(stat_of white "$stats")" -gt 2000 ] && [ "$(white_rows)" -lt 45 ]'
require "the first line shows" screen_until "$screen_limit" "the first English line" "$work/playing.png" "$band" "$first_line"

xdo key space
check "space pauses with the French line under the English one" \
  screen_until "$screen_limit" "the paused view's two lines" "$work/paused.png" "$band" '[ "$(white_rows)" -gt 60 ]'
check "the reply is kept in teste.txt" grep -q "<translation>Bonjour%20%E0%20toi</translation>" "$work/teste.txt"
xdo key space
check "space again resumes with the English line alone" \
  screen_until "$screen_limit" "the English line alone" "$work/resumed.png" "$band" "$first_line"

# Forward to 45 s: the second line, long before playing on would reach it.
check "a click three quarters along the strip brings the second line" \
  seek_shows 3 4 40 10 "the second line" "$work/forward.png" "$second_line"
# Back to 6 s: the first line again, which playing on never brings back, and
# the marker tells the video's time.
check "a click a tenth along the strip brings the first line back" \
  seek_shows 1 10 999 10 "the first line again" "$work/back.png" "$first_line"
check "the picture shows the video at about 6 s" \
  screen_until "$screen_limit" "the marker between 5 and 9 s" "$work/marker.png" "$(upper_picture)" \
  't=$(marker_tenths); [ "$t" -ge 50 ] && [ "$t" -le 90 ]'

keys_to "$playback_title" alt+F4
check "the close box ends the program" wait_exit "$pid"
check "with status 0 (a sanitizer's report ends it with another)" test "$exit_status" -eq 0
check "no sanitizer report" no_report
finish
