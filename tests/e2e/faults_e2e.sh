#!/usr/bin/env bash
# The real player against bad files and bad translation services: it says
# what is wrong or carries on without a translation, stays usable, and always
# exits with status 0. Each scenario gets its own X session.
# VOKABINO names the player binary.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
run_scenarios "$here/faults_e2e.sh" "${1:-}" empty-video directory-video truncated-video \
  vanished-subtitles service-down service-silent terminate window-destroyed client-killed \
  no-sound-device
work=$(mktemp -d)
cd "$work"
shots=${E2E_SHOTS:-$work}
long_srt() {  # one line on screen from 1 s to 60 s
  printf '1\r\n00:00:01,000 --> 00:01:00,000\r\nHello there\r\n' >"$1"
}
close_player() {
  keys_to "$playback_title" alt+F4
  check "the close box ends the program" wait_exit "$pid"
  check "with status 0" test "$exit_status" -eq 0
}
# Looks at the overlay band now and succeeds when the condition holds on its
# facts (see screen_shows: a look that could not be taken fails).
band_shows() {  # band_shows CONDITION
  screen_shows "$work/now.png" "$band" "$1"
}
line_shown='text_on_picture && [ "$(white_rows)" -gt 20 ]'
# Error box or requester gone: the folder was taken for a video.
folder_taken() {
  window_shown '^Error$' || window_not_shown "^$video_title\$"
}

case "$1" in
empty-video)
  : >"$work/empty.mp4"
  launch_player
  require "the requester takes the empty file" choose_video "$work/empty.mp4"
  check "a zero-byte video gives the Error box" wait_window '^Error$'
  keys_to '^Error$' Return
  check "the program ends" wait_exit "$pid"
  check "with status 0" test "$exit_status" -eq 0
  ;;
directory-video)
  # A file inside, under a name found nowhere else, tells the requester's
  # folder: its name completes only once the requester shows that folder.
  mkdir -p "$work/films"
  : >"$work/films/vokabino-inside-films.mp4"
  launch_player
  # Return on a folder opens it in the requester: that is what one Return
  # must do, and nothing else (no Error box, the requester stays).
  require "the folder's path is typed into the requester" type_into_requester "$work/films"
  require "Return is pressed" xdo key Return
  # The field keeps the folder's path: a name typed over it is looked for in
  # the folder the requester shows.
  require "a name is typed over the field" xdo key ctrl+a type --delay 5 vokabino-inside-f
  check "the requester now shows the folder (the name completes to its file)" \
    poll_until "$window_limit" "the completer's popup for a file of the folder" completer_popup_shown
  check "a folder is not taken for a video (no Error box)" window_not_shown '^Error$'
  check "the requester stays open" window_shown "^$video_title\$"
  check "the player still runs" kill -0 "$pid"
  # Escape may first close the name completer's popup.
  for _ in 1 2 3; do
    keys_to "^$video_title\$" Escape || break
    poll_until 8 "the requester closed after Escape" window_not_shown "^$video_title\$" >/dev/null && break
  done
  check "cancelling then ends the program" wait_exit "$pid"
  check "with status 0" test "$exit_status" -eq 0
  ;;
truncated-video)
  make_clip "$work/whole.mp4" 10 640x360 marker
  ffmpeg -loglevel error -y -i "$work/whole.mp4" -c copy -movflags +faststart "$work/fast.mp4"
  head -c $(($(stat -c %s "$work/fast.mp4") * 35 / 100)) "$work/fast.mp4" >"$work/clip.mp4"
  long_srt "$work/clip.srt"
  require "the player starts on a truncated video" start_player "$work/clip.mp4" "$work/clip.srt"
  check "a truncated video still plays" kill -0 "$pid"
  # Its picture ends after about 3.5 s; then it stands stopped.
  require "the line shows while it plays" screen_until "$screen_limit" "the line drawn" "$work/now.png" "$band" "$line_shown"
  require "the picture comes to its end" poll_until 60 "the picture standing still" picture_still
  require "space is pressed in the playback window" keys_to "$playback_title" space
  # The player handles one event at a time, a pause's translation before the
  # next: once the pointer's move after the space has shown the strip, the
  # space has had all its effect.
  require "a pointer move after it is handled (the strip shows)" show_strip
  check "space after the end changes nothing (one line, no translation)" \
    band_shows "$line_shown"' && [ "$(white_rows)" -lt 45 ]'
  check "and no paused view (no flag)" band_shows '[ "$(stat_of red "$stats")" -le 10 ]'
  check "the player is still running" kill -0 "$pid"
  close_player
  ;;
vanished-subtitles)
  # A path that cannot be read is refused with a message and the dialog stays;
  # once the file is back, Return in the path field confirms.
  make_clip "$work/clip.mp4" 8 640x360 marker
  long_srt "$work/gone.srt"
  launch_player
  require "the video requester takes the clip" choose_video "$work/clip.mp4"
  fill_subtitle_dialog "$work/gone.srt" "rm -f $work/gone.srt"
  require "a message box titled Sous-titre appears" wait_window '^Sous-titre$'
  # Its text is drawn: dark letters on the box's light face.
  box_text() {
    client_area '^Sous-titre$' &&
      screen_shows "$shots/faults-unreadable-subtitles.png" "$X $Y $((X + WIDTH)) $((Y + HEIGHT))" \
        '[ "$(stat_of dark "$stats")" -gt 100 ]'
  }
  check "the message box shows its text" poll_until "$screen_limit" "dark text in the message box" box_text
  check "the player does not open" bash -c "! xdotool search --name '^Vokabino beta 1.0$' >/dev/null"
  keys_to '^Sous-titre$' Return
  check "the message box goes" wait_gone '^Sous-titre$'
  check "the dialog stays open" window_shown "$dialog_title"
  long_srt "$work/gone.srt"
  # The keys go wherever the input focus is when they are sent: the dialog must
  # have it back from the closed box first (on a busy machine that takes a while).
  require "the dialog has the input focus again" wait_subtitle_dialog
  # The click and the keys reach the dialog in the order sent: the click has
  # put the field's cursor before End and Return are handled.
  require "the path field takes the focus" click_in "$dialog_title" 370 55
  xdo key End Return
  require "Return in the path field opens the player" wait_playback_window
  check "the dialog is gone" wait_gone "$dialog_title"
  check "the line is shown" screen_until "$screen_limit" "the line drawn" "$work/now.png" "$band" "$line_shown"
  close_player
  ;;
service-down | service-silent)
  make_clip "$work/clip.mp4" 60 640x360
  long_srt "$work/clip.srt"
  if [ "$1" = service-down ]; then
    # A port nothing listens on: the connection is refused at once.
    port=$("$python" -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
    export VOKABINO_TRANSLATION_HOST="127.0.0.1:$port"
  else
    require "the silent server starts" start_server "$here/silent_server.py"
  fi
  require "the player starts on the clip and its subtitles" start_player "$work/clip.mp4" "$work/clip.srt"
  require "the line shows" screen_until "$screen_limit" "the line drawn" "$work/now.png" "$band" "$line_shown"
  before=$(now_ms)
  xdo key space
  # The paused view (the line with its flag) is drawn once the request has failed.
  screen_until 60 "the paused view's flag" "$work/flag.png" "$band" '[ "$(stat_of red "$stats")" -gt 10 ]'
  rows=$(white_rows)
  waited=$(seconds_since "$before")
  if [ "$1" = service-silent ]; then
    check "a silent service is waited for (${waited}s)" test "${waited%.*}" -ge 9
  fi
  check "a failed translation leaves the English line alone (after ${waited}s)" test "$rows" -lt 45 -a "$rows" -gt 20
  check "the paused view comes within the client's time-outs" \
    band_shows '[ "${waited%.*}" -lt 32 ] && [ "$(stat_of red "$stats")" -gt 10 ]'
  check "no scratch file from a failed request" test ! -e "$work/teste.txt"
  xdo key space
  screen_until "$screen_limit" "the flag gone" "$work/flag.png" "$band" '[ "$(stat_of red "$stats")" -le 10 ]'
  check "space again resumes (the flag goes) and the player stays usable" \
    test "$(stat_of red "$stats")" -le 10 -a -n "$(kill -0 "$pid" && echo running)"
  close_player
  ;;
terminate)
  make_clip "$work/clip.mp4" 20 640x360
  long_srt "$work/clip.srt"
  require "the player starts on the clip and its subtitles" start_player "$work/clip.mp4" "$work/clip.srt"
  require "the line shows" screen_until "$screen_limit" "the line drawn" "$work/now.png" "$band" "$line_shown"
  kill -TERM "$pid"
  check "SIGTERM ends the program" wait_exit "$pid"
  check "with status 0" test "$exit_status" -eq 0
  launch_player
  require "the video requester appears" wait_window "^$video_title\$"
  kill -INT "$pid"
  check "SIGINT at the requester ends it too" wait_exit "$pid"
  check "with status 0" test "$exit_status" -eq 0
  ;;
window-destroyed | client-killed)
  # Another program destroys the playback window outright, or kills the
  # player's connection to the display (a window manager's kill, xkill): the
  # program ends as through its close box, with status 0.
  make_clip "$work/clip.mp4" 20 640x360
  long_srt "$work/clip.srt"
  require "the player starts on the clip and its subtitles" \
    start_player "$work/clip.mp4" "$work/clip.srt"
  require "the line shows" screen_until "$screen_limit" "the line drawn" "$work/now.png" "$band" "$line_shown"
  window=$(xdotool search --name "$playback_title" | head -n1)
  if [ "$1" = window-destroyed ]; then xdotool windowclose "$window"; else xdotool windowkill "$window"; fi
  # The band and the strip are the program's own windows to take down while it
  # still runs (once it has ended none can be left), so the screen is looked at
  # before the end is waited for: a program that lives on with either still
  # shown fails here, not only by outstaying the wait for its end.
  check "no band or strip is left on screen" \
    screen_until "$screen_limit" "the band's and the strip's rows bare" "$work/after.png" \
    "0 $((H - 210)) $W $H" '! something_shown'
  check "the program ends" wait_exit "$pid"
  check "with status 0" test "$exit_status" -eq 0
  ;;
no-sound-device)
  # Playing a clip with sound where the machine has no sound device, and
  # closing it, prints nothing on the terminal.
  make_clip "$work/clip.mp4" 20 640x360
  long_srt "$work/clip.srt"
  unset VOKABINO_MPV_AO
  require "the player starts on the clip and its subtitles" \
    start_player "$work/clip.mp4" "$work/clip.srt"
  require "the line shows" screen_until "$screen_limit" "the line drawn" "$work/now.png" "$band" "$line_shown"
  close_player
  check "nothing was printed (stderr: $(head -c 300 "$work/stderr.txt" | tr '\n' '|'))" \
    test ! -s "$work/stderr.txt"
  ;;
esac

finish
