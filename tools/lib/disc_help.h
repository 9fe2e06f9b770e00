// extras30\help.txt: 62 topics one after another, each exactly as many lines
// long as the help viewer's topic table says, so the viewer's jumps land on
// the topic headings. A line that starts with a blank is body text, any other
// line a heading; no line is longer than 89 characters. Topic 0 is the index:
// its line k names topic k + 1. The text is data/help.txt, shipped as it is
// once it passes these checks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main/shell/help.h"

namespace vb {

// The help viewer's own table: topic lengths and the longest line it shows.
inline constexpr int HELP_LINE_LIMIT = HELP_LINE_CHARS;
inline constexpr const auto& HELP_TOPIC_LINES = HELP_TOPIC_LENGTHS;

// Every way the text fails the layout, one line each; empty when it passes.
std::vector<std::string> help_text_faults(std::string_view text);

// The help file the disc gets from the text of data/help.txt: the text as it
// is. Throws std::runtime_error with the first fault when it fails the layout.
std::string make_help_text(std::string_view text);

}  // namespace vb
