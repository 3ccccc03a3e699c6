#!/usr/bin/env bash
# Load benchmark of vortex-board's played runs on loopback: starts a fresh service (SQLite or PostgreSQL, board 1
# in verified mode, rate limit off) on a free port, then drives it with wrk for a bounded time with
# many keep-alive connections, each request a won level's run under a new player's name, so every
# one is played again in full and kept. Prints runs verified per second, per second per verifier
# thread (each thread is one core's worth of work), latency percentiles and the refusals by code,
# then checks the board: every run the service accepted must be one row of verified totals.
#
# Usage: bench/board_run_load.sh [--seconds N] [--connections N] [--wrk-threads N]
#                                [--verify-threads N] [--server-threads N] [--run FILE]
#                                [--storage sqlite|postgres] [--board-option ARG]...   (passed on to vortex-board)
# Without --run it records one: vortex-sim plays level 1 with the bot and keeps the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=10
connections=64
wrk_threads=2
verify_threads=4
server_threads=2
run=""
storage=sqlite
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --connections) connections="$2"; shift 2 ;;
    --wrk-threads) wrk_threads="$2"; shift 2 ;;
    --verify-threads) verify_threads="$2"; shift 2 ;;
    --server-threads) server_threads="$2"; shift 2 ;;
    --run) run="$2"; shift 2 ;;
    --board-option) extra+=("$2"); shift 2 ;;
    --storage) storage="$2"; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

sim="$root/build/vortex-sim"
work_name=vortex-board-runs
. "$root/bench/board-service.sh"

if [ -z "$run" ]; then
  [ -x "$sim" ] || { echo "build vortex-sim first: tools/build" >&2; exit 1; }
  run="$work/level1.run"
  "$sim" --level 1 --bot --seconds 600 --record "$run" >/dev/null 2>&1
  grep -qx 'result won' "$run" || { echo "the bot did not win level 1; give --run" >&2; exit 1; }
fi
score="$(awk '$1=="score" {print $2; exit}' "$run")"
[ -n "$score" ] || { echo "cannot read the score of $run" >&2; exit 1; }

storage_args=(--database "$work/board.db")
if [ "$storage" = postgres ]; then
  pg_state="$work/pg"
  "$root/tests/server/test-postgres" start "$pg_state" --durable >/dev/null
  [ -f "$pg_state/conninfo" ] || { echo "could not start a private PostgreSQL" >&2; exit 1; }
  storage_args=(--postgres "$(cat "$pg_state/conninfo")")
fi

start_board --verify-threads "$verify_threads" --verified-boards 1 "${storage_args[@]}"

# The run URL-encoded once; every request puts a fresh player name in front of it.
python3 -c 'import sys, urllib.parse; sys.stdout.write(urllib.parse.quote_from_bytes(open(sys.argv[1], "rb").read(), safe=""))' \
  "$run" > "$work/run.form"
cat > "$work/runs.lua" <<EOF
local threads = {}
local counter = 1
local f = io.open("$work/run.form", "rb")
local run = f:read("*a")
f:close()
function setup(thread)
  thread:set("id", counter)
  table.insert(threads, thread)
  counter = counter + 1
end
function init(args)
  n = 0
  accepted = 0
  busy = 0
  bad = 0
end
function request()
  n = n + 1
  local body = "api_key=$key&score=$score&username=r" .. id .. "-" .. n .. "&board_id=1&run=" .. run
  return wrk.format("POST", "/api/v1/leaderboards/submitrun",
                    {["Content-Type"] = "application/x-www-form-urlencoded"}, body)
end
function response(status, headers, body)
  if status == 200 and string.find(body, '"code":0', 1, true) then accepted = accepted + 1
  elseif status == 503 then busy = busy + 1
  else bad = bad + 1 end
end
function done(summary, latency, requests)
  local ok, full, wrong, sent = 0, 0, 0, 0
  for _, t in ipairs(threads) do
    ok = ok + t:get("accepted"); full = full + t:get("busy"); wrong = wrong + t:get("bad"); sent = sent + t:get("n")
  end
  io.write(string.format("accepted %d busy %d refused %d sent %d\n", ok, full, wrong, sent))
end
EOF

echo "$storage: played runs of $(wc -c < "$run") bytes (score $score), $connections connections, $verify_threads verifier threads, ${seconds}s:"
wrk -t "$wrk_threads" -c "$connections" -d "${seconds}s" --timeout 30s --latency -s "$work/runs.lua" \
  "http://127.0.0.1:$port/api/v1/leaderboards/submitrun" > "$work/runs.out"
stop_board

accepted="$(awk '/^accepted/ {print $2}' "$work/runs.out")"
busy="$(awk '/^accepted/ {print $4}' "$work/runs.out")"
refused="$(awk '/^accepted/ {print $6}' "$work/runs.out")"
sent="$(awk '/^accepted/ {print $8}' "$work/runs.out")"
p50="$(awk '$1=="50%" {print $2}' "$work/runs.out")"
p99="$(awk '$1=="99%" {print $2}' "$work/runs.out")"
rate="$(awk -v a="$accepted" -v s="$seconds" 'BEGIN {printf "%.1f", a / s}')"
per_core="$(awk -v a="$accepted" -v s="$seconds" -v t="$verify_threads" 'BEGIN {printf "%.1f", a / s / t}')"
echo "  verified $rate runs/s, $per_core per second per verifier thread; p50 $p50 p99 $p99"
echo "  answers: $accepted kept, $busy refused busy (-31), $refused other refusals"
count="select count(*) from verified_totals where board_id=1"
if [ "$storage" = postgres ]; then
  rows="$(psql -qtA "$(cat "$pg_state/conninfo")" -c "$count")"
else
  rows="$(python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])' "$work/board.db" "$count")"
fi
if [ "$refused" -eq 0 ] && [ "$rows" -ge "$accepted" ] && [ "$rows" -le "$sent" ]; then
  echo "  results: $accepted accepted, $rows verified totals in the database - none lost"
else
  echo "  results: $accepted accepted, $refused refused, $rows verified totals - WRONG"; exit 1
fi
