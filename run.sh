#!/usr/bin/env bash
# Sets up the machine, builds Ovra, starts the local server with demo data and opens the client
# against it. The demo accounts and their password are printed by the server.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/setup.sh
build_dir="${OVRA_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --parallel --target ovra ovra-devserver

port="${OVRA_PORT:-8787}"
"$build_dir/devserver/ovra-devserver" --host 127.0.0.1 --port "$port" &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
sleep 0.5

client=("$build_dir/src/ovra" --api-base "http://127.0.0.1:$port")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the client on a virtual display (xvfb-run)." >&2
  xvfb-run -a "${client[@]}"
else
  "${client[@]}"
fi
