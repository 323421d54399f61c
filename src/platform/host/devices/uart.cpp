// COM1 at 0x3F8-0x3FF: a 16550-style UART with no cable attached. The divisor
// latch (with DLAB), line control, interrupt enable, modem control and
// scratch registers read back; a byte sent leaves at once, so the line
// status shows the transmitter empty. In loopback (modem control bit 4) sent
// bytes arrive in the receiver, through the 16-byte FIFO when it is enabled,
// and the modem status lines follow the modem control outputs.
#include "devices.h"

namespace {

constexpr uint16_t BASE = 0x3F8;
enum Offset { DATA, INTERRUPT_ENABLE, INTERRUPT_ID, LINE_CONTROL, MODEM_CONTROL, LINE_STATUS,
              MODEM_STATUS, SCRATCH };

constexpr uint8_t DLAB = 0x80;                 // line control: divisor latch access
constexpr uint8_t LOOPBACK = 0x10;             // modem control
constexpr uint8_t FIFO_ENABLE = 0x01;          // FIFO control
constexpr uint8_t CLEAR_RECEIVER = 0x02;
constexpr uint8_t DATA_READY = 0x01;           // line status
constexpr uint8_t OVERRUN = 0x02;
constexpr uint8_t TRANSMITTER_EMPTY = 0x60;    // holding register and shift register empty
constexpr uint8_t ENABLE_RECEIVED = 0x01;      // interrupt enable
constexpr uint8_t ENABLE_TRANSMIT_EMPTY = 0x02;
constexpr uint8_t ENABLE_LINE_STATUS = 0x04;
constexpr uint8_t ENABLE_MODEM_STATUS = 0x08;
constexpr uint8_t NO_INTERRUPT = 0x01;         // interrupt identification
constexpr uint8_t FIFOS_ENABLED = 0xC0;
constexpr unsigned FIFO_SIZE = 16;

struct Uart {
    uint16_t divisor;
    uint8_t interruptEnable;  // 4 bits
    uint8_t lineControl;
    uint8_t modemControl;     // 5 bits
    uint8_t scratch;
    bool fifoEnabled;
    uint8_t received[FIFO_SIZE];
    unsigned receivedCount;
    bool overrun;
    bool transmitEmptyPending;   // the "transmitter empty" interrupt waits
    uint8_t modemLines;          // bits 4-7 of modem status as last read
    uint8_t modemDeltas;         // bits 0-3: lines changed since last read
};

Uart uart;

// CTS, DSR, RI, DCD: in loopback RTS, DTR, OUT1, OUT2; otherwise no cable, all low.
uint8_t modemInputs() {
    if ((uart.modemControl & LOOPBACK) == 0)
        return 0;
    uint8_t control = uart.modemControl;
    return static_cast<uint8_t>((control & 0x02) << 3 | (control & 0x01) << 5 | (control & 0x04) << 4 |
                                (control & 0x08) << 4);
}

void noteModemLines() {
    uint8_t lines = modemInputs();
    uint8_t changed = lines ^ uart.modemLines;
    uint8_t deltas = static_cast<uint8_t>((changed & 0xB0) >> 4);   // CTS, DSR, DCD changed
    if ((uart.modemLines & 0x40) != 0 && (lines & 0x40) == 0)
        deltas |= 0x04;                                              // trailing edge of RI
    uart.modemDeltas |= deltas;
    uart.modemLines = lines;
}

void receive(uint8_t value) {
    unsigned room = uart.fifoEnabled ? FIFO_SIZE : 1;
    if (uart.receivedCount == room) {
        uart.overrun = true;
        if (!uart.fifoEnabled)
            uart.received[0] = value;
        return;
    }
    uart.received[uart.receivedCount++] = value;
}

uint8_t takeReceived() {
    if (uart.receivedCount == 0)
        return uart.received[0];
    uint8_t value = uart.received[0];
    for (unsigned i = 1; i < uart.receivedCount; ++i)
        uart.received[i - 1] = uart.received[i];
    --uart.receivedCount;
    return value;
}

uint8_t lineStatus() {
    uint8_t status = TRANSMITTER_EMPTY;
    if (uart.receivedCount > 0)
        status |= DATA_READY;
    if (uart.overrun)
        status |= OVERRUN;
    return status;
}

// The pending interrupt of highest priority; reading it clears a transmitter
// empty interrupt.
uint8_t interruptId() {
    uint8_t fifoBits = uart.fifoEnabled ? FIFOS_ENABLED : 0;
    uint8_t id = NO_INTERRUPT;
    if ((uart.interruptEnable & ENABLE_LINE_STATUS) && uart.overrun)
        id = 0x06;
    else if ((uart.interruptEnable & ENABLE_RECEIVED) && uart.receivedCount > 0)
        id = 0x04;
    else if ((uart.interruptEnable & ENABLE_TRANSMIT_EMPTY) && uart.transmitEmptyPending) {
        id = 0x02;
        uart.transmitEmptyPending = false;
    } else if ((uart.interruptEnable & ENABLE_MODEM_STATUS) && uart.modemDeltas != 0)
        id = 0x00;
    return static_cast<uint8_t>(fifoBits | id);
}

void writeFifoControl(uint8_t value) {
    uart.fifoEnabled = (value & FIFO_ENABLE) != 0;
    if ((value & CLEAR_RECEIVER) || !uart.fifoEnabled)
        uart.receivedCount = 0;
}

}  // namespace

// As the BIOS leaves it: 9600 baud, 8 data bits, no parity, 1 stop bit.
void resetUart() {
    uart = Uart{};
    uart.divisor = 12;
    uart.lineControl = 0x03;
}

uint8_t uartRead(uint16_t port) {
    bool dlab = (uart.lineControl & DLAB) != 0;
    switch (port - BASE) {
    case DATA:
        return dlab ? static_cast<uint8_t>(uart.divisor) : takeReceived();
    case INTERRUPT_ENABLE:
        return dlab ? static_cast<uint8_t>(uart.divisor >> 8) : uart.interruptEnable;
    case INTERRUPT_ID:
        return interruptId();
    case LINE_CONTROL:
        return uart.lineControl;
    case MODEM_CONTROL:
        return uart.modemControl;
    case LINE_STATUS: {
        uint8_t status = lineStatus();
        uart.overrun = false;
        return status;
    }
    case MODEM_STATUS: {
        noteModemLines();
        uint8_t status = static_cast<uint8_t>(uart.modemLines | uart.modemDeltas);
        uart.modemDeltas = 0;
        return status;
    }
    default:
        return uart.scratch;
    }
}

void uartWrite(uint16_t port, uint8_t value) {
    bool dlab = (uart.lineControl & DLAB) != 0;
    switch (port - BASE) {
    case DATA:
        if (dlab) {
            uart.divisor = static_cast<uint16_t>((uart.divisor & 0xFF00) | value);
        } else {
            if (uart.modemControl & LOOPBACK)
                receive(value);
            uart.transmitEmptyPending = true;   // sent at once
        }
        break;
    case INTERRUPT_ENABLE:
        if (dlab) {
            uart.divisor = static_cast<uint16_t>((uart.divisor & 0x00FF) | value << 8);
        } else {
            if ((value & ENABLE_TRANSMIT_EMPTY) && !(uart.interruptEnable & ENABLE_TRANSMIT_EMPTY))
                uart.transmitEmptyPending = true;
            uart.interruptEnable = value & 0x0F;
        }
        break;
    case INTERRUPT_ID:
        writeFifoControl(value);
        break;
    case LINE_CONTROL:
        uart.lineControl = value;
        break;
    case MODEM_CONTROL:
        uart.modemControl = value & 0x1F;
        noteModemLines();
        break;
    case SCRATCH:
        uart.scratch = value;
        break;
    default:   // line and modem status are read-only
        break;
    }
}
