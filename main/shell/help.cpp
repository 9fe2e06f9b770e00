/*
 * Turns the help file into rows of text and maps between three numberings: topics, file lines and
 * displayed rows. Reading fills the lines and lays them out one row each; a later layout with a
 * real width replaces the rows and keeps the lines. Topic starts count file lines, so they must go
 * through the row lookup before they serve as a scroll position.
 */
#include "main/shell/help.h"

#include <algorithm>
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

// The start is the sum of the lengths before the topic: topic 2 starts at 62 + 44 = 106. Clamping
// at both ends keeps the loop inside the table.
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
    if (n < 0 || n >= row_count()) return empty;
    return rows[static_cast<std::size_t>(n)];
}

int HelpText::line_of_row(int n) const { return n < 0 || n >= row_count() ? -1 : row_line[static_cast<std::size_t>(n)]; }

// The binary search needs row_line in ascending order, as lay_out builds it. A line after the last
// one shown gives row_count(), one past the last row.
int HelpText::row_of_line(int line) const {
    return static_cast<int>(std::lower_bound(row_line.begin(), row_line.end(), line) - row_line.begin());
}

// With limit 10 and one unit per character, "  ALPHA BETA GAMMA" becomes "  ALPHA", "  BETA" and "
// GAMMA".
std::vector<std::string> wrap_help_line(const std::string& line, int limit,
                                        const std::function<int(std::string_view)>& text_width) {
    if (limit <= 0 || text_width(line) <= limit) return {line};
    const std::string indent = line.substr(0, line.find_first_not_of(' ') == std::string::npos
                                                  ? 0
                                                  : std::min(line.find_first_not_of(' '), line.size() / 2));
    std::vector<std::string> rows;
    std::string rest = line;
    while (true) {
        // The longest prefix that fits, then back to its last blank.
        std::size_t fit = 0;
        while (fit < rest.size() && text_width(std::string_view(rest).substr(0, fit + 1)) <= limit) ++fit;
        if (fit == rest.size()) break;
        std::size_t cut = fit;
        // The search starts at fit itself, so a word that ends exactly at the limit stays whole. A
        // blank within the indent is refused, as the row would hold no text.
        const std::size_t blank = rest.rfind(' ', fit);
        if (blank != std::string::npos && blank > indent.size()) cut = blank;
        // Taking at least one character beyond the indent shortens rest on each pass, so the loop
        // ends even when the indent alone fills the limit. Such a row may be wider than limit.
        if (cut <= indent.size()) cut = std::max<std::size_t>(fit, indent.size() + 1);
        std::string row = rest.substr(0, cut);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        rows.push_back(std::move(row));
        std::size_t next = cut;
        while (next < rest.size() && rest[next] == ' ') ++next;
        if (next >= rest.size()) return rows;
        rest = indent + rest.substr(next);
    }
    while (rest.size() > indent.size() + 1 && rest.back() == ' ') rest.pop_back();
    rows.push_back(rest);
    return rows;
}

void HelpText::lay_out(int limit, const std::function<int(std::string_view)>& text_width) {
    rows.clear();
    row_line.clear();
    auto blank = [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; };
    const int count = static_cast<int>(lines.size());
    for (int topic = 0; topic < HELP_TOPICS; ++topic) {
        const int first = help_topic_start(topic);
        // In a file shorter than the table, end can fall below first and the topic adds no rows.
        // The last topic takes all the lines that remain.
        const int end = topic + 1 < HELP_TOPICS ? std::min(count, help_topic_start(topic + 1)) : count;
        // The blank lines that close a topic only pad it to its length.
        int last = end;
        while (last > first && blank(lines[static_cast<std::size_t>(last - 1)])) --last;
        for (int n = first; n < last; ++n)
            for (std::string& row : wrap_help_line(lines[static_cast<std::size_t>(n)], limit, text_width)) {
                rows.push_back(std::move(row));
                row_line.push_back(n);
            }
    }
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
    // With limit 0 the wrapping returns before it measures, so this width function is not called.
    out.lay_out(0, [](std::string_view) { return 0; });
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
