// Runs one screen-level scenario through memport-replay and compares what it
// printed with what the scenario expects.
//
// A scenario file holds sections, each opened by a line "== NAME ...":
//   == keys [--attrs] [--trace]   the key script (replay options may follow)
//   == screen                     screen rows from row 1, blanks at the right ignored
//   == rows FIRST-LAST            screen rows FIRST to LAST (from 1)
//   == window                     the work window's 19 rows (columns 5-40); rows
//                                 not given must be blank
//   == window-match               a regular expression, its lines joined by line
//                                 ends, that the whole window must match (rows
//                                 right-trimmed, blank rows at the end dropped);
//                                 {date FORMAT} in it stands for the host's local
//                                 date and time (strftime)
//   == attrs                      attribute rows from row 1 (needs --attrs)
//   == trace                      every trace line, in order (needs --trace)
//   == status N                   the exit status (0 unless given)
//   == stderr                     lines that standard error must contain
// Lines before the first section are a description.
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One "== " section: for "== rows 3-5" the name is "rows" and the argument "3-5". The lines are
// kept untrimmed, blank ones included.
struct Section {
    std::string name;
    std::string argument;
    std::vector<std::string> lines;
};

// Keeps the sections in file order and repeated names as separate entries. A file that cannot be
// opened ends the program with status 2.
std::vector<Section> readScenario(const char *path) {
    std::ifstream file(path);
    if (!file) {
        std::cerr << "cannot read " << path << "\n";
        exit(2);
    }
    std::vector<Section> sections;
    std::string line;
    while (std::getline(file, line)) {
        if (line.compare(0, 3, "== ") == 0) {
            Section section;
            std::string rest = line.substr(3);
            size_t blank = rest.find(' ');
            // Without a blank, find gives npos and substr takes the whole rest as the name,
            // leaving the argument empty.
            section.name = rest.substr(0, blank);
            if (blank != std::string::npos)
                section.argument = rest.substr(blank + 1);
            sections.push_back(section);
        } else if (!sections.empty()) {
            sections.back().lines.push_back(line);
        }
    }
    return sections;
}

// Only blanks are removed, not tabs; a line of blanks alone becomes empty.
std::string rightTrimmed(const std::string &text) {
    size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(0, end + 1);
}

// The glyphs of a UTF-8 line, one string each.
std::vector<std::string> glyphsOf(const std::string &line) {
    std::vector<std::string> glyphs;
    for (size_t i = 0; i < line.size();) {
        // The lead byte tells the length: 0xE2 opens a glyph of three bytes, and anything below
        // 0xC0 counts as one. substr stops at the end of the line, so a glyph cut short there
        // yields a shorter piece.
        size_t length = 1;
        unsigned char lead = static_cast<unsigned char>(line[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        glyphs.push_back(line.substr(i, length));
        i += length;
    }
    return glyphs;
}

// Counts glyphs from 0, not bytes, so that box-drawing or other multibyte characters do not shift
// the columns. A short line gives fewer glyphs, without padding.
std::string columns(const std::string &line, size_t first, size_t count) {
    std::vector<std::string> glyphs = glyphsOf(line);
    std::string text;
    for (size_t i = first; i < first + count && i < glyphs.size(); ++i)
        text += glyphs[i];
    return text;
}

std::string readAll(FILE *stream) {
    std::string text;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, stream)) > 0)
        text.append(buffer, count);
    return text;
}

// A line end at the close of the text adds no empty line, but empty lines in between are kept, so
// indexes match printed rows.
std::vector<std::string> splitLines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

// Differences are counted rather than ending the run, so one run reports them all.
int failures;

// Replaces each {date FORMAT} by the host's local date and time in FORMAT.
std::string withHostDate(std::string pattern) {
    for (size_t start; (start = pattern.find("{date ")) != std::string::npos;) {
        // A "{date " without a closing brace ends the search and stays in the pattern as it is.
        size_t end = pattern.find('}', start);
        if (end == std::string::npos)
            break;
        // "{date " is six characters long: in "{date %H:%M}" the brace is at 11, so the format is
        // the 11 - 6 = 5 characters from 6.
        std::string format = pattern.substr(start + 6, end - start - 6);
        time_t now = time(nullptr);
        struct tm local;
        localtime_r(&now, &local);
        char text[64];
        // strftime returns 0 when the result does not fit, leaving the buffer's contents
        // undefined; building the string from the length then gives an empty text.
        size_t length = strftime(text, sizeof text, format.c_str(), &local);
        pattern.replace(start, end - start + 1, std::string(text, length));
    }
    return pattern;
}

// regex_match must cover the whole text, so extra rows or characters fail where a search would
// pass.
void expectMatch(const std::string &what, const std::string &pattern, const std::string &actual) {
    if (std::regex_match(actual, std::regex(pattern)))
        return;
    ++failures;
    std::cerr << what << ":\n  expected to match:\n" << pattern << "\n  actual:\n" << actual << "\n";
}

// The bars in the message make blanks at the ends visible.
void expectEqual(const std::string &what, const std::string &expected, const std::string &actual) {
    if (expected == actual)
        return;
    ++failures;
    std::cerr << what << ":\n  expected |" << expected << "|\n  actual   |" << actual << "|\n";
}

}  // namespace

// Returns 0 when everything agrees, 1 on differences or too little output, and 2 when the check
// itself could not be set up.
int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: scenario-check MEMPORT-REPLAY SCENARIO\n";
        return 2;
    }
    std::vector<Section> sections = readScenario(argv[2]);
    std::string options;
    std::string keys;
    for (const Section &section : sections)
        if (section.name == "keys") {
            options = section.argument;
            // Gives back the line end that getline removed.
            for (const std::string &line : section.lines)
                keys += line + "\n";
        }

    // mkstemp writes the chosen name over the X's, so the paths must be writable arrays, not
    // pointers to literals.
    char keyPath[] = "/tmp/memport-keys-XXXXXX";
    char errorPath[] = "/tmp/memport-stderr-XXXXXX";
    int keyFile = mkstemp(keyPath);
    int errorFile = mkstemp(errorPath);
    if (keyFile < 0 || errorFile < 0 ||
        write(keyFile, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
        std::cerr << "cannot write temporary files\n";
        return 2;
    }
    close(keyFile);
    close(errorFile);
    // The options stand unquoted so that the shell splits "--attrs --trace" into two arguments.
    // Standard error goes to its own file, or its lines would shift the screen rows.
    std::string command = std::string("'") + argv[1] + "' " + options + " " + keyPath + " 2>" + errorPath;
    FILE *output = popen(command.c_str(), "r");
    // Read to the end before pclose, which waits for the command: a command blocked on a full pipe
    // would never finish.
    std::string printed = readAll(output);
    int status = pclose(output);
    // An end other than a normal exit counts as 128, so it fails a scenario that expects 0.
    int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::ifstream errorStream(errorPath);
    std::string errors((std::istreambuf_iterator<char>(errorStream)), std::istreambuf_iterator<char>());
    // Removed before any comparison, so the early return below leaves no files behind.
    unlink(keyPath);
    unlink(errorPath);

    std::vector<std::string> lines = splitLines(printed);
    bool withAttributes = options.find("--attrs") != std::string::npos;
    // The output is 25 screen rows, then 25 attribute rows if asked for, then the trace.
    size_t traceStart = withAttributes ? 50 : 25;
    // From here on lines[0] to lines[24] exist, which the row, window and final screen output rely
    // on.
    if (lines.size() < traceStart) {
        std::cerr << "memport-replay printed " << lines.size() << " lines\n" << errors;
        return 1;
    }

    int expectedStatus = 0;
    for (const Section &section : sections) {
        if (section.name == "screen" || section.name == "rows") {
            size_t first = 1;
            // stoul stops at the '-', so "5-9" gives 5; the section's own lines decide how many
            // rows are compared.
            if (section.name == "rows")
                first = std::stoul(section.argument);
            for (size_t i = 0; i < section.lines.size() && first + i <= 25; ++i)
                expectEqual("row " + std::to_string(first + i), rightTrimmed(section.lines[i]),
                            rightTrimmed(lines[first + i - 1]));
        } else if (section.name == "window") {
            // Index 4 + i covers screen rows 5 to 23, and 36 glyphs from index 4 are columns 5 to
            // 40.
            for (size_t i = 0; i < 19; ++i) {
                std::string expected = i < section.lines.size() ? section.lines[i] : "";
                expectEqual("window row " + std::to_string(i + 1), rightTrimmed(expected),
                            rightTrimmed(columns(lines[4 + i], 4, 36)));
            }
        } else if (section.name == "window-match") {
            std::vector<std::string> rows;
            for (size_t i = 0; i < 19; ++i)
                rows.push_back(rightTrimmed(columns(lines[4 + i], 4, 36)));
            while (!rows.empty() && rows.back().empty())
                rows.pop_back();
            // An empty line before the next section header would otherwise demand a line end that
            // the trimmed window no longer has.
            std::vector<std::string> patternLines = section.lines;
            while (!patternLines.empty() && patternLines.back().empty())
                patternLines.pop_back();
            std::string window, pattern;
            for (size_t i = 0; i < rows.size(); ++i)
                window += (i == 0 ? "" : "\n") + rows[i];
            for (size_t i = 0; i < patternLines.size(); ++i)
                pattern += (i == 0 ? "" : "\n") + withHostDate(patternLines[i]);
            expectMatch("window", pattern, window);
        } else if (section.name == "attrs") {
            // Attribute rows follow the screen, hence 25 + i, and are compared untrimmed.
            for (size_t i = 0; i < section.lines.size() && i < 25; ++i)
                expectEqual("attribute row " + std::to_string(i + 1), section.lines[i], lines[25 + i]);
        } else if (section.name == "trace") {
            std::vector<std::string> trace(lines.begin() + static_cast<long>(traceStart), lines.end());
            std::vector<std::string> expected = section.lines;
            while (!expected.empty() && expected.back().empty())
                expected.pop_back();
            // Runs to the longer of the two, so a missing or surplus trace line fails against
            // "(none)".
            for (size_t i = 0; i < expected.size() || i < trace.size(); ++i)
                expectEqual("trace line " + std::to_string(i + 1),
                            i < expected.size() ? expected[i] : "(none)",
                            i < trace.size() ? trace[i] : "(none)");
        } else if (section.name == "status") {
            // Only noted here and compared after the loop, so the section may stand anywhere.
            expectedStatus = std::stoi(section.argument);
        } else if (section.name == "stderr") {
            // Each line may occur anywhere in standard error, in any order, even as part of a
            // longer line.
            for (const std::string &line : section.lines)
                if (!line.empty() && errors.find(line) == std::string::npos) {
                    ++failures;
                    std::cerr << "standard error lacks |" << line << "|; it was:\n" << errors;
                }
        }
    }
    if (exitStatus != expectedStatus) {
        ++failures;
        std::cerr << "exit status " << exitStatus << ", expected " << expectedStatus << "\n" << errors;
    }
    if (failures != 0) {
        std::cerr << "screen as printed:\n";
        for (size_t i = 0; i < 25; ++i)
            std::cerr << lines[i] << "\n";
    }
    // The count itself is not returned, as an exit status keeps only eight bits and 256 failures
    // would read as success.
    return failures == 0 ? 0 : 1;
}
