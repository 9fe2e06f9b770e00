// Picture files written from a screen buffer: PCX screen shots, and PNG for
// people and tests looking at what the headless display shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vb {

using u8 = std::uint8_t;

// A PCX version 5 image, 8 bits per pixel, one plane, run-length encoded row by
// row (runs of at most 63 that never cross a row end; a single byte below
// 0xC0 stands for itself, every other run is 0xC0 + length and the value),
// followed by 0x0C and 256 colours of the 6-bit palette multiplied by 4.
std::vector<u8> encode_pcx(int height, int width, std::span<const u8> pixels, std::span<const u8> palette);
// One row's run-length bytes.
void encode_pcx_row(std::span<const u8> row, std::vector<u8>& out);

enum class PcxWrite { ok = 0, cannot_create = 1, exists = 2, write_failed = 3 };
// Writes the PCX file; with must_be_new an existing file is left alone and
// reported as exists. A file that cannot be written whole is removed.
PcxWrite write_pcx_file(const std::filesystem::path& name, int height, int width, std::span<const u8> pixels,
                        std::span<const u8> palette, bool must_be_new = false);

// Writes an 8-bit palette PNG of a width x height picture (6-bit palette).
bool write_png_file(const std::filesystem::path& name, int width, int height, std::span<const u8> pixels,
                    std::span<const u8> palette);

}  // namespace vb
