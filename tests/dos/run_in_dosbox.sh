#!/bin/sh
# Runs a DOS program in DOSBox with no display and no sound, its standard
# input redirected from a key file, and keeps the screen dump it leaves.
#   run_in_dosbox.sh DOSBOX PROGRAM.COM KEYS.BIN SCREEN.BIN WORKDIR [ARGUMENTS]
# The arguments, if any, go on the program's command line. DOSBOX_MACHINE
# names the emulated video card (svga_s3 unless given; hercules for mode 7).
set -eu
dosbox=$1 program=$2 keys=$3 screen=$4 work=$5
shift 5
rm -rf "$work"
mkdir -p "$work/drive"
cp "$program" "$work/drive/MEMPORT.COM"
cp "$keys" "$work/drive/KEYS.BIN"
cat > "$work/dosbox.conf" <<CONF
[sdl]
fullscreen=false
output=surface
[dosbox]
machine=${DOSBOX_MACHINE:-svga_s3}
memsize=16
[cpu]
core=normal
cputype=386
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
[serial]
serial1=disabled
serial2=disabled
[autoexec]
mount c "$work/drive"
c:
MEMPORT.COM $* < KEYS.BIN
exit
CONF
# DOSBox keeps its own settings under HOME: give each run its own.
if ! HOME="$work" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        timeout 60 "$dosbox" -conf "$work/dosbox.conf" >"$work/dosbox.log" 2>&1; then
    echo "DOSBox did not finish; its log:" >&2
    cat "$work/dosbox.log" >&2
    exit 1
fi
if [ ! -f "$work/drive/SCREEN.BIN" ]; then
    echo "the program left no SCREEN.BIN" >&2
    exit 1
fi
cp "$work/drive/SCREEN.BIN" "$screen"
