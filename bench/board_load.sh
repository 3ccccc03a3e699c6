#!/usr/bin/env bash
# Load benchmark of vortex-board on loopback. For each storage (SQLite, PostgreSQL) it starts a
# fresh service on a free port, fills a board with 1000 players, then drives it with wrk for a
# bounded time with many keep-alive connections:
#   fetch - "getallscores" of the full board (100 rows in every answer)
#   store - "storescore", every request a new player, so each one is a row to write
# and prints requests per second and latency percentiles of each, plus the error count. After the
# store run it counts the rows in the database: every store the service accepted must be there.
#
# Usage: bench/board_load.sh [--seconds N] [--connections N] [--wrk-threads N]
#                            [--server-threads N] [--storage sqlite|postgres|both]
#                            [--board-option ARG]...   (passed on to vortex-board, e.g. --cache-ms 0)
# Targets: fetch >= 30000 requests/s with p99 under 5 ms; store >= 5000 requests/s; no error;
# no lost store.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=10
connections=64
wrk_threads=4
server_threads=8
storage=both
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --connections) connections="$2"; shift 2 ;;
    --wrk-threads) wrk_threads="$2"; shift 2 ;;
    --server-threads) server_threads="$2"; shift 2 ;;
    --storage) storage="$2"; shift 2 ;;
    --board-option) extra+=("$2"); shift 2 ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

work_name=vortex-board-load
. "$root/bench/board-service.sh"

cat > "$work/fetch.lua" <<EOF
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = "api_key=$key&board_id=1"
local bad = 0
function response(status, headers, body)
  if status ~= 200 or not string.find(body, '"code":0', 1, true) then bad = bad + 1 end
end
EOF

# Every request of the store run is a new player "c<thread>-<n>"; each thread counts what the
# service accepted, so the rows in the database can be checked against it afterwards.
cat > "$work/store.lua" <<EOF
local threads = {}
local counter = 1
function setup(thread)
  thread:set("id", counter)
  table.insert(threads, thread)
  counter = counter + 1
end
function init(args)
  n = 0
  accepted = 0
  bad = 0
end
function request()
  n = n + 1
  local body = "api_key=$key&score=" .. (n % 100000) .. "&username=c" .. id .. "-" .. n .. "&board_id=2"
  return wrk.format("POST", "/api/v1/leaderboards/storescore",
                    {["Content-Type"] = "application/x-www-form-urlencoded"}, body)
end
function response(status, headers, body)
  if status == 200 and string.find(body, '"code":0', 1, true) then accepted = accepted + 1 else bad = bad + 1 end
end
function done(summary, latency, requests)
  local ok, wrong, sent = 0, 0, 0
  for _, t in ipairs(threads) do
    ok = ok + t:get("accepted"); wrong = wrong + t:get("bad"); sent = sent + t:get("n")
  end
  io.write(string.format("accepted %d refused %d sent %d\n", ok, wrong, sent))
end
EOF

# Prints one result line from wrk's --latency report.
report() {
  local name="$1" out="$2"
  local rps p50 p90 p99 errors
  rps="$(awk '/^Requests\/sec:/ {print $2}' "$out")"
  p50="$(awk '$1=="50%" {print $2}' "$out")"
  p90="$(awk '$1=="90%" {print $2}' "$out")"
  p99="$(awk '$1=="99%" {print $2}' "$out")"
  errors="$(awk '/Socket errors|Non-2xx/ {print}' "$out" | tr '\n' ' ')"
  printf '  %-6s %10s requests/s   p50 %-8s p90 %-8s p99 %-8s %s\n' "$name" "$rps" "$p50" "$p90" "$p99" \
    "${errors:-no errors}"
}

# Fills board 1 so that every fetch answer holds the full 100 rows.
seed() {
  for i in $(seq 1000); do
    printf 'api_key=%s&score=%d&username=seed%d&board_id=1\n' "$key" $(( (i * 7919) % 50000 )) "$i"
  done > "$work/seed.txt"
  local url="http://127.0.0.1:$port/api/v1/leaderboards/storescore"
  xargs -P 8 -I{} curl -s -o /dev/null -d '{}' "$url" < "$work/seed.txt"
}

run_storage() {
  local name="$1" count_rows="$2"; shift 2
  start_board "$@"
  seed
  local url="http://127.0.0.1:$port"
  echo "$name ($(grep -o 'storage .*' "$work/board.log" | head -n 1)), $connections connections, ${seconds}s each:"
  wrk -t "$wrk_threads" -c "$connections" -d "${seconds}s" --latency -s "$work/fetch.lua" \
    "$url/api/v1/leaderboards/getallscores" > "$work/fetch.out"
  report fetch "$work/fetch.out"
  wrk -t "$wrk_threads" -c "$connections" -d "${seconds}s" --latency -s "$work/store.lua" \
    "$url/api/v1/leaderboards/storescore" > "$work/store.out"
  report store "$work/store.out"
  stop_board
  local accepted sent rows
  accepted="$(awk '/^accepted/ {print $2}' "$work/store.out")"
  sent="$(awk '/^accepted/ {print $6}' "$work/store.out")"
  rows="$($count_rows)"
  if [ "$rows" -ge "$accepted" ] && [ "$rows" -le "$sent" ]; then
    echo "  stores: $accepted accepted, $rows rows in the database - none lost"
  else
    echo "  stores: $accepted accepted but $rows rows in the database - LOST STORES"; status=1
  fi
}

count_sqlite() {
  python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("select count(*) from board_scores where board_id=2").fetchone()[0])' \
    "$work/board.db"
}
count_postgres() { psql -qtA "$(cat "$pg_state/conninfo")" -c "select count(*) from board_scores where board_id=2"; }

status=0
if [ "$storage" = sqlite ] || [ "$storage" = both ]; then
  run_storage SQLite count_sqlite --database "$work/board.db"
fi
if [ "$storage" = postgres ] || [ "$storage" = both ]; then
  pg_state="$work/pg"
  "$root/tests/server/test-postgres" start "$pg_state" --durable >/dev/null
  if [ -f "$pg_state/conninfo" ]; then
    run_storage PostgreSQL count_postgres --postgres "$(cat "$pg_state/conninfo")"
  else
    echo "PostgreSQL: could not start a private server, skipped"
  fi
fi
exit $status
