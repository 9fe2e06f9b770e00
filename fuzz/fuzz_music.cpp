// Arbitrary bytes as a music file of music30\: streamed to the end through
// the sound layer, every whole sample pair queued and an odd last byte
// dropped.
#include "fuzz/fuzz_fixture.h"
#include "generic/sound.h"
#include "platform/audio.h"

using namespace vb;
using namespace vb::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::vector<std::uint8_t> tone(9000);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<std::uint8_t>((i / 2) % 64 < 32 ? 0x40 : 0xC0);
    write_seeds(*argc, *argv, {{"tone", tone}, {"odd", std::vector<std::uint8_t>(4097, 1)}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = dirs().cd / "music30" / "tune.raw";
    write_file(file, data, size);
    RecordingAudio audio;
    Sound sound;
    start_digital_sound(sound, &audio);
    const int slot = open_stream_sample(sound, file);
    if (slot == NO_SOUND_SLOT) __builtin_trap();
    for (std::size_t rounds = 0; rounds <= size; ++rounds)
        if (service_stream_sample(sound) <= 0) break;
    close_stream_sample(sound, slot);
    stop_digital_sound(sound);
    if (audio.samples_queued() != static_cast<std::int64_t>(size / 2)) __builtin_trap();
    return 0;
}
