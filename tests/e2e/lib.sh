# Shared helpers for the end-to-end scripts; sourced, inside with_x.sh.
# VOKABINO is the player binary; every check prints one line and counts.
#
# Waiting: nothing here sleeps a fixed time and then hopes. Every wait polls
# for the state it needs and gives up only after a limit meant for a loaded
# two-core machine, saying what it did not see. When a wait the rest of a
# scenario stands on gives up, `require` ends the scenario: the processes it
# started are stopped and no later check runs on state that never came.
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The system's Python (scripts/setup installs it; the helpers need nothing but
# its standard library), not whatever "python3" comes first on PATH: a version
# manager's shim there is a shell script that costs ten times the interpreter's
# own start, and the screen is read through Python several times a second.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
passed=0
failed=0
started=()  # process ids to stop when the script ends (players, servers)

# Limits in seconds. A wait that succeeds returns as soon as its state shows,
# so these cost nothing on a quiet machine.
window_limit=60  # a window appearing or going
exit_limit=30    # a process ending when asked to
screen_limit=60  # the picture reaching an expected state

check() {  # check "what" command...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
    return 1
  fi
}
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
# Like check, but a failure ends the scenario at once (see stop_scenario).
require() {  # require "what" command...
  check "$@" || stop_scenario "$1"
}
# Ends the scenario as failed; the exit trap stops what it started. Says
# whether the player had ended by then and shows the end of what it printed.
# A script may name in before_stop a command run first, which may end the
# script its own way (one that cannot be judged on this machine is skipped).
before_stop=
stop_scenario() {
  [ -z "$before_stop" ] || "$before_stop"
  [ "$failed" -gt 0 ] || failed=1
  echo "stopping this scenario: $1"
  if [ -n "${pid:-}" ] && process_ended "$pid"; then
    echo "the player (process $pid) had already ended"
  fi
  if [ -s "${player_stderr:-}" ]; then
    echo "the player's last words:"
    tail -n 20 "$player_stderr" | sed 's/^/  | /'
  fi
  finish
  exit 1
}

# Stops each started process still running: TERM first, so a player can stop
# what it started itself, then KILL after a few seconds.
stop_started() {
  local p i
  for p in "${started[@]}"; do
    kill -0 "$p" 2>/dev/null || continue
    kill -TERM "$p" 2>/dev/null
    for ((i = 0; i < 50; i++)); do
      kill -0 "$p" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  started=()
}
on_exit() {
  stop_started 2>/dev/null
  [ -n "${work:-}" ] && rm -rf "$work"
}
trap on_exit EXIT

# Starts the player in the background with stderr to $1 (default nowhere);
# sets pid.
launch_player() {
  player_stderr=${1:-}
  "$VOKABINO" 2>"${1:-/dev/null}" &
  pid=$!
  started+=("$pid")
}

now_ms() {
  echo $((${EPOCHREALTIME/./} / 1000))
}
# Runs command... until it succeeds, every 0.1 s, for at most LIMIT seconds;
# on giving up says what was not seen and returns 1. "what" names the state
# awaited, e.g. "the window 'Error' shown".
#
# A wait stands on one process: watch_pid when set (watch_name then says what
# it is), else the player ($pid, from launch_player). Once that process has
# ended nothing it would show can come any more, so the wait gives up at once
# and says so rather than using up its limit. A wait for the end itself
# (wait_exit) sees its state come first and is not cut short.
poll_until() {  # poll_until LIMIT "what" command...
  local limit=$1 what=$2
  shift 2
  local deadline=$(($(now_ms) + limit * 1000))
  local watched=${watch_pid:-${pid:-}} name="the player"
  [ -n "${watch_pid:-}" ] && name=${watch_name:-the process}
  until "$@"; do
    if [ -n "$watched" ] && process_ended "$watched"; then
      # The state may have come just before the end: one last look.
      "$@" && return 0
      echo "gave up: $name (process $watched) ended before: $what"
      return 1
    fi
    if [ "$(now_ms)" -ge "$deadline" ]; then
      echo "not seen within $limit s: $what"
      return 1
    fi
    sleep 0.1
  done
}
# Seconds since $1 (a now_ms value), with one decimal.
seconds_since() {
  local ms=$(($(now_ms) - $1))
  echo "$((ms / 1000)).$((ms % 1000 / 100))"
}

window_shown() {
  xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}
window_not_shown() {
  ! window_shown "$1"
}
# Waits up to $2 seconds (default window_limit) for a visible window whose
# name matches the pattern $1.
wait_window() {
  poll_until "${2:-$window_limit}" "a window named '$1' shown" window_shown "$1"
}
# Waits up to $2 seconds (default window_limit) until no visible window matches $1.
wait_gone() {
  poll_until "${2:-$window_limit}" "no window named '$1' left on screen" window_not_shown "$1"
}
process_ended() {
  ! kill -0 "$1" 2>/dev/null
}
# Waits up to $2 seconds (default exit_limit) for process $1 to end; its
# status goes to $exit_status. One that does not end is killed and given 999.
wait_exit() {
  local pid=$1 limit=${2:-$exit_limit}
  if poll_until "$limit" "the end of process $pid" process_ended "$pid"; then
    wait "$pid"
    exit_status=$?
    return 0
  fi
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exit_status=999
  return 1
}
# Waits up to window_limit seconds for a file to be there and not empty; like
# every wait, it gives up once the process it stands on has ended (see poll_until).
wait_file() {  # wait_file PATH "what"
  poll_until "$window_limit" "$2 in $1" test -s "$1"
}
# Waits up to $3 seconds (default exit_limit) for process $2 to end, looking
# every round that no visible window named $1 shows meanwhile: a window the
# process must never show is only absent in earnest while the process lives
# (a process that has ended has no windows). Fails at the first such window,
# leaving the process to the caller's wait_exit.
no_window_until_exit() {  # no_window_until_exit PATTERN PID [LIMIT]
  local deadline=$(($(now_ms) + ${3:-$exit_limit} * 1000))
  until process_ended "$2"; do
    if window_shown "$1"; then
      echo "a window named '$1' showed while process $2 still ran"
      return 1
    fi
    if [ "$(now_ms)" -ge "$deadline" ]; then
      echo "not seen within ${3:-$exit_limit} s: the end of process $2"
      return 1
    fi
    sleep 0.1
  done
}

video_title='Veuillez choisir le fichier vid.+ ouvrir'
dialog_title='lection des sous-titres$'
playback_title='^Vokabino beta 1.0$'

# Makes a clip of $2 seconds at 23.976 frames a second, plain navy with a
# tone, at path $1 (size $3, default 1280x720). With $4 = marker, a white
# square crosses the top rows from the left edge in $5 seconds (default 10),
# then again, so a moving picture can be told from a frozen one and the video's
# time read off the screen (see marker_tenths).
make_clip() {
  local size=${3:-1280x720} video
  marker_crossing=${5:-10}
  video="color=c=0x102060:size=$size:rate=24000/1001"
  if [ "${4:-}" = marker ]; then
    video="$video[bg];color=c=white:size=40x40:rate=24000/1001[sq];[bg][sq]overlay=x='mod(t*${size%x*}/$marker_crossing,${size%x*}-40)':y=20:shortest=1"
  fi
  ffmpeg -loglevel error -y -f lavfi -i "$video" \
    -f lavfi -i sine=frequency=440 -t "$2" -c:v libx264 -pix_fmt yuv420p -c:a aac "$1"
}

# Starts a helper server script ($1) that writes its port to $work/port, and
# exports VOKABINO_TRANSLATION_HOST for it; sets server. Fails when no port comes.
start_server() {
  "$python" "$1" "$work/port" &
  server=$!
  started+=("$server")
  watch_pid=$server watch_name="the server $(basename "$1")" \
    wait_file "$work/port" "the port of $(basename "$1")" || return 1
  export VOKABINO_TRANSLATION_HOST="127.0.0.1:$(cat "$work/port")"
}

# Runs xdotool with its output dropped; on failure says what it was asked
# and what it answered.
xdo() {
  local err
  err=$(xdotool "$@" 2>&1 >/dev/null) && return 0
  echo "xdotool $* failed${err:+: $err}"
  return 1
}
# Asks the window manager to give the first visible window named $1 the
# input focus, and checks that it has it. A request can be lost or refused
# while the window is still being mapped, so callers poll this.
focus_taken() {
  xdotool search --onlyvisible --name "$1" windowactivate >/dev/null 2>&1
  window_active "$1"
}
# Gives the first visible window named $1 the input focus, waiting up to
# window_limit seconds for it to show and take it.
focus_window() {
  wait_window "$1" &&
    poll_until "$window_limit" "the input focus on a window named '$1'" focus_taken "$1"
}
# Presses keys in the first visible window named $1 once it has the focus.
keys_to() {  # keys_to PATTERN KEY...
  local pattern=$1
  shift
  focus_window "$pattern" && xdo key "$@"
}
# Types $1 into the video requester once it shows and has the focus.
type_into_requester() {
  focus_window "^$video_title\$" && xdo type --delay 5 "$1"
}
# Presses Return once and waits for the video requester to go: Return
# confirms it at once, also while the name completer's popup is open.
accept_requester() {
  xdo key Return &&
    poll_until "$window_limit" "the video requester closed after one Return" \
      window_not_shown "^$video_title\$"
}
# A popup of the player is open: an override-redirect window of its class,
# such as the list of the requester's name completer.
completer_popup_shown() {
  local id
  for id in $(xdotool search --onlyvisible --class '^vokabino$' 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
# Answers the video requester with a typed path.
choose_video() {
  type_into_requester "$1" && accept_requester
}

# Sets X, Y, WIDTH, HEIGHT to the client area of the first visible window
# named $1, in screen pixels. Fails, leaving them unset, when there is none.
client_area() {
  local id info
  unset X Y WIDTH HEIGHT
  id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
  [ -n "$id" ] || return 1
  info=$(xwininfo -id "$id" 2>/dev/null) || return 1
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
  [ -n "$X" ] && [ -n "$Y" ] && [ -n "$WIDTH" ] && [ -n "$HEIGHT" ]
}

# Clicks at x, y of the client area of the first window named $1.
click_in() {
  client_area "$1" || { echo "no window named '$1' to click in"; return 1; }
  xdo mousemove $((X + $2)) $((Y + $3)) sleep 0.2 click 1
}

# The first visible window named $1 has the input focus.
window_active() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
  [ -n "$id" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ]
}
# Waits for the subtitle dialog, shown and with the input focus.
wait_subtitle_dialog() {
  wait_window "$dialog_title" &&
    poll_until "$window_limit" "the subtitle dialog active" window_active "$dialog_title"
}
# Types $1 into the subtitle dialog's path field; $2 (a command, default
# true) runs after typing and before confirming.
fill_subtitle_dialog() {
  wait_subtitle_dialog || return 1
  click_in "$dialog_title" 200 55 || return 1
  xdo type --delay 5 "$1" || return 1
  ${2:-true}
  click_in "$dialog_title" 80 95
}
# Types $1 into the subtitle dialog's path field and confirms.
confirm_subtitles() {
  fill_subtitle_dialog "$1"
}

# The window manager has maximised the visible playback window (it sets the
# state once the frame has its new size), and its client area is in X, Y,
# WIDTH and HEIGHT.
playback_maximised() {
  local id state
  id=$(xdotool search --onlyvisible --name "$playback_title" 2>/dev/null | head -n1)
  [ -n "$id" ] || return 1
  state=$(xprop -id "$id" _NET_WM_STATE 2>/dev/null)
  [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] &&
    client_area "$playback_title"
}
# Waits for the playback window, shown and maximised, then sets W and H (its
# client size), top (its screen row) and band (the overlay's rows for
# shot_stats.py).
wait_playback_window() {
  wait_window "$playback_title" || return 1
  poll_until "$window_limit" "the playback window maximised" playback_maximised || return 1
  W=$WIDTH H=$HEIGHT top=$Y
  band="0 $((H - 210)) $W $((H - 60))"
}

# Reads one key=value line of shot_stats.py output into a shell variable.
stat_of() {
  sed -n "s/^$1=//p" <<<"$2"
}
# Height in rows of the white text box in $stats (0 for none).
white_rows() {
  local box
  box=($(stat_of white_box "$stats"))
  if [ "${#box[@]}" -eq 4 ]; then echo $((box[3] - box[1])); else echo 0; fi
}
# The facts in $stats are of a picture with something drawn over it: its most
# common colour is not near white, and some pixels are far from it. A window
# not painted yet is one plain colour, and never passes for a shown line.
text_on_picture() {
  local common
  common=$(stat_of common "$stats")
  [ "${common%%,*}" -lt 200 ] && [ "$(stat_of far_box "$stats")" != none ]
}
# Takes a screenshot into PNG and sets stats to shot_stats.py's facts about
# the region "X0 Y0 X1 Y1 [R,G,B]"; succeeds when the shell condition holds
# on them (it may use $stats, stat_of and white_rows). A screenshot that was
# not taken, or a region with no pixels in it, fails whatever the condition:
# facts about nothing would pass every "nothing there" check.
screen_shows() {  # screen_shows PNG REGION CONDITION
  stats=
  import -window root "$1" 2>/dev/null || return 1
  stats=$("$python" "$e2e_dir/shot_stats.py" "$1" $2) || { stats=; return 1; }
  [ -n "$(stat_of pixels "$stats")" ] && [ "$(stat_of pixels "$stats")" -gt 0 ] || return 1
  eval "$3"
}
# Polls the screen until the condition holds, for at most LIMIT seconds; the
# last screenshot stays in PNG and its facts in $stats for the checks after.
screen_until() {  # screen_until LIMIT "what" PNG REGION CONDITION
  poll_until "$1" "$2" screen_shows "$3" "$4" "$5"
}

# The picture's upper half in screen pixels, below the title bar (a region
# for shot_stats.py); needs W, H and top from wait_playback_window.
upper_picture() {
  echo "0 $top $W $((top + H / 2))"
}
# The video's time in tenths of a second from the marker of make_clip in
# $stats (facts about upper_picture), for a video scaled to the window's width
# and younger than the marker's crossing; -1 when no marker shows.
marker_tenths() {
  local box
  box=($(stat_of white_box "$stats"))
  if [ "${#box[@]}" -eq 4 ]; then echo $((box[0] * marker_crossing * 10 / W)); else echo -1; fi
}
# The facts in $stats are of more than one plain colour: a picture is shown
# there, not an empty window or the bare screen.
something_shown() {
  [ "$(stat_of far_box "$stats")" != none ]
}
# Succeeds when two looks at the picture a second apart find it unchanged,
# and showing something; the second look's facts stay in $stats.
picture_still() {
  local before
  screen_shows "$work/look.png" "$(upper_picture)" something_shown || return 1
  before=$stats
  sleep 1
  screen_shows "$work/look.png" "$(upper_picture)" something_shown || return 1
  [ "$stats" = "$before" ]
}

# At the top of a scenario script: outside an X session (or with no scenario
# named), runs the script once per scenario, each in its own X session, and
# exits with the overall result; inside one, returns so the script runs the
# scenario named by its argument. SCENARIOS in the environment picks some.
# usage: run_scenarios "$0" "${1:-}" scenario...
run_scenarios() {
  local script=$1 chosen=$2 rc=0 scenario
  shift 2
  [ -n "${DISPLAY:-}" ] && [ -n "$chosen" ] && return 0
  for scenario in ${SCENARIOS:-$*}; do
    echo "== $(basename "$script") $scenario"
    "$(dirname "$script")/with_x.sh" "$script" "$scenario" || rc=1
  done
  exit $rc
}

# Starts the player ($VOKABINO) on video $1 with subtitles $2 through the
# requester and the dialog, and waits for it to play: see wait_playback_window
# for what it sets, and pid. On failure says what did not come and returns 1;
# the caller stops the scenario (require), which stops the player.
start_player() {
  launch_player "$work/stderr.txt"
  choose_video "$1" || return 1
  confirm_subtitles "$2" || return 1
  wait_playback_window || return 1
  wait_gone "$dialog_title" || return 1
}

# The progress strip's bar, a region for shot_stats.py with the bar's colour:
# the strip window stands at screen row H - 15, its bar 5 to 14 rows below.
strip_bar() {
  echo "0 $((H - 10)) $W $((H - 1)) 176,196,222"
}
strip_shown() {
  [ "$(stat_of match "$stats")" -gt $((W / 4)) ]
}
# Shows the progress strip and waits for its bar: two moves over the picture
# (the first movement after entering is not counted), then to the lowest rows.
# A player too slow to follow (under memcheck) gets the moves again every
# thirty looks.
show_strip() {
  strip_looks=0
  poll_until "$screen_limit" "the strip's bar at the bottom" strip_moved_and_shown
}
strip_moved_and_shown() {
  if ((strip_looks++ % 30 == 0)); then
    xdo mousemove $((W / 2)) $((top + H / 2)) || return 1
    sleep 0.3
    xdo mousemove $((W / 2 + 5)) $((top + H / 2)) || return 1
    sleep 0.3
    xdo mousemove $((W / 2)) $((top + H - 5)) || return 1
  fi
  screen_shows "$work/strip.png" "$(strip_bar)" strip_shown
}
# Shows the strip, clicks it at NUM/DEN of its width and waits up to LIMIT
# seconds for the line CONDITION describes (a condition on the band's $stats,
# as for screen_until), due at CUE_START s of video at the earliest when no
# seek happens. The video's time before the click is read off the marker of
# make_clip (a clip with a marker whose crossing outlasts the scenario), and
# the limit must end, with three seconds to spare for the click, before playing
# on could reach that cue: otherwise a strip that ignored the click would pass,
# and the check says it cannot tell.
seek_shows() {  # seek_shows NUM DEN CUE_START LIMIT "what" PNG CONDITION
  local num=$1 den=$2 cue=$3 limit=$4 what=$5 png=$6 condition=$7 tenths before
  show_strip || return 1
  screen_shows "$work/before-seek.png" "$(upper_picture)" something_shown || {
    echo "no picture to read the video's time from before the click"
    return 1
  }
  tenths=$(marker_tenths)
  if [ "$tenths" -lt 0 ]; then
    echo "no marker to read the video's time from before the click"
    return 1
  fi
  before=$(((tenths + 9) / 10))
  if [ $((before + 3 + limit)) -ge "$cue" ]; then
    echo "cannot tell a seek from playing on: the video is ${before} s in, and $what comes by itself at $cue s"
    return 1
  fi
  xdo mousemove $((W * num / den)) $((H - 15 + 8)) sleep 0.3 click 1 || return 1
  screen_until "$limit" "$what within $limit s of the click (the video ${before} s in before it)" \
    "$png" "$band" "$condition"
}
