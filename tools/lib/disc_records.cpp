/*
 * Turns the record-book table into fixed-size binary entries, checking each row before its fields
 * are copied.
 */
#include "tools/lib/disc_records.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tools/lib/league_totals.h"

namespace vb {

std::vector<u8> make_record_book_template(std::string_view csv) {
    const auto rows = parse_commented_csv(csv);
    if (rows.size() != RECORD_BOOK_ENTRIES + 1 || rows[0].empty() || rows[0][0] != "entry")
        throw std::runtime_error("record book: want a header and 26 entries");
    // The zero fill ends short names and leaves the previous-record half, bytes 47..93 of an
    // entry, empty.
    std::vector<u8> out(static_cast<std::size_t>(RECORD_BOOK_ENTRIES) * RECORD_BOOK_ENTRY_BYTES, 0);
    for (int n = 0; n < RECORD_BOOK_ENTRIES; ++n) {
        const auto& f = rows[static_cast<std::size_t>(n) + 1];
        auto number = [&](std::size_t i) {
            char* end = nullptr;
            const long v = std::strtol(f[i].c_str(), &end, 10);
            // The whole field must be a non-negative number; trailing characters are refused.
            if (f[i].empty() || *end != '\0' || v < 0) throw std::runtime_error("record book: bad number in entry " + std::to_string(n));
            return static_cast<std::uint32_t>(v);
        };
        // The field count is tested first because number indexes f. Limits of 23 and 14 keep a
        // zero byte after each name.
        if (f.size() != 6 || number(0) != static_cast<std::uint32_t>(n) || f[2].size() > 23 || f[3].size() > 14)
            throw std::runtime_error("record book: bad entry " + std::to_string(n));
        u8* e = out.data() + static_cast<std::size_t>(n) * RECORD_BOOK_ENTRY_BYTES;
        std::copy(f[2].begin(), f[2].end(), e);
        std::copy(f[3].begin(), f[3].end(), e + 24);
        const std::uint32_t year = number(4), value = number(5);
        for (int i = 0; i < 4; ++i) {
            // Low byte first: 1998 is stored as CE 07 00 00.
            e[39 + i] = static_cast<u8>(year >> (8 * i));
            e[43 + i] = static_cast<u8>(value >> (8 * i));
        }
    }
    return out;
}

}  // namespace vb
