#include "main/shell/help.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace vb

