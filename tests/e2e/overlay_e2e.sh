#!/usr/bin/env bash
# The overlay on a 1280 by 720 screen: paused views with long French lines
# keep every pixel of text, outline and flag inside the window (one line
# shrunk to fit, one broken onto two rows) with no green fringe on text or
# flags, and a line over a white picture shows its dark outline with no green
# fringe; across about twenty line changes every shot of a burst shows one
# whole line. Runs the real player with a loopback translation service. VOKABINO
# names the player binary. E2E_SHOTS keeps the screenshots in that folder.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
if [ -z "${DISPLAY:-}" ] || [ -z "${1:-}" ]; then
  rc=0
  # SCENARIOS names the scenarios to run, all by default.
  for scenario in ${SCENARIOS:-long-lines white-picture line-changes}; do
    "$here/with_x.sh" -s 1280x720 "$here/overlay_e2e.sh" "$scenario" || rc=1
  done
  exit $rc
fi
work=$(mktemp -d)
cd "$work"
shots=${E2E_SHOTS:-$work}

start_server "$here/fake_translation_server.py" || exit 1

# Takes screenshot $1 of the band until the shell test "$2" (over the stats in
# $stats) holds, for up to $3 seconds; fails naming what it waited for ($4).
wait_band() {
  screen_until "$3" "$4" "$1" "$band" "$2"
}
white_width() { local b=($(stat_of white_box "$stats")); echo $((${b[2]:-0} - ${b[0]:-0})); }

# Every pixel that is not the plain picture (text, outline, flags) lies inside
# the window with a column to spare at each side, and inside the band's rows.
check_inside() {
  local what=$1 far
  far=($(stat_of far_box "$stats"))
  check "$what: overlay pixels found (${far[*]})" test "${#far[@]}" -eq 4
  check "$what: nothing at the left edge (leftmost column ${far[0]:-?})" test "${far[0]:-0}" -ge 1
  check "$what: nothing at the right edge (rightmost column ${far[2]:-?} of $W)" \
    test "${far[2]:-$W}" -le $((W - 2))
  check "$what: nothing cut at the band's top or bottom (rows ${far[1]:-?}..${far[3]:-?})" \
    test "${far[1]:-0}" -gt "$band_top" -a "${far[3]:-$band_bottom}" -lt "$band_bottom"
  check "$what: both flags show (red pixels: $(stat_of red "$stats"))" \
    test "$(stat_of red "$stats")" -gt 20
  check "$what: no green-tinted pixel ($(stat_of green "$stats") found)" \
    test "$(stat_of green "$stats")" -eq 0
}

case "$1" in
  long-lines)
    # Wider than the window, so the bars of the letterbox lie below the band
    # and every pixel around the text is the plain navy picture.
    # The first cue lasts long enough to be caught on a busy machine, where the
    # player may take many seconds to start while the clip already plays.
    make_clip "$work/clip.mp4" 60 1600x720
    printf '1\r\n00:00:01,000 --> 00:00:28,000\r\n%s\r\n\r\n2\r\n00:00:29,000 --> 00:00:58,000\r\n%s\r\n' \
      "I told you already, I'm not going back to that house tonight, whatever you say." \
      "Listen to me" >"$work/clip.srt"
    require "the player starts on the clip and its subtitles" \
      start_player "$work/clip.mp4" "$work/clip.srt"
    band_top=$((H - 210)); band_bottom=$((H - 61))  # the overlay window's first and last rows
    check "the player fills the 1280 wide screen (client ${W}x$H)" test "${W:-0}" -eq 1280
    require "the first line shows" \
      wait_band "$work/first.png" 'text_on_picture && [ "$(stat_of white "$stats")" -gt 500 ]' "$screen_limit" "the first English line"
    check "the long English line fits while playing (columns $(stat_of far_box "$stats"))" \
      test "$(white_width)" -gt 800 -a "$(white_width)" -lt $((W - 20))
    xdo key space
    check "the paused view shows the long French line" \
      wait_band "$shots/overlay-long-paused.png" '[ "$(white_rows)" -gt 45 ]' "$screen_limit" \
      "two lines in the band after space"
    check "the French line fills most of the width" test "$(white_width)" -gt $((W / 2))
    check_inside "shrunk French line"
    xdo key space
    check "the second, short English line shows" \
      wait_band "$work/second.png" '[ "$(white_rows)" -lt 45 -a "$(white_width)" -lt 400 -a "$(stat_of white "$stats")" -gt 100 ]' "$screen_limit" \
      "the short English line of the second cue"
    xdo key space
    # English row, gap, two French rows: more than three rows of 12 points.
    check "the paused view shows the French line on two rows" \
      wait_band "$shots/overlay-broken-paused.png" '[ "$(white_rows)" -gt 52 ]' "$screen_limit" \
      "an English row and two French rows after space"
    check_inside "broken French line"
    ;;
  white-picture)
    ffmpeg -loglevel error -y -f lavfi -i "color=c=white:size=1600x720:rate=24000/1001" \
      -t 30 -c:v libx264 -pix_fmt yuv420p "$work/white.mp4"
    printf '1\r\n00:00:01,000 --> 00:00:30,000\r\nCan you read me over white?\r\n' >"$work/white.srt"
    require "the player starts on the white picture" \
      start_player "$work/white.mp4" "$work/white.srt"
    check "the line shows over white as its dark outline" \
      wait_band "$shots/overlay-over-white.png" '[ "$(stat_of dark "$stats")" -gt 400 ]' "$screen_limit" \
      "dark outline pixels in the band"
    check "no green-tinted pixel in the band ($(stat_of green "$stats") found)" \
      test "$(stat_of green "$stats")" -eq 0
    far=($(stat_of far_box "$stats"))
    check "the outlined line spans the text (columns ${far[0]:-?}..${far[2]:-?})" \
      test "${#far[@]}" -eq 4 -a $((${far[2]:-0} - ${far[0]:-0})) -gt 200
    ;;
  line-changes)
    # Three lines of about the same width: each stands alone for ten seconds
    # first, when its known picture is taken (two grabs and their reading take
    # seconds on a busy machine), then they follow each other every half
    # second. A burst of shots of the band across about twenty changes must
    # find every shot showing one of the three pictures exactly: never parts of
    # two lines, a line half drawn, or an empty band between two lines. On a
    # loaded machine the clip plays slower and fewer changes fall inside the
    # burst; every one of them is still judged shot by shot.
    make_clip "$work/clip.mp4" 90 1600x720
    texts=("The quick brown fox jumps over it." "Where were you last night, Tom?"
      "Nothing at all, I promise you that.")
    srt_time() {  # milliseconds as HH:MM:SS,mmm
      printf '%02d:%02d:%02d,%03d' $(($1 / 3600000)) $(($1 / 60000 % 60)) $(($1 / 1000 % 60)) $(($1 % 1000))
    }
    cue() {  # cue NUMBER FROM_MS TO_MS TEXT
      printf '%d\r\n%s --> %s\r\n%s\r\n\r\n' "$1" "$(srt_time "$2")" "$(srt_time "$3")" "$4" >>"$work/clip.srt"
    }
    : >"$work/clip.srt"
    cue 1 1000 11000 "${texts[0]}"
    cue 2 11000 21000 "${texts[1]}"
    cue 3 21000 31000 "${texts[2]}"
    for ((i = 0; i < 110; i++)); do
      cue $((i + 4)) $((31000 + i * 500)) $((31500 + i * 500)) "${texts[i % 3]}"
    done
    require "the player starts on the clip and its subtitles" \
      start_player "$work/clip.mp4" "$work/clip.srt"
    require "a line shows" wait_band "$work/first.png" 'text_on_picture' "$screen_limit" \
      "a subtitle line in the band"
    IFS=, read -r nr ng nb <<<"$(stat_of common "$stats")"
    # The overlay window's own rows on the screen (band: H - 210 to H - 60).
    grab_band() {  # grab_band ARGS... (ffmpeg's output options and file)
      ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -video_size "${W}x150" \
        -i "$DISPLAY+0,$((H - 210))" "$@"
    }
    band_pattern() {
      "$python" "$here/burst_stats.py" --pattern "$nr,$ng,$nb" "$1"
    }
    # A line's known picture: two grabs a moment apart show the same pattern,
    # not empty and none of the lines' taken before.
    references=() taken=" "
    reference_taken() {
      local shot="$work/ref${#references[@]}.ppm" first second
      grab_band -frames:v 1 "$shot" || return 1
      first=$(band_pattern "$shot")
      sleep 0.3
      grab_band -frames:v 1 "$work/again.ppm" || return 1
      second=$(band_pattern "$work/again.ppm")
      [ "$first" != empty ] && [ "$first" = "$second" ] && [[ $taken != *" $first "* ]] || return 1
      taken+="$first "
      references+=("$shot")
    }
    for n in 1 2 3; do
      require "line $n's picture is taken while it stands alone" \
        poll_until "$screen_limit" "line $n standing alone in the band" reference_taken
    done
    # The burst starts once the lines follow each other: line 1 back after the
    # three stood alone. On a loaded machine the clip plays slower, and a burst
    # begun at once may fall wholly inside line 3's own seconds.
    first_pattern=${taken# }
    first_pattern=${first_pattern%% *}
    line_one_back() {
      grab_band -frames:v 1 "$work/now.ppm" || return 1
      [ "$(band_pattern "$work/now.ppm")" = "$first_pattern" ]
    }
    require "the lines follow each other (line 1 back after line 3)" \
      poll_until "$screen_limit" "line 1 back in the band after line 3" line_one_back
    mkdir "$work/burst"
    # 200 shots of the band, at most 20 a second, each kept as it was grabbed
    # (no frame repeated to keep a rate when a grab comes late).
    grab_band -framerate 20 -fps_mode passthrough -frames:v 200 "$work/burst/%03d.ppm"
    burst=$("$python" "$here/burst_stats.py" "$work/burst" "$nr,$ng,$nb" "${references[@]}")
    echo "$burst" | sed 's/^/  burst: /'
    check "the three lines' pictures differ ($(stat_of references "$burst") distinct)" \
      test "$(stat_of references "$burst")" -eq 3
    check "the burst took its shots ($(stat_of shots "$burst"))" test "$(stat_of shots "$burst")" -ge 150
    check "the burst spans several line changes ($(stat_of changes "$burst"))" \
      test "$(stat_of changes "$burst")" -ge 5
    torn=$(stat_of torn "$burst")
    check "every shot shows one whole line: none of two, half drawn or empty ($torn found)" test "$torn" -eq 0
    if [ "$torn" -gt 0 ] && [ -n "${E2E_SHOTS:-}" ]; then
      for shot in $(stat_of torn_shots "$burst"); do convert "$work/burst/$shot" "$shots/torn-$shot.png"; done
      for shot in "${references[@]}"; do convert "$shot" "$shots/line-$(basename "$shot" .ppm).png"; done
    fi
    ;;
esac

keys_to '^Vokabino beta 1.0$' alt+F4
check "the close box ends the program" wait_exit "$pid"
check "with status 0" test "$exit_status" -eq 0
finish
