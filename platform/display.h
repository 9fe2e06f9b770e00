// The display: a 640x480 picture of one byte per pixel shown through a
// 256-colour palette of 6-bit components.
//
// The display keeps its own copy of what it shows (the "video memory"): the
// presentation copies a whole frame or some rectangles of a buffer into it,
// and the mouse pointer is drawn straight into it between presentations.
// A backend (an SDL window, or the headless recorder used by tests) turns the
// video memory into something a person sees.
//
// The SVGA driver files (.mgd) of the setup program keep their format and
// checks here; on this system a driver carries no code and only names the
// display backend it stands for.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vb {

using u8 = std::uint8_t;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kScreenBytes = kScreenWidth * kScreenHeight;  // 307,200

// 256 colours of red, green, blue, each 0..63.
inline constexpr int kPaletteBytes = 768;
using Palette = std::array<u8, kPaletteBytes>;

// A rectangle of the screen, in the order the changed-rectangle list keeps it.
struct Rect {
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The part of r that lies inside a width x height area (empty: height or width 0).
Rect clip_rect(Rect r, int width = kScreenWidth, int height = kScreenHeight);
// The smallest rectangle holding both (an empty one is ignored).
Rect bounding_rect(const Rect& a, const Rect& b);

// A 6-bit palette component as an 8-bit intensity (63 gives 255).
constexpr u8 expand_6bit(u8 v) {
    const unsigned c = v & 63u;
    return static_cast<u8>((c << 2) | (c >> 4));
}

class Display {
public:
    Display();
    virtual ~Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Whole-picture copy: the first 307,200 bytes of frame (less if it is shorter).
    void copy_to_video(std::span<const u8> frame);

    // Copies the width x height rectangle at (source_x, source_y) of source (row
    // length source_pitch) to (x, y) of the display. Clipped to the source and to
    // the display.
    void copy_rect_to_video(int source_x, int source_y, int source_pitch, std::span<const u8> source,
                            int x, int y, int width, int height);

    // Copies the listed rectangles of a 640-wide buffer to the same places of the
    // display and shows them in one update.
    void present_rects(std::span<const u8> buffer, std::span<const Rect> rects);

    // What the display shows now, 640 x 480 bytes.
    std::span<const u8> video() const { return video_; }
    // Direct access for the pointer drawing; call show_video_rect afterwards.
    std::span<u8> video_memory() { return video_; }
    // Tells the backend that a rectangle of the video memory was drawn directly.
    void show_video_rect(const Rect& r);

    // Loads count colours (three 6-bit bytes each, red, green, blue) starting at
    // palette index first, after waiting for the start of a vertical retrace.
    void set_palette(std::span<const u8> colours, int first, int count);
    // Loads all 256 colours at once with no retrace wait (after a video frame
    // changed the palette).
    void write_vga_palette_ports(std::span<const u8> palette);
    // The palette as last uploaded.
    const Palette& palette() const { return palette_; }

    // Waits for the start of the display's next refresh.
    virtual void wait_vertical_retrace() = 0;

    // A short name of the backend for messages ("window", "headless").
    virtual std::string backend_name() const = 0;

protected:
    // The video memory changed: the whole picture, or the listed rectangles.
    virtual void frame_changed(std::span<const Rect> rects, bool whole) = 0;
    // The palette changed (colours first..first+count-1).
    virtual void palette_changed(int first, int count) = 0;

private:
    std::vector<u8> video_;
    Palette palette_{};
};

// ---- SVGA driver files (.mgd) ----
//
// Layout (little-endian): 0 offset of the set-mode entry, 4 offset of the
// bank-switch entry, 8 offset of the info block, 12 offset of the adapter's
// display name (zero-terminated). Info block: "MTM", 16-bit version (at least
// 0x0100), 16-bit window granularity in KB (first byte 0xFF: taken from VESA).

enum class SvgaResult : int {
    loaded = 1,
    cannot_open = 8001,
    empty_or_short = 8002,
    no_memory = 8003,
    no_signature = 8004,
    old_version = 8005,
    // Entry or name offsets outside the file, or a granularity that bank
    // switching cannot use (0, above 64, or not a power of two).
    bad_values = 8006,
};

struct SvgaDriver {
    std::vector<u8> image;  // the whole file
    std::uint32_t set_mode_entry = 0;
    std::uint32_t bank_switch_entry = 0;
    std::uint32_t info_offset = 0;
    std::string display_name;  // the adapter's name, which names the display backend
    int version = 0;
    int granularity = 0;  // KB per bank-switch step
};

// The window granularity in KB that the VESA mode 101h (640 x 480 x 256) reports
// for drivers that leave it to VESA. There is no banked window here, so the
// answer is one 64 KB step.
inline constexpr int kVesaModeGranularity = 64;

// Checks a driver image as the loader does; an info block outside the image
// counts as a missing signature, other offsets outside it and an unusable
// granularity as bad values.
SvgaResult parse_svga_driver(std::span<const u8> image, SvgaDriver& out);
// Reads and checks a driver file; on failure out is left empty.
SvgaResult load_svga_driver(const std::filesystem::path& path, SvgaDriver& out);
// Builds a driver file naming a display backend (used by the disc builder).
std::vector<u8> make_svga_driver_file(const std::string& display_name, int version = 0x0100,
                                      int granularity = 64);

// A window granularity in KB that bank switching can use: 1, 2, 4, 8, 16, 32
// or 64 (a position is found by doubling up to 64, which 0 or any other value
// never reaches).
bool usable_granularity(int granularity);

// The display backends a driver file stands for, by its display name: the
// SDL2 window, the headless display, or whatever the platform chooses (the
// VESA driver, and every driver of another name).
inline constexpr const char* kWindowDriverName = "SDL2 window";
inline constexpr const char* kHeadlessDriverName = "Headless display";
enum class DisplayBackendChoice { automatic, window, headless };
DisplayBackendChoice display_backend_of(const SvgaDriver& driver);

// Frees a loaded driver; safe when nothing was loaded.
void unload_svga_driver(SvgaDriver& driver);

// The bank-switch position for a 64 KB bank: bank x 64 / granularity, found by
// doubling while the granularity is below 64 (granularity a power of two 1..64).
int video_bank_position(int bank, int granularity);

// The 64 KB window of a banked display, for the programs that still address
// the picture bank by bank (the setup program's picture copy). There is no
// window to move here; the state records what the driver would be told.
struct VideoBankState {
    int current_bank = 255;  // 255: no bank is current, so the next switch happens
    int granularity = 64;    // KB per bank-switch step
    int position = 0;        // the last position handed to the bank-switch entry
    int switches = 0;        // bank switches made
};
// Makes bank the current one: nothing when it already is, else it becomes
// current and the position bank x 64 / granularity is handed on. True when
// it switched.
bool switch_video_bank(VideoBankState& state, int bank);
// The offset inside the 64 KB window of pixel (row, column) of the picture,
// switching to its bank first.
std::uint32_t window_address(VideoBankState& state, int row, int column);

}  // namespace vb
