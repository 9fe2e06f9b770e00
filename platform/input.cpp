/*
 * Hands a list of input events to whoever polls for them, and parses such lists from text.
 * parse_input_script turns each line into zero or more events, with split_words, parse_button and
 * key_code_from_name judging its words, and gives up at the first bad line. ScriptedInput delivers
 * one event per poll, so the caller can react to each before it sees the next.
 */
#include "platform/input.h"

#include <array>
#include <cctype>
#include <charconv>
#include <sstream>

namespace vb {

void ScriptedInput::collect(std::vector<InputEvent>& out) {
    if (next_ < script_.size()) {
        out.push_back(script_[next_++]);
        return;
    }
    // Only polls after the last step count as idle. The throw comes when the count passes the
    // limit, not when it reaches it; a limit of zero or less lets the caller poll on without end.
    if (idle_limit_ > 0 && ++idle_polls_ > idle_limit_) throw ScriptExhausted();
}

namespace {

bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative values other than EOF, and a plain char
    // above 127 can be negative.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<int> parse_int(std::string_view s) {
    int v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be a number: "12x" stops short of the end and is refused, as are an
    // empty word, "+5" and a value too large for int. "-5" is accepted.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

struct NamedKey {
    std::string_view name;
    int code;
};

constexpr std::array<NamedKey, 27> kNamedKeys{{
    {"enter", keys::kEnter},   {"esc", keys::kEsc},       {"escape", keys::kEsc},  {"backspace", keys::kBackspace},
    {"tab", keys::kTab},       {"space", ' '},            {"f11", keys::kF11},     {"f12", keys::kF12},
    {"up", keys::kUp},         {"down", keys::kDown},     {"left", keys::kLeft},   {"right", keys::kRight},
    {"home", keys::kHome},     {"end", keys::kEnd},       {"pgup", keys::kPgUp},   {"pgdn", keys::kPgDn},
    {"insert", keys::kInsert}, {"delete", keys::kDelete}, {"f1", keys::kF1},       {"f2", keys::kF2},
    {"f3", keys::kF3},         {"f4", keys::kF4},         {"f5", keys::kF5},       {"f6", keys::kF6},
    {"f7", keys::kF7},         {"f8", keys::kF8},         {"f9", keys::kF9},
}};

// The words are views into the line, not copies, so they are usable only while the text behind it
// lives.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<unsigned> parse_button(const std::vector<std::string_view>& w, std::size_t at) {
    // A missing word means the left button; nullopt is kept for a word that names no button, so
    // that callers can report it.
    if (w.size() <= at) return kLeftButton;
    if (equal_nocase(w[at], "left")) return kLeftButton;
    if (equal_nocase(w[at], "right")) return kRightButton;
    return std::nullopt;
}

}  // namespace

// Names are tried first, then a single printable character, then a decimal code from 1 to 1023. So
// "7" is the character 7 with code 55, while "13" is code 13. Case is ignored for names only: "A"
// and "a" give different codes.
std::optional<int> key_code_from_name(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (equal_nocase(name, "f10")) return keys::kF10;
    for (const NamedKey& k : kNamedKeys)
        if (equal_nocase(name, k.name)) return k.code;
    if (name.size() == 1 && name[0] >= 32 && name[0] <= 126) return static_cast<unsigned char>(name[0]);
    if (auto v = parse_int(name); v && *v > 0 && *v < 1024) return v;
    return std::nullopt;
}

std::optional<std::vector<InputEvent>> parse_input_script(std::string_view text, std::string* error) {
    std::vector<InputEvent> steps;
    int line_number = 0;
    auto fail = [&](const std::string& what) -> std::optional<std::vector<InputEvent>> {
        if (error) *error = "line " + std::to_string(line_number) + ": " + what;
        return std::nullopt;
    };
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++line_number;
        // The comment is cut off before the line is split, so "key #" loses its name and fails;
        // "key 35" gives that character by its code.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = split_words(line);
        if (w.empty()) continue;
        const std::string_view verb = w[0];
        if (equal_nocase(verb, "key")) {
            if (w.size() != 2) return fail("key needs one name");
            const auto code = key_code_from_name(w[1]);
            if (!code) return fail("unknown key '" + std::string(w[1]) + "'");
            steps.push_back(InputEvent::key(*code));
        } else if (equal_nocase(verb, "text")) {
            // The rest of the line after the verb and one blank, as typed.
            const std::size_t at = line.find(verb) + verb.size();
            std::string_view rest = line.substr(at);
            // Just one blank goes from the front, so three blanks before a word type two spaces
            // and then the word. Blanks at the end all go, including the carriage return of a CR
            // LF line.
            if (!rest.empty() && std::isspace(static_cast<unsigned char>(rest[0]))) rest.remove_prefix(1);
            while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
            for (char c : rest) steps.push_back(InputEvent::key(static_cast<unsigned char>(c)));
        } else if (equal_nocase(verb, "move") || equal_nocase(verb, "click")) {
            const bool click = equal_nocase(verb, "click");
            if (w.size() < 3 || w.size() > (click ? 4u : 3u)) return fail(std::string(verb) + " needs X Y");
            const auto x = parse_int(w[1]);
            const auto y = parse_int(w[2]);
            if (!x || !y) return fail("bad position");
            // The move comes first so that the button goes down at the new position: "click 10 20"
            // becomes a move to 10, 20, a press and a release of the left button.
            steps.push_back(InputEvent::move(*x, *y));
            if (click) {
                const auto b = parse_button(w, 3);
                if (!b) return fail("unknown button");
                steps.push_back(InputEvent::press(*b));
                steps.push_back(InputEvent::release(*b));
            }
        } else if (equal_nocase(verb, "press") || equal_nocase(verb, "release")) {
            if (w.size() > 2) return fail("too many words");
            const auto b = parse_button(w, 1);
            if (!b) return fail("unknown button");
            steps.push_back(equal_nocase(verb, "press") ? InputEvent::press(*b) : InputEvent::release(*b));
        } else if (equal_nocase(verb, "wait")) {
            if (w.size() != 2) return fail("wait needs MS");
            const auto ms = parse_int(w[1]);
            if (!ms || *ms < 0) return fail("bad time");
            steps.push_back(InputEvent::wait(*ms));
        } else {
            return fail("unknown step '" + std::string(verb) + "'");
        }
    }
    // A script of nothing but blank and comment lines gives an empty list, which is not the
    // nullopt of a failure.
    return steps;
}

}  // namespace vb
