#!/usr/bin/env bash
# Runs a command on an X server of its own: an Xvfb with one screen of the given size
# ("1280x720x24"), on a display number the server picks itself among the free ones, so that
# tests run side by side (ctest -j) never share or fight over one. The server ends with the
# command, whose exit status this returns.
#   on_x_screen.sh 1280x720x24 program [arguments...]
set -euo pipefail
screen="$1"
shift
dir="$(mktemp -d)"
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
# -displayfd: the server takes the first free display and writes its number once it is ready;
# on a loaded machine that can take well over the few seconds it takes alone.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
server=$!
for _ in $(seq 1 1200); do
  [ -s "$dir/display" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "on_x_screen: Xvfb did not start:" >&2
    cat "$dir/server.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$dir/display" ]; then
  echo "on_x_screen: Xvfb gave no display within 120 s" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$dir/display" | tr -d '[:space:]')"
export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
