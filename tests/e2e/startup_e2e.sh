#!/usr/bin/env bash
# The real player at start-up: the video requester, cancelling it, and a
# video that cannot be opened. Each scenario gets its own X session.
# VOKABINO names the player binary.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
run_scenarios "$here/startup_e2e.sh" "${1:-}" cancel unopenable
work=$(mktemp -d)
cd "$work"

case "$1" in
cancel)
  # Escape in the requester ends the program at once, with no message.
  launch_player
  require "the video requester appears with its title" wait_window "^$video_title\$"
  keys_to "^$video_title\$" Escape
  # Watched from the key to the end: once the program has ended no box of its
  # can show, so a box it put up on the way out is only seen before that.
  check "no message box after cancelling" no_window_until_exit '^Error$' "$pid"
  check "cancelling ends the program" wait_exit "$pid"
  check "cancelling exits with status 0" test "$exit_status" -eq 0
  ;;
unopenable)
  # A missing file typed into an existing folder is reported, then the program ends.
  launch_player
  require "the video requester appears" wait_window "^$video_title\$"
  type_into_requester "$work/missing.mp4"
  require "Return takes the typed name" accept_requester
  require "an unopenable file gives the Error box" wait_window '^Error$'
  import -window root "$work/error.png"
  [ -n "${E2E_SHOTS:-}" ] && cp "$work/error.png" "$E2E_SHOTS/startup-error.png"
  keys_to '^Error$' Return
  check "the program ends after the message" wait_exit "$pid"
  check "and exits with status 0" test "$exit_status" -eq 0
  ;;
esac

finish
