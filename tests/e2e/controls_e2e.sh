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
# The second line is due at 40 s: far enough that playing on cannot pass for
# the seek to 45 s below.
# Its marker crosses the picture in 60 s: the video's time can be read off it
# all along.
make_clip "$work/clip.mp4" 60 1280x720 marker 60
printf '1\r\n00:00:01,000 --> 00:00:30,000\r\nHello there\r\n\r\n2\r\n00:00:40,000 --> 00:00:58,000\r\nThe weather is nice today, my friend\r\n' >"$work/clip.srt"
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
flags=$("$python" "$here/shot_stats.py" "$shots/controls-paused.png" $((box[0] - 20)) "${box[1]}" $((box[0] + 35)) "${box[3]}" 237,41,57)
check "flags stand left of the lines" test "$(stat_of match "$flags")" -gt 20
check "the reply is kept in teste.txt" grep -q "<translation>Bonjour%20%E0%20toi</translation>" "$work/teste.txt"
check "the request carried the English line" grep -q "text=Hello%20there" "$work/port.requests"
# The clip's marker square moves 21 pixels a second across the picture while
# playing; paused, the picture's own region (above the band) stands still. A
# frame the video output had queued before the pause may still come: first
# the picture settles, within seconds (a picture that moves on would settle
# only at the clip's end, a minute later), then it must stay as it is.
require "the paused picture settles" \
  poll_until 10 "two looks at the paused picture a second apart alike" picture_still
check "the picture stays frozen while paused (marker at $(stat_of white_box "$stats"))" picture_still

# Space again: playing, the English line alone.
xdo key space
screen_until "$screen_limit" "the English line alone" "$shots/controls-resumed.png" "$band" \
  'box2=($(stat_of white_box "$stats")); [ "${#box2[@]}" -eq 4 ] && [ "$(white_rows)" -lt 45 ]'
box2=($(stat_of white_box "$stats"))
check "resuming shows the English line alone" \
  test "${#box2[@]}" -eq 4 -a $((${box2[3]:-99} - ${box2[1]:-0})) -lt 45

# The strip: shown on the lowest rows, hidden above them. A click three
# quarters along the bar goes to 45 s: the second line must come within a few
# seconds, long before playing on would bring it at 40 s.
check "the strip shows at the bottom rows" show_strip
check "a click three quarters along the strip brings the second line at once" \
  seek_shows 3 4 40 10 "the second line" "$shots/controls-after-seek.png" \
  '[ "$(stat_of white "$stats")" -gt 2000 ]'
strip_bar=$(strip_bar)
xdo mousemove $((W / 2)) $((top + H / 2)); sleep 0.3
xdo mousemove $((W / 2 + 5)) $((top + H / 2))
screen_until "$screen_limit" "the strip hidden" "$work/hidden.png" "$strip_bar" \
  '[ "$(stat_of match "$stats")" -eq 0 ]'
check "moving up hides the strip" test "$(stat_of match "$stats")" -eq 0

keys_to "$playback_title" alt+F4
check "the close box ends the program" wait_exit "$pid"
check "with status 0" test "$exit_status" -eq 0
finish
