/*
 * Checks the functions that turn game values into text, read numbers back, fix the case of names
 * and apply typed keys to a text. Formatters write into a span supplied by the caller, so most
 * tests wrap each call in a lambda and run it through one helper with a roomy buffer. A separate
 * test hands them spans that are too small, to pin down truncation. The key tests build on one
 * buffer from call to call, so the order of their lines matters.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>

#include "generic/records.h"
#include "generic/valtext.h"

namespace vb {
namespace {

using Format = std::function<void(std::span<char>)>;

// The returned string owns a copy of the text; returning the view itself would leave it pointing
// into a buffer that is gone.
std::string formatted(const Format& f) {
    TextBuffer<40> b;
    f(b);
    return std::string(b.view());
}

// Edge cases in the table: number_text keeps only the last five digits, so 123456 gives 23456. A
// fixed-point value has no zero before the point but is padded after it, so 12 with 7 places gives
// .0000012. Ordinals look at the last two digits before the last one, which is why 111 takes TH
// while 101 takes ST.
TEST(Valtext, FormatterCases) {
    // The lambdas take their argument as auto, but Format always passes them a span of char.
    struct Case { const char* want; Format f; };
    // Dates count from day 0, April 1. April uses days 0 to 29, so day 60 is MAY 31. Nothing stops
    // a day past the end of the year: December starts at 244, so day 300 gives 300 - 244 + 1 = 57.
    // The lowest 32-bit number is written as -2147483647 - 1 because 2147483648 does not fit an
    // int, and its size cannot be found by plain negation in 32 bits.
    const Case cases[] = {
        {"0", [](auto o) { number_text(0, o); }},
        {"7", [](auto o) { number_text(7, o); }},
        {"10", [](auto o) { number_text(10, o); }},
        {"99999", [](auto o) { number_text(99999, o); }},
        {"23456", [](auto o) { number_text(123456, o); }},
        {"-", [](auto o) { number_or_dash(0, o); }},
        {"12", [](auto o) { number_or_dash(12, o); }},
        {"45%", [](auto o) { percent_text(45, o); }},
        {"0-0", [](auto o) { won_lost_text(0, 0, o); }},
        {"95-67", [](auto o) { won_lost_text(95, 67, o); }},
        {".333", [](auto o) { fixed_point_text(333, 3, o); }},
        {"1.000", [](auto o) { fixed_point_text(1000, 3, o); }},
        {"2.50", [](auto o) { fixed_point_text(250, 2, o); }},
        {".5", [](auto o) { fixed_point_text(5, 1, o); }},
        {".0", [](auto o) { fixed_point_text(0, 1, o); }},
        {".000", [](auto o) { fixed_point_text(0, 3, o); }},
        {".040", [](auto o) { fixed_point_text(40, 3, o); }},
        {"99.99", [](auto o) { fixed_point_text(9999, 2, o); }},
        {".0000012", [](auto o) { fixed_point_text(12, 7, o); }},
        {"12,345", [](auto o) { grouped_number_text(12345, o); }},
        {"-1,234", [](auto o) { grouped_number_text(-1234, o); }},
        {"1,000", [](auto o) { grouped_number_text(1000, o); }},
        {"999", [](auto o) { grouped_number_text(999, o); }},
        {"-5", [](auto o) { grouped_number_text(-5, o); }},
        {"0", [](auto o) { grouped_number_text(0, o); }},
        {"-999,999", [](auto o) { grouped_number_text(-999999, o); }},
        {"2,147,483,647", [](auto o) { grouped_number_text(2147483647, o); }},
        {"-2,147,483,648", [](auto o) { grouped_number_text(-2147483647 - 1, o); }},
        {"1ST", [](auto o) { ordinal_text(1, o); }},
        {"2ND", [](auto o) { ordinal_text(2, o); }},
        {"3RD", [](auto o) { ordinal_text(3, o); }},
        {"4TH", [](auto o) { ordinal_text(4, o); }},
        {"11TH", [](auto o) { ordinal_text(11, o); }},
        {"12TH", [](auto o) { ordinal_text(12, o); }},
        {"13TH", [](auto o) { ordinal_text(13, o); }},
        {"21ST", [](auto o) { ordinal_text(21, o); }},
        {"22ND", [](auto o) { ordinal_text(22, o); }},
        {"101ST", [](auto o) { ordinal_text(101, o); }},
        {"111TH", [](auto o) { ordinal_text(111, o); }},
        {"112TH", [](auto o) { ordinal_text(112, o); }},
        {"0TH", [](auto o) { ordinal_text(0, o); }},
        {"APRIL 1", [](auto o) { date_text(0, o); }},
        {"APRIL 30", [](auto o) { date_text(29, o); }},
        {"MAY 1", [](auto o) { date_text(30, o); }},
        {"MAY 30", [](auto o) { date_text(59, o); }},
        {"MAY 31", [](auto o) { date_text(60, o); }},
        {"JUNE 1", [](auto o) { date_text(61, o); }},
        {"AUGUST 31", [](auto o) { date_text(152, o); }},
        {"SEPTEMBER 1", [](auto o) { date_text(153, o); }},
        {"NOVEMBER 30", [](auto o) { date_text(243, o); }},
        {"DECEMBER 1", [](auto o) { date_text(244, o); }},
        {"DECEMBER 57", [](auto o) { date_text(300, o); }},
        {"APR 1", [](auto o) { short_date_text(0, o); }},
        {"MAY 31", [](auto o) { short_date_text(60, o); }},
        {"OCT 1", [](auto o) { short_date_text(183, o); }},
        {"A", [](auto o) { rating_letter_text(0, o); }},
        {"L", [](auto o) { rating_letter_text(1, o); }},
        {"A", [](auto o) { rating_letter_text(7, o); }},
        {"I", [](auto o) { rating_letter_text(12, o); }},
        {"A", [](auto o) { rating_letter_text(13, o); }},
        {"P", [](auto o) { position_text(0, o); }},
        {"1B", [](auto o) { position_text(2, o); }},
        {"DH", [](auto o) { position_text(9, o); }},
        {"OF/IF", [](auto o) { position_text(12, o); }},
        {"C/FB", [](auto o) { position_text(15, o); }},
        {"", [](auto o) { position_text(16, o); }},
        {"SLIDER", [](auto o) { pitch_name_text(4, o); }},
        {"PALM BALL", [](auto o) { pitch_name_text(11, o); }},
        {"", [](auto o) { pitch_name_text(3, o); }},
        {"L", [](auto o) { bats_throws_text(0, o); }},
        {"R", [](auto o) { bats_throws_text(1, o); }},
        {"S", [](auto o) { bats_throws_text(2, o); }},
        {"S", [](auto o) { bats_throws_text(7, o); }},
        {"S", [](auto o) { hand_or_month_text(2, o); }},
        {"APRIL", [](auto o) { hand_or_month_text(3, o); }},
        {"DECEMBER", [](auto o) { hand_or_month_text(11, o); }},
        {"", [](auto o) { hand_or_month_text(12, o); }},
    };
    // Codes outside a table are covered too: position 16 and month 12 give an empty text, while
    // bats code 7 reads as S, like code 2.
    for (const auto& c : cases) EXPECT_EQ(formatted(c.f), c.want);
}

// Values above 128 are shown as the excess over 128 followed by R, so 131 gives 3R and 255 gives
// 127R. The boundary value 128 itself is still printed as a plain number, and 0 becomes a dash.
TEST(Valtext, ConditionTexts) {
    struct Case { int condition; const char* want; };
    const Case cases[] = {{0, "-"}, {1, "1"}, {127, "127"}, {128, "128"}, {129, "1R"}, {131, "3R"}, {255, "127R"}};
    PlayerRecord p;
    std::memset(&p, 0, sizeof p);
    for (const auto& c : cases) {
        p.condition = static_cast<u8>(c.condition);
        // The lambda captures p by reference and so sees the condition set on the line before.
        EXPECT_EQ(formatted([&](auto o) { condition_text(p, o); }), c.want) << c.condition;
    }
}

// Digits are gathered from anywhere in the text and other characters are skipped; a minus sign in
// any place negates the result, so 12-3 gives -123. Text without digits yields -1, which a lone
// minus turns into 1. A number too large is held at 2147483647.
TEST(Valtext, ParseNumber) {
    struct Case { const char* text; std::int32_t want; };
    const Case cases[] = {
        {"12-3", -123}, {"", -1}, {"-", 1}, {"ABC", -1}, {"0", 0}, {"  42 ", 42},
        {"1,234", 1234}, {"-7", -7}, {"7-", -7}, {"99999999999", 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_number(c.text), c.want) << '"' << c.text << '"';

    // Only the first 255 characters are read.
    std::string long_text(255, 'X');
    // The 5 lands at index 255, one past the last character read, so the text still counts as
    // having no digits.
    long_text += "5";
    EXPECT_EQ(parse_number(long_text), -1);
    // Index 254 is the last one read. The answer is 4 and not 45, since the 5 behind it stays out
    // of reach.
    long_text[254] = '4';
    EXPECT_EQ(parse_number(long_text), 4);
}

// The span's size includes the terminating zero, so n bytes hold at most n - 1 characters, and it
// is the front of the text that survives: 12,345 in 4 bytes becomes 12, with its comma.
TEST(Valtext, TextsAreCutToTheCallersBuffer) {
    // The formatter sees only the first n bytes; the bytes after them keep
    // their sentinel.
    struct Case { std::size_t n; const char* want; Format f; };
    const Case cases[] = {
        {4, "12,", [](auto o) { grouped_number_text(12345, o); }},
        {1, "", [](auto o) { number_text(5, o); }},
        {6, "SEPTE", [](auto o) { date_text(160, o); }},
        {3, "1.", [](auto o) { fixed_point_text(1000, 3, o); }},
        {4, "111", [](auto o) { ordinal_text(111, o); }},
        {3, "1-", [](auto o) { won_lost_text(1, 2, o); }},
    };
    for (const auto& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        c.f(std::span<char>(buffer, c.n));
        EXPECT_STREQ(buffer, c.want);
        for (std::size_t k = c.n; k < sizeof buffer; ++k) EXPECT_EQ(buffer[k], '#') << c.want;
    }
    // With a span of size 0 there is no room even for the terminator, so nothing at all may be
    // written.
    char untouched = '#';
    number_text(5, std::span<char>(&untouched, 0));
    EXPECT_EQ(untouched, '#');
}

// The three rules differ in where a capital may start. Title case capitalises only at the start
// and after a space, capitalise_words also after a period, and the proper form also after an
// apostrophe and after a leading MC or MAC. That last rule works on letters alone, so MACK becomes
// MacK, while SMCX is untouched because its MC does not begin the word.
TEST(Valtext, NameCaseRules) {
    struct Case { const char* text; const char* proper; const char* title; const char* capitalised; };
    const Case cases[] = {
        {"MCDONALD", "McDonald", "Mcdonald", "Mcdonald"},
        {"O'BRIEN", "O'Brien", "O'brien", "O'brien"},
        {"MACDONALD", "MacDonald", "Macdonald", "Macdonald"},
        {"MACK", "MacK", "Mack", "Mack"},
        {"J.T. SNOW", "J.T. Snow", "J.t. Snow", "J.T. Snow"},
        {"john mcgraw", "John McGraw", "John Mcgraw", "John Mcgraw"},
        {"SMCX", "Smcx", "Smcx", "Smcx"},
    };
    for (const auto& c : cases) {
        TextBuffer<40> b;
        copy_proper_name(c.text, b);
        EXPECT_EQ(b.view(), c.proper);

        // title_case and capitalise_words edit the buffer in place, so the original text is copied
        // in again before each of them.
        std::strcpy(b.c.data(), c.text);
        EXPECT_EQ(title_case(b), std::strlen(c.text));
        EXPECT_EQ(b.view(), c.title);

        std::strcpy(b.c.data(), c.text);
        capitalise_words(b);
        EXPECT_EQ(b.view(), c.capitalised);

        // Starting from the mixed-case form makes upper_case raise real lower-case letters; the
        // inputs are mostly in capitals already and would prove little.
        std::strcpy(b.c.data(), c.proper);
        EXPECT_EQ(upper_case(b), std::strlen(c.text));
        std::string upper = c.text;
        // toupper is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char first.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(b.view(), upper);
    }
}

TEST(Valtext, PlayerNameText) {
    PlayerRecord p;
    std::memset(&p, 0, sizeof p);
    p.first_name.set("JOHN");
    p.last_name.set("MCGRAW");
    EXPECT_EQ(formatted([&](auto o) { name_text(p, o); }), "John McGraw");
    // Eight bytes leave room for seven characters, so the cut falls inside the last name, after
    // the case has been worked out.
    TextBuffer<8> small;
    name_text(p, small);
    EXPECT_EQ(small.view(), "John Mc");
}

// Key code 8 is backspace. A call returns 1 when it changed the text and 0 when the key was
// ignored, and letters are stored as capitals whichever way they were typed. Spaces are accepted
// here, but periods and apostrophes are not.
TEST(Valtext, TypingKeys) {
    TextBuffer<8> t;
    EXPECT_EQ(text_entry_key(t, 8, 5), 0) << "backspace on an empty text";
    EXPECT_EQ(text_entry_key(t, 'a', 5), 1);
    EXPECT_EQ(text_entry_key(t, '7', 5), 1);
    EXPECT_EQ(text_entry_key(t, ' ', 5), 1);
    EXPECT_EQ(text_entry_key(t, '.', 5), 0);
    EXPECT_EQ(text_entry_key(t, '\'', 5), 0);
    EXPECT_EQ(text_entry_key(t, 571, 5), 0) << "a function key";
    EXPECT_EQ(text_entry_key(t, 'Z', 5), 1);
    EXPECT_EQ(text_entry_key(t, 'q', 5), 1);
    EXPECT_EQ(t.view(), "A7 ZQ");
    EXPECT_EQ(text_entry_key(t, 'X', 5), 0) << "full text ignores letters";
    EXPECT_EQ(text_entry_key(t, 8, 5), 1) << "but still deletes";
    EXPECT_EQ(t.view(), "A7 Z");

    // A limit beyond the buffer stops at the buffer's room.
    for (int k = 0; k < 10; ++k) text_entry_key(t, 'B', 50);
    // Four characters were left, so three of the ten letters fit before the eighth byte, which the
    // terminator needs. The limit of 50 never comes into play.
    EXPECT_EQ(t.view(), "A7 ZBBB");

    // Number entry takes digits and backspace only, so even a space is refused. At the limit of 3
    // another digit is ignored, yet backspace still works.
    TextBuffer<8> n;
    EXPECT_EQ(number_entry_key(n, '1', 3), 1);
    EXPECT_EQ(number_entry_key(n, 'A', 3), 0);
    EXPECT_EQ(number_entry_key(n, ' ', 3), 0);
    EXPECT_EQ(number_entry_key(n, '2', 3), 1);
    EXPECT_EQ(number_entry_key(n, '3', 3), 1);
    EXPECT_EQ(number_entry_key(n, '4', 3), 0);
    EXPECT_EQ(n.view(), "123");
    EXPECT_EQ(number_entry_key(n, 8, 3), 1);
    EXPECT_EQ(n.view(), "12");
}

}  // namespace
}  // namespace vb
