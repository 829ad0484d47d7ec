#!/usr/bin/env bash
# Space pauses with the French line, space resumes; the progress strip shows
# at the bottom rows and seeks when clicked. Runs the real player with a
# loopback translation service. VOKABINO names the player binary.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
run_scenarios "$here/controls_e2e.sh" "${1:-}" pause-and-seek
work=$(mktemp -d)
cd "$work"
shots=${E2E_SHOTS:-$work}

require "the loopback translation service starts" start_server "$here/fake_translation_server.py"
make_clip "$work/clip.mp4" 40 1280x720 marker
printf '1\r\n00:00:01,000 --> 00:00:20,000\r\nHello there\r\n\r\n2\r\n00:00:25,000 --> 00:00:38,000\r\nThe weather is nice today, my friend\r\n' >"$work/clip.srt"
require "the player starts on the clip and its subtitles" start_player "$work/clip.mp4" "$work/clip.srt"
require "the first line shows" screen_until "$screen_limit" "the English line drawn" "$work/playing.png" "$band" \
  'text_on_picture && [ "$(stat_of white "$stats")" -gt 300 ]'

# Space while playing: pause, and the French line under the English one.
xdo key space
screen_until "$screen_limit" "the paused view's two lines" "$shots/controls-paused.png" "$band" \
  '[ "$(white_rows)" -gt 60 ]'
paused=$stats
box=($(stat_of white_box "$paused"))
check "the paused view shows two lines (white rows ${box[1]:-?}..${box[3]:-?})" \
  test "${#box[@]}" -eq 4 -a $((${box[3]:-0} - ${box[1]:-0})) -gt 60
[ "${#box[@]}" -eq 4 ] || stop_scenario "no paused view to look at"
# The lines' white box starts at the flags; the French flag's red shows there.
flags=$(python3 "$here/shot_stats.py" "$shots/controls-paused.png" $((box[0] - 20)) "${box[1]}" $((box[0] + 35)) "${box[3]}" 237,41,57)
check "flags stand left of the lines" test "$(stat_of match "$flags")" -gt 20
check "the reply is kept in teste.txt" grep -q "<translation>Bonjour%20%E0%20toi</translation>" "$work/teste.txt"
check "the request carried the English line" grep -q "text=Hello%20there" "$work/port.requests"
# The clip's marker square moves 128 pixels a second while playing: two looks
# a second apart must find everything where it was. The first look waits half
# a second, for a frame the video output had queued before the pause.
# Each look must be taken and show the paused picture: two failed or blank
# looks would be alike too.
sleep 0.5
check "a first look at the paused picture" screen_shows "$work/still1.png" "0 0 $W $H" text_on_picture
still1=$stats
sleep 1
check "a second look at the paused picture" screen_shows "$work/still2.png" "0 0 $W $H" text_on_picture
still2=$stats
check "the picture is frozen while paused" test -n "$still1" -a "$still1" = "$still2"
[ "$still1" = "$still2" ] || echo "first look: $(echo $still1)"$'\n'"second look: $(echo $still2)"

# Space again: playing, the English line alone.
xdo key space
screen_until "$screen_limit" "the English line alone" "$shots/controls-resumed.png" "$band" \
  'box2=($(stat_of white_box "$stats")); [ "${#box2[@]}" -eq 4 ] && [ "$(white_rows)" -lt 45 ]'
box2=($(stat_of white_box "$stats"))
check "resuming shows the English line alone" \
  test "${#box2[@]}" -eq 4 -a $((${box2[3]:-99} - ${box2[1]:-0})) -lt 45

# The strip: shown on the lowest rows, hidden above them.
xdo mousemove $((W / 2)) $((top + H / 2)); sleep 0.3
xdo mousemove $((W / 2 + 5)) $((top + H / 2)); sleep 0.3
# The strip window stands at screen row H - 15, its bar 5 to 14 rows below.
strip_bar="0 $((H - 10)) $W $((H - 1)) 176,196,222"
xdo mousemove $((W / 2)) $((top + H - 5))
screen_until "$screen_limit" "the strip's bar at the bottom" "$shots/controls-strip.png" "$strip_bar" \
  '[ "$(stat_of match "$stats")" -gt $((W / 4)) ]'
check "the strip shows at the bottom rows" test "$(stat_of match "$stats")" -gt $((W / 4))
# A click three quarters along the bar: the video goes to that moment.
xdo mousemove $((W * 3 / 4)) $((H - 15 + 8)); sleep 0.3
xdo click 1
screen_until "$screen_limit" "the second line after the seek" "$shots/controls-after-seek.png" "$band" \
  '[ "$(stat_of white "$stats")" -gt 2000 ]'
check "after seeking to about 30 s the second line shows" test "$(stat_of white "$stats")" -gt 2000
xdo mousemove $((W / 2)) $((top + H / 2)); sleep 0.3
xdo mousemove $((W / 2 + 5)) $((top + H / 2))
screen_until "$screen_limit" "the strip hidden" "$work/hidden.png" "$strip_bar" \
  '[ "$(stat_of match "$stats")" -eq 0 ]'
check "moving up hides the strip" test "$(stat_of match "$stats")" -eq 0

keys_to "$playback_title" alt+F4
check "the close box ends the program" wait_exit "$pid"
check "with status 0" test "$exit_status" -eq 0
finish
