/*
 * Builds the help text from data/help.txt, splits it into lines and checks it against the table of
 * line counts per topic. Adding up those counts gives the line where each topic starts. Topic 0 is
 * the index; its lines must repeat, in order, the headings of the topics that follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/lib/disc_help.h"

namespace vb {
namespace {

// The help file the disc gets from data/help.txt: every topic starts with the
// heading its index line names and goes on with body lines only.
TEST(HelpFile, EveryTopicStartsWithTheHeadingItsIndexLineNames) {
    const auto source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::ifstream in(source / "data" / "help.txt", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text = make_help_text(std::string((std::istreambuf_iterator<char>(in)), {}));
    std::vector<std::string> lines;
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);) {
        // getline stops at the line feed only, so a carriage return left before it would spoil the
        // comparison of headings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    int start = 0;
    std::vector<int> starts;
    for (int k = 0; k < HELP_TOPICS; ++k) {
        starts.push_back(start);
        start += HELP_TOPIC_LINES[static_cast<std::size_t>(k)];
    }
    // This has to stop the test on a mismatch, because the loops below index lines by these sums.
    ASSERT_EQ(static_cast<int>(lines.size()), start);
    for (int k = 1; k < HELP_TOPICS; ++k) {
        const std::string& heading = lines[static_cast<std::size_t>(starts[static_cast<std::size_t>(k)])];
        ASSERT_FALSE(heading.empty());
        EXPECT_NE(heading[0], ' ') << "topic " << k;
        // Index line k - 1 belongs to topic k, so lines[0] names topic 1.
        EXPECT_EQ(heading, lines[static_cast<std::size_t>(k - 1)]) << "topic " << k;
        const int end = k + 1 < HELP_TOPICS ? starts[static_cast<std::size_t>(k + 1)] : start;
        for (int n = starts[static_cast<std::size_t>(k)] + 1; n < end; ++n) {
            const std::string& body = lines[static_cast<std::size_t>(n)];
            ASSERT_TRUE(!body.empty() && body[0] == ' ') << "line " << n;
            ASSERT_LE(body.size(), 89u) << "line " << n;
        }
    }
}

}  // namespace
}  // namespace vb
