/*
 * Records what a display is told to show: palette uploads and rectangle updates go into bounded
 * histories, whole-frame copies and retrace waits into counters, and the current picture and
 * palette can be written out as PNG or PCX.
 */
#include "platform/headless.h"

#include "platform/clock.h"
#include "platform/image_files.h"

namespace vb {

void HeadlessDisplay::wait_vertical_retrace() {
    ++retrace_waits_;
    if (clock_) {
        const std::int64_t now = clock_->now_ms();
        // A time already on a tick still moves a full 14 ms, so no wait leaves the clock standing:
        // 28 becomes 42, and 30 becomes 42 as well.
        clock_->advance(kRetraceMs - now % kRetraceMs);
    }
}

namespace {

// Drops the older half of a history that has grown past the limit.
template <typename T>
void keep_recent(std::vector<T>& history) {
    if (history.size() <= HeadlessDisplay::kHistoryLimit) return;
    // Dropping half at once, 65537 entries down to 32768, keeps the costly erase at the front
    // rare.
    history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(HeadlessDisplay::kHistoryLimit / 2));
}

}  // namespace

void HeadlessDisplay::clear_history() {
    uploads_.clear();
    rect_updates_.clear();
    whole_copies_ = 0;
    retrace_waits_ = 0;
}

void HeadlessDisplay::frame_changed(std::span<const Rect> rects, bool whole) {
    if (whole) {
        ++whole_copies_;
        return;
    }
    rect_updates_.insert(rect_updates_.end(), rects.begin(), rects.end());
    keep_recent(rect_updates_);
}

void HeadlessDisplay::palette_changed(int first, int count) {
    PaletteUpload u;
    u.first = first;
    u.count = count;
    const auto& p = palette();
    u.colours.assign(p.begin() + first * 3, p.begin() + (first + count) * 3);
    uploads_.push_back(std::move(u));
    keep_recent(uploads_);
}

bool HeadlessDisplay::write_png(const std::filesystem::path& file) const {
    return write_png_file(file, kScreenWidth, kScreenHeight, video(), palette());
}

bool HeadlessDisplay::write_pcx(const std::filesystem::path& file) const {
    return write_pcx_file(file, kScreenHeight, kScreenWidth, video(), palette()) == PcxWrite::ok;
}

}  // namespace vb
