#!/bin/sh
# Makes the fuzz targets' seeds and working folders under OUT: game files the
# self-play tools save (before the first deal, after a few games, without
# nines, with other styles, with seats that keep both club queens silent, at
# a deal, with required solos; Schafkopf series under each variant), and
# what fuzz-seeds makes of them besides the games, leagues and
# championships it saves itself. Each seed must open again.
#   make-seeds.sh DOKO-SELFPLAY SCHAF-SELFPLAY FUZZ-SEEDS OUT
set -eu
selfplay=$1
schaf=$2
seeds=$3
out=$4
rm -rf "$out"
mkdir -p "$out/game-file" "$out/profile" "$out/work/game-file" "$out/work/profile" "$out/findings"
save() {
    name=$1
    shift
    "$selfplay" "$@" --save "$out/game-file/$name.dat" > /dev/null
}
save before-first-deal --games 0 --seed 1
save three-games --games 3 --seed 2
save without-nines --games 25 --seed 3 --without-nines
save other-styles --games 12 --seed 4 --styles 2,13,24,29
save silent-seats --games 7 --seed 8 --random-seats 0,1
save at-deal --games 6 --seed 9 --save-at-deal 4
save required-solos --games 9 --seed 10 --set requiredSolo=1 --set requiredSoloCount=1 --set seriesEndRule=8 \
    --set seriesGames=6
"$schaf" --games 5 --seed 5 --set ruleVariant=2 --set potRule=1 --save "$out/game-file/schaf-called-ace.dat" > /dev/null
"$schaf" --games 5 --seed 6 --set ruleVariant=1 --save "$out/game-file/schaf-partner-cards.dat" > /dev/null
"$schaf" --games 6 --seed 7 --set ruleVariant=0 --set laufendeCounted=1 --save "$out/game-file/schaf-direct-game.dat" \
    > /dev/null
"$seeds" "$out/game-file" "$out/profile" "$out"/game-file/*.dat
