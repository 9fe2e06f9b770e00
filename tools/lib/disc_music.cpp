/*
 * Parses a plain text score and renders it to samples. The parser keeps its place in the last tune
 * and its last voice, so lines must come in the order tune, voice, notes. The synthesiser adds the
 * voices into one floating-point buffer, repeat by repeat, and limits the sum only at the end; the
 * samples then become the file's bytes.
 */
#include "tools/lib/disc_music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace vb {
namespace {

int parse_pitch(const std::string& p) {
    if (p == "R") return -1;
    // Semitones above C, because the octave number changes at C and not at A.
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (p.size() < 2 || p[0] < 'A' || p[0] > 'G') throw std::runtime_error("tunes: bad pitch " + p);
    int n = semis[p[0] - 'A'];
    std::size_t at = 1;
    // The accidental may cross the octave: Cb4 is 60 - 1 = 59.
    if (p[at] == '#') { ++n; ++at; }
    else if (p[at] == 'b') { --n; ++at; }
    if (at + 1 != p.size() || p[at] < '0' || p[at] > '8') throw std::runtime_error("tunes: bad pitch " + p);
    // C4 gives 12 * 5 + 0 = 60 and A4 gives 69. The lowest pitch, Cb0, is 11, so no note can be
    // taken for the rest value -1.
    return 12 * (p[at] - '0' + 1) + n;
}

}  // namespace

std::vector<Tune> parse_tunes(std::string_view text) {
    std::vector<Tune> tunes;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string w;
        words >> w;
        if (w.empty()) continue;
        if (w == "tune") {
            Tune t;
            if (!(words >> t.file >> t.bpm >> t.repeats) || t.bpm <= 0 || t.repeats <= 0)
                throw std::runtime_error("tunes: bad tune line: " + line);
            tunes.push_back(std::move(t));
        } else if (w == "voice") {
            if (tunes.empty()) throw std::runtime_error("tunes: voice before tune");
            TuneVoice v;
            if (!(words >> v.wave >> v.volume) || v.volume < 0 || v.volume > 100)
                throw std::runtime_error("tunes: bad voice line: " + line);
            if (v.wave != "organ" && v.wave != "square" && v.wave != "triangle" && v.wave != "pluck")
                throw std::runtime_error("tunes: unknown wave " + v.wave);
            tunes.back().voices.push_back(std::move(v));
        } else {
            if (tunes.empty() || tunes.back().voices.empty()) throw std::runtime_error("tunes: notes before voice");
            // A note line has no keyword, so the whole line is read again from its first word.
            // Further note lines continue the same voice.
            std::istringstream notes(line);
            std::string tok;
            while (notes >> tok) {
                const auto colon = tok.find(':');
                if (colon == std::string::npos) throw std::runtime_error("tunes: bad note " + tok);
                TuneNote n;
                n.midi = parse_pitch(tok.substr(0, colon));
                char* end = nullptr;
                const std::string b = tok.substr(colon + 1);
                n.beats = std::strtod(b.c_str(), &end);
                // The end pointer rejects trailing characters, such as "1.5x", that strtod would
                // leave unread.
                if (b.empty() || *end != '\0' || n.beats <= 0 || n.beats > 64)
                    throw std::runtime_error("tunes: bad length " + tok);
                tunes.back().voices.back().notes.push_back(n);
            }
        }
    }
    return tunes;
}

std::vector<std::int16_t> synthesise_tune(const Tune& tune) {
    const double samples_per_beat = TUNE_SAMPLE_RATE * 60.0 / tune.bpm;
    // The longest voice sets the length of a repeat; a shorter voice is silent until the next
    // repeat starts.
    double beats = 0;
    for (const TuneVoice& v : tune.voices) {
        double b = 0;
        for (const TuneNote& n : v.notes) b += n.beats;
        beats = std::max(beats, b);
    }
    const std::size_t one = static_cast<std::size_t>(std::lround(beats * samples_per_beat));
    // A quarter of a second, 5512 samples, is added after the last repeat.
    std::vector<double> mix(one * static_cast<std::size_t>(tune.repeats) + TUNE_SAMPLE_RATE / 4, 0.0);
    for (int rep = 0; rep < tune.repeats; ++rep) {
        for (const TuneVoice& v : tune.voices) {
            double beat = 0;
            for (const TuneNote& n : v.notes) {
                // The start is rounded from the running beat count and not summed from rounded
                // lengths, so rounding errors do not build up and the voices stay together. At 120
                // beats a minute a beat is 11025 samples.
                const std::size_t start = static_cast<std::size_t>(rep) * one +
                                          static_cast<std::size_t>(std::lround(beat * samples_per_beat));
                const std::size_t length = static_cast<std::size_t>(std::lround(n.beats * samples_per_beat));
                // Advanced before the rest test, so that a rest still takes up its time.
                beat += n.beats;
                if (n.midi < 0) continue;
                // Equal temperament from A4: 69 gives 440 Hz and 60 about 261.6 Hz.
                const double freq = 440.0 * std::pow(2.0, (n.midi - 69) / 12.0);
                const double amp = v.volume / 100.0 * 9000.0;
                for (std::size_t i = 0; i < length && start + i < mix.size(); ++i) {
                    const double t = static_cast<double>(i) / TUNE_SAMPLE_RATE;
                    const double phase = std::fmod(freq * t, 1.0);
                    double s;
                    // The last branch is the pluck, the one name left after parse_tunes has
                    // checked the wave. Its decay leaves about 5% after half a second, since
                    // exp(-3) is 0.05.
                    if (v.wave == "square") s = phase < 0.5 ? 0.6 : -0.6;
                    else if (v.wave == "triangle") s = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
                    else if (v.wave == "organ")
                        s = 0.6 * std::sin(6.283185307 * phase) + 0.3 * std::sin(12.56637061 * phase) +
                            0.15 * std::sin(25.13274123 * phase);
                    else s = std::sin(6.283185307 * phase) * std::exp(-t * 6.0) * 1.4;
                    // A short attack and release keep the notes from clicking.
                    const double attack = std::min(1.0, i / 200.0);
                    // Both counts are unsigned, but i stays below length, so the difference is at
                    // least 1. The fade covers the last 600 samples, about 27 ms.
                    const double release = std::min(1.0, (length - i) / 600.0);
                    mix[start + i] += amp * s * attack * release;
                }
            }
        }
    }
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(mix[i]), -32767L, 32767L));
    return out;
}

std::vector<u8> raw_samples(const std::vector<std::int16_t>& samples) {
    std::vector<u8> out;
    out.reserve(samples.size() * 2);
    // The cast keeps the bit pattern of negative samples: -2 is written as 0xFFFE.
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace vb
