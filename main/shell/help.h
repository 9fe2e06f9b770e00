// The help text: extras30\help.txt, 62 topics one after another, topic 0 the
// index whose line k leads to topic k + 1. The topic lengths are fixed, so
// the viewer finds every topic's first line without reading the file.
#pragma once

#include <array>
#include <filesystem>
#include <string>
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

// The help file's lines, read once when the viewer opens.
struct HelpText {
    std::vector<std::string> lines;  // line ends dropped, each cut to 89 characters
    // The viewer's line count: the lines read plus one.
    int line_count() const { return static_cast<int>(lines.size()) + 1; }
    // Line n as shown, or "" past the end of the file.
    const std::string& line(int n) const;
    // A line that starts with a blank is body text (colour 24), any other a heading (125).
    static int colour_of(const std::string& line) { return (!line.empty() && line[0] == ' ') ? 24 : 125; }
};

// Reads the file; false when it cannot be opened.
bool read_help_text(const std::filesystem::path& path, HelpText& out);

// The top line after Enter on text line k of the page that starts at top: the
// first line of topic top + k + 1 when that line belongs to the index, else
// top unchanged.
int help_jump_from_index(int top, int k);

}  // namespace vb
