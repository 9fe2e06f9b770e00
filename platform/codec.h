// The picture codec: the implode format (encoder and decoder), the LZW decoder
// of imported pictures, the compressed picture files (.cmp) and their loaders.
//
// Implode format (binary literals): byte 0 is the literal mode (0 binary),
// byte 1 the dictionary size as the number of low distance bits (4, 5 or 6 for
// 1024, 2048 or 4096 bytes). Then a bit stream, least significant bit first:
// each item starts with a flag bit; 0 is followed by an 8-bit literal, 1 by a
// length code (Huffman, then 0..8 extra bits; the shortest code is the length
// 3) and a distance (Huffman code of the high 6 bits, then the low bits: 2 for
// a length of 2, else the dictionary bits). A length of 519 ends the stream.
//
// Every decoder here stops at the end of its destination and reports a stream
// that would write past it, that refers back before the start of the output,
// that holds an invalid code or that ends early.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

using u8 = std::uint8_t;
class Screen;

enum class CodecStatus {
    ok,
    truncated,     // the data ended before the end of the stream
    overflow,      // the stream decodes to more than the destination holds
    bad_distance,  // a copy refers to bytes before the start of the output
    bad_code,      // a code that the stream cannot hold at that point
    bad_header,    // an unknown literal mode or dictionary size
};

struct CodecResult {
    std::size_t written = 0;
    CodecStatus status = CodecStatus::ok;
    bool ok() const { return status == CodecStatus::ok; }
};

// ---- implode / explode ----

inline constexpr int kImplodeDictionaryBits = 6;  // 4096-byte dictionary
inline constexpr int kImplodeMaxLength = 518;

// Compresses data in binary mode with a dictionary of 64 << dictionary_bits
// bytes (dictionary_bits 4, 5 or 6). The output grows as needed, so data that
// does not compress (it grows by about 1/8) is safe.
std::vector<u8> implode(std::span<const u8> data, int dictionary_bits = kImplodeDictionaryBits);
// Decompresses into out; ok only when the end code was reached within out.
CodecResult explode(std::span<const u8> stream, std::span<u8> out);

// ---- LZW (12-bit, block mode, codes in groups as the Unix compress writes them) ----

// Codes of 9 to 12 bits, least significant bit first, read in groups of n_bits
// bytes; 256 clears the table, 257 is the first free code; after a width change
// or a clear the rest of the group is skipped. The data ends when fewer bits
// than a code are left.
CodecResult lzw_decompress(std::span<const u8> data, std::span<u8> out);
// The matching encoder (for building imported pictures and test data).
std::vector<u8> lzw_compress(std::span<const u8> data);

// ---- .cmp pictures ----
//
// 18-byte header (little-endian): 0 16-bit kind (low byte 1 in files written
// by the program, high byte the overlay's transparent colour), 2 height,
// 4 width, 6 and 8 zero, 10 32-bit compressed length, 14 32-bit pixel length
// (width x height), then the implode stream.

inline constexpr std::size_t kCmpHeaderSize = 18;

struct CmpHeader {
    std::uint16_t kind = 1;
    std::uint16_t height = 0;
    std::uint16_t width = 0;
    std::uint16_t zero1 = 0;
    std::uint16_t zero2 = 0;
    std::uint32_t compressed_length = 0;
    std::uint32_t pixel_length = 0;
    u8 transparent() const { return static_cast<u8>(kind >> 8); }
};

std::optional<CmpHeader> parse_cmp_header(std::span<const u8> bytes);
std::array<u8, kCmpHeaderSize> serialize_cmp_header(const CmpHeader& h);

// A whole .cmp file of a width x height picture (kind byte 1, the given
// transparent colour in the high byte).
std::vector<u8> make_cmp_file(std::span<const u8> pixels, int width, int height, u8 transparent = 0);

enum class PictureStatus {
    ok,
    cannot_open,  // missing or unreadable file
    bad_file,     // header or size does not match the file
    bad_stream,   // the compressed data is damaged or does not fill the picture exactly
};

// A full-screen picture as the screen's background: all 307,200 pixels come
// from the data (the header's size is not consulted) and go into the back
// buffer and the background buffer. On failure both are left unchanged.
PictureStatus load_screen_picture_file(const std::filesystem::path& file, Screen& screen);
// An overlay drawn at (column, row) of dest (row length dest_pitch), leaving
// out the header's transparent colour; clipped to dest; nothing registered.
PictureStatus load_overlay_file(const std::filesystem::path& file, int row, int column, std::span<u8> dest,
                                int dest_pitch = 640);
// Reads and expands a .cmp file into its header and pixels.
PictureStatus read_cmp_file(const std::filesystem::path& file, CmpHeader& header, std::vector<u8>& pixels);

// The picture names by number (233 entries, 0..232), as used in the scrns30
// directory for full-screen pictures and in ovrlys30 for overlays. Pictures 111..190
// are named from the 16 two-letter ballpark codes (history "sh" + code + 1..3,
// close-ups "cl" + code + 1..2); without the codes they have no name ("").
inline constexpr int kPictureCount = 233;
std::string picture_name(int n, std::span<const std::string> ballpark_codes = {});
// The number of a picture name (case is ignored, ".cmp" may be left off), or -1.
// Callers that name a picture find its number here; the loaders take numbers.
int picture_number(std::string_view name, std::span<const std::string> ballpark_codes = {});
// Where picture n lies under the CD root: in scrns30 for a full-screen
// picture, in ovrlys30 for an overlay, matched without regard to case. Empty
// for a number without a name.
std::filesystem::path picture_file_path(const std::filesystem::path& cd_root, int n, bool overlay,
                                        std::span<const std::string> ballpark_codes = {});

// Turns an imported LZW picture file (32-bit value skipped, 32-bit length N,
// N bytes of LZW codes) into a .cmp file beside it: mode non-zero for a
// 1108 x 468 stadium picture, 0 for a 640 x 480 screen picture. The output
// name is the file name with its extension replaced by ".cmp". The source is
// deleted only after the .cmp has been written whole. A source that cannot be
// opened writes "\nError: %s could not be opened." to console and changes
// nothing; a damaged source changes nothing either.
enum class CompressStatus { ok, cannot_open, bad_source, cannot_write };
CompressStatus compress_picture_file(const std::filesystem::path& path, int mode, std::ostream& console);

}  // namespace vb
