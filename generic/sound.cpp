/*
 * Streams raw tunes from the CD to the audio device for the background music and the title theme.
 * start_tune opens a file and hands over its first block; after that service_music or
 * service_title_tune must be called again and again to refill free buffers, and a refill of 0
 * bytes makes them close the tune. Both share one file, one read buffer and the stream_in_use
 * flag, so a tune asked for while another is open gets NO_SOUND_SLOT. start_digital_sound has to
 * run first, because it picks the device and sizes the read buffer.
 */
#include "generic/sound.h"

#include <string>

#include "generic/files.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

bool music_option_on(const ProgramState& state) { return state.system && state.system->music == 1; }

std::filesystem::path tune_path(const ProgramState& state, std::string_view name) {
    // The empty path stands for failure; open_stream_sample turns it into NO_SOUND_SLOT.
    if (!valid_dos_name(name, true) || get_cd_path(state).empty()) return {};
    return resolve_dos_path(get_cd_path(state), "music30\\" + std::string(name));
}

// Opens a tune at the music settings; the slot, or NO_SOUND_SLOT.
int start_tune(Sound& s, const ProgramState& state, std::string_view name) {
    const int slot = open_stream_sample(s, tune_path(state, name));
    if (slot == NO_SOUND_SLOT) return slot;
    // The settings come before the first service call, which starts the device's stream at the
    // rate held then; set_sample_rate does not reach a stream already started.
    set_sample_rate(s, slot, kAudioRate);
    set_sample_loops(s, slot, 1);
    set_sample_volume(s, slot, 127);
    service_stream_sample(s);
    return slot;
}

bool valid_slot(const Sound& s, int slot) { return slot >= 0 && slot < SOUND_SLOTS && s.slot_used[slot]; }

}  // namespace

void start_digital_sound(Sound& s, Audio* audio) {
    s.library_started = true;
    s.audio = (audio && audio->available()) ? audio : nullptr;
    s.sound_available = s.audio != nullptr;
    s.slot_used.fill(false);
    s.have_stream_handle = s.sound_available;
    s.stream_in_use = false;
    s.read_buffer.assign(STREAM_BUFFER_BYTES, 0);
    // Two bytes make one sample, so a full block is 65536 samples and refills need no
    // reallocation.
    s.samples.reserve(STREAM_BUFFER_BYTES / 2);
}

void stop_digital_sound(Sound& s) {
    for (int slot = 0; slot < SOUND_SLOTS; ++slot)
        if (s.slot_used[slot]) close_stream_sample(s, slot);
    s.read_buffer.clear();
    s.read_buffer.shrink_to_fit();
    s.library_started = false;
    s.playing = false;
}

int open_stream_sample(Sound& s, const std::filesystem::path& path) {
    int slot = SOUND_SLOTS - 1;
    while (slot >= 0 && s.slot_used[slot]) --slot;
    if (slot < 0 || !s.have_stream_handle || s.stream_in_use || path.empty()) return NO_SOUND_SLOT;
    // A fresh stream object also drops the end-of-file state left by the tune before.
    s.stream_file = std::ifstream(path, std::ios::binary);
    if (!s.stream_file) return NO_SOUND_SLOT;
    s.slot_used[slot] = true;
    s.rate = kAudioRate;
    s.volume = 127;
    s.loops = 1;
    s.stream_started = false;
    s.stream_in_use = true;
    return slot;
}

void set_sample_rate(Sound& s, int slot, int rate) {
    if (valid_slot(s, slot)) s.rate = rate;
}

void set_sample_volume(Sound& s, int slot, int volume) {
    if (!valid_slot(s, slot)) return;
    s.volume = volume;
    // Before the stream has started the value is only kept; service_stream_sample hands it to the
    // device at the start.
    if (s.stream_started) s.audio->set_volume(volume);
}

void set_sample_loops(Sound& s, int slot, int count) {
    if (valid_slot(s, slot)) s.loops = count;
}

int service_stream_sample(Sound& s) {
    // The answer is 1 and not 0, because callers take 0 as the end of the tune.
    if (!s.stream_in_use || !s.audio) return 1;
    // Playback starts with the first buffer, at the rate and volume set.
    if (!s.stream_started) {
        s.audio->start_stream(s.rate);
        s.audio->set_volume(s.volume);
        s.stream_started = true;
    }
    if (!s.audio->buffer_free()) return 1;
    s.stream_file.read(reinterpret_cast<char*>(s.read_buffer.data()), STREAM_BUFFER_BYTES);
    // The last block is usually short and still returns its size; the call after it reads nothing
    // and returns 0.
    const auto bytes = static_cast<int>(s.stream_file.gcount());
    s.samples.clear();
    // Pairs are low byte first: 0x34, 0x12 gives 0x1234, and 0xFF, 0xFF gives -1. An unpaired last
    // byte is dropped.
    for (int i = 0; i + 1 < bytes; i += 2)
        s.samples.push_back(static_cast<std::int16_t>(s.read_buffer[i] | (s.read_buffer[i + 1] << 8)));
    s.audio->queue_buffer(s.samples);  // an empty buffer ends the stream
    return bytes;
}

void close_stream_sample(Sound& s, int slot) {
    if (slot < 0 || slot >= SOUND_SLOTS) return;
    if (s.audio && s.slot_used[slot]) s.audio->stop_stream();
    s.slot_used[slot] = false;
    s.stream_in_use = false;
    s.stream_file.close();
}

void play_era_tune(Sound& s, const ProgramState& state, int index) {
    const int slot = start_tune(s, state, ERA_TUNE_FILES[static_cast<std::size_t>(index % ERA_TUNES)]);
    if (slot == NO_SOUND_SLOT) return;
    s.music_slot = slot;
    s.playing = true;
}

void play_next_era_tune(Sound& s, const ProgramState& state) {
    if (!music_option_on(state) || !s.sound_available) return;
    // The index moves on even while a tune plays (3 wraps to 0); the new one is then heard when
    // service_music next starts a tune.
    s.tune = (s.tune + 1) % ERA_TUNES;
    if (!s.playing) play_era_tune(s, state, s.tune);
}

void stop_music(Sound& s) {
    if (!s.playing) return;
    s.playing = false;
    close_stream_sample(s, s.music_slot);
    s.music_slot = NO_SOUND_SLOT;
}

void service_music(Sound& s, const ProgramState& state) {
    // A tune already playing is served before the permission and the option are looked at, so
    // set_music_allowed(false) holds back the next start but does not stop this one.
    if (s.playing) {
        if (service_stream_sample(s) == 0) {
            stop_music(s);
            // Only a tune that ran to its end sets the long pause; stop_music leaves the countdown
            // as it was.
            s.countdown = MUSIC_RESTART_POLLS;
        }
        return;
    }
    if (!s.allowed || !music_option_on(state) || !s.sound_available) return;
    // The countdown moves only on polls that pass the tests above. If the tune cannot be opened it
    // stays 0, so the next such poll tries again.
    if (s.countdown == 0) {
        play_era_tune(s, state, s.tune);
    } else {
        --s.countdown;
    }
}

void set_music_allowed(Sound& s, bool allowed) { s.allowed = allowed; }

void play_title_tune(Sound& s, const ProgramState& state, std::string_view name) {
    if (!s.sound_available) return;
    s.title_slot = start_tune(s, state, name);
}

void service_title_tune(Sound& s) {
    if (s.title_slot == NO_SOUND_SLOT) return;
    if (service_stream_sample(s) == 0) stop_title_tune(s);
}

void stop_title_tune(Sound& s) {
    if (s.title_slot == NO_SOUND_SLOT) return;
    close_stream_sample(s, s.title_slot);
    s.title_slot = NO_SOUND_SLOT;
}

}  // namespace vb
