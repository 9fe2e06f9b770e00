// The record-book template records.set: 26 entries of 94 bytes (holder 24
// bytes, team 15, 32-bit year, 32-bit value, previous holder 24, previous
// team 15, previous year, previous value), from data/records_set.csv.
#pragma once

#include <string_view>
#include <vector>

#include "tools/lib/disc_tree.h"

namespace vb {

inline constexpr int RECORD_BOOK_ENTRIES = 26;
inline constexpr int RECORD_BOOK_ENTRY_BYTES = 94;

// Throws std::runtime_error unless the table holds entries 0..25 in order
// with names that fit their fields.
std::vector<u8> make_record_book_template(std::string_view csv);

}  // namespace vb
