/*
 * Pins the record structs to their byte images, first by total size and by the offset where a
 * value stored through a field turns up, then by the bytes the default-filling functions leave
 * behind. The tests of those functions fill the record with a junk pattern before the call, so a
 * byte that is not written shows up as a mismatch instead of passing as a leftover zero. The rest
 * covers lookups: which names mark a player slot as empty, and how a stadium code becomes an
 * index. Expected offsets are literal numbers, so a layout change has to be repeated here by hand.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "generic/records.h"

namespace vb {
namespace {

// A value written through a named field lands on the byte the file layout gives it.
template <typename Rec, typename Set>
std::size_t landing_offset(Set set) {
    Rec r;
    std::memset(&r, 0, sizeof r);
    set(r);
    const u8* b = bytes_of(r);
    // The lowest nonzero byte is the answer, so the setter must put something nonzero into the
    // field's first byte; 0x0101 does that for the year in either byte order. A setter that
    // changes nothing gives sizeof r, which is no valid offset.
    for (std::size_t i = 0; i < sizeof r; ++i)
        if (b[i] != 0) return i;
    return sizeof r;
}

// The sizes nest without padding: 40 players of 237 bytes make a block of 9480, a 343-byte header
// and five blocks make the team's 47743, and 644 bytes with two leagues of 28934 make the
// universe's 58512. Growing an inner record by one byte therefore breaks the outer sizes too.
TEST(Records, SizesOfEveryFileImage) {
    EXPECT_EQ(sizeof(UniverseRecord), 58512u);
    EXPECT_EQ(sizeof(LeagueRecord), 28934u);
    EXPECT_EQ(sizeof(ScheduleEntry), 11u);
    EXPECT_EQ(sizeof(TeamRecord), 47743u);
    EXPECT_EQ(sizeof(PlayerBlock), 9480u);
    EXPECT_EQ(sizeof(PlayerRecord), 237u);
    EXPECT_EQ(sizeof(ManagerRecord), 71u);
    EXPECT_EQ(sizeof(SystemRecord), 125u);
    EXPECT_EQ(sizeof(StadiumRecord), 1063u);
    EXPECT_EQ(sizeof(HardwareConfig), 303u);
    EXPECT_EQ(sizeof(JoystickCalibration), 25u);
    EXPECT_EQ(sizeof(EraAverages), 64u);
}

TEST(Records, SentinelsLandOnTheirBytes) {
    struct Case { const char* what; std::size_t got; std::size_t want; };
    // The sums follow the nesting: start of the blocks, index times record size, then the field.
    // Player 39 of block 2 has its condition at 343 + 18960 + 9243 + 36 = 28582.
    const Case cases[] = {
        {"universe season year", landing_offset<UniverseRecord>([](auto& u) { u.season_year = 0x0101; }), 615},
        {"universe all-star day", landing_offset<UniverseRecord>([](auto& u) { u.all_star_day = 1; }), 639},
        {"league B name", landing_offset<UniverseRecord>([](auto& u) { u.league[1].name.c[0] = 'X'; }), 29578},
        {"league B averages", landing_offset<UniverseRecord>([](auto& u) { u.league[1].averages.rate[0][0][0] = 1; }), 29578 + 1370},
        {"league A last schedule slot", landing_offset<UniverseRecord>([](auto& u) { u.league[0].schedule[2499].home = 1; }), 644 + 1434 + 2499 * 11 + 4},
        {"games behind of slot 1", landing_offset<LeagueRecord>([](auto& l) { l.games_behind[1] = 5; }), 1252},
        {"team block 4 player 0", landing_offset<TeamRecord>([](auto& t) { t.block[4].player[0].last_name.c[0] = 'A'; }), 38263},
        {"team block 2 player 39 condition", landing_offset<TeamRecord>([](auto& t) { t.block[2].player[39].condition = 1; }), 343 + 9480 * 2 + 237 * 39 + 36},
        {"manager score", landing_offset<TeamRecord>([](auto& t) { t.manager.score = 1; }), 249 + 67},
        {"bench with DH vs right, place 6", landing_offset<TeamRecord>([](auto& t) { t.bench[1][1][6] = 1; }), 206 + 14 + 7 + 6},
        {"player endurance", landing_offset<PlayerRecord>([](auto& p) { p.endurance = 1; }), 228},
        {"player control", landing_offset<PlayerRecord>([](auto& p) { p.control = 1; }), 223},
        {"player walks allowed vs right", landing_offset<PlayerRecord>([](auto& p) { p.walks_allowed[1] = 1; }), 194},
        {"system mode", landing_offset<SystemRecord>([](auto& s) { s.mode = 3; }), 90},
        {"system second memory", landing_offset<SystemRecord>([](auto& s) { s.second_memory_amount = 1; }), 113},
        {"stadium capacity", landing_offset<StadiumRecord>([](auto& s) { s.capacity = 1; }), 1041},
        {"stadium ticket 2", landing_offset<StadiumRecord>([](auto& s) { s.ticket_amount2 = 1; }), 1036},
        {"config joystick 2 y centre", landing_offset<HardwareConfig>([](auto& h) { h.joystick[1].y_centre = 1; }), 277 + 21},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Records, NewTeamDefaultsAreByteExact) {
    TeamRecord t;
    std::memset(&t, 0xAB, sizeof t);
    make_new_team(t);
    const u8* b = bytes_of(t);
    // Compares the full field width with the text padded by zeros, so junk left behind a short
    // name fails as well; "NEW" at 30 must be followed by one zero byte.
    auto text_at = [&](std::size_t off, const char* s, std::size_t width) {
        std::string got(reinterpret_cast<const char*>(b + off), width);
        std::string want(s);
        want.resize(width, '\0');
        EXPECT_EQ(got, want) << "at " << off;
    };
    text_at(0, "NEW TEAM", 15);
    text_at(15, "HOME TOWN", 15);
    text_at(30, "NEW", 4);
    text_at(34, "NEWTEAM", 9);
    // The four texts end at 34 + 9 = 43 and the player blocks start at 343. Zero is the
    // expectation unless one of the ranges below replaces it.
    for (std::size_t i = 43; i < 343; ++i) {
        u8 want = 0;
        if (i >= 111 && i < 249) want = 255;                  // next starter .. reserve list
        if (i >= 249 + 28 && i < 249 + 39) want = 30;         // scouting weights
        if (i >= 328 && i < 343) want = 50;                   // manager tendencies
        ASSERT_EQ(b[i], want) << "header byte " << i;
    }
    for (std::size_t i = 343; i < sizeof t; ++i) {
        // Players lie back to back across block borders, because a block is exactly 40 x 237
        // bytes, so one modulo gives the place within the record for the whole rest of the team.
        const std::size_t in_player = (i - 343) % 237;
        ASSERT_EQ(b[i], in_player == 54 ? 255 : 0) << "player byte " << i;
    }
}

TEST(Records, BlankPlayerDefaultsForPitcherAndFielder) {
    struct Want { u8 pos; int power, bunt, arm, control, nib; };
    const Want cases[] = {{POS_P, 1, 7, 9, 7, 7}, {POS_SS, 7, 7, 7, 1, 1}};
    for (const auto& w : cases) {
        PlayerRecord p;
        std::memset(&p, 0x5A, sizeof p);
        // The position must be in place before the clear, which picks its defaults by it and keeps
        // it: a pitcher gets power 1 and control 7, a shortstop power 7 and control 1.
        p.position = w.pos;
        clear_player_record(p);
        PlayerRecord e;
        std::memset(&e, 0, sizeof e);
        e.position = e.second_position = w.pos;
        e.hands_speed = 0x70;
        e.nibbles57 = 0x77;
        e.fourth_pitch = 4;
        e.power = e.hit_and_run = e.streak = e.clutch = e.day_night = w.power;
        e.bunt = w.bunt;
        e.arm = w.arm;
        e.range = 7;
        e.control = e.velocity = e.endurance = w.control;
        // Multiplying by 0x11 puts the same value into both nibbles: 7 becomes 0x77 and 1 stays 1
        // in each half as 0x11. The flags byte after it holds the value in its low nibble alone.
        e.pitch_clutch_streak = e.pickoff_day_night = e.release_fastball = e.curve_change =
            static_cast<u8>(w.nib * 0x11);
        e.fourth_quality_flags = static_cast<u8>(w.nib);
        EXPECT_EQ(0, std::memcmp(&p, &e, sizeof p)) << "position " << int(w.pos);
    }
}

// A slot is empty when its name has no first letter or is exactly "EMPTY"; one more letter makes
// it a real name.
TEST(Records, EmptyPlayerSlots) {
    PlayerRecord p{};
    EXPECT_TRUE(player_is_empty(p));
    p.last_name.set("EMPTY");
    EXPECT_TRUE(player_is_empty(p));
    p.last_name.set("EMPTYE");
    EXPECT_FALSE(player_is_empty(p));
    p.last_name.set("SMITH");
    EXPECT_FALSE(player_is_empty(p));
}

// The case-blind test agrees with the locale's upper-casing for every byte
// at every place of the word: only the ten letters of "EMPTY"/"empty" count.
TEST(Records, EmptyPlayerNameMatchesUpperCaseForEveryByte) {
    const auto reference = [](const PlayerRecord& r) {
        if (r.last_name.c[0] == 0) return true;
        for (std::size_t i = 0; i < 5; ++i) {
            // The cast matters for bytes from 128 up: std::toupper is undefined for negative
            // values other than EOF, which a signed char would give.
            if (std::toupper(static_cast<unsigned char>(r.last_name.c[i])) != "EMPTY"[i]) return false;
        }
        return r.last_name.c[5] == 0;
    };
    // Places 0 to 4 are the letters and place 5 is the terminator, where any byte but zero makes
    // the name longer than the word.
    for (std::size_t place = 0; place < 6; ++place) {
        for (int byte = 0; byte < 256; ++byte) {
            for (const char* base : {"EMPTY", "empty", "eMpTy"}) {
                PlayerRecord p{};
                p.last_name.set(base);
                p.last_name.c[place] = static_cast<char>(byte);
                ASSERT_EQ(player_is_empty(p), reference(p)) << "place " << place << " byte " << byte << " in " << base;
            }
        }
    }
}

TEST(Records, StadiumIndexFoldsCase) {
    EXPECT_EQ(stadium_index("fenway"), 0);
    EXPECT_EQ(stadium_index("FenWay"), 0);
    EXPECT_EQ(stadium_index(STADIUM_CODE_TABLE[14]), 14);
    // 255 means not found; a code that is merely the beginning of a known one does not match.
    EXPECT_EQ(stadium_index("fenwa"), 255);
    EXPECT_EQ(stadium_index(""), 255);
}

TEST(Records, SystemDefaults) {
    SystemRecord s;
    std::memset(&s, 0xEE, sizeof s);
    default_system_record(s);
    const u8* b = bytes_of(s);
    EXPECT_EQ(s.current_universe.str(), "VINTAGE");
    const std::pair<int, int> nonzero[] = {{11, 1}, {12, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1},
                                           {20, 1}, {21, 14}, {23, 2}, {29, 1}, {76, 255}, {90, 1},
                                           {96, 255}, {97, 255}, {98, 1}, {99, 1}, {101, 3}, {104, 1},
                                           {105, 255}, {106, 255}, {107, 255}};
    // Starts behind the universe name, which is checked as a string above. Offsets missing from
    // the list must be zero.
    for (int i = 9; i < 125; ++i) {
        int want = 0;
        for (auto [o, v] : nonzero) if (o == i) want = v;
        EXPECT_EQ(b[i], want) << "byte " << i;
    }
}

}  // namespace
}  // namespace vb
