#!/usr/bin/env bash
# Clicks the progress strip of the real player at random places many times in
# a row (across the whole length, near the start and near the end) and after
# each click checks from screenshots that the picture reaches the clicked
# moment, that playback goes on, that the strip follows, and that the line of
# that moment shows. A player found stuck is counted, then closed, and a fresh
# one takes over so one fault does not count for every later click.
# usage: run_seek_soak.sh PLAYER [CLICKS] [SEED]
# Prints one line per failed click and a summary; exits 1 when any failed.
# SOAK_SHOTS=DIR keeps a screenshot of each failed click there.
set -u
player=$(realpath "$1")
clicks=${2:-300}
seed=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
e2e=$(cd "$here/../../tests/e2e" && pwd)

inside() {
  set -u
  . "$e2e/lib.sh"
  VOKABINO=$player
  work=$(mktemp -d)
  cd "$work" || exit 2
  RANDOM=$seed
  length=60
  # A busy test pattern (a seek has real decoding to do) with a patch in the
  # middle of its upper half whose grey is the clip's own time: luma 16 + 3 a
  # second, shown as about 3.5 RGB levels a second (at most 210, below the
  # white of the subtitle text).
  ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=1280x720:rate=24000/1001" \
    -f lavfi -i "color=c=black:size=320x180:rate=24000/1001" \
    -f lavfi -i sine=frequency=440 -t "$length" \
    -filter_complex "[1:v]format=yuv420p,geq=lum='16+3*T':cb=128:cr=128[t];[0:v][t]overlay=480:90,format=yuv420p[v]" \
    -map "[v]" -map 2:a -c:v libx264 -pix_fmt yuv420p -c:a aac clip.mp4 || exit 2
  seconds_per_level=$(awk 'BEGIN { print 219 / 255 / 3 }')
  # Cues of 2 s back to back; cue k is (k mod 8) + 1 groups of "WWW", so the
  # width of the line on screen tells which cue shows.
  for ((k = 0; k < length / 2; k++)); do
    text=$(printf 'WWW %.0s' $(seq $((k % 8 + 1))))
    printf '%d\r\n00:%02d:%02d,000 --> 00:%02d:%02d,000\r\n%s\r\n\r\n' $((k + 1)) \
      $((2 * k / 60)) $((2 * k % 60)) $(((2 * k + 2) / 60)) $(((2 * k + 2) % 60)) "${text% }"
  done >clip.srt
  frames=$(ffprobe -v error -select_streams v:0 -show_entries stream=nb_frames -of csv=p=0 clip.mp4)

  now() { date +%s.%N; }
  holds() { awk "BEGIN { exit !($1) }"; }  # holds EXPRESSION: awk's arithmetic
  calc() { awk "BEGIN { print $1 }"; }

  # Starts a player and reads its geometry; the strip's scale is its bar (the
  # window less 5 pixels each side) over the length the system takes from the
  # frame count at 23.98 frames a second.
  launch() {
    local _
    W=""
    start_player "$work/clip.mp4" "$work/clip.srt"
    # In a session that already ran a player the typed path is sometimes
    # lost; the requester is then still up and is answered again.
    for _ in 1 2; do
      [ -z "$W" ] && xdotool search --onlyvisible --name "^$video_title\$" >/dev/null 2>&1 || break
      choose_video "$work/clip.mp4"
      confirm_subtitles "$work/clip.srt"
      wait_window '^Vokabino beta 1.0$' 30 && wait_gone "$dialog_title" 10 &&
        read -r W H < <(player_size) && client_area '^Vokabino beta 1.0$' && top=$Y
    done
    if [ -z "$W" ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "the player did not start"
      exit 2
    fi
    pps=$(calc "($W - 10) / ($frames / 23.98)")
    strip_end=$(calc "$frames / 23.98")
    last_clicked=0 last_clicked_at=$(now)
  }
  relaunch() {
    xdotool search --name '^Vokabino beta 1.0$' windowactivate --sync key alt+F4 2>/dev/null
    wait_exit "$pid" 30 || echo "the player did not end on its close box"
    launch
  }
  # probe NAME: a screenshot read into NAME_picture, NAME_strip, NAME_line.
  probe() {
    import -window root -depth 8 "ppm:$work/$1.ppm"
    read -r "$1_picture" "$1_strip" "$1_line" < <(python3 "$here/seek_probe.py" \
      "$work/$1.ppm" "$X" "$top" "$W" "$H" "$seconds_per_level" "$pps")
  }
  # Whether the film may have played on to its end since the last click (on
  # a busy machine the checks can take that long); there it stops and
  # rewinds, and the next click must play it again.
  may_have_ended() { holds "$last_clicked + $(now) - $last_clicked_at >= $length - 0.5"; }
  click_at() {  # click_at X: a click on the strip at that x of the bar
    # The strip shows while the pointer is on the picture's 15 lowest rows;
    # its window stands at screen row H - 15 and takes clicks on its first 11.
    xdotool mousemove $((X + W / 2)) $((top + H / 2)) sleep 0.1 \
      mousemove $((X + $1)) $((top + H - 5)) sleep 0.3 \
      mousemove $((X + $1)) $((H - 15 + 8)) sleep 0.1 click 1
    last_clicked=$(calc "($1 - 5) / $pps") last_clicked_at=$(now)
  }

  launch
  # The line widths, from two cues seen well inside their 2 s, as
  # width = base + step * groups.
  c1=0 w1=0 c2=0 w2=0
  for _ in $(seq 100); do
    probe cal
    if holds "$cal_picture % 2 > 0.4 && $cal_picture % 2 < 1.6 && $cal_line > 0"; then
      groups=$(calc "int($cal_picture / 2) % 8 + 1")
      if [ "$c1" -eq 0 ]; then c1=$groups w1=$cal_line
      elif [ "$groups" -ne "$c1" ]; then c2=$groups w2=$cal_line; break
      fi
    fi
    sleep 0.2
  done
  if [ "$c2" -eq 0 ] || [ "$w1" -eq "$w2" ]; then
    echo "could not tell the line widths apart ($c1 groups $w1 px, $c2 groups $w2 px)"
    exit 2
  fi
  step=$(calc "($w2 - $w1) / ($c2 - $c1)")
  base=$(calc "$w1 - $step * $c1")

  failed=0 stuck=0 wrong_line=0 after_end=0 slowest=0 strip_unseen=0
  for ((i = 1; i <= clicks; i++)); do
    # One click in twenty first lets the film run to its end.
    if [ $((RANDOM % 20)) -eq 0 ] && ! may_have_ended; then
      click_at "$(calc "int(5 + ($strip_end - 1.2) * $pps)")"
      for _ in $(seq 40); do
        sleep 0.3
        may_have_ended && break
      done
      sleep 1
    fi
    may_have_ended && after_end=$((after_end + 1))
    case $((RANDOM % 10)) in
      0) target=$(calc "$RANDOM / 32767") ;;  # the first second
      1) target=$(calc "$strip_end - 6 + 1.5 * $RANDOM / 32767") ;;  # the last seconds
      *) target=$(calc "$RANDOM / 32767 * ($strip_end - 4.5)") ;;
    esac
    x=$(calc "int(5 + $target * $pps + 0.5)")
    clicked=$(calc "($x - 5) / $pps")
    click_at "$x"
    why="" is_stuck=0
    # The new picture can take a while to decode on a busy machine; it must
    # reach the clicked moment within a generous limit.
    arrived=0
    for _ in $(seq 30); do
      sleep 0.3
      probe a
      since=$(calc "$(now) - $last_clicked_at")
      if holds "$a_picture >= $clicked - 0.8 && $a_picture <= $clicked + $since + 0.8"; then
        arrived=1
        break
      fi
    done
    holds "$since > $slowest" && slowest=$since
    if [ "$arrived" -eq 0 ]; then
      why+=" the picture shows $a_picture s $since s after the click;" is_stuck=1
    fi
    sleep 1.0
    probe b
    # A second later the film has played on past the clicked moment (the first
    # look may still have caught the frame from before the seek when the two
    # moments were close). A click in the last seconds may reach the end first.
    since=$(calc "$(now) - $last_clicked_at")
    if ! may_have_ended &&
      ! holds "$b_picture >= $clicked + 0.5 && $b_picture <= $clicked + $since + 0.8"; then
      why+=" the picture did not go on from there ($a_picture s, then $b_picture s);" is_stuck=1
    fi
    # The strip is read only where it shows (-1: the pointer's move had not
    # revealed it yet when the screenshot was taken).
    if [ "$a_strip" = -1.00 ] || [ "$b_strip" = -1.00 ]; then
      strip_unseen=$((strip_unseen + 1))
    elif ! holds "$a_strip - $a_picture <= 1.5 && $a_picture - $a_strip <= 1.5" ||
      { ! may_have_ended && ! holds "$b_strip > $a_strip"; }; then
      why+=" the strip drew $a_strip s, then $b_strip s;" is_stuck=1
    fi
    # The cue of the picture's moment, or its neighbour right at a change.
    groups=$(calc "int(($a_line - $base) / $step + 0.5)")
    if ! holds "$groups == int($a_picture / 2) % 8 + 1 || $groups == int(($a_picture - 0.5) / 2) % 8 + 1 || $groups == int(($a_picture + 0.5) / 2) % 8 + 1"; then
      why+=" a line of $groups groups ($a_line px) shows at $a_picture s;"
      wrong_line=$((wrong_line + 1))
    fi
    if [ -n "$why" ]; then
      failed=$((failed + 1))
      echo "click $i at $clicked s (x $x):$why"
      [ -n "${SOAK_SHOTS:-}" ] && convert "$work/a.ppm" "$SOAK_SHOTS/failed-$i.png"
    fi
    [ $((i % 50)) -eq 0 ] && echo "after $i clicks: $failed failed ($stuck stuck, $wrong_line wrong line), $after_end after the end"
    if [ "$is_stuck" -eq 1 ]; then
      stuck=$((stuck + 1))
      relaunch
    fi
  done
  xdotool search --name '^Vokabino beta 1.0$' windowactivate --sync key alt+F4 2>/dev/null
  wait_exit "$pid" 30
  echo "seek soak: $clicks clicks, $failed failed: $stuck stuck or off the clicked moment," \
    "$wrong_line with the wrong line; $after_end clicks came after the film had reached its end;" \
    "the slowest picture came $slowest s after its click; the strip was not shown" \
    "for $strip_unseen clicks' screenshots"
  rm -rf "$work"
  [ "$failed" -eq 0 ]
}
export -f inside
export player clicks seed here e2e
VOKABINO_MPV_VO=x11 VOKABINO_MPV_AO=null "$e2e/with_x.sh" -s 1280x720 bash -c inside
