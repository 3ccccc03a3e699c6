# Sourced by the board load scripts: a private work folder and access key, the service started on a
# free loopback port, and on the way out only what the script started is ended. The caller sets
# root, server_threads, extra (an array of further service options) and work_name.
board="$root/build/vortex-board"
[ -x "$board" ] || { echo "build vortex-board first: tools/build" >&2; exit 1; }
command -v wrk >/dev/null || { echo "wrk is missing: tools/ensure-packages installs it" >&2; exit 1; }

work="$(mktemp -d "/tmp/$work_name.XXXXXX")"
server_pid=""
pg_state=""
cleanup() {
  # Only what this script started: its own service, its own PostgreSQL cluster.
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  if [ -n "$pg_state" ]; then "$root/tests/server/test-postgres" stop "$pg_state" >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

key="load-test-key-$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')"
printf '%s\n' "$key" > "$work/board.key"
chmod 600 "$work/board.key"

# Starts the service with the given options (storage and the like); sets port.
start_board() {
  : > "$work/board.log"
  # One address drives all the load here: its per-address connection limit is off.
  "$board" --port 0 --key-file "$work/board.key" --rate 0 --threads "$server_threads" \
    --max-connections 10000 --per-address-connections 0 --log "$work/board.log" "$@" ${extra[@]+"${extra[@]}"} &
  server_pid=$!
  for _ in $(seq 100); do
    port="$(grep -o 'listening on http://127.0.0.1:[0-9]*' "$work/board.log" | grep -o '[0-9]*$' || true)"
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "vortex-board did not start:" >&2; cat "$work/board.log" >&2; exit 1
}

stop_board() {
  kill "$server_pid"; wait "$server_pid" || true; server_pid=""
}
