#include "main/shell/help.h"

#include <fstream>

namespace vb {

namespace {

struct ScreenTopic {
    int screen;
    int topic;
};

// The screens with a topic of their own.
constexpr ScreenTopic kScreenTopics[] = {
    {68, 1},  {6, 2},   {24, 17}, {42, 18}, {39, 19}, {75, 20}, {43, 21}, {40, 22}, {11, 23}, {41, 26},
    {14, 27}, {35, 30}, {17, 31}, {18, 32}, {34, 32}, {19, 33}, {20, 34}, {54, 35}, {52, 36}, {51, 37},
    {55, 38}, {53, 39}, {56, 40}, {57, 41}, {58, 42}, {59, 42}, {76, 43}, {77, 43}, {61, 44}, {62, 45},
    {65, 46}, {63, 47}, {66, 48}, {44, 49}, {48, 50}, {46, 51}, {47, 51}, {50, 52}, {49, 53}, {67, 54},
};

}  // namespace

int help_topic_start(int topic) {
    if (topic <= 0) return 0;
    if (topic > HELP_TOPICS) topic = HELP_TOPICS;
    int start = 0;
    for (int k = 0; k < topic; ++k) start += HELP_TOPIC_LENGTHS[static_cast<std::size_t>(k)];
    return start;
}

int help_topic_of_screen(int screen) {
    for (const ScreenTopic& t : kScreenTopics)
        if (t.screen == screen) return t.topic;
    return 0;
}

const std::string& HelpText::line(int n) const {
    static const std::string empty;
    if (n < 0 || n >= static_cast<int>(lines.size())) return empty;
    return lines[static_cast<std::size_t>(n)];
}

bool read_help_text(const std::filesystem::path& path, HelpText& out) {
    std::ifstream in(path);
    if (!in) return false;
    out.lines.clear();
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > HELP_LINE_CHARS) line.resize(HELP_LINE_CHARS);
        out.lines.push_back(std::move(line));
    }
    return true;
}

int help_jump_from_index(int top, int k) {
    const int index_line = top + k;
    // Only the index's own lines lead to a topic; the index has one line for
    // each topic after it, so a line past the last topic leads nowhere.
    if (index_line < 0 || index_line >= HELP_TOPIC_LENGTHS[0] || index_line + 1 >= HELP_TOPICS) return top;
    return help_topic_start(index_line + 1);
}

}  // namespace vb
