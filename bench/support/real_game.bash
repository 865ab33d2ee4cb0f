# Sourced by the bench scripts that play the real game on an X server of
# their own with xdotool (DISPLAY set to it). Files named by a PREFIX are the
# caller's, in its scratch folder: PREFIX.title.ppm, PREFIX.last.ppm and
# PREFIX.looks belong to one game.

# Each key named pressed, held 0.3 s and released, one after the other. The
# game reads its keys once a frame, and a key pressed and released between
# two frames leaves no trace: `xdotool key` is such a tap, and a busy machine
# makes the game miss it now and then.
hold_keys() {
  local key
  for key in "$@"; do
    xdotool keydown "$key" && sleep 0.3 && xdotool keyup "$key" || return 1
  done
}

# The game's window once it is mapped (up to a minute); prints its id.
game_window() {
  local id="" end=$((SECONDS + 60))
  while [ -z "$id" ] && [ $SECONDS -lt $end ]; do
    id="$(xdotool search --onlyvisible --name '^ZEPHYRON$' 2> /dev/null | tail -1)" || true
    [ -n "$id" ] || sleep 0.2
  done
  [ -n "$id" ] && echo "$id"
}

# From the title, a new game in no-hit mode: the pointer over the window
# gives it the keyboard (there is no window manager), then O and Enter.
start_no_hit_game() {  # window
  xdotool mousemove --window "$1" 20 20 && hold_keys o Return
}

# A window's picture (root: the whole screen) as PPM: quick to take, and two
# pictures are the same when their files are. A window that goes while it is
# captured (a game that ends or dies) leaves import waiting for a click on
# another: never for long.
capture() {  # window file
  timeout 30 /usr/bin/import -silent -window "$1" "$2" 2> /dev/null
}
drawn() { [ "$(/usr/bin/convert "$1" -format '%[fx:maxima>0]' info: 2> /dev/null)" = 1 ]; }
to_png() { /usr/bin/convert "$1" "$2"; }  # picture png

# The title's picture, PREFIX.title.ppm: the first drawn picture that stays
# the same for half a second (the title never moves), up to a minute.
take_title() {  # window prefix
  local end=$((SECONDS + 60))
  rm -f "$2.title.ppm" "$2.last.ppm" "$2.looks"
  capture "$1" "$2.last.ppm" || true
  while [ $SECONDS -lt $end ]; do
    sleep 0.5
    capture "$1" "$2.now.ppm" || continue
    if cmp -s "$2.now.ppm" "$2.last.ppm" && drawn "$2.now.ppm"; then
      mv "$2.now.ppm" "$2.title.ppm"
      return 0
    fi
    mv "$2.now.ppm" "$2.last.ppm"
  done
  return 1
}

# One look at the window: prints title (the title's picture), still (the
# same picture as the last look, a second or more before: a game over or a
# pause, since every frame of play and of the ending differs from the last),
# moving, or gone (no picture: the window has gone). The picture is kept as
# PREFIX.last.ppm, and the last moving one as PREFIX.moving.ppm too.
look() {  # window prefix
  local state=moving
  capture "$1" "$2.now.ppm" || { echo gone; return 0; }
  if cmp -s "$2.now.ppm" "$2.title.ppm"; then
    state=title
  elif cmp -s "$2.now.ppm" "$2.last.ppm"; then
    state=still
  else
    cp "$2.now.ppm" "$2.moving.ppm"
  fi
  mv "$2.now.ppm" "$2.last.ppm"
  echo "$state"
}

# After Enter: waits (up to a minute) for the window to leave the title, then
# for the stage to be under way (two seconds, past the title's break-up) and
# looks twice a second apart. Status 0 when the game is in play, its
# picture left as PREFIX.last.ppm; otherwise prints what it shows.
in_play() {  # window prefix
  local state=title end=$((SECONDS + 60))
  while [ "$state" = title ] && [ $SECONDS -lt $end ]; do
    sleep 0.5
    state="$(look "$1" "$2")"
  done
  if [ "$state" != title ]; then
    sleep 2
    look "$1" "$2" > /dev/null
    sleep 1
    state="$(look "$1" "$2")"
  fi
  case "$state" in
    moving) return 0 ;;
    title) echo "still on the title a minute after O and Enter" ;;
    still) echo "standing still after O and Enter" ;;
    *) echo "the window has gone after O and Enter" ;;
  esac
  return 1
}

# A played no-hit game with the volley held goes through the three stages
# and the ending, moving all along; the stages alone take about 170 s, and
# the ending runs out into the title some 220 to 250 s after Enter. A title
# sooner than this is a game that ended some other way.
readonly ending_over_at=150

# One look during such a game, T seconds after Enter, noted in PREFIX.looks.
# Status 0 while it is still that game: moving, or on the title once the
# ending can have run out. Otherwise prints why not: standing still (a game
# over, the no-hit key missed; or a pause), the title too soon, or gone.
play_look() {  # window prefix T
  local state
  state="$(look "$1" "$2")"
  echo "$3 $state" >> "$2.looks"
  case "$state" in
    moving) return 0 ;;
    title) [ "$3" -ge $ending_over_at ] && return 0
      echo "back on the title $3 s after Enter, too soon for the ending to have run out" ;;
    still) echo "standing still $3 s after Enter: a game over (the no-hit key missed) or a pause" ;;
    *) echo "the window has gone $3 s after Enter" ;;
  esac
  return 1
}

# What the looks of a played game showed, in words.
play_seen() {  # prefix
  awk '$2 == "title" { print "played through the ending, back on the title by " $1 " s"; done = 1; exit }
    { last = $1 } END { if (!done) print "in play at every look, the last " last " s after Enter" }' "$1.looks"
}
