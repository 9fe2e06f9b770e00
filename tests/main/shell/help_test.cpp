#include "main/shell/help.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vb {
namespace {

TEST(HelpTopics, EveryScreenOpensAtItsTopicsFirstLine) {
    struct Case {
        int screen, first_line;
    } cases[] = {{68, 62},   {6, 106},   {24, 735},  {42, 745},  {39, 770},  {75, 794},  {43, 804},
                 {40, 836},  {11, 863},  {41, 919},  {14, 929},  {35, 989},  {17, 1122}, {18, 1141},
                 {34, 1141}, {19, 1150}, {20, 1185}, {54, 1227}, {52, 1281}, {51, 1343}, {55, 1406},
                 {53, 1452}, {56, 1528}, {57, 1651}, {58, 1689}, {59, 1689}, {76, 1733}, {77, 1733},
                 {61, 1769}, {62, 1788}, {65, 1808}, {63, 1897}, {66, 1913}, {44, 1979}, {48, 2001},
                 {46, 2034}, {47, 2034}, {50, 2064}, {49, 2079}, {67, 2088}, {74, 0},    {3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(help_topic_start(help_topic_of_screen(c.screen)), c.first_line) << "screen " << c.screen;
    EXPECT_EQ(help_topic_start(HELP_TOPICS), 2369);
}

TEST(HelpTopics, EnterOnAnIndexLineJumpsToItsTopic) {
    EXPECT_EQ(help_jump_from_index(0, 0), 62);
    EXPECT_EQ(help_jump_from_index(0, 1), 106);
    EXPECT_EQ(help_jump_from_index(50, 15), 50);  // line 65 is past the index
    // The index's last line has no topic after it: nothing happens.
    EXPECT_EQ(help_jump_from_index(50, 11), 50);
    EXPECT_EQ(help_jump_from_index(50, 10), help_topic_start(61));
}

TEST(HelpTopics, TheFileIsReadWithLinesCutAndCounted) {
    namespace fs = std::filesystem;
    std::string templ = (fs::temp_directory_path() / "vb-help-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path file = fs::path(templ) / "help.txt";
    std::ofstream(file) << "INDEX\r\n " << std::string(100, 'x') << "\n";
    HelpText help;
    ASSERT_TRUE(read_help_text(file, help));
    EXPECT_EQ(help.line_count(), 3);  // two lines read, plus one
    EXPECT_EQ(help.line(0), "INDEX");
    EXPECT_EQ(help.line(1).size(), 89u);
    EXPECT_EQ(HelpText::colour_of(help.line(0)), 125);
    EXPECT_EQ(HelpText::colour_of(help.line(1)), 24);
    EXPECT_EQ(help.line(5), "");
    EXPECT_FALSE(read_help_text(fs::path(templ) / "none.txt", help));
    fs::remove_all(templ);
}

// Every character 5 pixels wide.
int five_each(std::string_view t) { return 5 * static_cast<int>(t.size()); }

TEST(HelpRows, ALineTooWideForTheBoxWrapsAtWordsAndKeepsItsIndent) {
    struct Case {
        std::string line;
        int limit;
        std::vector<std::string> rows;
    } cases[] = {
        {" short body", 100, {" short body"}},
        {" one two three four", 50, {" one two", " three", " four"}},       // 10 characters a row
        {"HEADING THAT WRAPS", 50, {"HEADING", "THAT WRAPS"}},              // no indent to keep
        {" abcdefghijklmnop", 50, {" abcdefghi", " jklmnop"}},              // a word wider than a row is cut
        {" ends with blanks   ", 50, {" ends with", " blanks"}},
        {" any width", 0, {" any width"}},                                 // no limit: one row
    };
    for (const Case& c : cases) {
        const auto rows = wrap_help_line(c.line, c.limit, five_each);
        EXPECT_EQ(rows, c.rows) << c.line;
        for (const std::string& r : rows) {
            if (c.limit > 0) {
                EXPECT_LE(five_each(r), c.limit) << c.line;
            }
            EXPECT_EQ(HelpText::colour_of(r), HelpText::colour_of(c.line)) << c.line;
        }
    }
}

// A help text at the topic lengths: each topic its heading, one body line
// (long in topic 1) and blank lines padding it to its length.
HelpText padded_help(const std::string& long_body) {
    HelpText help;
    for (int t = 0; t < HELP_TOPICS; ++t)
        for (int l = 0; l < HELP_TOPIC_LENGTHS[static_cast<std::size_t>(t)]; ++l)
            help.lines.push_back(l == 0   ? "TOPIC " + std::to_string(t)
                                 : l == 1 ? (t == 1 ? long_body : " body " + std::to_string(t))
                                          : std::string(l % 2 ? "" : "  "));
    return help;
}

TEST(HelpRows, RowsSkipTheTopicsPaddingEndAtTheLastLineAndKeepTheJumps) {
    HelpText help = padded_help(" a body line of topic one that is too long");
    help.lay_out(100, five_each);
    // Topic 1's body takes three rows (20 characters each); every topic its heading and body, so
    // no page scrolls into blank lines and the last row is the last text.
    EXPECT_EQ(help.row_count(), 2 * HELP_TOPICS + 2);
    EXPECT_EQ(help.line(help.row_count() - 1), " body 61");
    EXPECT_EQ(help.line(help.row_count()), "");
    for (int n = 0; n < help.row_count(); ++n) EXPECT_FALSE(help.line(n).find_first_not_of(' ') == std::string::npos) << n;
    // A topic's first line is its heading's row, whatever wraps above it.
    for (int t : {0, 1, 2, 30, 61}) {
        const int row = help.row_of_line(help_topic_start(t));
        EXPECT_EQ(help.line(row), "TOPIC " + std::to_string(t));
        EXPECT_EQ(help.line_of_row(row), help_topic_start(t));
    }
    EXPECT_EQ(help.line(3), " a body line of");
    EXPECT_EQ(help.line(5), " too long");
    EXPECT_EQ(help.line_of_row(3), help_topic_start(1) + 1);
    EXPECT_EQ(help.line_of_row(5), help_topic_start(1) + 1);  // the wrapped line's last row
    EXPECT_EQ(help.line_of_row(help.row_count()), -1);
    // The file's own count stays the lines read plus one.
    EXPECT_EQ(help.line_count(), 2369 + 1);
}

}  // namespace
}  // namespace vb
