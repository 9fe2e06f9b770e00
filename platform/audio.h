// The sound output: one stream of signed 16-bit mono samples, fed by buffers.
//
// The music player opens a stream, asks whether a buffer is free, queues the
// next block of samples when one is, and ends the stream by queueing an empty
// buffer. At most two buffers wait at a time, as with the two stream buffers
// of the sound layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vb {

class Clock;

inline constexpr int kAudioRate = 22050;
inline constexpr int kAudioBuffers = 2;

class Audio {
public:
    virtual ~Audio() = default;
    // True when a sound device is there (the sound layer's "driver installed").
    virtual bool available() const = 0;
    // Starts a new stream at a sample rate, dropping whatever was queued.
    virtual void start_stream(int rate = kAudioRate) = 0;
    // True when fewer than kAudioBuffers queued buffers are still playing.
    virtual bool buffer_free() = 0;
    // Queues a buffer; an empty buffer ends the stream once the queued ones have
    // played. Ignored when no buffer is free or the stream has ended.
    virtual void queue_buffer(std::span<const std::int16_t> samples) = 0;
    // Volume 0..127 (127 plays the samples as they are).
    virtual void set_volume(int volume) = 0;
    // Stops at once and drops the queue.
    virtual void stop_stream() = 0;
    // True after the end of the stream has been queued and everything played.
    virtual bool finished() = 0;
};

// A silent device that reports no sound (no driver).
class NoAudio final : public Audio {
public:
    bool available() const override { return false; }
    void start_stream(int) override {}
    bool buffer_free() override { return false; }
    void queue_buffer(std::span<const std::int16_t>) override {}
    void set_volume(int) override {}
    void stop_stream() override {}
    bool finished() override { return true; }
};

// The recorder of headless runs: keeps every sample queued (volume applied).
// With a clock, queued buffers play out at the stream's rate in that clock's
// time; without one they are taken at once.
class RecordingAudio final : public Audio {
public:
    explicit RecordingAudio(Clock* clock = nullptr) : clock_(clock) {}
    bool available() const override { return true; }
    void start_stream(int rate) override;
    bool buffer_free() override;
    void queue_buffer(std::span<const std::int16_t> samples) override;
    void set_volume(int volume) override;
    void stop_stream() override;
    bool finished() override;

    // The samples queued, the latest kRecordLimit of them (at least half of
    // them once more were queued), so a long headless run stays small.
    static constexpr std::size_t kRecordLimit = std::size_t{1} << 22;  // about three minutes
    const std::vector<std::int16_t>& recorded() const { return recorded_; }
    // Every sample queued since the recorder was made.
    std::int64_t samples_queued() const { return samples_queued_; }
    int streams_started() const { return streams_; }
    int rate() const { return rate_; }
    int buffers_queued() const { return buffers_; }

private:
    void play_out();
    Clock* clock_;
    std::vector<std::int16_t> recorded_;
    std::int64_t samples_queued_ = 0;
    std::vector<std::int64_t> pending_;  // sample counts of buffers still playing
    std::int64_t played_mark_ = 0;       // clock time up to which pending samples were played
    int rate_ = kAudioRate;
    int volume_ = 127;
    int streams_ = 0;
    int buffers_ = 0;
    bool open_ = false;
    bool ended_ = false;
};

// Applies a 0..127 volume to a sample.
constexpr std::int16_t scale_sample(std::int16_t s, int volume) {
    if (volume >= 127) return s;
    if (volume <= 0) return 0;
    return static_cast<std::int16_t>(static_cast<int>(s) * volume / 127);
}

}  // namespace vb
