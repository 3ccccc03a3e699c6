#!/usr/bin/env bash
# Draws every screen of the game in every language, at the reference size (1280 x 720) and as the
# smallest window (640 x 360) shows it, into a folder of PNGs named screen-language-size.png, to
# be looked at for clipped, overlapping or unreadable text. Each screen is reached headlessly: a
# prepared save (terms accepted, reward collected, consent answered, the language chosen) and a
# script of touches and button events for marble-vortex --screenshot.
#
# usage: tools/screenshot-sweep.sh [OUTDIR] [PROGRAM]   (defaults: sweep/, build/marble-vortex)
# SWEEP_LANGUAGES and SWEEP_SCALES narrow the sweep ("French German", "1").
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-sweep}
game=${2:-$root/build/marble-vortex}
languages=${SWEEP_LANGUAGES:-English French German Spanish Serbian}
scales=${SWEEP_SCALES:-1 0.5}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Script touches are reference pixels from the bottom-left.
cat > "$work/season.txt" <<'SCRIPT'
0.6 touch 640 210   # accept the terms
1.6 touch 640 85    # close the consent card
2.4 emit PlayButton
3.4 touch 640 190   # collect the day's reward
SCRIPT
"$game" --screenshot "$work/season.png" --seed 1 --level 0 --at 4.5 --script "$work/season.txt" \
  --save-dir "$work/seasoned" >/dev/null 2>&1

# A save as a first start leaves it, for the screens before the terms are answered.
"$game" --screenshot "$work/fresh.png" --seed 1 --level 0 --at 0.1 --save-dir "$work/fresh" >/dev/null 2>&1

# shot NAME SAVE(fresh|seasoned) LEVEL SECONDS [SCRIPT-LINES...]; options in $extra go along.
extra=()
shot() {
  local name=$1 save=$2 level=$3 at=$4
  shift 4
  printf '%s\n' "$@" > "$work/script.txt"
  for language in $languages; do
    for scale in $scales; do
      rm -rf "$work/save"
      cp -r "$work/$save" "$work/save"
      sqlite3 "$work/save/save.db" "INSERT OR REPLACE INTO save_values VALUES ('languageChosen', 'string', '$language');"
      local size=1280; [ "$scale" = 1 ] || size=640
      local args=(--screenshot "$out/$name-$language-$size.png" --seed 3 --level "$level" --at "$at"
                  --save-dir "$work/save" --picture-scale "$scale")
      [ $# -gt 0 ] && args+=(--script "$work/script.txt")
      args+=("${extra[@]}")
      "$game" "${args[@]}" >/dev/null 2>&1 || echo "failed: $name $language $size" >&2
    done
  done
}

shot terms fresh 0 2
shot consent fresh 0 2 "0.6 touch 640 210"
shot calendar fresh 0 3.5 "0.6 touch 640 210" "1.6 touch 640 85" "2.4 emit PlayButton"
shot title seasoned 0 2
shot settings seasoned 0 2 "0.5 emit SettingsButton"
shot worlds seasoned 0 2 "0.5 emit PlayButton"
shot levels seasoned 0 3 "0.5 emit PlayButton" "1.5 touch 640 400"
shot boosters seasoned 0 2 "0.5 emit ActivateShopButton"
shot gems seasoned 0 3 "0.5 emit ActivateShopButton" "1.5 touch 1080 80"
shot leaderboard seasoned 0 2 "0.5 emit LeaderboardButton"
shot intro seasoned 3 0.8
shot offer seasoned 19 2
shot lesson1 seasoned 1 8
shot lesson4 seasoned 4 10
shot lesson5 seasoned 5 10
shot lesson19 seasoned 19 10 "1.5 touch 770 230"   # no thanks to the offer
shot help seasoned 3 3 "2.0 emit HelpButton"
shot pause seasoned 3 3 "2.0 emit PauseButton"
# Nobody shoots on level 13, so its chain reaches the hole in about 51 s: first the rewind offer,
# then, with the offer closed, the defeat card.
shot rewind seasoned 13 56
shot defeat seasoned 13 58 "56 touch 895 595"   # close the rewind offer
# The bot wins level 1 (the victory card) and level 20, the world's last (the world-complete card).
extra=(--bot)
shot victory seasoned 1 70
shot world seasoned 20 200
extra=()
echo "pictures in $out"
