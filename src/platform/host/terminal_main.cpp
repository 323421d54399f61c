// memport: the monitor in a Linux terminal, on the emulated PC. ncurses draws
// the emulated text page; a watcher thread polls the terminal and the
// signals, and raises one flag that the monitor's key test reads. While no
// key waits and nothing is due, keyPressed is two loads and no system call.
#include <errno.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "console_cells.h"
#include "cpu.h"
#include "glyphs.h"
#include "memory_map.h"
#include "screen_text.h"
#include "startup.h"
#include "terminal_keyboard.h"
#include "text_console.h"

void (*outputCopy)(uint8_t code);

namespace {

constexpr int REDRAW_INTERVAL_MS = 30;   // about 33 screen updates a second
constexpr int ESCAPE_DELAY_MS = 25;
constexpr uint8_t CTRL_C = 3;

// ---- events from the watcher thread ----

std::atomic<bool> inputReady;      // the terminal has bytes to read
std::atomic<bool> redrawDue;
std::atomic<bool> resizePending;
std::atomic<int> endingSignal;
std::mutex eventLock;
std::condition_variable eventSignal;   // wakes getKey and the watcher
int signalDescriptor = -1;

void raiseAttention() {
    {
        std::lock_guard<std::mutex> guard(eventLock);
        attention.store(true);
    }
    eventSignal.notify_all();
}

void watchTerminal() {
    for (;;) {
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {signalDescriptor, POLLIN, 0}};
        int ready = poll(watched, 2, inputReady.load() ? 0 : REDRAW_INTERVAL_MS);
        if (ready < 0 && errno != EINTR)
            return;
        if (watched[1].revents & POLLIN) {
            signalfd_siginfo info;
            if (read(signalDescriptor, &info, sizeof info) == sizeof info) {
                if (info.ssi_signo == SIGWINCH)
                    resizePending.store(true);
                else
                    endingSignal.store(static_cast<int>(info.ssi_signo));
            }
        }
        if (watched[0].revents & (POLLIN | POLLHUP | POLLERR))
            inputReady.store(true);
        if (ready == 0)
            redrawDue.store(true);
        raiseAttention();
        // Until the monitor has read what is waiting, only time and signals
        // are worth watching.
        std::unique_lock<std::mutex> guard(eventLock);
        eventSignal.wait_for(guard, std::chrono::milliseconds(REDRAW_INTERVAL_MS),
                             [] { return !inputReady.load(); });
    }
}

// ---- keys ----

int ctrlLeftKey, ctrlRightKey, ctrlF10Key;

// Terminals send Ctrl+arrows and Ctrl+F10 in forms that not every terminfo
// entry names; teach ncurses the common ones.
int keyFor(const char *capability, const char *fallbackSequence, int fallbackCode) {
    const char *sequence = tigetstr(const_cast<char *>(capability));
    if (sequence != nullptr && sequence != reinterpret_cast<char *>(-1)) {
        int code = key_defined(sequence);
        if (code > 0)
            return code;
    }
    define_key(fallbackSequence, fallbackCode);
    return fallbackCode;
}

void defineExtraKeys() {
    ctrlLeftKey = keyFor("kLFT5", "\033[1;5D", KEY_MAX + 1);
    ctrlRightKey = keyFor("kRIT5", "\033[1;5C", KEY_MAX + 2);
    ctrlF10Key = keyFor("kf34", "\033[21;5~", KEY_MAX + 3);
}

uint8_t codeOfCharacter(wint_t character) {
    if (character < 0x80)
        return static_cast<uint8_t>(character == 0x7F ? 8 : character);
    for (int code = 0x80; code < 0xFF; ++code)
        if (glyphOfCode[code] == static_cast<char32_t>(character))
            return static_cast<uint8_t>(code);
    return 0;
}

void handleResize();

void queueFunctionKey(int key) {
    if (key == ctrlLeftKey) return queueExtended(0x73);
    if (key == ctrlRightKey) return queueExtended(0x74);
    if (key == ctrlF10Key) return queueExtended(0x67);
    if (key >= KEY_F(1) && key <= KEY_F(10))
        return queueExtended(static_cast<uint8_t>(0x3B + key - KEY_F(1)));
    switch (key) {
    case KEY_UP: return queueExtended(0x48);
    case KEY_DOWN: return queueExtended(0x50);
    case KEY_LEFT: return queueExtended(0x4B);
    case KEY_RIGHT: return queueExtended(0x4D);
    case KEY_HOME: return queueExtended(0x47);
    case KEY_END: return queueExtended(0x4F);
    case KEY_PPAGE: return queueExtended(0x49);
    case KEY_NPAGE: return queueExtended(0x51);
    case KEY_IC: return queueExtended(0x52);
    case KEY_DC: return queueExtended(0x53);
    case KEY_ENTER: return queueCode(13);
    case KEY_BACKSPACE: return queueCode(8);
    case KEY_RESIZE: return handleResize();
    }
}

void readTerminalKeys() {
    wint_t key;
    int kind;
    while ((kind = get_wch(&key)) != ERR) {
        if (kind == KEY_CODE_YES) {
            queueFunctionKey(static_cast<int>(key));
        } else {
            uint8_t code = codeOfCharacter(key);
            if (code != 0 || key == 0)
                queueCode(code);
        }
    }
}

// ---- drawing ----

bool terminalStarted;
bool terminalTooSmall;
bool manyColours;
uint16_t shownCells[SCREEN_ROWS * SCREEN_COLUMNS];
bool shownCellsValid;
int shownCursorRow = -1;
int shownCursorColumn = -1;

// PC colour numbers in curses order: black, blue, green, cyan, red, magenta,
// brown, light grey.
const short CURSES_COLOUR[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Pair 0 is the terminal's own; light grey on black takes it.
short pairOf(int foreground, int background) {
    int colours = manyColours ? 16 : 8;
    return static_cast<short>(((foreground % colours) ^ 7) * 8 + background);
}

void setUpColours() {
    if (!has_colors())
        return;
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    manyColours = COLORS >= 16 && COLOR_PAIRS >= 128;
    int foregrounds = manyColours ? 16 : 8;
    for (int foreground = 0; foreground < foregrounds; ++foreground)
        for (int background = 0; background < 8; ++background) {
            short pair = pairOf(foreground, background);
            if (pair == 0 || pair >= COLOR_PAIRS)
                continue;
            short colour = static_cast<short>(CURSES_COLOUR[foreground & 7] + (foreground & 8));
            init_pair(pair, colour, CURSES_COLOUR[background]);
        }
}

void drawCell(int column, int row, uint16_t cell) {
    uint8_t attribute = static_cast<uint8_t>(cell >> 8);
    int foreground = attribute & 0x0F;
    attr_t style = (attribute & 0x80) ? A_BLINK : A_NORMAL;
    if (!manyColours && (foreground & 8))
        style |= A_BOLD;
    wchar_t glyph[2] = {static_cast<wchar_t>(glyphOfCode[cell & 0xFF]), 0};
    cchar_t shown;
    setcchar(&shown, glyph, style, has_colors() ? pairOf(foreground, (attribute >> 4) & 7) : 0,
             nullptr);
    mvadd_wch(row, column, &shown);
}

// With nothing new to show the terminal is left alone: a refresh would still
// make system calls, and a repeating operation redraws 33 times a second.
void render() {
    if (terminalTooSmall)
        return;
    bool changed = !shownCellsValid;
    for (int row = 0; row < SCREEN_ROWS; ++row)
        for (int column = 0; column < SCREEN_COLUMNS; ++column) {
            unsigned index = static_cast<unsigned>(row * SCREEN_COLUMNS + column);
            uint16_t cell = readCell(index);
            if (shownCellsValid && shownCells[index] == cell)
                continue;
            shownCells[index] = cell;
            drawCell(column, row, cell);
            changed = true;
        }
    shownCellsValid = true;
    int cursorRow = consoleCursorRow();
    int cursorColumn = consoleCursorColumn();
    if (!changed && cursorRow == shownCursorRow && cursorColumn == shownCursorColumn)
        return;
    shownCursorRow = cursorRow;
    shownCursorColumn = cursorColumn;
    move(cursorRow, cursorColumn);
    refresh();
}

void showSizeMessage() {
    erase();
    mvprintw(0, 0, "memport needs an 80 x 25 terminal; this one is %d x %d.", COLS,
             LINES);
    refresh();
}

void handleResize() {
    winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0)
        resize_term(size.ws_row, size.ws_col);
    terminalTooSmall = COLS < SCREEN_COLUMNS || LINES < SCREEN_ROWS;
    shownCellsValid = false;
    clear();
    if (terminalTooSmall)
        showSizeMessage();
    else
        render();
}

// ---- the end ----

// Leaves the last screen in the terminal, as it stays on a PC's display, with
// the terminal's own modes back.
void endTerminal() {
    if (!terminalStarted)
        return;
    terminalStarted = false;
    endwin();
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        std::string line = screenRowText(row);
        size_t end = line.find_last_not_of(' ');
        line.erase(end == std::string::npos ? 0 : end + 1);
        printf("%s\n", line.c_str());
    }
    fflush(stdout);
}

[[noreturn]] void endProgram() {
    endTerminal();
    exit(0);
}

// ---- the monitor's side of the events ----

void serviceEvents() {
    attention.store(false);
    int signal = endingSignal.load();
    if (signal != 0) {
        endTerminal();
        ::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        raise(signal);
        exit(128 + signal);
    }
    if (resizePending.exchange(false))
        handleResize();
    if (inputReady.load()) {
        readTerminalKeys();
        {
            std::lock_guard<std::mutex> guard(eventLock);
            inputReady.store(false);
        }
        eventSignal.notify_all();
    }
    if (redrawDue.exchange(false))
        render();
}

bool terminalCodeWatch(uint64_t, bool halted) {
    if (halted) {
        std::unique_lock<std::mutex> guard(eventLock);
        eventSignal.wait_for(guard, std::chrono::milliseconds(1),
                             [] { return attention.load(); });
    }
    if (attention.load(std::memory_order_relaxed))
        serviceEvents();
    // Code that never returns runs until Ctrl+C ends the program.
    if (keyWaiting() && keyQueue[keyHead] == CTRL_C)
        endProgram();
    return false;
}

void writeAboutCharacter(uint8_t code) {
    if (code == '\r' || code == '\n') {
        putchar(code);
        return;
    }
    std::string glyph;
    appendGlyph(glyph, code);
    fputs(glyph.c_str(), stdout);
}

[[noreturn]] void runAbout(int argumentCount) {
    outputCopy = writeAboutCharacter;
    startConsole(0, 0);
    startMonitor(argumentCount);
}

void startTerminal() {
    // Signals that end the program end it with the terminal's modes back;
    // in raw mode the keyboard sends none of them, kill and the like do.
    sigset_t handled;
    sigemptyset(&handled);
    sigaddset(&handled, SIGTERM);
    sigaddset(&handled, SIGHUP);
    sigaddset(&handled, SIGINT);
    sigaddset(&handled, SIGQUIT);
    sigaddset(&handled, SIGWINCH);
    pthread_sigmask(SIG_BLOCK, &handled, nullptr);
    signalDescriptor = signalfd(-1, &handled, SFD_CLOEXEC);

    setlocale(LC_ALL, "");
    set_escdelay(ESCAPE_DELAY_MS);
    initscr();
    terminalStarted = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    setUpColours();
    defineExtraKeys();
    terminalTooSmall = COLS < SCREEN_COLUMNS || LINES < SCREEN_ROWS;
    if (terminalTooSmall)
        showSizeMessage();
    std::thread(watchTerminal).detach();
}

}  // namespace

// ---- the platform's keyboard, bell and end ----

uint8_t getKey() {
    for (;;) {
        if (keyWaiting())
            return keyQueue[keyHead++];
        render();
        std::unique_lock<std::mutex> guard(eventLock);
        eventSignal.wait(guard, [] { return attention.load(); });
        guard.unlock();
        serviceEvents();
    }
}

int keyPressed() {
    return terminalKeyPressed();
}

int answerKeyTest() {
    if (attention.load(std::memory_order_relaxed))
        serviceEvents();
    if (!keyWaiting())
        return 0;
    if (keyQueue[keyHead] == CTRL_C)
        endProgram();   // the break handling takes a waiting Ctrl+C
    return 1;
}

void soundBell() {
    if (terminalStarted)
        beep();
}

void exitProgram() {
    if (outputCopy != nullptr) {
        fflush(stdout);
        exit(0);
    }
    render();
    endProgram();
}

int main(int argc, char **argv) {
    int argumentCount = 0;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '\0')
            ++argumentCount;
    resetMachine();
    if (argumentCount > 0)
        runAbout(argumentCount);
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        fprintf(stderr, "memport: standard input and output must be a terminal\n");
        return 1;
    }
    startTerminal();
    codeWatch = terminalCodeWatch;
    startConsole(0, 0);
    startMonitor(0);
}
