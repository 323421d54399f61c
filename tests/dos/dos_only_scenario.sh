#!/bin/sh
# Runs one DOS-only scenario: its keys (with the fillers that redirected input
# needs) and its command line go to MEMPORT.COM in DOSBox, and the screen left
# behind is checked against the scenario's expected rows.
#   dos_only_scenario.sh SCENARIO TOOLS_DIR DOSBOX MEMPORT.COM WORKDIR
# A scenario may give the command line in a section "== args TEXT" and the
# video card in "== machine NAME" (a DOSBox machine type).
set -eu
scenario=$1 tools=$2 dosbox=$3 program=$4 work=$5
here=$(dirname "$0")
mkdir -p "$work"
arguments=$(sed -n 's/^== args //p' "$scenario")
DOSBOX_MACHINE=$(sed -n 's/^== machine //p' "$scenario")
export DOSBOX_MACHINE
"$tools/dos-key-file" "$scenario" "$work/KEYS.BIN"
sh "$here/run_in_dosbox.sh" "$dosbox" "$program" "$work/KEYS.BIN" "$work/SCREEN.BIN" "$work/dos" $arguments
"$tools/dos-screen-compare" --expect "$scenario" "$work/SCREEN.BIN"
