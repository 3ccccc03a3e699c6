#!/usr/bin/env bash
# Fuzzes one target for a given time: fuzz/run.sh TARGET SECONDS [JOBS]
#   TARGET  level_file localisation save_file input_script board_answer board_form http_front
#           replay_file
# Builds the fuzz preset when needed (clang, libFuzzer, ASan + UBSan). New inputs go to a scratch
# folder under /tmp, never into the checked-in corpus; a crash is written as crash-* in the current
# folder and its input can be replayed with build-fuzz/fuzz/fuzz_TARGET crash-....
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:-}"; seconds="${2:-}"; jobs="${3:-1}"
[ -n "$target" ] && [ -n "$seconds" ] || { sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
[ -d "$root/fuzz/corpus/$target" ] || { echo "no target $target (see fuzz/corpus/)" >&2; exit 2; }
if [ ! -x "$root/build-fuzz/fuzz/fuzz_$target" ]; then
  (cd "$root" && cmake --preset fuzz >/dev/null && cmake --build build-fuzz --target "fuzz_$target" -- -j4)
fi
case "$target" in
  level_file|localisation|board_answer) dict=json ;;
  board_form|http_front|input_script|replay_file) dict="$target" ;;
  *) dict="" ;;
esac
scratch="$(mktemp -d "/tmp/vortex-fuzz-$target.XXXXXX")"
echo "fuzzing $target for ${seconds}s; new inputs in $scratch"
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
exec "$root/build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" ${parallel[@]+"${parallel[@]}"} \
  -print_final_stats=1 ${dict:+-dict="$root/fuzz/dict/$dict.dict"} "$scratch" "$root/fuzz/corpus/$target"
