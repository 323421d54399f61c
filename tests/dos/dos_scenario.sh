#!/bin/sh
# Runs one screen scenario of the host build on DOS and compares the screens:
# the key script goes through memport-replay on the emulated PC and, turned
# into a key file, through MEMPORT.COM in DOSBox.
#   dos_scenario.sh SCENARIO TOOLS_DIR REPLAY DOSBOX MEMPORT.COM WORKDIR [ROWS]
# TOOLS_DIR holds dos-key-file and dos-screen-compare; ROWS are the screen
# rows that show an address of the free block (see dos-screen-compare).
set -eu
scenario=$1 tools=$2 replay=$3 dosbox=$4 program=$5 work=$6 rows=${7:-}
here=$(dirname "$0")
mkdir -p "$work"
sed -n '/^== keys/,/^== /{/^== /d;p;}' "$scenario" > "$work/script"
"$replay" --attrs "$work/script" > "$work/host_screen"
"$tools/dos-key-file" "$scenario" "$work/KEYS.BIN"
sh "$here/run_in_dosbox.sh" "$dosbox" "$program" "$work/KEYS.BIN" "$work/SCREEN.BIN" "$work/dos"
"$tools/dos-screen-compare" "$work/host_screen" "$work/SCREEN.BIN" $rows
