// dos-screen-compare: compares the screen that MEMPORT.COM left in DOS (the
// test variant's SCREEN.BIN) cell for cell, glyph and attribute, with the
// screen memport-replay printed for the same keys (its --attrs output).
//
//   dos-screen-compare HOST_SCREEN SCREEN.BIN [ROWS]
//
// Left out of the comparison, since they depend on where DOS loaded the
// program: the help panel (columns 46-78, rows 5-23), which holds the free
// memory block line and scrolls by one line when that line is 33 characters
// long, and the screen rows given in ROWS (comma-separated, from 1), where a
// scenario shows an address of the free block.
#include <stdio.h>
#include <stdlib.h>

#include <fstream>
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

std::set<int> parseRows(const char *text) {
    std::set<int> rows;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');)
        rows.insert(atoi(item.c_str()) - 1);
    return rows;
}

bool inPanel(int column, int row) {
    return column >= PANEL_LEFT && column <= PANEL_RIGHT && row >= PANEL_TOP && row <= PANEL_BOTTOM;
}

std::string rowText(const Screen &screen, int row) {
    std::string text;
    for (int column = 0; column < SCREEN_COLUMNS; ++column)
        text += screen.glyphs[row * SCREEN_COLUMNS + column];
    return text;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3 && argc != 4) {
        fprintf(stderr, "usage: dos-screen-compare HOST_SCREEN SCREEN.BIN [ROWS]\n");
        return 2;
    }
    Screen host = readHostScreen(argv[1]);
    Screen dos = readDosScreen(argv[2]);
    std::set<int> skippedRows = argc == 4 ? parseRows(argv[3]) : std::set<int>();
    int differences = 0;
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        if (skippedRows.count(row) != 0)
            continue;
        bool differs = false;
        for (int column = 0; column < SCREEN_COLUMNS; ++column) {
            size_t cell = static_cast<size_t>(row * SCREEN_COLUMNS + column);
            if (inPanel(column, row))
                continue;
            if (host.glyphs[cell] != dos.glyphs[cell] || host.attributes[cell] != dos.attributes[cell]) {
                if (!differs)
                    printf("row %d differs from column %d:\n", row + 1, column + 1);
                differs = true;
                printf("  column %d: host '%s' %02X, DOS '%s' %02X\n", column + 1,
                       host.glyphs[cell].c_str(), host.attributes[cell], dos.glyphs[cell].c_str(),
                       dos.attributes[cell]);
            }
        }
        if (differs) {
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
