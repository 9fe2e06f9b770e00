// Text of baseball values.
//
// The one place where the numbers and codes held in the records become the
// texts of the screens: counts, averages, won-lost records, ordinals, dates
// of the season, positions, hands, ratings, player conditions and names, the
// case rules for names, and the two key handlers that edit a typed text or
// number. Texts are upper case unless a case rule says otherwise.
//
// Every formatter writes a NUL-terminated text into a buffer that the caller
// owns, replacing its contents. A text longer than the buffer is cut to the
// buffer's size less one, so nothing is ever written past its end; an empty
// buffer is left alone. No formatter allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "generic/records.h"

namespace vb {

// A small fixed text buffer for callers that keep a value text on the stack.
template <std::size_t N = 32>
struct TextBuffer {
    std::array<char, N> c{};
    std::span<char> span() { return c; }
    operator std::span<char>() { return c; }
    std::string_view view() const {
        std::size_t n = 0;
        while (n < N && c[n] != '\0') ++n;
        return {c.data(), n};
    }
};

// Season calendar: for every month from May (index 1) on, the season day of
// the last day of the month before; index 0 is April (season day 0 is
// April 1), index 8 December.
constexpr std::array<int, 9> SEASON_MONTH_STARTS = {0, 29, 60, 90, 121, 152, 182, 213, 243};

// Numbers.
// Decimal digits without leading zeros, 0 giving "0". Five digits at most: a
// larger value shows its last five digits.
void number_text(std::uint32_t value, std::span<char> out);
// As number_text, but 0 gives "-".
void number_or_dash(std::uint32_t value, std::span<char> out);
// number_text followed by "%".
void percent_text(std::uint32_t value, std::span<char> out);
// a, "-", b, both by number_text.
void won_lost_text(std::uint32_t a, std::uint32_t b, std::span<char> out);
// A value of up to seven digits (a larger one shows its last seven) with a
// point before its last `decimals` digits (1..7; larger counts as 7, 0 or
// less gives the plain digits); no zero stands before the point: 333 with 3
// gives .333, 1000 with 3 gives 1.000, 0 with 3 gives .000.
void fixed_point_text(std::uint32_t value, int decimals, std::span<char> out);
// A signed value with "," between groups of three digits: -1234 gives -1,234.
void grouped_number_text(std::int32_t value, std::span<char> out);
// number_text and its suffix: 1ST, 2ND, 3RD, 4TH, 11TH, 21ST, 111TH.
void ordinal_text(std::uint32_t value, std::span<char> out);
// A decimal integer read from a text: every digit anywhere is taken, other
// characters are skipped, and a "-" anywhere negates the result; a text
// without digits gives -1 (1 with a "-"). At most 255 characters are read,
// and the value is held at 2147483647 rather than overflowing.
std::int32_t parse_number(std::string_view text);

// Codes of the records.
// Condition byte: 0 "-", 1..128 the days out injured, above 128 the tiredness
// followed by "R" (131 gives 3R).
void condition_text(const PlayerRecord& player, std::span<char> out);
// Letter of a 1..12 rating; 0 and values above 12 show as 7 ("A").
void rating_letter_text(int rating, std::span<char> out);
// Position code 0..15 ("P", "C", "1B", ..., "C/FB"); another code gives an
// empty text.
void position_text(int position, std::span<char> out);
// Name of a special pitch, codes 4..11; another code gives an empty text.
void pitch_name_text(int code, std::span<char> out);
// 1 "R", 0 "L", any other value "S".
void bats_throws_text(int hand, std::span<char> out);
// Entries 0..2 the hand letters "L", "R", "S", 3..11 the full month names
// "APRIL" .. "DECEMBER"; another index gives an empty text.
void hand_or_month_text(int index, std::span<char> out);

// Dates of the season (day 0 = April 1): APRIL 1, MAY 31, DECEMBER 57 (days
// after December 31 keep the month December and count on).
void date_text(std::uint16_t day, std::span<char> out);
void short_date_text(std::uint16_t day, std::span<char> out);

// Names and case.
// First name, a blank and the last name, in proper name case.
void name_text(const PlayerRecord& player, std::span<char> out);
// The name copied and put in proper name case.
void copy_proper_name(std::string_view name, std::span<char> out);
// The in-place rules work on the text up to its NUL (or the whole buffer)
// and return its length.
// 'a'..'z' become 'A'..'Z'.
std::size_t upper_case(std::span<char> text);
// A letter at the start or after a blank upper case, every other letter
// lower case.
std::size_t title_case(std::span<char> text);
// The first character and every one after a blank or a period upper case,
// all others lower case.
std::size_t capitalise_words(std::span<char> text);
// Lower case, except the first character, one after a blank or a period, and
// one after "Mc", "O'" or "Mac": McDonald, O'Brien, MacDonald, MacK.
std::size_t proper_name_case(std::span<char> text);

// Typing. One key applied to a text being typed, `limit` characters at most
// (and never more than the buffer holds or 255): Backspace (8) removes the
// last character; a letter (upper-cased), a digit or a blank is appended;
// any other key is ignored. Returns 1 when the text changed.
int text_entry_key(std::span<char> text, int key, int limit);
// The same for numbers: Backspace and digits only.
int number_entry_key(std::span<char> text, int key, int limit);

}  // namespace vb
