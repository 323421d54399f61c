// dos-screen-compare: compares the screen that MEMPORT.COM left in DOS (the
// test variant's SCREEN.BIN) cell for cell, glyph and attribute, with the
// screen memport-replay printed for the same keys (its --attrs output).
//
//   dos-screen-compare HOST_SCREEN SCREEN.BIN [CELLS]
//   dos-screen-compare --expect SCENARIO SCREEN.BIN
//
// The free memory block lies where DOS loaded the program, so its address
// differs by platform. Each screen gives it in the help panel's free block
// line; the help panel (columns 46-78, rows 5-23) is compared line by line
// from its last help line up, since a free block line of 33 characters
// scrolls the panel by one line, and in the host's screen every address of
// the free block's start or middle, in any of the monitor's fixed-width
// formats, is replaced by the DOS address before the comparison. CELLS
// (ROW:FIRST-LAST, comma-separated, from 1) are cells that show memory whose
// contents differ by machine, such as the interrupt vectors; they are not
// compared.
//
// With --expect, the screen is checked against a DOS-only scenario instead:
//   == window   the work window's 19 rows (columns 5-40), blanks at the right
//               ignored; rows not given must be blank; a row ending in *
//               need only begin with the text before it
//   == lines    rows that stand one below the other somewhere on the screen,
//               from column 1, blanks at the right ignored
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "glyphs.h"
#include "text_console.h"

namespace {

constexpr int PANEL_LEFT = 45, PANEL_RIGHT = 77;   // from 0
constexpr int PANEL_TOP = 4, PANEL_BOTTOM = 22;

struct Screen {
    std::vector<std::string> glyphs;      // one UTF-8 glyph per cell, row by row
    std::vector<unsigned> attributes;
};

[[noreturn]] void fail(const std::string &message) {
    fprintf(stderr, "dos-screen-compare: %s\n", message.c_str());
    exit(2);
}

// UTF-8 characters of one row of memport-replay's screen.
std::vector<std::string> splitGlyphs(const std::string &row) {
    std::vector<std::string> glyphs;
    for (size_t i = 0; i < row.size();) {
        unsigned char lead = static_cast<unsigned char>(row[i]);
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        glyphs.push_back(row.substr(i, length));
        i += length;
    }
    return glyphs;
}

Screen readHostScreen(const char *path) {
    std::ifstream file(path);
    if (!file)
        fail(std::string("cannot read ") + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    if (lines.size() < 2 * SCREEN_ROWS)
        fail(std::string(path) + " holds no screen with attributes");
    Screen screen;
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        std::vector<std::string> glyphs = splitGlyphs(lines[row]);
        const std::string &hex = lines[SCREEN_ROWS + row];
        if (glyphs.size() != SCREEN_COLUMNS || hex.size() != 2 * SCREEN_COLUMNS)
            fail(std::string(path) + ": row " + std::to_string(row + 1) + " is not 80 cells");
        for (int column = 0; column < SCREEN_COLUMNS; ++column) {
            screen.glyphs.push_back(glyphs[column]);
            screen.attributes.push_back(
                static_cast<unsigned>(strtoul(hex.substr(2 * column, 2).c_str(), nullptr, 16)));
        }
    }
    return screen;
}

Screen readDosScreen(const char *path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() != 2u * SCREEN_COLUMNS * SCREEN_ROWS)
        fail(std::string(path) + " is not a screen of 4000 bytes");
    Screen screen;
    for (size_t cell = 0; cell < bytes.size() / 2; ++cell) {
        std::string glyph;
        appendGlyph(glyph, static_cast<uint8_t>(bytes[2 * cell]));
        screen.glyphs.push_back(glyph);
        screen.attributes.push_back(static_cast<uint8_t>(bytes[2 * cell + 1]));
    }
    return screen;
}

// Cells not compared: row from 0 to its columns from 0.
std::map<int, std::set<int>> parseCells(const char *text) {
    std::map<int, std::set<int>> cells;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');) {
        int row = 0, first = 0, last = 0;
        if (sscanf(item.c_str(), "%d:%d-%d", &row, &first, &last) != 3 || row < 1 ||
            row > SCREEN_ROWS || first < 1 || last > SCREEN_COLUMNS || first > last)
            fail("cells are given as ROW:FIRST-LAST, not " + item);
        for (int column = first; column <= last; ++column)
            cells[row - 1].insert(column - 1);
    }
    return cells;
}

bool inPanel(int column, int row) {
    return column >= PANEL_LEFT && column <= PANEL_RIGHT && row >= PANEL_TOP && row <= PANEL_BOTTOM;
}

std::string cellsText(const Screen &screen, int row, int first, int last) {
    std::string text;
    for (int column = first; column <= last; ++column)
        text += screen.glyphs[row * SCREEN_COLUMNS + column];
    return text;
}

std::string rowText(const Screen &screen, int row) {
    return cellsText(screen, row, 0, SCREEN_COLUMNS - 1);
}

// ---- the free block ----

std::string rightTrimmed(const std::string &text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

constexpr char FREE_BLOCK_LINE[] = "free memory block: mh ";

// The panel row of the free block line, or -1.
int freeBlockRow(const Screen &screen) {
    for (int row = PANEL_TOP; row <= PANEL_BOTTOM; ++row) {
        if (cellsText(screen, row, PANEL_LEFT, PANEL_RIGHT).compare(0, sizeof FREE_BLOCK_LINE - 1,
                                                                    FREE_BLOCK_LINE) == 0)
            return row;
    }
    return -1;
}

// The block's start from the line "free memory block: mh START-END", which
// must give END as START + 400h.
unsigned long freeBlockStart(const Screen &screen, const char *which) {
    int row = freeBlockRow(screen);
    unsigned long start = 0, end = 0;
    std::string text = row < 0 ? "" : cellsText(screen, row, PANEL_LEFT, PANEL_RIGHT);
    if (row < 0 || sscanf(text.c_str() + sizeof FREE_BLOCK_LINE - 1, "%lX-%lX", &start, &end) != 2 ||
        end != start + 0x400)
        fail(std::string("the ") + which + " screen shows no well-formed free block line");
    return start;
}

std::vector<std::string> addressForms(unsigned long address) {
    char forms[7][24];
    unsigned long port = address & 0xFFFF;
    snprintf(forms[0], sizeof forms[0], "%05lX", address);
    snprintf(forms[1], sizeof forms[1], "%07lu", address);
    snprintf(forms[2], sizeof forms[2], "%07lo", address);
    snprintf(forms[3], sizeof forms[3], "%04lX:%04lX", address >> 4, address & 0xF);
    snprintf(forms[4], sizeof forms[4], "%04lX", port);
    snprintf(forms[5], sizeof forms[5], "%05lu", port);
    snprintf(forms[6], sizeof forms[6], "%06lo", port);
    return std::vector<std::string>(forms, forms + 7);
}

// Left of the panel, every form of the host's free block start and middle
// becomes the DOS one, longest forms first; all forms have fixed widths, so
// columns stay put.
void translateFreeBlock(Screen &host, unsigned long hostStart, unsigned long dosStart) {
    std::vector<std::pair<std::string, std::string>> replacements;
    for (unsigned long offset : {0x200ul, 0ul}) {
        std::vector<std::string> from = addressForms(hostStart + offset);
        std::vector<std::string> to = addressForms(dosStart + offset);
        for (size_t i = 0; i < from.size(); ++i)
            replacements.emplace_back(from[i], to[i]);
    }
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        std::string text = cellsText(host, row, 0, PANEL_LEFT - 1);
        for (const auto &replacement : replacements) {
            for (size_t at = text.find(replacement.first); at != std::string::npos;
                 at = text.find(replacement.first, at + replacement.second.size()))
                text.replace(at, replacement.first.size(), replacement.second);
        }
        std::vector<std::string> glyphs = splitGlyphs(text);
        for (int column = 0; column < PANEL_LEFT; ++column)
            host.glyphs[row * SCREEN_COLUMNS + column] = glyphs[column];
    }
}

// The panel's lines from the last help line up, as many as both screens
// show, glyphs and attributes; then the free block line's attributes (its
// text differs by platform and has been read already).
int comparePanels(const Screen &host, const Screen &dos) {
    int hostRow = freeBlockRow(host), dosRow = freeBlockRow(dos);
    int differences = 0;
    for (int h = hostRow - 1, d = dosRow - 1; h >= PANEL_TOP && d >= PANEL_TOP; --h, --d) {
        for (int column = PANEL_LEFT; column <= PANEL_RIGHT; ++column) {
            size_t hostCell = static_cast<size_t>(h * SCREEN_COLUMNS + column);
            size_t dosCell = static_cast<size_t>(d * SCREEN_COLUMNS + column);
            if (host.glyphs[hostCell] != dos.glyphs[dosCell] ||
                host.attributes[hostCell] != dos.attributes[dosCell]) {
                printf("help panel: host row %d and DOS row %d differ\n  host: %s\n  DOS:  %s\n",
                       h + 1, d + 1, cellsText(host, h, PANEL_LEFT, PANEL_RIGHT).c_str(),
                       cellsText(dos, d, PANEL_LEFT, PANEL_RIGHT).c_str());
                ++differences;
                break;
            }
        }
    }
    // The shorter line's cells; the rest differs with the line's length.
    size_t length = std::min(rightTrimmed(cellsText(host, hostRow, PANEL_LEFT, PANEL_RIGHT)).size(),
                             rightTrimmed(cellsText(dos, dosRow, PANEL_LEFT, PANEL_RIGHT)).size());
    for (int column = PANEL_LEFT; column < PANEL_LEFT + static_cast<int>(length); ++column) {
        if (host.attributes[hostRow * SCREEN_COLUMNS + column] !=
            dos.attributes[dosRow * SCREEN_COLUMNS + column]) {
            printf("help panel: the free block lines' attributes differ\n");
            ++differences;
            break;
        }
    }
    return differences;
}

// ---- DOS-only scenarios ----

constexpr int WINDOW_LEFT = 4, WINDOW_RIGHT = 39, WINDOW_TOP = 4, WINDOW_ROWS = 19;

std::map<std::string, std::vector<std::string>> readSections(const char *path) {
    std::ifstream file(path);
    if (!file)
        fail(std::string("cannot read ") + path);
    std::map<std::string, std::vector<std::string>> sections;
    std::vector<std::string> *current = nullptr;
    for (std::string line; std::getline(file, line);) {
        if (line.compare(0, 3, "== ") == 0) {
            std::string name = line.substr(3, line.find(' ', 3) - 3);
            current = &sections[name];
        } else if (current != nullptr) {
            current->push_back(line);
        }
    }
    return sections;
}

int checkWindow(const Screen &screen, const std::vector<std::string> &expected) {
    int differences = 0;
    for (int i = 0; i < WINDOW_ROWS; ++i) {
        std::string want = i < static_cast<int>(expected.size()) ? rightTrimmed(expected[i]) : "";
        std::string got = rightTrimmed(cellsText(screen, WINDOW_TOP + i, WINDOW_LEFT, WINDOW_RIGHT));
        bool prefixOnly = !want.empty() && want.back() == '*';
        if (prefixOnly ? got.compare(0, want.size() - 1, want, 0, want.size() - 1) != 0 : want != got) {
            printf("window row %d:\n  expected: %s\n  DOS:      %s\n", i + 1, want.c_str(), got.c_str());
            ++differences;
        }
    }
    return differences;
}

int checkLines(const Screen &screen, const std::vector<std::string> &expected) {
    for (int top = 0; top + static_cast<int>(expected.size()) <= SCREEN_ROWS; ++top) {
        bool all = true;
        for (size_t i = 0; i < expected.size() && all; ++i)
            all = rightTrimmed(rowText(screen, top + static_cast<int>(i))) == rightTrimmed(expected[i]);
        if (all)
            return 0;
    }
    printf("these lines do not stand on the screen:\n");
    for (const std::string &line : expected)
        printf("  %s\n", line.c_str());
    printf("the screen:\n");
    for (int row = 0; row < SCREEN_ROWS; ++row)
        printf("  %s\n", rightTrimmed(rowText(screen, row)).c_str());
    return 1;
}

int expectScenario(const char *scenarioPath, const char *screenPath) {
    Screen screen = readDosScreen(screenPath);
    std::map<std::string, std::vector<std::string>> sections = readSections(scenarioPath);
    int differences = 0;
    if (sections.count("window") != 0)
        differences += checkWindow(screen, sections["window"]);
    if (sections.count("lines") != 0)
        differences += checkLines(screen, sections["lines"]);
    return differences == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::string(argv[1]) == "--expect")
        return expectScenario(argv[2], argv[3]);
    if (argc != 3 && argc != 4) {
        fprintf(stderr, "usage: dos-screen-compare HOST_SCREEN SCREEN.BIN [CELLS]\n"
                        "       dos-screen-compare --expect SCENARIO SCREEN.BIN\n");
        return 2;
    }
    Screen host = readHostScreen(argv[1]);
    Screen dos = readDosScreen(argv[2]);
    std::map<int, std::set<int>> skipped =
        argc == 4 ? parseCells(argv[3]) : std::map<int, std::set<int>>();
    translateFreeBlock(host, freeBlockStart(host, "host"), freeBlockStart(dos, "DOS"));
    int differences = comparePanels(host, dos);
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        int shown = 0;
        for (int column = 0; column < SCREEN_COLUMNS; ++column) {
            size_t cell = static_cast<size_t>(row * SCREEN_COLUMNS + column);
            if (inPanel(column, row) || skipped[row].count(column) != 0)
                continue;
            if (host.glyphs[cell] == dos.glyphs[cell] && host.attributes[cell] == dos.attributes[cell])
                continue;
            if (shown == 0)
                printf("row %d differs:\n", row + 1);
            if (++shown <= 4)
                printf("  column %d: host '%s' %02X, DOS '%s' %02X\n", column + 1,
                       host.glyphs[cell].c_str(), host.attributes[cell], dos.glyphs[cell].c_str(),
                       dos.attributes[cell]);
        }
        if (shown != 0) {
            ++differences;
            printf("  host: %s\n  DOS:  %s\n", rowText(host, row).c_str(), rowText(dos, row).c_str());
        }
    }
    if (differences != 0) {
        printf("%d rows differ\n", differences);
        return 1;
    }
    return 0;
}
