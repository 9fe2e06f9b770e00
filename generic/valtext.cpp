/*
 * Each formatter wraps the caller's buffer in a TextOut and puts digits, signs or table entries
 * into it, with most numbers passing through put_number and put_digits. The name formatters write
 * first and then run proper_name_case over the characters just written. The case rules and the two
 * typing handlers instead edit the caller's text in place, finding its end afresh through
 * text_length. Nothing is kept between calls: the buffer itself holds all the state.
 */
#include "generic/valtext.h"

#include <algorithm>
#include <limits>

namespace vb {

namespace {

// Writes into a caller's buffer, always NUL-terminated, never past its end:
// characters beyond the room are dropped.
class TextOut {
public:
    // The NUL goes in at once, so a formatter that then puts nothing, such as position_text with
    // an unknown code, leaves an empty text and not the buffer's old contents.
    explicit TextOut(std::span<char> out) : out_(out) {
        if (!out_.empty()) out_[0] = '\0';
    }
    void put(char ch) {
        // One place is held back for the NUL. The sum also covers an empty span, where 0 + 1 >= 0
        // returns before any write.
        if (n_ + 1 >= out_.size()) return;
        out_[n_++] = ch;
        out_[n_] = '\0';
    }
    void put(std::string_view s) {
        for (const char ch : s) put(ch);
    }
    // The NUL is left out, so text_length finds none in this span and takes its whole size as the
    // length.
    std::span<char> written() const { return out_.first(n_); }

private:
    std::span<char> out_;
    std::size_t n_ = 0;
};

// Digits of value taken by the divisors from `top` down to 1, each quotient
// digit written once a non-zero digit has been written; "0" when none was.
// When the divisor reaches `point` (0 for none) a "." is written first and
// every later digit is written, zeros included.
void put_digits(TextOut& out, std::uint32_t value, std::uint32_t top, std::uint32_t point) {
    bool started = false;
    // The loop ends because 1 / 10 is 0. As d never gets to 0 inside it, a point of 0 matches no
    // divisor.
    for (std::uint32_t d = top; d >= 1; d /= 10) {
        if (d == point) {
            out.put('.');
            started = true;
        }
        const std::uint32_t q = value / d % 10;
        if (q != 0 || started) {
            out.put(static_cast<char>('0' + q));
            started = true;
        }
    }
    // Reached only by a value of 0 without a point, since writing the point also sets started.
    if (!started) out.put('0');
}

// The five-digit number as the screens show it: a value above 99999 keeps
// its last five digits.
constexpr std::uint32_t shown_number(std::uint32_t value) { return value % 100000; }

// The top divisor 10000 matches the five digits that shown_number leaves. Zeros in front of the
// kept digits vanish too: 100007 is written as 7.
void put_number(TextOut& out, std::uint32_t value) { put_digits(out, shown_number(value), 10000, 0); }

constexpr std::array<std::string_view, 3> HANDS = {"L", "R", "S"};
constexpr std::array<std::string_view, 9> MONTHS = {"APRIL", "MAY", "JUNE", "JULY", "AUGUST",
                                                    "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Must stay in step with MONTHS, as put_date indexes either table with the same month number.
constexpr std::array<std::string_view, 9> SHORT_MONTHS = {"APR", "MAY", "JUN", "JUL", "AUG",
                                                          "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<std::string_view, 16> POSITIONS = {"P",  "C",  "1B", "2B", "3B",    "SS",   "LF",   "CF",
                                                        "RF", "DH", "OF", "IF", "OF/IF", "C/OF", "C/IF", "C/FB"};
constexpr std::array<std::string_view, 8> SPECIAL_PITCHES = {"SLIDER",    "SCREWBALL", "SINKER",    "SPLIT FINGER",
                                                             "FORK BALL", "KNUCKLER",  "SPIT BALL", "PALM BALL"};
// Indexed by rating less one, so the order of the letters is the rating scale: 1 is L, 7 is A, 12
// is I.
constexpr std::string_view RATING_LETTERS = "LJHFBDACGEKI";

constexpr bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr char to_upper(char c) { return is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char to_lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Without a NUL the whole span counts as text, so the result can equal the span's size and must
// not be used as an index unchecked.
std::size_t text_length(std::span<const char> text) {
    return static_cast<std::size_t>(std::find(text.begin(), text.end(), '\0') - text.begin());
}

void put_date(std::uint16_t day, const std::array<std::string_view, 9>& names, std::span<char> out) {
    int m = 0;
    for (int k = 1; k < 9; ++k) {
        // The comparison is strict because each entry is the last day of the month before: day 29
        // stays in April and gives APRIL 30, day 30 gives MAY 1. The starts ascend, so the last
        // match wins.
        if (SEASON_MONTH_STARTS[k] < day) m = k;
    }
    // April's entry is its own first day, not the day before it, so it needs the 1 added.
    const std::uint32_t day_of_month = m == 0 ? day + 1u : static_cast<std::uint32_t>(day - SEASON_MONTH_STARTS[m]);
    TextOut o(out);
    o.put(names[m]);
    o.put(' ');
    put_number(o, day_of_month);
}

}  // namespace

void number_text(std::uint32_t value, std::span<char> out) {
    TextOut o(out);
    put_number(o, value);
}

void number_or_dash(std::uint32_t value, std::span<char> out) {
    // Tested before the cut to five digits, so 100000 gives "0" and not "-".
    if (value == 0) {
        TextOut(out).put('-');
        return;
    }
    number_text(value, out);
}

void percent_text(std::uint32_t value, std::span<char> out) {
    TextOut o(out);
    put_number(o, value);
    o.put('%');
}

void won_lost_text(std::uint32_t a, std::uint32_t b, std::span<char> out) {
    TextOut o(out);
    put_number(o, a);
    o.put('-');
    put_number(o, b);
}

void fixed_point_text(std::uint32_t value, int decimals, std::span<char> out) {
    TextOut o(out);
    const std::uint32_t v = value % 10000000;
    if (decimals <= 0) {
        put_digits(o, v, 1000000, 0);
        return;
    }
    std::uint32_t point = 1;
    // Makes point the divisor of the first decimal digit: 3 decimals give 100. The cap of 7 keeps
    // it at 1000000 at most, the top divisor; a larger one would never be met and no point would
    // be written.
    for (int k = 1; k < std::min(decimals, 7); ++k) point *= 10;
    put_digits(o, v, 1000000, point);
}

void grouped_number_text(std::int32_t value, std::span<char> out) {
    // Built right to left: a digit at a time, with "," before every third
    // digit that has a further digit in front of it.
    std::int64_t a = value < 0 ? -static_cast<std::int64_t>(value) : value;
    // The longest result, -2,147,483,648, takes 14 characters. Its magnitude does not fit 32 bits,
    // hence the 64-bit a.
    char reversed[16];
    int n = 0;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) reversed[n++] = ',';
        reversed[n++] = static_cast<char>('0' + a % 10);
        a /= 10;
        ++digits;
    } while (a > 0);
    if (value < 0) reversed[n++] = '-';
    TextOut o(out);
    while (n > 0) o.put(reversed[--n]);
}

// The suffix follows the spoken ordinal: every number ending in 11, 12 or 13
// (and all of 10..19) takes "TH" (111TH, 112TH), otherwise the last digit
// decides.
void ordinal_text(std::uint32_t value, std::span<char> out) {
    TextOut o(out);
    const std::uint32_t v = shown_number(value);
    put_number(o, v);
    const std::uint32_t tens = v % 100;
    const std::uint32_t last = v % 10;
    // Must come before the tests of the last digit: 111 has tens 11 and takes TH, while 121 has
    // tens 21 and falls through to ST.
    if (tens >= 10 && tens <= 19) {
        o.put("TH");
    } else if (last == 1) {
        o.put("ST");
    } else if (last == 2) {
        o.put("ND");
    } else if (last == 3) {
        o.put("RD");
    } else {
        o.put("TH");
    }
}

std::int32_t parse_number(std::string_view text) {
    constexpr std::int64_t MAX = std::numeric_limits<std::int32_t>::max();
    std::int64_t v = 0;
    bool digit = false;
    bool minus = false;
    const std::size_t n = std::min<std::size_t>(text.size(), 255);
    for (std::size_t i = 0; i < n && text[i] != '\0'; ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            // Clamping after every digit keeps the product far inside 64 bits however many digits
            // follow, and lets the negated value fit the 32-bit result.
            v = std::min(v * 10 + (ch - '0'), MAX);
            digit = true;
        } else if (ch == '-') {
            minus = true;
        }
    }
    if (!digit) v = -1;
    return static_cast<std::int32_t>(minus ? -v : v);
}

void condition_text(const PlayerRecord& player, std::span<char> out) {
    const int c = player.condition;
    TextOut o(out);
    if (c == 0) {
        o.put('-');
    } else if (c <= 128) {
        put_number(o, c);
    } else {
        put_number(o, c - 128);
        o.put('R');
    }
}

void rating_letter_text(int rating, std::span<char> out) {
    // Replaced before the subtraction below, so the index stays within 0..11 for negative ratings
    // too.
    if (rating < 1 || rating > 12) rating = 7;
    TextOut(out).put(RATING_LETTERS[rating - 1]);
}

void position_text(int position, std::span<char> out) {
    TextOut o(out);
    if (position >= 0 && position < static_cast<int>(POSITIONS.size())) o.put(POSITIONS[position]);
}

void pitch_name_text(int code, std::span<char> out) {
    TextOut o(out);
    // Code 4 is the first entry, SLIDER, and code 11 the last, PALM BALL.
    if (code >= 4 && code <= 11) o.put(SPECIAL_PITCHES[code - 4]);
}

void bats_throws_text(int hand, std::span<char> out) {
    TextOut(out).put(hand == 1 ? 'R' : hand == 0 ? 'L' : 'S');
}

void hand_or_month_text(int index, std::span<char> out) {
    TextOut o(out);
    if (index >= 0 && index <= 2) {
        o.put(HANDS[index]);
    } else if (index >= 3 && index <= 11) {
        o.put(MONTHS[index - 3]);
    }
}

void date_text(std::uint16_t day, std::span<char> out) { put_date(day, MONTHS, out); }
void short_date_text(std::uint16_t day, std::span<char> out) { put_date(day, SHORT_MONTHS, out); }

void name_text(const PlayerRecord& player, std::span<char> out) {
    TextOut o(out);
    o.put(player.first_name.view());
    o.put(' ');
    o.put(player.last_name.view());
    proper_name_case(o.written());
}

void copy_proper_name(std::string_view name, std::span<char> out) {
    // This clears the first character of out before name is read, so name must not view the same
    // memory.
    TextOut o(out);
    o.put(name.substr(0, name.find('\0')));
    proper_name_case(o.written());
}

std::size_t upper_case(std::span<char> text) {
    const std::size_t n = text_length(text);
    for (std::size_t i = 0; i < n; ++i) text[i] = to_upper(text[i]);
    return n;
}

std::size_t title_case(std::span<char> text) {
    const std::size_t n = text_length(text);
    for (std::size_t i = 0; i < n; ++i) {
        const bool word_start = i == 0 || text[i - 1] == ' ';
        text[i] = word_start ? to_upper(text[i]) : to_lower(text[i]);
    }
    return n;
}

std::size_t capitalise_words(std::span<char> text) {
    const std::size_t n = text_length(text);
    for (std::size_t i = 0; i < n; ++i) {
        // The period is the difference from title_case: "j.r. smith" becomes "J.R. Smith" here and
        // "J.r. Smith" there.
        const bool word_start = i == 0 || text[i - 1] == ' ' || text[i - 1] == '.';
        text[i] = word_start ? to_upper(text[i]) : to_lower(text[i]);
    }
    return n;
}

// Left to right, so the tests of "Mc", "O'" and "Mac" see the characters as
// already converted.
std::size_t proper_name_case(std::span<char> text) {
    const std::size_t n = text_length(text);
    const auto before = [&](std::size_t i, std::string_view s) {
        // The length test comes first so that the view never starts before the text.
        return i >= s.size() && std::string_view(text.data() + i - s.size(), s.size()) == s;
    };
    for (std::size_t i = 0; i < n; ++i) {
        // The capital in each pattern keeps it from matching inside a word: in TOMCAT the M has
        // already become m, so the result is Tomcat.
        const bool upper = i == 0 || text[i - 1] == ' ' || text[i - 1] == '.' || before(i, "Mc") ||
                           before(i, "O'") || before(i, "Mac");
        text[i] = upper ? to_upper(to_lower(text[i])) : to_lower(text[i]);
    }
    return n;
}

namespace {

// Room for typed characters: the limit, the buffer less its NUL, and 255
// (lengths are counted in one byte).
std::size_t typing_room(std::span<char> text, int limit) {
    // Both tests guard the line below: a negative limit would convert to a huge size, and an empty
    // span's size less one would wrap round.
    if (limit <= 0 || text.empty()) return 0;
    return std::min<std::size_t>({static_cast<std::size_t>(limit), text.size() - 1, 255});
}

int apply_typed_key(std::span<char> text, int key, int limit, bool letters) {
    constexpr int BACKSPACE = 8;
    const std::size_t n = text_length(text);
    // Handled before the limit is looked at, so a text already longer than the limit can still be
    // shortened.
    if (key == BACKSPACE) {
        if (n == 0) return 0;
        text[n - 1] = '\0';
        return 1;
    }
    if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
    const bool digit = key >= '0' && key <= '9';
    const bool accepted = digit || (letters && ((key >= 'A' && key <= 'Z') || key == ' '));
    // A length below the room leaves places for the character and its NUL: a buffer of 4 has room
    // for 3, so at length 2 the writes go to 2 and 3. A buffer without a NUL counts as full.
    if (!accepted || n >= typing_room(text, limit)) return 0;
    text[n] = static_cast<char>(key);
    text[n + 1] = '\0';
    return 1;
}

}  // namespace

int text_entry_key(std::span<char> text, int key, int limit) { return apply_typed_key(text, key, limit, true); }

// A typed "-" is refused, although parse_number would read one.
int number_entry_key(std::span<char> text, int key, int limit) { return apply_typed_key(text, key, limit, false); }

}  // namespace vb
