#!/usr/bin/env bash
# A newcomer's first try, step by step as the README tells it: the command
# starts the bundled translation service and the player; the video requester
# takes the sample clip's full path; in the subtitle dialog "..." opens a
# requester beside the video, where the subtitles are chosen; the clip plays;
# space shows the real service's French under the line; the close box ends
# everything, the service it started included.
#
# WALK_COMMAND is what the user types (default: ./scripts/run of a copy of
# this checkout, whose sample clip path is read off what it prints);
# WALK_VIDEO names the video when the command makes no sample (the installed
# package's `vokabino`), with its .srt beside it.
#
# The walk never touches this checkout, whose build folder CTest may be
# running other tests from meanwhile: ./scripts/run reconfigures and builds
# its folder and makes the sample there. It walks a copy instead, the
# build/release folder included, seen at the checkout's own path in a private
# mount namespace (unshare): the copy's build is then up to date, as the
# checkout's is, and every write lands in the copy. Where no mount namespace
# can be made, the copy is walked where it lies, and builds its programs first.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
run_scenarios "$here/run_e2e.sh" "${1:-}" first-try
work=$(mktemp -d)
shots=${E2E_SHOTS:-$work}
checkout=$(cd "$here/../.." && pwd)
copy=
command=()
if [ -n "${WALK_COMMAND:-}" ]; then
  command=("$WALK_COMMAND")
else
  copy="$work/checkout"
  mkdir -p "$copy/build"
  # The sources as they are (a clone would miss what is not committed yet),
  # and the build the suite made, without the tests' and benchmarks' outputs,
  # which the command does not build.
  tar -C "$checkout" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf - ||
    { echo "FAILED: the checkout could not be copied"; exit 1; }
  if [ -d "$checkout/build/release" ]; then
    tar -C "$checkout/build" --exclude=./release/tests --exclude=./release/bench -cf - release |
      tar -C "$copy/build" -xf - || { echo "FAILED: the build folder could not be copied"; exit 1; }
  fi
  # shellcheck disable=SC2016 # expanded by the inner shell
  bind='mount --bind "$1" "$2" && shift 2 && exec "$@"'
  if unshare --mount --propagation private sh -c "$bind" _ "$copy" "$checkout" true 2>/dev/null; then
    command=(unshare --mount --propagation private sh -c "$bind" _ "$copy" "$checkout" "$checkout/scripts/run")
  elif unshare --mount --map-root-user --propagation private sh -c "$bind" _ "$copy" "$checkout" true 2>/dev/null; then
    command=(unshare --mount --map-root-user --propagation private sh -c "$bind" _ "$copy" "$checkout"
      "$checkout/scripts/run")
  else
    echo "no private mount namespace here: the copy in $copy is walked where it lies, and builds first"
    command=("$copy/scripts/run")
  fi
fi
# What the walk must leave as it was: the checkout's build folder, which CTest
# may be running from (its configuration, build files, log and sample).
build_folder_state() {
  [ -n "$copy" ] || return 0
  stat -c '%n %s %Y' "$checkout"/build/release/{CMakeCache.txt,build.ninja,.ninja_log,sample} 2>&1
}
untouched=$(build_folder_state)
# The file behind a path the command names, as this script sees it: under the
# checkout's path the command sees the copy.
as_seen_here() {
  if [ -n "$copy" ] && [[ $1 == "$checkout"/* ]]; then echo "$copy${1#"$checkout"}"; else echo "$1"; fi
}

# A home and cache of the walk's own; the service goes on a free loopback port
# so a service already running on this machine is neither used nor disturbed.
export HOME="$work/home" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME"
port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export VOKABINO_TRANSLATION_HOST="127.0.0.1:$port"
service_pattern="vokabino-translate --port $port "

service_pids() {
  pgrep -f -- "$service_pattern"
}
service_running() {
  [ -n "$(service_pids)" ]
}
service_gone() {
  ! service_running
}
# The path the command printed for a first try, once it has printed it.
sample_path() {
  sed -n 's/^run: for a first try, open \(.*\) (its subtitles.*/\1/p' "$work/stderr.txt" | head -n1
}
sample_printed() {
  [ -n "$(sample_path)" ]
}

# The command builds what is not built yet and makes the sample once: it is
# given the limit of a build on this machine before its requester must show.
player_stderr="$work/stderr.txt"
"${command[@]}" 2>"$player_stderr" &
pid=$!
started+=("$pid")
# A scenario stopped half-way must not leave the service behind.
trap 'on_exit; kill $(service_pids) 2>/dev/null' EXIT
if [ -n "${WALK_VIDEO:-}" ]; then
  video=$WALK_VIDEO
else
  require "the command prints the sample clip's path" poll_until 600 "the sample clip's path printed" sample_printed
  video=$(sample_path)
fi
require "the sample clip is there ($video)" test -s "$(as_seen_here "$video")"
require "the video requester appears" wait_window "^$video_title\$" 600
require "the translation service it started is running" service_running
# The name completer lists the clip under the typed path: one Return then
# confirms the requester all the same.
require "the clip's full path is typed into the requester" type_into_requester "$video"
check "the name completer's popup shows" \
  poll_until "$window_limit" "the name completer's popup open" completer_popup_shown
require "one Return confirms the requester, popup or not" accept_requester

# "..." opens the subtitle requester in the video's folder: the file's name is enough.
srt_name=$(basename "${video%.*}").srt
subtitle_title='Veuillez choisir le sous-titre en Anglais'
require "the subtitle dialog appears" wait_subtitle_dialog
require "\"...\" opens the subtitle requester" click_in "$dialog_title" 415 55
require "the subtitle requester appears" focus_window "^$subtitle_title\$"
require "the subtitles' name is typed" xdo type --delay 5 "$srt_name"
xdo key Return
require "the subtitle requester closes with the file chosen" \
  poll_until "$window_limit" "the subtitle requester closed" window_not_shown "^$subtitle_title\$"
require "\"Valider\" takes the subtitles" click_in "$dialog_title" 80 95
require "the playback window comes, maximised" wait_playback_window
require "the subtitle dialog goes" wait_gone "$dialog_title"
# The sample's picture is all bright bars (no most common colour to tell a
# line from), but nothing in it is white: the line's white letters are.
require "the first line shows" screen_until "$screen_limit" "the English line drawn" "$work/playing.png" "$band" \
  '[ "$(stat_of white "$stats")" -gt 300 ]'

# Space: the paused view has the English line and the service's French under it.
keys_to "$playback_title" space
check "space shows the French under the line" \
  screen_until "$screen_limit" "the paused view's two lines" "$shots/run-paused.png" "$band" \
  '[ "$(white_rows)" -gt 60 ]'
reply="$XDG_CACHE_HOME/vokabino/teste.txt"
# Whichever sample line was paused on (a slow start may miss the first), the
# reply is French for it, not the English sent back: a French word of one of
# the lines, and none of their English words.
french_words='bienvenue|ligne|aujourd|tasse|pointeur|bient'
english_words='welcome|press|weather|coffee|pointer|soon'
# The reply's text, its %XX codes decoded (Windows-1252 bytes).
reply_text() {
  local coded
  coded=$(sed -n 's/.*<translation>\(.*\)<\/translation>.*/\1/p' "$reply" 2>/dev/null)
  printf '%b' "$(sed 's/%\([0-9A-Fa-f][0-9A-Fa-f]\)/\\x\1/g' <<<"$coded")"
}
french_reply() {
  local text
  text=$(reply_text)
  LC_ALL=C grep -Eqi "$french_words" <<<"$text" && ! LC_ALL=C grep -Eqiw "$english_words" <<<"$text"
}
check "the reply is the bundled service's French ($(reply_text | iconv -f CP1252 -t UTF-8 2>/dev/null))" \
  poll_until "$screen_limit" "a French reply in $reply" french_reply
check "the service it started answered the request (its log)" \
  grep -q 'GET 200 apertium' "$XDG_CACHE_HOME/vokabino/vokabino-translate.log"

keys_to "$playback_title" alt+F4
check "the close box ends the command" wait_exit "$pid"
check "with status 0" test "$exit_status" -eq 0
# The command has ended: this wait stands on time alone (this script).
service_stops() {
  watch_pid=$$ poll_until "$exit_limit" "no $service_pattern process" service_gone
}
check "the service it started is gone" service_stops
check "the checkout's build folder is as it was" test "$(build_folder_state)" = "$untouched"
finish
