#!/bin/sh
# Builds memport on Debian, installing whatever is missing from Debian's
# packages first.
#   ./build.sh run    build, then start the monitor in this terminal
#   ./build.sh test   build, then run every test, then again built with
#                     AddressSanitizer and UndefinedBehaviorSanitizer
set -eu
cd "$(dirname "$0")"

PACKAGES="g++ cmake make pkg-config libncurses-dev libx86emu-dev libgtest-dev libbenchmark-dev tmux clang libclang-rt-14-dev dosbox"

install_missing() {
    missing=""
    for package in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    echo "installing:$missing"
    if [ "$(id -u)" -ne 0 ]; then
        sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
    else
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
    fi
}

build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j "$(nproc)"
}

# The second build of the tests: every test under the sanitizers. The fuzzer
# is sanitized in its own build already, so it runs in the first only.
build_sanitized() {
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEMPORT_SANITIZE=ON \
        -DMEMPORT_FUZZ_TEST=OFF >/dev/null
    cmake --build build-sanitize -j "$(nproc)"
}

case "${1:-}" in
run)
    install_missing
    build
    exec ./build/memport
    ;;
test)
    install_missing
    build
    (cd build && ctest --output-on-failure -j "$(nproc)")
    build_sanitized
    cd build-sanitize && ctest --output-on-failure -j "$(nproc)"
    ;;
*)
    echo "usage: $0 run | test" >&2
    exit 2
    ;;
esac
