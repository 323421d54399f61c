// The 8042 keyboard controller: data at 0x60, status (read) and commands
// (write) at 0x64. Its output buffer holds the controller's and the
// keyboard's answers; the keys the monitor reads come from the console, not
// from here. The output port's bit 1 is the classic A20 gate.
#include "devices.h"

#include "memory_map.h"

namespace {

constexpr uint16_t DATA_PORT = 0x60;

// Status register bits.
constexpr uint8_t OUTPUT_FULL = 0x01;
constexpr uint8_t SYSTEM_FLAG = 0x04;
constexpr uint8_t LAST_WAS_COMMAND = 0x08;
constexpr uint8_t NOT_INHIBITED = 0x10;

constexpr uint8_t OUTPUT_PORT_A20 = 0x02;
constexpr uint8_t ACKNOWLEDGE = 0xFA;

struct KeyboardController {
    uint8_t queue[4];        // answers waiting in the output buffer, oldest first
    unsigned queued;
    uint8_t lastOutput;      // port 0x60 reads this again once the buffer is empty
    uint8_t commandByte;     // controller configuration (command 0x20/0x60)
    uint8_t outputPort;      // command 0xD0/0xD1; bit 0 reset line, bit 1 A20
    uint8_t awaitingData;    // the command whose data byte comes next on 0x60, or 0
    bool keyboardAwaitsData; // the keyboard took a command with a parameter
    bool lastWasCommand;
};

KeyboardController controller;

void answer(uint8_t value) {
    if (controller.queued < sizeof controller.queue)
        controller.queue[controller.queued++] = value;
}

void setOutputPort(uint8_t value) {
    controller.outputPort = value;
    setA20Source(A20_KEYBOARD_CONTROLLER, (value & OUTPUT_PORT_A20) != 0);
}

// A byte on 0x60 with no controller command pending goes to the keyboard.
void keyboardCommand(uint8_t value) {
    if (controller.keyboardAwaitsData) {
        controller.keyboardAwaitsData = false;
        answer(ACKNOWLEDGE);
        return;
    }
    switch (value) {
    case 0xEE:   // echo
        answer(0xEE);
        break;
    case 0xED:   // set the lights
    case 0xF0:   // scan code set
    case 0xF3:   // typematic rate
        controller.keyboardAwaitsData = true;
        answer(ACKNOWLEDGE);
        break;
    case 0xF2:   // identify: an MF2 keyboard
        answer(ACKNOWLEDGE);
        answer(0xAB);
        answer(0x83);
        break;
    case 0xFF:   // reset and self-test: passed
        answer(ACKNOWLEDGE);
        answer(0xAA);
        break;
    default:
        answer(ACKNOWLEDGE);
        break;
    }
}

void writeData(uint8_t value) {
    uint8_t command = controller.awaitingData;
    controller.awaitingData = 0;
    switch (command) {
    case 0x60:
        controller.commandByte = value;
        break;
    case 0xD1:
        setOutputPort(value);
        break;
    case 0xD2:   // as if the keyboard had sent it
        answer(value);
        break;
    case 0xD3:   // to the auxiliary device's buffer: there is none, so it comes back
        answer(value);
        break;
    case 0xD4:   // to the auxiliary device: none answers
        break;
    default:
        keyboardCommand(value);
        break;
    }
}

void writeCommand(uint8_t value) {
    switch (value) {
    case 0x20:
        answer(controller.commandByte);
        break;
    case 0x60:
    case 0xD1:
    case 0xD2:
    case 0xD3:
    case 0xD4:
        controller.awaitingData = value;
        break;
    case 0xA7:   // auxiliary interface off, on
        controller.commandByte |= 0x20;
        break;
    case 0xA8:
        controller.commandByte &= static_cast<uint8_t>(~0x20);
        break;
    case 0xA9:   // auxiliary interface test: passed
        answer(0x00);
        break;
    case 0xAA:   // controller self-test: passed
        controller.commandByte |= SYSTEM_FLAG;
        answer(0x55);
        break;
    case 0xAB:   // keyboard interface test: passed
        answer(0x00);
        break;
    case 0xAD:   // keyboard off, on
        controller.commandByte |= 0x10;
        break;
    case 0xAE:
        controller.commandByte &= static_cast<uint8_t>(~0x10);
        break;
    case 0xC0:   // input port: keyboard not locked
        answer(0x80);
        break;
    case 0xD0:
        answer(controller.outputPort);
        break;
    case 0xDD:   // A20 off, on
        setOutputPort(controller.outputPort & static_cast<uint8_t>(~OUTPUT_PORT_A20));
        break;
    case 0xDF:
        setOutputPort(controller.outputPort | OUTPUT_PORT_A20);
        break;
    default:     // 0xFE, the reset pulse, among them: a reset would end the monitor's session
        break;
    }
}

}  // namespace

void resetKeyboardController() {
    controller = KeyboardController{};
    controller.commandByte = 0x45;   // keyboard interrupt, system flag, scan code translation
    setOutputPort(0xDD);             // not in reset, A20 closed, buffers empty
}

uint8_t keyboardControllerRead(uint16_t port) {
    if (port == DATA_PORT) {
        if (controller.queued > 0) {
            controller.lastOutput = controller.queue[0];
            for (unsigned i = 1; i < controller.queued; ++i)
                controller.queue[i - 1] = controller.queue[i];
            --controller.queued;
        }
        return controller.lastOutput;
    }
    uint8_t status = static_cast<uint8_t>(NOT_INHIBITED | (controller.commandByte & SYSTEM_FLAG));
    if (controller.queued > 0)
        status |= OUTPUT_FULL;
    if (controller.lastWasCommand)
        status |= LAST_WAS_COMMAND;
    return status;
}

void keyboardControllerWrite(uint16_t port, uint8_t value) {
    controller.lastWasCommand = port != DATA_PORT;
    if (port == DATA_PORT)
        writeData(value);
    else
        writeCommand(value);
}
