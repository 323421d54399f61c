// The emulated PC's memory map and devices, driven through the bus functions
// with the host's clock replaced by a hand-set one.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include "devices.h"
#include "host_clock.h"
#include "memory_map.h"
#include "port_map.h"
#include "text_console.h"

namespace {

// Two separate clocks: the tests move the nanosecond one for timer, refresh and retrace, and the
// wall clock for the BIOS tick count and the CMOS time. Time stands still unless a test changes
// them, so exact counts can be expected.
uint64_t fakeNanoseconds;
int64_t fakeWallMicroseconds;

uint64_t readFakeNanoseconds() { return fakeNanoseconds; }
int64_t readFakeWall() { return fakeWallMicroseconds; }

// 2026-12-20 02:57:14.5 UTC, a Sunday.
constexpr int64_t SUNDAY_0257 = 1797735434;

// Each test starts from a reset machine with the host's clock functions swapped for the hand-set
// ones. The clocks go in before resetMachine, so whatever the reset reads from them is already
// under the test's control.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The CMOS clock shows local time, so the zone is fixed; tzset makes the C library take up
        // the new value.
        setenv("TZ", "UTC", 1);
        tzset();
        hostNanoseconds = readFakeNanoseconds;
        hostWallMicroseconds = readFakeWall;
        fakeNanoseconds = 1000000000;
        // The half second leaves room on both sides of a change of second, which the test of the
        // CMOS update bit relies on.
        fakeWallMicroseconds = SUNDAY_0257 * 1000000 + 500000;
        resetMachine();
        startConsole(0, 0);
    }
    // The clock pointers are global, so they must be restored or later tests in the same program
    // would run on a stopped clock.
    void TearDown() override {
        hostNanoseconds = realNanoseconds;
        hostWallMicroseconds = realWall;
    }
    // The clock stands this many timer input clocks after the last load.
    static void loadCount(uint8_t channel, uint16_t count) {
        // Time is set before the bytes are written, so elapsed clocks count from LOAD_TIME. Low
        // byte then high byte fits only a channel programmed for that access mode.
        fakeNanoseconds = LOAD_TIME;
        portWriteByte(static_cast<uint16_t>(0x40 + channel), static_cast<uint8_t>(count));
        portWriteByte(static_cast<uint16_t>(0x40 + channel), static_cast<uint8_t>(count >> 8));
    }
    // Rounds the nanoseconds up. One clock lasts 838.1 ns: at 838 ns it has not quite passed and
    // the count would be one too high, at 839 ns it has.
    static void atTimerClocks(uint64_t clocks) {
        fakeNanoseconds = LOAD_TIME + (clocks * 1000000000 + PIT_CLOCK_HZ - 1) / PIT_CLOCK_HZ;
    }
    static constexpr uint64_t LOAD_TIME = 5000000000;
    // Port 70 selects the register that port 71 then gives, so the index write must come first.
    // The selected register stays changed afterwards.
    static uint8_t cmos(uint8_t reg) {
        portWriteByte(0x70, reg);
        return portReadByte(0x71);
    }
    // The channel number in bits 6 and 7 with zeros below is the latch command. The low byte is
    // read in a statement of its own because C++ does not fix the order of the operands of |, and
    // the two reads return different bytes.
    static uint16_t latchedCount(uint8_t channel) {
        portWriteByte(0x43, static_cast<uint8_t>(channel << 6));
        uint16_t port = static_cast<uint16_t>(0x40 + channel);
        uint8_t low = portReadByte(port);
        return static_cast<uint16_t>(low | portReadByte(port) << 8);
    }
    // Filled during program start-up, before a SetUp replaces the pointers.
    static inline uint64_t (*realNanoseconds)() = hostNanoseconds;
    static inline int64_t (*realWall)() = hostWallMicroseconds;
};

// ---- memory map ----

struct MemoryCase {
    // An address, the byte it holds after a reset, and whether a write to it lasts.
    const char *what;
    uint32_t linear;
    uint8_t atPowerOn;
    bool keepsWrites;
};

// Several rows pick one byte out of a larger value. Byte 3 is the high byte of vector 0's segment
// F000; 00414 is the high byte of the word at 00413, where 640 is 0280h; 40h blocks of 512 bytes
// make a 32 KiB video ROM.
const MemoryCase MEMORY_CASES[] = {
    {"vector 0 points into the BIOS ROM", 0x00003, 0xF0, true},
    {"vector 10h is the video entry point", 0x00040, 0x65, true},
    {"equipment word: colour 80 x 25, a serial port, a printer", 0x00410, 0x20, true},
    {"base memory is 640 KiB", 0x00414, 0x02, true},
    {"video mode 3", 0x00449, 0x03, true},
    {"80 columns", 0x0044A, 80, true},
    {"conventional RAM", 0x20000, 0x00, true},
    {"last byte of conventional RAM", 0x9FFFF, 0x00, true},
    {"graphics window has nothing behind it", 0xA0000, 0xFF, false},
    {"monochrome text area has nothing behind it", 0xB0000, 0xFF, false},
    {"console's first cell", 0xB8000, ' ', true},
    {"last byte of video RAM", 0xBFFFF, 0x00, true},
    {"video ROM signature", 0xC0000, 0x55, false},
    {"video ROM signature, second byte", 0xC0001, 0xAA, false},
    {"video ROM size in 512-byte blocks", 0xC0002, 0x40, false},
    {"unpopulated ROM space", 0xD0000, 0xFF, false},
    {"reset vector: far jump", 0xFFFF0, 0xEA, false},
    {"BIOS date", 0xFFFF5, '1', false},
    {"model byte", 0xFFFFE, 0xFC, false},
};

TEST_F(DeviceTest, EveryAreaReadsAndKeepsWritesAsAPcDoes) {
    for (const MemoryCase &c : MEMORY_CASES) {
        EXPECT_EQ(memoryReadByte(c.linear), c.atPowerOn) << c.what;
        // The XOR gives a value that differs from the old one, so a kept write and a dropped one
        // cannot look the same.
        memoryWriteByte(c.linear, static_cast<uint8_t>(c.atPowerOn ^ 0x5A));
        EXPECT_EQ(memoryReadByte(c.linear), c.keepsWrites ? c.atPowerOn ^ 0x5A : c.atPowerOn) << c.what;
    }
}

// The sums are kept in 8 bits, so the ROM bytes must add up to a multiple of 256, the usual PC
// rule for a ROM checksum. A change to any ROM byte has to be balanced by another.
TEST_F(DeviceTest, RomsAddUpToZero) {
    uint8_t systemSum = 0, videoSum = 0;
    for (uint32_t linear = SYSTEM_ROM; linear < HIGH_MEMORY; ++linear)
        systemSum = static_cast<uint8_t>(systemSum + memoryReadByte(linear));
    for (uint32_t linear = VIDEO_ROM; linear < VIDEO_ROM_END; ++linear)
        videoSum = static_cast<uint8_t>(videoSum + memoryReadByte(linear));
    EXPECT_EQ(systemSum, 0);
    EXPECT_EQ(videoSum, 0);
}

// A vector is four bytes, offset first and then segment. The accepted first opcodes are CF for
// IRET, FA for CLI and 50 for PUSH AX; a handler that begins differently needs its opcode added
// here.
TEST_F(DeviceTest, EveryVectorLeadsToAnIretOrABiosHandler) {
    for (unsigned vector = 0; vector < 256; ++vector) {
        uint16_t offset = memoryReadWord(4 * vector);
        uint16_t segment = memoryReadWord(4 * vector + 2);
        uint8_t first = memoryReadByte(segment * 16u + offset);
        EXPECT_EQ(segment, 0xF000) << vector;
        EXPECT_TRUE(first == 0xCF || first == 0xFA || first == 0x50) << vector;
    }
}

// Words are little-endian: 12 comes from RAM and FF from the empty area above. On the write 56 is
// kept and 34 is lost.
TEST_F(DeviceTest, WordAcrossTheEndOfRamTakesItsSecondByteFromTheNextArea) {
    memoryWriteByte(0x9FFFF, 0x12);
    EXPECT_EQ(memoryReadWord(0x9FFFF), 0xFF12);
    memoryWriteWord(0x9FFFF, 0x3456);
    EXPECT_EQ(memoryReadByte(0x9FFFF), 0x56);
    EXPECT_EQ(memoryReadByte(0xA0000), 0xFF);
}

// With the gate closed address bit 20 is dropped, so 100000h is 0. Once it is open the two
// locations hold different bytes, and closing it again brings back the A5 at 0 and not the 3C.
TEST_F(DeviceTest, A20GateDecidesWhetherTheHighMemoryAreaIsItsOwn) {
    memoryWriteByte(0x100000, 0xA5);                   // closed: lands at 0
    EXPECT_EQ(memoryReadByte(0x00000), 0xA5);
    portWriteByte(0x92, 0x02);
    EXPECT_EQ(portReadByte(0x92), 0x02);
    memoryWriteByte(0x100000, 0x3C);                   // open: the HMA
    EXPECT_EQ(memoryReadByte(0x100000), 0x3C);
    EXPECT_EQ(memoryReadByte(0x00000), 0xA5);
    // The high byte of a word at FFFFF comes from 100000h, where 3C was just stored.
    EXPECT_EQ(memoryReadWord(0xFFFFF), 0x3C00 | memoryReadByte(0xFFFFF));
    EXPECT_EQ(memoryReadByte(0x10FFEF), 0x00);         // FFFF:FFFF
    EXPECT_EQ(memoryReadByte(0x10FFF0), 0xFF);         // beyond: nothing
    portWriteByte(0x92, 0x00);
    EXPECT_EQ(memoryReadByte(0x100000), 0xA5);
}

TEST_F(DeviceTest, KeyboardControllerOutputPortAlsoOpensTheA20Gate) {
    // Command D1 sends the next byte at port 60 to the output port, whose bit 1 is the gate; DF
    // has it set. D0 asks for that port to be read back.
    portWriteByte(0x64, 0xD1);
    portWriteByte(0x60, 0xDF);
    EXPECT_TRUE(a20Open());
    portWriteByte(0x64, 0xD0);
    // Status is checked before port 60 is read, since that read takes the waiting byte out of the
    // buffer.
    EXPECT_EQ(portReadByte(0x64) & 0x01, 0x01);        // output buffer full
    EXPECT_EQ(portReadByte(0x60), 0xDF);
    // DD closes the gate as a command by itself, with no data byte to follow.
    portWriteByte(0x64, 0xDD);
    EXPECT_FALSE(a20Open());
}

// ---- BIOS data area ----

TEST_F(DeviceTest, TickCountIsTicksSinceMidnightAndCountsOnAfterAWrite) {
    // 02:57:14.5 is 10634.5 s after midnight: 10634.5 * 1193182 / 65536 ticks.
    uint32_t expected = static_cast<uint32_t>(10634500000ull * PIT_CLOCK_HZ / 65536000000ull);
    // The formula gives 193617 ticks, or 2F451h: F451 in the low word and 2 in the high word.
    EXPECT_EQ(memoryReadWord(0x46C), expected & 0xFFFF);
    EXPECT_EQ(memoryReadWord(0x46E), expected >> 16);
    // A second is 18.2 ticks. The count stood at about 193617.16, so the fraction stays below one
    // and no nineteenth tick appears.
    fakeWallMicroseconds += 1000000;                   // a second: 18 ticks more
    EXPECT_EQ(memoryReadWord(0x46C), (expected + 18) & 0xFFFF);
    // Writing sets a new starting point and does not stop the count: the next second again adds
    // 18.
    memoryWriteWord(0x46C, 0x0100);
    memoryWriteWord(0x46E, 0x0000);
    fakeWallMicroseconds += 1000000;
    EXPECT_EQ(memoryReadWord(0x46C), 0x0100 + 18);
}

TEST_F(DeviceTest, CursorPositionFollowsTheConsoleInBiosDataAndCrtc) {
    // Column 6 and row 4 are 5 and 3 from 0. The CRTC holds the same position as one cell number,
    // 3 * 80 + 5 = 245, split over registers 0E (high) and 0F (low).
    gotoXY(6, 4);
    EXPECT_EQ(memoryReadByte(0x450), 5);
    EXPECT_EQ(memoryReadByte(0x451), 3);
    unsigned offset = 3 * 80 + 5;
    portWriteByte(0x3D4, 0x0E);
    EXPECT_EQ(portReadByte(0x3D5), offset >> 8);
    portWriteByte(0x3D4, 0x0F);
    EXPECT_EQ(portReadByte(0x3D5), offset & 0xFF);
}

// ---- timer ----

struct TimerCase {
    // A control word for channel 2, the count loaded after it, the input clocks that pass, and the
    // count that must then be latched.
    const char *what;
    uint8_t control;   // channel 2
    uint16_t count;
    uint64_t clocks;   // after the count is loaded
    uint16_t expected;
};

// Mode 2 after 1250 clocks is 250 into its second period: 1000 - 250 = 750. Mode 3 runs through
// the count in 500 clocks, so 600 clocks are 100 into the second pass: 1000 - 2 * 100 = 800. Mode
// 0 does not reload: 10 - 15 is FFFB in 16 bits.
const TimerCase TIMER_CASES[] = {
    {"mode 2 counts down by one", 0xB4, 1000, 250, 750},
    {"mode 2 reloads at the end of its period", 0xB4, 1000, 1250, 750},
    {"mode 3 counts down by two", 0xB6, 1000, 100, 800},
    {"mode 3 goes through the count twice a period", 0xB6, 1000, 600, 800},
    {"mode 0 counts on through zero", 0xB0, 10, 15, 0xFFFB},
    {"count 0 is 65536", 0xB4, 0, 1, 0xFFFF},
};

TEST_F(DeviceTest, TimerCountsAtItsInputClock) {
    for (const TimerCase &c : TIMER_CASES) {
        // The control word comes before the count because it sets the mode and the byte order in
        // which loadCount's two writes are taken.
        portWriteByte(0x43, c.control);
        loadCount(2, c.count);
        atTimerClocks(c.clocks);
        EXPECT_EQ(latchedCount(2), c.expected) << c.what;
    }
}

TEST_F(DeviceTest, LatchHoldsTheCountWhileTheCounterRuns) {
    portWriteByte(0x43, 0x34);                         // channel 0, low then high, mode 2
    loadCount(0, 0x1000);
    atTimerClocks(16);
    portWriteByte(0x43, 0x00);                         // latch channel 0
    // Time moves on between latch and read, yet the bytes must still show 1000h - 16.
    atTimerClocks(5000);
    uint8_t low = portReadByte(0x40);
    uint8_t high = portReadByte(0x40);
    EXPECT_EQ(low | high << 8, 0x1000 - 16);
    // Reading both bytes releases the latch, so a new one takes the current count: 5000 is 904
    // clocks into the second period of 4096.
    EXPECT_EQ(latchedCount(0), 0x1000 - 5000 % 0x1000);
}

TEST_F(DeviceTest, TimerByteAccessModes) {
    portWriteByte(0x43, 0x94);                         // channel 2, low byte only, mode 2
    fakeNanoseconds = LOAD_TIME;
    portWriteByte(0x42, 200);
    atTimerClocks(50);
    // The clock does not move between these reads, so a second byte other than 150 would mean the
    // port had switched to the high half.
    EXPECT_EQ(portReadByte(0x42), 150);
    EXPECT_EQ(portReadByte(0x42), 150);                // no high byte in this mode
    portWriteByte(0x43, 0xA4);                         // high byte only: count 0x0300
    fakeNanoseconds = LOAD_TIME;
    portWriteByte(0x42, 0x03);
    // 0300h - 0101h is 01FFh, of which this mode returns the high byte 01.
    atTimerClocks(0x101);
    EXPECT_EQ(portReadByte(0x42), 0x01);
}

TEST_F(DeviceTest, ReadBackGivesStatusThenCount) {
    portWriteByte(0x43, 0xB4);                         // channel 2, low then high, mode 2
    // In a read-back command a zero in bit 5 latches the count and a zero in bit 4 the status; bit
    // 3 picks channel 2. E8 asks for status alone, C8 for both.
    portWriteByte(0x43, 0xE8);                         // read-back: status of channel 2
    // 40 is the null-count flag: the control word has been written but no count has been loaded.
    // It is gone in the second status.
    EXPECT_EQ(portReadByte(0x42), 0x80 | 0x40 | 0x30 | 0x04);   // output high, null count
    loadCount(2, 0x0010);
    atTimerClocks(4);
    portWriteByte(0x43, 0xC8);                         // read-back: count and status
    // With both latched the status byte is read first, then the count low and high: 10h - 4 = 0Ch.
    EXPECT_EQ(portReadByte(0x42), 0x80 | 0x30 | 0x04);
    EXPECT_EQ(portReadByte(0x42), 0x0C);
    EXPECT_EQ(portReadByte(0x42), 0x00);
}

TEST_F(DeviceTest, PortBShowsRefreshToggleAndTimer2Output) {
    // Just the low four bits are compared; bits 4 and 5 are inputs that show the refresh toggle
    // and the timer output whatever was written.
    portWriteByte(0x61, 0xF3);
    EXPECT_EQ(portReadByte(0x61) & 0x0F, 0x03);
    uint8_t before = portReadByte(0x61) & 0x10;
    // One refresh interval later bit 4 must have flipped.
    fakeNanoseconds += 15085;
    EXPECT_NE(portReadByte(0x61) & 0x10, before);
    portWriteByte(0x43, 0xB0);                         // channel 2 mode 0: output low until the end
    loadCount(2, 100);
    // In mode 0 the output rises when the count reaches zero, so clock 99 is the last low one for
    // a count of 100.
    atTimerClocks(99);
    EXPECT_EQ(portReadByte(0x61) & 0x20, 0);
    atTimerClocks(100);
    EXPECT_EQ(portReadByte(0x61) & 0x20, 0x20);
}

// ---- CMOS clock ----

struct CmosCase {
    // Status register B sets the format: bit 2 selects binary instead of BCD and bit 1 the 24-hour
    // form, so 02 is BCD with 24 hours.
    const char *what;
    uint8_t statusB;
    uint8_t reg;
    uint8_t expected;
};

// The year shows the difference: 26h in BCD, but decimal 26, or 1Ah, in binary. The memory size
// row is the low byte of 640, 0280h.
const CmosCase CMOS_CASES[] = {
    {"seconds in BCD", 0x02, 0x00, 0x14},   {"minutes", 0x02, 0x02, 0x57},
    {"hours, 24-hour form", 0x02, 0x04, 0x02}, {"weekday: Sunday is 1", 0x02, 0x06, 0x01},
    {"day of the month", 0x02, 0x07, 0x20}, {"month", 0x02, 0x08, 0x12},
    {"year", 0x02, 0x09, 0x26},             {"century", 0x02, 0x32, 0x20},
    {"year in binary", 0x06, 0x09, 26},     {"hours, 12-hour form", 0x00, 0x04, 0x02},
    {"status D: battery good", 0x02, 0x0D, 0x80},
    {"base memory, low byte", 0x02, 0x15, 0x80},
};

TEST_F(DeviceTest, CmosClockShowsTheHostsLocalTime) {
    for (const CmosCase &c : CMOS_CASES) {
        // Written for every row, because the format stays in force until register 0B is written
        // again.
        portWriteByte(0x70, 0x0B);
        portWriteByte(0x71, c.statusB);
        EXPECT_EQ(cmos(c.reg), c.expected) << c.what;
    }
}

// Twelve hours later it is 14:57, which in 12-hour form is 02 with the PM bit 80h: 82h.
TEST_F(DeviceTest, CmosAfternoonIn12HourFormHasThePmBit) {
    fakeWallMicroseconds += 12 * 3600 * 1000000ll;     // 14:57
    portWriteByte(0x70, 0x0B);
    portWriteByte(0x71, 0x00);
    EXPECT_EQ(cmos(0x04), 0x82);
}

// Register 40 is plain memory and returns what was stored. Register 09 is the year, so the 99 has
// no effect and the host's 26 is read.
TEST_F(DeviceTest, CmosMemoryKeepsBytesButTheClockKeepsHostTime) {
    portWriteByte(0x70, 0x40);
    portWriteByte(0x71, 0x77);
    portWriteByte(0x70, 0x09);
    portWriteByte(0x71, 0x99);
    EXPECT_EQ(cmos(0x40), 0x77);
    EXPECT_EQ(cmos(0x09), 0x26);
    EXPECT_EQ(portReadByte(0x70), 0xFF);               // the index cannot be read
}

TEST_F(DeviceTest, CmosUpdateBitIsSetJustBeforeTheSecondChanges) {
    EXPECT_EQ(cmos(0x0A), 0x26);
    // .5 s plus .4999 s leaves 100 us before the next second. Bit 7 then joins the usual 26h,
    // giving A6h.
    fakeWallMicroseconds += 499900;                    // 100 us before the next second
    EXPECT_EQ(cmos(0x0A), 0xA6);
}

// ---- interrupt controllers ----

TEST_F(DeviceTest, InterruptControllersReadBackMasksAndRegistersOnCommand) {
    EXPECT_EQ(portReadByte(0x21), 0xB8);
    // The second controller has a mask of its own; the first one must still read B8.
    portWriteByte(0xA1, 0x5A);
    EXPECT_EQ(portReadByte(0xA1), 0x5A);
    EXPECT_EQ(portReadByte(0x21), 0xB8);
    portWriteByte(0x20, 0x0B);                         // OCW3: read ISR
    EXPECT_EQ(portReadByte(0x20), 0x00);
    // A new initialisation: ICW1 with ICW4, vector base 0x50, cascade, ICW4.
    portWriteByte(0x20, 0x11);
    // After ICW1 the writes to port 21 are taken as ICW2, ICW3 and ICW4 in turn and not as a mask,
    // so their order matters.
    portWriteByte(0x21, 0x50);
    portWriteByte(0x21, 0x04);
    portWriteByte(0x21, 0x01);
    EXPECT_EQ(portReadByte(0x21), 0x00);               // initialisation clears the mask
    EXPECT_TRUE(picTimerInterruptOpen());
    // Accepting returns the vector base plus IRQ 0, here 50h, and marks the request as in service.
    // That blocks further timer interrupts until the EOI below.
    EXPECT_EQ(picAcceptTimerInterrupt(), 0x50);
    // Initialisation sets port 20 back to the request register, so the in-service register must be
    // selected again.
    portWriteByte(0x20, 0x0B);
    EXPECT_EQ(portReadByte(0x20), 0x01);               // IRQ 0 in service
    EXPECT_FALSE(picTimerInterruptOpen());
    portWriteByte(0x20, 0x20);                         // non-specific EOI
    EXPECT_EQ(portReadByte(0x20), 0x00);
}

// ---- serial port ----

TEST_F(DeviceTest, UartRegistersBehaveLikeA16550WithNoCable) {
    portWriteByte(0x3FF, 0xC3);
    EXPECT_EQ(portReadByte(0x3FF), 0xC3);              // scratch
    EXPECT_EQ(portReadByte(0x3FD), 0x60);              // transmitter empty, nothing received
    EXPECT_EQ(portReadByte(0x3FA), 0x01);              // no interrupt pending
    // While bit 7 of the line control register is set, 3F8 and 3F9 are the two divisor bytes. It
    // has to be cleared again before those ports reach data and interrupt enable.
    portWriteByte(0x3FB, 0x83);                        // DLAB on
    portWriteByte(0x3F8, 0x01);
    portWriteByte(0x3F9, 0x00);                        // 115200 baud
    EXPECT_EQ(portReadWord(0x3F8), 0x0001);
    portWriteByte(0x3FB, 0x03);
    EXPECT_EQ(portReadByte(0x3F9), 0x00);              // interrupt enable, not the divisor
    EXPECT_EQ(portReadByte(0x3FE), 0x00);              // no modem lines
}

TEST_F(DeviceTest, UartLoopbackReceivesWhatItSends) {
    portWriteByte(0x3FC, 0x1B);                        // loopback, DTR, RTS, OUT2
    // Loopback feeds RTS to CTS, DTR to DSR and OUT2 to DCD, giving 10 + 20 + 80 = B0. The low
    // bits 0B report that these lines changed; reading clears them, so the second read gives B0.
    EXPECT_EQ(portReadByte(0x3FE), 0xB0 | 0x0B);       // CTS, DSR, DCD and their changes
    EXPECT_EQ(portReadByte(0x3FE), 0xB0);
    portWriteByte(0x3F9, 0x01);                        // interrupt on data received
    portWriteByte(0x3F8, 0x41);
    EXPECT_EQ(portReadByte(0x3FD), 0x61);
    // 04 names received data as the cause of the interrupt; it needs the enable bit written to 3F9
    // above.
    EXPECT_EQ(portReadByte(0x3FA), 0x04);
    EXPECT_EQ(portReadByte(0x3F8), 0x41);
    EXPECT_EQ(portReadByte(0x3FD), 0x60);
    portWriteByte(0x3F8, 0x01);                        // one byte of room without the FIFO
    // The first byte has not been read, so the second finds no room and sets bit 1 of the line
    // status: 61 becomes 63.
    portWriteByte(0x3F8, 0x02);
    EXPECT_EQ(portReadByte(0x3FD), 0x63);              // overrun
    // Clearing the FIFO also drops the byte still waiting, so the reads below start with 0.
    portWriteByte(0x3FA, 0x07);                        // FIFO on and cleared
    for (uint8_t b = 0; b < 3; ++b)
        portWriteByte(0x3F8, b);
    // C0 reports that the FIFO is on and 04 that data has arrived.
    EXPECT_EQ(portReadByte(0x3FA), 0xC4);
    EXPECT_EQ(portReadByte(0x3F8), 0x00);
    EXPECT_EQ(portReadByte(0x3F8), 0x01);
    EXPECT_EQ(portReadByte(0x3F8), 0x02);
}

// ---- the rest of the I/O space ----

struct PortCase {
    // A port and the byte it returns directly after a reset.
    const char *what;
    uint16_t port;
    uint8_t expected;
};

const PortCase PORT_CASES[] = {
    {"no device", 0x0300, 0xFF},
    {"no device above the ISA range", 0xFFFF, 0xFF},
    {"POST code after start-up", 0x0080, 0x00},
    {"keyboard controller status: system flag, not inhibited", 0x0064, 0x14},
    {"printer status: nothing attached", 0x0379, 0x7F},
    {"printer control", 0x037A, 0xCC},
    {"video miscellaneous output: colour", 0x03CC, 0x67},
    {"CRTC index", 0x03D4, 0x00},
    {"unused port in the video range", 0x03D0, 0xFF},
    {"COM1 line control: 8 data bits", 0x03FB, 0x03},
};

// Nothing is written between the reset and the reads, so the rows check start-up values; FF is
// what a port without a device gives.
TEST_F(DeviceTest, PortsAfterStartUp) {
    for (const PortCase &c : PORT_CASES)
        EXPECT_EQ(portReadByte(c.port), c.expected) << c.what;
}

TEST_F(DeviceTest, WordAccessReachesThePortAndTheNextOne) {
    // The low byte goes to the port itself and the high byte to the next one, so one word write
    // can select a register and fill it.
    portWriteWord(0x70, 0x4F40);                       // index 40, then data 4F
    portWriteByte(0x70, 0x40);
    EXPECT_EQ(portReadByte(0x71), 0x4F);
    portWriteWord(0x3D4, 0x570A);                      // CRTC register 0A := 57
    EXPECT_EQ(portReadWord(0x3D4), 0x570A);
    // The word begins at the last UART register; its high byte comes from port 400, where no
    // device answers.
    EXPECT_EQ(portReadWord(0x03FF), 0xFF00 | portReadByte(0x3FF));
}

TEST_F(DeviceTest, RetraceBitsFollowTheFrame) {
    fakeNanoseconds = 0;                               // top of a frame: display on
    EXPECT_EQ(portReadByte(0x3DA) & 0x09, 0x00);
    fakeNanoseconds = 31778 * 412 + 100;               // in vertical retrace
    EXPECT_EQ(portReadByte(0x3DA) & 0x09, 0x09);
    fakeNanoseconds = 31778 * 10 + 30000;              // horizontal blanking
    EXPECT_EQ(portReadByte(0x3DA) & 0x09, 0x01);
}

TEST_F(DeviceTest, ReadingInputStatusResetsTheAttributeFlipFlop) {
    // Port 3C0 takes index and data in turn. A read of 3DA makes the next write an index whichever
    // was due, and 3C1 reads the selected register back.
    portWriteByte(0x3C0, 0x01);                        // index 1
    portWriteByte(0x3C0, 0x3F);                        // data
    portReadByte(0x3DA);
    // Index 1 again; bit 5 is not part of the index.
    portWriteByte(0x3C0, 0x21);                        // index again after the reset
    EXPECT_EQ(portReadByte(0x3C1), 0x3F);
}

}  // namespace
