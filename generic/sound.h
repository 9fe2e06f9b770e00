// Digital sound and the background music.
//
// The program plays sound only as streamed music: four era tunes in the
// background of the menus and screens, and a theme during the title
// sequence. A tune is a headerless file of signed 16-bit mono samples at
// 22050 a second on the CD (music30\), streamed through the platform's Audio
// in blocks of 131072 bytes that the main loop refills whenever a buffer is
// free.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "generic/state.h"
#include "platform/audio.h"

namespace vb {

constexpr int SOUND_SLOTS = 3;
constexpr int NO_SOUND_SLOT = 255;
constexpr int STREAM_BUFFER_BYTES = 131072;
constexpr int ERA_TUNES = 4;
constexpr int MUSIC_START_POLLS = 100;
constexpr int MUSIC_RESTART_POLLS = 10000;

// The era tunes, index 0 to 3.
constexpr std::array<std::string_view, ERA_TUNES> ERA_TUNE_FILES = {"1800.raw", "1920.raw", "1940.raw", "1970.raw"};

struct Sound {
    // Sound layer.
    Audio* audio = nullptr;        // the device; none when no driver is installed
    bool library_started = false;
    bool sound_available = false;  // a device is there
    bool have_stream_handle = false;
    bool stream_in_use = false;
    bool stream_started = false;  // the first buffer has been loaded
    std::array<bool, SOUND_SLOTS> slot_used{};
    std::ifstream stream_file;
    std::vector<std::uint8_t> read_buffer;
    std::vector<std::int16_t> samples;
    int rate = kAudioRate;
    int volume = 127;
    int loops = 1;

    // Music.
    bool playing = false;
    bool allowed = true;
    int tune = 0;
    int countdown = MUSIC_START_POLLS;
    int music_slot = NO_SOUND_SLOT;
    int title_slot = NO_SOUND_SLOT;
};

// Starts the sound layer over a device (null: no driver, every later call
// returns at once).
void start_digital_sound(Sound& s, Audio* audio);
// Closes any stream and frees the buffers.
void stop_digital_sound(Sound& s);

// Opens a sound file for streaming in the highest free slot; NO_SOUND_SLOT
// when no slot is free, there is no device, the stream is in use or the file
// cannot be opened.
int open_stream_sample(Sound& s, const std::filesystem::path& path);
void set_sample_rate(Sound& s, int slot, int rate);
void set_sample_volume(Sound& s, int slot, int volume);
void set_sample_loops(Sound& s, int slot, int count);
// Refills a free buffer from the file: 1 when no buffer is free (or no
// stream), else the number of bytes handed over; 0 at the end of the file,
// which ends the stream.
int service_stream_sample(Sound& s);
void close_stream_sample(Sound& s, int slot);

// Opens music30\<era tune index> and starts it (rate 22050, one loop, volume 127).
void play_era_tune(Sound& s, const ProgramState& state, int index);
// With the music option on and a device there: the next tune index; starts
// it when nothing is playing.
void play_next_era_tune(Sound& s, const ProgramState& state);
void stop_music(Sound& s);
// Called on every poll of the input loop and from the waiting loops: keeps
// the tune going, and restarts the current tune after its countdown.
void service_music(Sound& s, const ProgramState& state);
void set_music_allowed(Sound& s, bool allowed);

// The title sequence's theme: plays whenever a device is there (the music
// option is not asked), stops at its end with no restart.
void play_title_tune(Sound& s, const ProgramState& state, std::string_view name);
void service_title_tune(Sound& s);
void stop_title_tune(Sound& s);

}  // namespace vb
