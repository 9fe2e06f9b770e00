/*
 * Checks the help text against the viewer's topic table and lets it through unchanged only if no
 * fault is found. The faults are gathered as a list so that a caller can show them together, while
 * make_help_text throws the first.
 */
#include "tools/lib/disc_help.h"

#include <numeric>
#include <stdexcept>

namespace vb {

std::vector<std::string> help_text_faults(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    // A final newline adds no empty line: "a\nb\n" and "a\nb" both give two lines.
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::string> faults;
    const int total = std::accumulate(HELP_TOPIC_LINES.begin(), HELP_TOPIC_LINES.end(), 0);
    if (static_cast<int>(lines.size()) != total) {
        faults.push_back(std::to_string(lines.size()) + " lines, not " + std::to_string(total));
        // The topic walk below indexes lines by the summed topic lengths, so it may run only when
        // the total matches.
        return faults;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i].back() == '\r') faults.push_back("line " + std::to_string(i) + " ends in CR");
        if (lines[i].size() > static_cast<std::size_t>(HELP_LINE_LIMIT))
            faults.push_back("line " + std::to_string(i) + " is longer than 89 characters");
    }
    std::size_t start = 0;
    for (int k = 0; k < HELP_TOPICS; ++k) {
        const std::string& heading = lines[start];
        if (heading.empty() || heading[0] == ' ')
            faults.push_back("topic " + std::to_string(k) + " does not start with a heading at line " + std::to_string(start));
        else if (k > 0 && lines[static_cast<std::size_t>(k - 1)] != heading)
            faults.push_back("index line " + std::to_string(k - 1) + " does not name topic " + std::to_string(k));
        start += static_cast<std::size_t>(HELP_TOPIC_LINES[static_cast<std::size_t>(k)]);
    }
    return faults;
}

std::string make_help_text(std::string_view text) {
    if (const auto faults = help_text_faults(text); !faults.empty())
        throw std::runtime_error("help text: " + faults[0]);
    return std::string(text);
}

}  // namespace vb
