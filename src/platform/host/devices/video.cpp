// The colour video adapter's ports, 0x3C0-0x3DF, in 80 x 25 text mode 3: the
// attribute controller (0x3C0/0x3C1, its address/data flip-flop reset by a
// read of 0x3DA), miscellaneous output (write 0x3C2, read 0x3CC), sequencer
// (0x3C4/0x3C5), colour palette (0x3C6-0x3C9), graphics controller
// (0x3CE/0x3CF) and CRT controller (0x3D4/0x3D5). The CRTC's cursor location
// registers (0x0E, 0x0F) read as the console's cursor; writes to them leave
// the console's cursor where it is. Input status 1 (0x3DA) shows display
// blanking and vertical retrace of a 70 Hz frame as time passes.
#include "devices.h"

#include "host_clock.h"
#include "text_console.h"

namespace {

enum Port : uint16_t {
    ATTRIBUTE = 0x3C0, ATTRIBUTE_READ = 0x3C1, MISC_WRITE = 0x3C2, SUBSYSTEM_ENABLE = 0x3C3,
    SEQUENCER_INDEX = 0x3C4, SEQUENCER_DATA = 0x3C5, PEL_MASK = 0x3C6, DAC_READ_INDEX = 0x3C7,
    DAC_WRITE_INDEX = 0x3C8, DAC_DATA = 0x3C9, FEATURE_READ = 0x3CA, MISC_READ = 0x3CC,
    GRAPHICS_INDEX = 0x3CE, GRAPHICS_DATA = 0x3CF, CRTC_INDEX = 0x3D4, CRTC_DATA = 0x3D5,
    MODE_CONTROL = 0x3D8, COLOUR_SELECT = 0x3D9, INPUT_STATUS = 0x3DA,
};

constexpr uint8_t CURSOR_HIGH = 0x0E;
constexpr uint8_t CURSOR_LOW = 0x0F;
constexpr uint8_t VERTICAL_RETRACE_END = 0x11;   // bit 7 protects registers 0-7

// Input status 1 bits, and the frame of mode 3: 449 lines of 31.78 us, 400 shown.
constexpr uint8_t DISPLAY_BLANK = 0x01;
constexpr uint8_t VERTICAL_RETRACE = 0x08;
constexpr uint64_t LINE_NS = 31778;
constexpr uint64_t FRAME_LINES = 449;
constexpr uint64_t SHOWN_LINES = 400;
constexpr uint64_t RETRACE_FIRST_LINE = 412, RETRACE_LINES = 2;
constexpr uint64_t SHOWN_NS_OF_LINE = LINE_NS * 80 / 100;

const uint8_t CRTC_MODE_3[25] = {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00,
                                 0x4F, 0x0D, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x9C, 0x8E,
                                 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF};
const uint8_t SEQUENCER_MODE_3[5] = {0x03, 0x00, 0x03, 0x00, 0x02};
const uint8_t GRAPHICS_MODE_3[9] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF};
const uint8_t ATTRIBUTE_MODE_3[21] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
                                      0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x0C, 0x00, 0x0F, 0x08, 0x00};

struct Video {
    uint8_t crtc[25];
    uint8_t crtcIndex;
    uint8_t sequencer[5];
    uint8_t sequencerIndex;
    uint8_t graphics[9];
    uint8_t graphicsIndex;
    uint8_t attribute[21];
    uint8_t attributeIndex;   // with bit 5, palette address source
    bool attributeData;       // the flip-flop: the next write to 0x3C0 is data
    uint8_t misc;
    uint8_t pelMask;
    uint8_t palette[256][3];  // 6-bit red, green, blue
    uint8_t dacReadIndex, dacWriteIndex;
    uint8_t dacReadComponent, dacWriteComponent;
    bool dacReading;          // the last index written was the read index
    uint8_t modeControl, colourSelect;
};

Video video;

uint8_t crtcRead() {
    if (video.crtcIndex >= sizeof video.crtc)
        return 0xFF;
    unsigned offset = static_cast<unsigned>(consoleCursorRow() * SCREEN_COLUMNS + consoleCursorColumn());
    if (video.crtcIndex == CURSOR_HIGH)
        return static_cast<uint8_t>(offset >> 8);
    if (video.crtcIndex == CURSOR_LOW)
        return static_cast<uint8_t>(offset);
    return video.crtc[video.crtcIndex];
}

void crtcWrite(uint8_t value) {
    if (video.crtcIndex >= sizeof video.crtc)
        return;
    if (video.crtcIndex <= 7 && (video.crtc[VERTICAL_RETRACE_END] & 0x80))
        return;
    video.crtc[video.crtcIndex] = value;
}

uint8_t inputStatus() {
    video.attributeData = false;
    uint64_t inFrame = hostNanoseconds() % (LINE_NS * FRAME_LINES);
    uint64_t line = inFrame / LINE_NS;
    uint8_t status = 0;
    if (line >= SHOWN_LINES || inFrame % LINE_NS >= SHOWN_NS_OF_LINE)
        status |= DISPLAY_BLANK;
    if (line - RETRACE_FIRST_LINE < RETRACE_LINES)
        status |= VERTICAL_RETRACE;
    return status;
}

void attributeWrite(uint8_t value) {
    if (!video.attributeData) {
        video.attributeIndex = value & 0x3F;
    } else if ((video.attributeIndex & 0x1F) < sizeof video.attribute) {
        video.attribute[video.attributeIndex & 0x1F] = value;
    }
    video.attributeData = !video.attributeData;
}

uint8_t dacRead() {
    uint8_t value = video.palette[video.dacReadIndex][video.dacReadComponent];
    if (++video.dacReadComponent == 3) {
        video.dacReadComponent = 0;
        ++video.dacReadIndex;
    }
    return value;
}

void dacWrite(uint8_t value) {
    video.palette[video.dacWriteIndex][video.dacWriteComponent] = value & 0x3F;
    if (++video.dacWriteComponent == 3) {
        video.dacWriteComponent = 0;
        ++video.dacWriteIndex;
    }
}

uint8_t indexed(const uint8_t *registers, unsigned count, uint8_t index) {
    return index < count ? registers[index] : 0xFF;
}

void setIndexed(uint8_t *registers, unsigned count, uint8_t index, uint8_t value) {
    if (index < count)
        registers[index] = value;
}

// The 16 text colours of the PC in the palette's first 64 entries, as the
// attribute controller's registers pick them.
void setDefaultPalette() {
    for (unsigned entry = 0; entry < 64; ++entry) {
        for (unsigned component = 0; component < 3; ++component) {
            unsigned high = (entry >> (2 - component)) & 1;        // red 4, green 2, blue 1
            unsigned low = (entry >> (5 - component)) & 1;         // red 32, green 16, blue 8
            video.palette[entry][component] = static_cast<uint8_t>(high * 0x2A + low * 0x15);
        }
    }
}

}  // namespace

void resetVideo() {
    video = Video{};
    for (unsigned i = 0; i < sizeof video.crtc; ++i)
        video.crtc[i] = CRTC_MODE_3[i];
    for (unsigned i = 0; i < sizeof video.sequencer; ++i)
        video.sequencer[i] = SEQUENCER_MODE_3[i];
    for (unsigned i = 0; i < sizeof video.graphics; ++i)
        video.graphics[i] = GRAPHICS_MODE_3[i];
    for (unsigned i = 0; i < sizeof video.attribute; ++i)
        video.attribute[i] = ATTRIBUTE_MODE_3[i];
    video.attributeIndex = 0x20;   // palette address source: the screen is on
    video.misc = 0x67;             // colour addresses, RAM on, 28 MHz clock
    video.pelMask = 0xFF;
    video.modeControl = 0x29;
    video.colourSelect = 0x30;
    setDefaultPalette();
}

uint8_t videoRead(uint16_t port) {
    switch (port) {
    case ATTRIBUTE:
        return video.attributeIndex;
    case ATTRIBUTE_READ:
        return indexed(video.attribute, sizeof video.attribute, video.attributeIndex & 0x1F);
    case MISC_WRITE:        // input status 0: the monitor's switch sense line high
        return 0x10;
    case SUBSYSTEM_ENABLE:
        return 0x01;
    case SEQUENCER_INDEX:
        return video.sequencerIndex;
    case SEQUENCER_DATA:
        return indexed(video.sequencer, sizeof video.sequencer, video.sequencerIndex);
    case PEL_MASK:
        return video.pelMask;
    case DAC_READ_INDEX:    // DAC state: 3 after a read index, 0 after a write index
        return video.dacReading ? 0x03 : 0x00;
    case DAC_WRITE_INDEX:
        return video.dacWriteIndex;
    case DAC_DATA:
        return dacRead();
    case FEATURE_READ:
        return 0x00;
    case MISC_READ:
        return video.misc;
    case GRAPHICS_INDEX:
        return video.graphicsIndex;
    case GRAPHICS_DATA:
        return indexed(video.graphics, sizeof video.graphics, video.graphicsIndex);
    case CRTC_INDEX:
        return video.crtcIndex;
    case CRTC_DATA:
        return crtcRead();
    case MODE_CONTROL:
        return video.modeControl;
    case COLOUR_SELECT:
        return video.colourSelect;
    case INPUT_STATUS:
        return inputStatus();
    default:
        return 0xFF;
    }
}

void videoWrite(uint16_t port, uint8_t value) {
    switch (port) {
    case ATTRIBUTE:
        attributeWrite(value);
        break;
    case MISC_WRITE:
        video.misc = value;
        break;
    case SEQUENCER_INDEX:
        video.sequencerIndex = value;
        break;
    case SEQUENCER_DATA:
        setIndexed(video.sequencer, sizeof video.sequencer, video.sequencerIndex, value);
        break;
    case PEL_MASK:
        video.pelMask = value;
        break;
    case DAC_READ_INDEX:
        video.dacReadIndex = value;
        video.dacReadComponent = 0;
        video.dacReading = true;
        break;
    case DAC_WRITE_INDEX:
        video.dacWriteIndex = value;
        video.dacWriteComponent = 0;
        video.dacReading = false;
        break;
    case DAC_DATA:
        dacWrite(value);
        break;
    case GRAPHICS_INDEX:
        video.graphicsIndex = value;
        break;
    case GRAPHICS_DATA:
        setIndexed(video.graphics, sizeof video.graphics, video.graphicsIndex, value);
        break;
    case CRTC_INDEX:
        video.crtcIndex = value;
        break;
    case CRTC_DATA:
        crtcWrite(value);
        break;
    case MODE_CONTROL:
        video.modeControl = value;
        break;
    case COLOUR_SELECT:
        video.colourSelect = value;
        break;
    default:   // 0x3DA write is feature control: nothing to control here
        break;
    }
}
