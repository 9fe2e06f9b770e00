/*
 * Models a sound device without hardware: queued samples are scaled and kept in a recording, while
 * a list of buffer lengths stands for what is still playing. Nothing runs in the background;
 * buffer_free, queue_buffer and finished each bring that list up to the clock through play_out
 * before they decide.
 */
#include "platform/audio.h"

#include <algorithm>

#include "platform/clock.h"

namespace vb {

void RecordingAudio::start_stream(int rate) {
    rate_ = rate > 0 ? rate : kAudioRate;
    pending_.clear();
    open_ = true;
    ended_ = false;
    ++streams_;
    if (clock_) played_mark_ = clock_->now_ms();
}

void RecordingAudio::play_out() {
    if (!clock_) {
        pending_.clear();
        return;
    }
    // Samples of the clock time since the mark leave the queue in order.
    const std::int64_t now = clock_->now_ms();
    std::int64_t budget = (now - played_mark_) * rate_ / 1000;
    // The mark stays where it is, so time too short for a whole sample is counted again at the
    // next call.
    if (budget <= 0) return;
    std::int64_t used = 0;
    while (!pending_.empty() && budget > 0) {
        const std::int64_t take = std::min(budget, pending_.front());
        pending_.front() -= take;
        budget -= take;
        used += take;
        if (pending_.front() == 0) pending_.erase(pending_.begin());
    }
    // An emptied queue moves the mark to now; idle time must not count as playing time for a later
    // buffer.
    played_mark_ = pending_.empty() ? now : played_mark_ + used * 1000 / rate_;
}

bool RecordingAudio::buffer_free() {
    if (!open_ || ended_) return false;
    play_out();
    return static_cast<int>(pending_.size()) < kAudioBuffers;
}

void RecordingAudio::queue_buffer(std::span<const std::int16_t> samples) {
    if (!buffer_free()) return;
    if (samples.empty()) {
        ended_ = true;
        return;
    }
    if (pending_.empty() && clock_) played_mark_ = clock_->now_ms();
    const std::size_t at = recorded_.size();
    recorded_.resize(at + samples.size());
    const int volume = volume_;
    std::transform(samples.begin(), samples.end(), recorded_.begin() + static_cast<std::ptrdiff_t>(at),
                   [volume](std::int16_t s) { return scale_sample(s, volume); });
    samples_queued_ += static_cast<std::int64_t>(samples.size());
    // Cutting back to half means the costly erase recurs only after another 2097152 samples.
    if (recorded_.size() > kRecordLimit)
        recorded_.erase(recorded_.begin(), recorded_.end() - static_cast<std::ptrdiff_t>(kRecordLimit / 2));
    pending_.push_back(static_cast<std::int64_t>(samples.size()));
    ++buffers_;
}

void RecordingAudio::set_volume(int volume) { volume_ = volume < 0 ? 0 : (volume > 127 ? 127 : volume); }

void RecordingAudio::stop_stream() {
    pending_.clear();
    open_ = false;
    ended_ = false;
}

bool RecordingAudio::finished() {
    if (!open_) return true;
    play_out();
    return ended_ && pending_.empty();
}

}  // namespace vb
