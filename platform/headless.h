// The headless display: keeps the last frame and every palette upload, and
// can write what it shows as PNG or PCX. Used by tests and headless runs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "platform/display.h"

namespace vb {

class VirtualClock;

struct PaletteUpload {
    int first = 0;
    int count = 0;
    std::vector<u8> colours;  // 3 x count bytes, 6-bit
};

class HeadlessDisplay final : public Display {
public:
    // With a virtual clock, each retrace wait moves it to the next 14 ms tick
    // (a 70 Hz display), so loops that wait for the retrace see time pass.
    explicit HeadlessDisplay(VirtualClock* clock = nullptr) : clock_(clock) {}

    void wait_vertical_retrace() override;
    std::string backend_name() const override { return "headless"; }

    // The frame as shown now: video().
    // The histories keep the latest kHistoryLimit entries (at least half of
    // them once the limit was passed), so a long headless run stays small.
    static constexpr std::size_t kHistoryLimit = 1 << 16;
    const std::vector<PaletteUpload>& palette_uploads() const { return uploads_; }
    int whole_copies() const { return whole_copies_; }
    // Every rectangle update since the last clear_history(), in order.
    const std::vector<Rect>& rect_updates() const { return rect_updates_; }
    int retrace_waits() const { return retrace_waits_; }
    void clear_history();

    bool write_png(const std::filesystem::path& file) const;
    bool write_pcx(const std::filesystem::path& file) const;

    static constexpr int kRetraceMs = 14;

protected:
    void frame_changed(std::span<const Rect> rects, bool whole) override;
    void palette_changed(int first, int count) override;

private:
    VirtualClock* clock_;
    std::vector<PaletteUpload> uploads_;
    std::vector<Rect> rect_updates_;
    int whole_copies_ = 0;
    int retrace_waits_ = 0;
};

}  // namespace vb
