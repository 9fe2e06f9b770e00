// The strategy clips screen (23): 31 topics of managing strategy, each of
// which plays its short video clip when chosen.
#pragma once

#include <array>
#include <string_view>

#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int STRATEGY_CLIPS_SCREEN = 23;
constexpr int STRATEGY_TOPICS = 31;

struct StrategyTopic {
    std::string_view text;
    int clip;
};
extern const std::array<StrategyTopic, STRATEGY_TOPICS> STRATEGY_TOPIC_LIST;

const ScreenDescriptor& strategy_clips_screen();

// Runs screen 23; 256 when left with its button, else the menu command.
int show_strategy_clips(ProgramState& state);

}  // namespace vb
