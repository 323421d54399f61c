// The host's clock for the emulated devices: monotonic time for the timer and
// the video status, local time for the CMOS clock and the BIOS tick count.
#include "host_clock.h"

namespace {

uint64_t monotonicNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

int64_t wallMicroseconds() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

}  // namespace

uint64_t (*hostNanoseconds)() = monotonicNanoseconds;
int64_t (*hostWallMicroseconds)() = wallMicroseconds;

// The C library's local time conversion looks up the time zone on every
// call, far too slow for a read test on the tick count; the offset from UTC is
// asked for once per quarter hour, the steps at which zones change it.
struct tm hostLocalTime(uint32_t *microseconds) {
    constexpr int64_t OFFSET_VALIDITY = 15 * 60;
    static int64_t offsetSeconds;
    static int64_t offsetValidUntil = INT64_MIN;
    static int64_t offsetValidFrom = INT64_MAX;
    int64_t now = hostWallMicroseconds();
    int64_t seconds = now / 1000000;
    if (microseconds != nullptr)
        *microseconds = static_cast<uint32_t>(now % 1000000);
    if (seconds < offsetValidFrom || seconds >= offsetValidUntil) {
        time_t asked = static_cast<time_t>(seconds);
        struct tm local;
        localtime_r(&asked, &local);
        offsetSeconds = local.tm_gmtoff;
        offsetValidFrom = seconds - seconds % OFFSET_VALIDITY;
        offsetValidUntil = offsetValidFrom + OFFSET_VALIDITY;
    }
    time_t shifted = static_cast<time_t>(seconds + offsetSeconds);
    struct tm local;
    gmtime_r(&shifted, &local);
    return local;
}

uint64_t pitClocksIn(uint64_t nanoseconds) {
    return static_cast<uint64_t>(static_cast<unsigned __int128>(nanoseconds) * PIT_CLOCK_HZ /
                                 1000000000u);
}

// A tick is 65536 timer clocks, as the BIOS counts them with channel 0.
uint32_t ticksSinceMidnight() {
    uint32_t microseconds;
    struct tm local = hostLocalTime(&microseconds);
    uint64_t sinceMidnight =
        static_cast<uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000000u +
        microseconds;
    return static_cast<uint32_t>(sinceMidnight * PIT_CLOCK_HZ / (uint64_t{65536} * 1000000));
}
