// Sprite frames and the sprite-set file (.ani), the two standing sprite sets
// and the pointer shapes made from them.
//
// .ani file (sprite set or sprite font), little-endian: a 16-bit frame count,
// then per frame a 12-byte head followed by height x width pixel bytes, row by
// row:
//   head +0  16-bit: high byte the transparent colour (pixels of that value are
//            not drawn); low byte not used
//   head +2  16-bit height
//   head +4  16-bit width
//   head +6  16-bit vertical offset: a sprite-font glyph is drawn this many
//            rows above the text row (signed)
//   head +8  4 bytes not used
// A file is used only when it is exactly that long: a short file, a frame that
// reaches past the end, or bytes after the last frame refuse the whole file.
//
// Sprite sets: one table of at most 500 frames shared by all sets. Set 0 is
// misc.ani, set 1 misc2.ani (anms30\ of the CD); a set's frame f is entry
// first[set] + f of the table. The frames the kit and the screens use, by role,
// are listed in generic/sprite_frames.h.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generic/screen_types.h"
#include "platform/pointer.h"

namespace vb {

constexpr std::size_t SPRITE_HEAD_SIZE = 12;
constexpr int MAX_SPRITE_FRAMES = 500;
constexpr int STANDING_SPRITE_SETS = 2;

// A frame in memory: its 12-byte head and its pixels.
struct SpriteFrame {
    std::array<u8, SPRITE_HEAD_SIZE> head{};
    std::vector<u8> pixels;  // height x width, row by row

    u8 transparent() const { return head[1]; }
    int height() const { return head[2] | (head[3] << 8); }
    int width() const { return head[4] | (head[5] << 8); }
    int vertical_offset() const { return static_cast<std::int16_t>(head[6] | (head[7] << 8)); }
};

// A frame of the given size, transparent colour and vertical offset; pixels
// are taken as given (padded with the transparent colour or cut to size).
SpriteFrame make_sprite_frame(int width, int height, u8 transparent, std::vector<u8> pixels,
                              int vertical_offset = 0);

// Reads the frames of an .ani image; nullopt when the image is not exactly a
// frame count and that many whole frames. max_frames refuses longer files.
std::optional<std::vector<SpriteFrame>> parse_sprite_frames(std::span<const u8> image,
                                                            int max_frames = MAX_SPRITE_FRAMES);
// Writes frames as an .ani image (the inverse of parse_sprite_frames). Each
// frame's pixels are written as height x width bytes, padded with its
// transparent colour where a frame holds fewer.
std::vector<u8> serialize_sprite_frames(std::span<const SpriteFrame> frames);

struct SpriteSets {
    std::vector<SpriteFrame> frames;                    // at most MAX_SPRITE_FRAMES
    std::array<int, STANDING_SPRITE_SETS> first{};      // first frame of each set
    std::array<int, STANDING_SPRITE_SETS> count{};      // frames of each set
};

// Adds the frames of an .ani image as set `set` (0 or 1): its first frame is
// the present count. False, and nothing changed, when the image is malformed,
// the set number is not 0 or 1, or the table would pass 500 frames.
bool add_sprite_set(SpriteSets& sets, int set, std::span<const u8> image);

// Loads anms30\<name> of the CD into set `set`; a file that cannot be read or
// is malformed ends the program ("Unable to access file").
void load_animation(SpriteSets& sets, ProgramState& state, std::string_view name, int set);
// misc.ani into set 0 and misc2.ani into set 1.
void load_standing_sprite_sets(SpriteSets& sets, ProgramState& state);
// Frees all frames; the count becomes 0.
void free_sprite_sets(SpriteSets& sets);

// Frame f of set s, or nullptr when the set has no such frame.
const SpriteFrame* sprite_frame(const SpriteSets& sets, int set, int frame);

// Draws frame `frame` of set `set` into dest (pitch 640) at (column, row),
// leaving out its transparent colour, and registers its rectangle. A missing
// frame draws nothing.
void draw_sprite_frame(Kit& kit, int set, int frame, int row, int column, std::span<u8> dest);
// The same, every pixel copied (the scroll-bar thumbs).
void copy_sprite_frame(Kit& kit, int set, int frame, int row, int column, std::span<u8> dest, int rows = -1);

// A frame as a pointer image (empty for nullptr).
PointerImage pointer_image_of(const SpriteFrame* frame);
// The standard arrow: frame 6 of set 0.
PointerImage standard_arrow(const Kit& kit);
// Makes frame `frame` of set 0 the pointer (6 the arrow, 7 busy); show also
// shows it. A frame the set does not have leaves the pointer as it is.
void set_mouse_pointer(Kit& kit, int frame, bool show);

// Reads a whole kit file (font or sprite set) of at most max_bytes; nullopt
// when it cannot be read or is larger.
std::optional<std::vector<u8>> read_kit_file(const std::filesystem::path& path,
                                             std::size_t max_bytes = 64u << 20);

}  // namespace vb
