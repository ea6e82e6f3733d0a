# Sourced by the windowed app tests: an X server for the game's SDL window, and a game run whose
# window the X server's pointer drives (tests/app/XMouse.cpp) while the run's screenshots appear.

# Exits the test as skipped, saying WHY, where Xvfb is not installed (scripts/install-deps installs it).
require_xvfb() {
  if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed; $1"
    exit 77
  fi
}

# Runs a command on an X server of its own with room for the 540 x 960 window: Xvfb picks a free
# display number and writes it to a pipe once it accepts clients, so tests started side by side
# never share a server and nothing waits on a timer.
on_xvfb() {
  local dir display rc=0 server
  dir="$(mktemp -d)"
  mkfifo "$dir/display"
  Xvfb -displayfd 3 -screen 0 800x1100x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  server=$!
  read -r display < "$dir/display" || true
  if [ -z "$display" ]; then
    echo "Xvfb did not start: $(tail -3 "$dir/xvfb.log")" >&2
    rm -rf "$dir"
    return 1
  fi
  # No session bus here: a bus address that refuses at once keeps SDL from forking its autolaunch.
  DISPLAY=":$display" DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=$dir/no-session-bus}" \
    "$@" || rc=$?
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$dir"
  return $rc
}

# xmouse_play HUEWAVE DATA XMOUSE TIMEOUT_S PLAY_ARG... -- STEP...
# Plays in a window with the PLAY_ARGs (saving, screenshots and report under DATA, output in
# DATA/out.log) while XMOUSE carries out the STEPs; the game is stopped if XMOUSE fails. Exits the
# test as skipped without the XTEST pointer; otherwise returns XMOUSE's status.
xmouse_play() {
  local huewave="$1" data="$2" xmouse="$3" timeout="$4" play=() rc
  shift 4
  while [ "$1" != -- ]; do play+=("$1"); shift; done
  shift
  mkdir -p "$data/shots"
  set +e
  on_xvfb bash -c '
    huewave="$1" data="$2" xmouse="$3" timeout="$4" n="$5"
    shift 5
    "$huewave" play "${@:1:n}" --data-dir "$data/save" --screenshots "$data/shots" --report "$data/r.json" > "$data/out.log" 2>&1 &
    game=$!
    shift "$n"
    "$xmouse" "$data/shots" "$timeout" "$@"; rc=$?
    [ $rc -eq 0 ] || kill $game 2>/dev/null
    wait $game
    exit $rc' _ "$huewave" "$data" "$xmouse" "$timeout" "${#play[@]}" "${play[@]}" "$@"
  rc=$?
  set -e
  [ $rc -eq 77 ] && { echo "SKIP: no XTEST pointer on the X server"; exit 77; }
  return $rc
}
