// The tunes of music30\ (1800.raw, 1920.raw, 1940.raw, 1970.raw, theme.raw):
// headerless signed 16-bit little-endian mono samples at 22050 a second,
// synthesised from the note lists of data/tunes.txt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/disc_tree.h"

namespace vb {

inline constexpr int TUNE_SAMPLE_RATE = 22050;

struct TuneNote {
    int midi = -1;  // -1 a rest
    double beats = 0;
};
struct TuneVoice {
    std::string wave;  // organ, square, triangle, pluck
    int volume = 50;   // 0..100
    std::vector<TuneNote> notes;
};
struct Tune {
    std::string file;
    int bpm = 120;
    int repeats = 1;
    std::vector<TuneVoice> voices;
};

// Reads the tune table; throws std::runtime_error on a malformed line.
std::vector<Tune> parse_tunes(std::string_view text);
// The samples of a tune, mixed and limited to the 16-bit range.
std::vector<std::int16_t> synthesise_tune(const Tune& tune);
// As the file's bytes.
std::vector<u8> raw_samples(const std::vector<std::int16_t>& samples);

}  // namespace vb
