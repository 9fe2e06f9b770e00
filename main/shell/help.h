// The help text: extras30\help.txt, 62 topics one after another, topic 0 the
// index whose line k leads to topic k + 1. The topic lengths are fixed, so
// the viewer finds every topic's first line without reading the file.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

constexpr int HELP_TOPICS = 62;
constexpr int HELP_PAGE_LINES = 20;
constexpr int HELP_LINE_CHARS = 89;

constexpr std::array<int, HELP_TOPICS> HELP_TOPIC_LENGTHS = {
    62, 44, 163, 41, 24, 80, 62, 49, 25, 27, 21, 23, 33, 22, 28,  13, 18, 10, 25, 24, 10,
    32, 27, 22,  13, 21, 10, 25, 14, 21, 133, 19, 9, 35, 42, 54, 62, 63, 46, 76, 123, 38,
    44, 36, 19,  20, 89, 16, 66, 22, 33, 30, 15, 9, 9,  12, 44, 28, 21, 100, 16, 51};

// First line of topic k (0..61); the line past the last topic for k = 62.
int help_topic_start(int topic);

// The topic the help key opens at from a screen; 0 (the index) for a screen
// that has no topic of its own.
int help_topic_of_screen(int screen);

// The help file's lines, read once when the viewer opens, and the rows the
// viewer shows of them: each line wrapped at word boundaries to the width of
// the viewer's box, without the blank lines that pad each topic to its fixed
// length (so the text scrolls from one topic's last line to the next
// topic's heading, and stops at the file's last line).
struct HelpText {
    std::vector<std::string> lines;  // line ends dropped, each cut to 89 characters
    std::vector<std::string> rows;
    std::vector<int> row_line;  // the line each row comes from
    // The file's line count: the lines read plus one.
    int line_count() const { return static_cast<int>(lines.size()) + 1; }
    // The rows the viewer scrolls through.
    int row_count() const { return static_cast<int>(rows.size()); }
    // Row n as shown, or "" past the end.
    const std::string& line(int n) const;
    // The line row n shows (-1 past the end), and the first row shown of a
    // line or, for a padding line, of the next line shown.
    int line_of_row(int n) const;
    int row_of_line(int line) const;
    // Wraps the lines into rows no wider than limit as text_width measures
    // them; limit 0 keeps every line on one row. A continued body line keeps
    // its indent, so it stays body text.
    void lay_out(int limit, const std::function<int(std::string_view)>& text_width);
    // A line that starts with a blank is body text (colour 24), any other a heading (125).
    static int colour_of(const std::string& line) { return (!line.empty() && line[0] == ' ') ? 24 : 125; }
};

// One line wrapped into rows no wider than limit: broken at the last blank
// that fits (a word wider than the limit is cut), continuation rows indented
// as the line is.
std::vector<std::string> wrap_help_line(const std::string& line, int limit,
                                        const std::function<int(std::string_view)>& text_width);

// Reads the file and lays it out one row per line; false when it cannot be
// opened.
bool read_help_text(const std::filesystem::path& path, HelpText& out);

// The top line after Enter on text line k of the page that starts at top: the
// first line of topic top + k + 1 when that line belongs to the index, else
// top unchanged.
int help_jump_from_index(int top, int k);

}  // namespace vb
