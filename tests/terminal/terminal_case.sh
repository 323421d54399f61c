#!/bin/sh
# The real memport in a tmux pane of 80 x 25: signals, resizing, a standard
# input that is no terminal, a typical read, and code under the goto that
# only Ctrl+C ends. Every wait is bounded; without tmux the case is skipped.
#   terminal_case.sh CASE MEMPORT
set -u
CASE=$1
MEMPORT=$2
SKIP=77

command -v tmux >/dev/null 2>&1 || { echo "tmux not installed: skipped"; exit $SKIP; }

WORK=$(mktemp -d)
SOCKET="memport-test-$$"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

cleanup() {
    tmux -L "$SOCKET" kill-server 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*"
    echo "--- pane:"
    tmux -L "$SOCKET" capture-pane -p -t memport 2>/dev/null
    exit 1
}

# ---- the pane ----

# Starts tmux with one pane that records the terminal's modes, runs memport
# (its pid in WORK/pid) with standard input from INPUT if given, then records
# the exit status and the modes again. The pane stays after it has ended.
startPane() {
    input=${1:-}
    redirect=""
    [ -n "$input" ] && redirect="< $input"
    cat > "$WORK/pane.sh" <<PANE
stty -g > "$WORK/before"
sh -c 'echo \$\$ > "$WORK/pid"; exec "$MEMPORT" $redirect' 2> "$WORK/stderr"
echo \$? > "$WORK/status.tmp"
stty -g > "$WORK/after"
mv "$WORK/status.tmp" "$WORK/status"
PANE
    cat > "$WORK/tmux.conf" <<'CONF'
set -g status off
set -g remain-on-exit on
set -g default-terminal screen
set -g escape-time 0
CONF
    tmux -L "$SOCKET" -f "$WORK/tmux.conf" new-session -d -s memport -x 80 -y 25 "sh $WORK/pane.sh" ||
        fail "tmux did not start"
}

screen() {
    tmux -L "$SOCKET" capture-pane -p -t memport
}

# Waits up to ten seconds for TEXT on the screen.
waitForText() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "\"$1\" did not appear"
}

waitForEnd() {
    for _ in $(seq 100); do
        [ -f "$WORK/status" ] && return 0
        sleep 0.1
    done
    fail "memport did not end"
}

keys() {
    tmux -L "$SOCKET" send-keys -t memport "$@"
}

expectStatus() {
    waitForEnd
    status=$(cat "$WORK/status")
    [ "$status" = "$1" ] || fail "exit status $status, expected $1"
}

expectModesRestored() {
    cmp -s "$WORK/before" "$WORK/after" ||
        fail "terminal modes changed: $(cat "$WORK/before") became $(cat "$WORK/after")"
}

startMonitor() {
    startPane
    waitForText "free memory block"
}

# Writes the two bytes of WORD (hexadecimal, low byte first in memory) at the
# start-up address, 13171, and calls it with g.
gotoCode() {
    keys 13171 Left "$1" Enter
    waitForText "mh 13171"
    keys g
    waitForText "Goto"
}

# ---- the cases ----

case "$CASE" in
sigterm | sighup | sigint | sigquit)
    # The signal still ends the program, as the shell sees: 128 + its number.
    case $CASE in
    sigterm) signal=TERM number=15 ;;
    sighup) signal=HUP number=1 ;;
    sigint) signal=INT number=2 ;;
    sigquit) signal=QUIT number=3 ;;
    esac
    startMonitor
    kill -s "$signal" "$(cat "$WORK/pid")"
    expectStatus $((128 + number))
    expectModesRestored
    ;;
resize)
    startMonitor
    keys b8000 Right
    waitForText "07C9"
    sleep 0.2   # the screen is redrawn about every 30 ms
    screen > "$WORK/before-resize"
    tmux -L "$SOCKET" resize-window -t memport -x 60 -y 20
    waitForText "memport needs an 80 x 25 terminal"
    tmux -L "$SOCKET" resize-window -t memport -x 80 -y 25
    waitForText "free memory block"
    sleep 0.2
    screen > "$WORK/after-resize"
    cmp -s "$WORK/before-resize" "$WORK/after-resize" ||
        fail "the screen after resizing differs: $(diff "$WORK/before-resize" "$WORK/after-resize")"
    keys Escape
    expectStatus 0
    expectModesRestored
    ;;
not_a_terminal)
    "$MEMPORT" < /dev/null > "$WORK/out" 2> "$WORK/err"
    status=$?
    [ "$status" = 1 ] || fail "exit status $status with standard input from /dev/null"
    [ "$(wc -l < "$WORK/err")" = 1 ] || fail "not one line of error: $(cat "$WORK/err")"
    [ -s "$WORK/out" ] && fail "output on standard output: $(cat "$WORK/out")"
    # Standard output a terminal, standard input not.
    startPane /dev/null
    expectStatus 1
    [ "$(wc -l < "$WORK/stderr")" = 1 ] || fail "not one line of error: $(cat "$WORK/stderr")"
    expectModesRestored
    ;;
typical_read)
    startMonitor
    keys b8000 Right
    waitForText "mh B8000"
    line=$(screen | grep -F "mh b8000")
    echo "$line" | grep -qF "07C9" || fail "no 07C9 in: $line"
    echo "$line" | grep -qF '$' || fail "no symbol \$ in: $line"
    echo "$line" | grep -qF '╔' || fail "no symbol ╔ in: $line"
    keys Escape
    expectStatus 0
    expectModesRestored
    screen | grep -F "mh b8000" | grep -qF "07C9" || fail "the last screen is gone"
    screen | grep -qF "free memory block" || fail "the last screen is gone"
    ;;
ctrl_c_ends_endless_loop | ctrl_c_ends_halt)
    startMonitor
    if [ "$CASE" = ctrl_c_ends_endless_loop ]; then
        gotoCode feeb   # jmp $
    else
        gotoCode f4fa   # cli; hlt
    fi
    sleep 0.3   # the code runs
    kill -0 "$(cat "$WORK/pid")" 2>/dev/null || fail "memport ended before Ctrl+C"
    keys C-c
    expectStatus 0
    expectModesRestored
    ;;
*)
    echo "unknown case $CASE"
    exit 2
    ;;
esac
echo "passed: $CASE"
