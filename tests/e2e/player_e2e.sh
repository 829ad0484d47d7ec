#!/usr/bin/env bash
# The real player from the requesters to playing subtitles. Each scenario
# gets its own X session. VOKABINO names the player binary.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
run_scenarios "$here/player_e2e.sh" "${1:-}" subtitles cancel
work=$(mktemp -d)
cd "$work"
shots=${E2E_SHOTS:-$work}

case "$1" in
subtitles)
  # Each line stays long enough to be seen between two screenshots of a slow machine.
  make_clip "$work/clip.mp4" 14
  printf '1\r\n00:00:01,000 --> 00:00:06,000\r\nHello there\r\n\r\n2\r\n00:00:06,500 --> 00:00:12,000\r\nThe weather is nice today, my friend\r\n' >"$work/clip.srt"
  launch_player "$work/stderr.txt"
  require "the video requester takes the clip" choose_video "$work/clip.mp4"
  require "the subtitle dialog appears once the video is open" wait_subtitle_dialog
  confirm_subtitles "$work/clip.srt"
  require "the playback window appears" wait_window "$playback_title"
  check "the dialog is gone" wait_gone "$dialog_title"
  wait_playback_window
  check "the playback window is maximised (${W:-?}x${H:-?})" test "${W:-0}" -ge 1200 -a "${H:-0}" -ge 700
  [ -n "${band:-}" ] || stop_scenario "no playback window to look at"
  # The first line is due at 1 s of video.
  screen_until "$screen_limit" "the first line drawn in white" "$shots/player-first-line.png" "$band" \
    'text_on_picture && [ "$(stat_of white "$stats")" -gt 300 ]'
  first=$stats
  box=($(stat_of white_box "$first"))
  check "the first line is drawn in white in the overlay band" test "$(stat_of white "$first")" -gt 300
  if [ "${#box[@]}" -eq 4 ]; then
    centre=$(((box[0] + box[2]) / 2))
    check "the line is centred (centre $centre of $W)" test $((centre - W / 2)) -le 12 -a $((W / 2 - centre)) -le 12
  else
    check "the line is centred" false
  fi
  check "no key colour shows anywhere" test "$(stat_of key "$first")" -eq 0
  IFS=, read -r r g b <<<"$(stat_of common "$first")"
  check "the navy video shows around the line ($r,$g,$b)" test "$b" -gt 80 -a "$r" -lt 40 -a "$g" -lt 60
  # The second line replaces the first from 6.5 s on.
  if [ "${#box[@]}" -eq 4 ]; then
    screen_until "$screen_limit" "a wider line in place of the first" "$shots/player-second-line.png" "$band" \
      'box2=($(stat_of white_box "$stats")); [ "${#box2[@]}" -eq 4 ] && [ "${box2[0]}" -lt "${box[0]}" ] && [ "${box2[2]}" -gt "${box[2]}" ]'
    check "the next line replaces it (wider: ${box[0]}..${box[2]} then ${box2[0]:-?}..${box2[2]:-?})" \
      test "${#box2[@]}" -eq 4 -a "${box2[0]:-9999}" -lt "${box[0]}" -a "${box2[2]:-0}" -gt "${box[2]}"
  else
    check "the next line replaces it" false
  fi
  keys_to "$playback_title" alt+F4
  check "the close box ends the program" wait_exit "$pid"
  check "with status 0" test "$exit_status" -eq 0
  ;;
cancel)
  # The clip is picked in the name completer's list this time (its name less
  # the extension, then Down: the clip's name comes before its subtitles'),
  # and one Return confirms it.
  make_clip "$work/clip.mp4" 3
  printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n' >"$work/clip.srt"
  launch_player
  require "the clip's name less its extension is typed" type_into_requester "$work/clip"
  require "the name completer's popup shows" \
    poll_until "$window_limit" "the name completer's popup open" completer_popup_shown
  require "Down picks the clip in the list" xdo key Down
  require "one Return takes the clip" accept_requester
  require "the subtitle dialog appears" wait_subtitle_dialog
  click_in "$dialog_title" 230 95
  check "Annuler ends the program" wait_exit "$pid"
  check "with status 0" test "$exit_status" -eq 0
  ;;
esac

finish
