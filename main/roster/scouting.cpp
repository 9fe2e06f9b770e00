/*
 * Turns player ratings into scouting decisions in two ways. For computer-managed teams it scores
 * the roster by position class and gives the weaker classes the larger scouting weights. For the
 * report on a prospect it puts ratings into bands, each with its sentence, and joins two randomly
 * chosen remarks with a verdict. Both ways rest on prospect_score. The random generator picks
 * which remarks appear, while a jitter passed in by the caller blurs some of the ratings behind
 * them, so the same rating and jitter give the same sentence.
 */
#include "main/roster/scouting.h"

#include <algorithm>

#include "generic/utility.h"
#include "generic/value_scores.h"

namespace vb {

namespace {

using i64 = std::int64_t;

// Indexed like the weights, in the order of scouting_index_of_class. A class whose strength comes
// to about its divisor gets the lowest weight, 1.
constexpr std::array<i64, SCOUTING_WEIGHTS> STRENGTH_DIVISOR = {650, 1040, 140, 140, 140, 140,
                                                                140, 140, 140, 140, 140};

// A 1..12 rating as the report reads it: from the threshold up it is moved
// by k - (jitter mod 5).
int jittered(int rating, int k, int threshold, std::uint32_t jitter) {
    // Ratings under the threshold are reported exactly. From there up the shift runs from k - 4 to
    // k, so k = 2 blurs evenly both ways and k = 4 can only raise. A control of 9 with k = 4 and
    // jitter 7 reads 9 - 2 + 4 = 11. The result may pass 12, which the last band takes in.
    if (rating < threshold) return rating;
    return rating - static_cast<int>(jitter % 5) + k;
}

// The first band whose upper limit (inclusive) holds the value, else the last.
template <std::size_t N>
std::string by_upper_limit(i64 value, const std::array<int, N - 1>& limits,
                           const std::array<const char*, N>& sentences) {
    // The limits must rise, since the first match wins. With RATING_BANDS a 5 gives the second
    // sentence and a 6 the third.
    for (std::size_t i = 0; i < limits.size(); ++i) {
        if (value <= limits[i]) return sentences[i];
    }
    return sentences[N - 1];
}

// The first band whose limit the value stays below, else the last.
template <std::size_t N>
std::string by_lower_than(i64 value, const std::array<int, N - 1>& limits,
                          const std::array<const char*, N>& sentences) {
    // Here a value equal to a limit belongs to the next band: with limits 50 and 70, a 50 gives
    // the second sentence.
    for (std::size_t i = 0; i < limits.size(); ++i) {
        if (value < limits[i]) return sentences[i];
    }
    return sentences[N - 1];
}

// Upper limits for by_upper_limit, five for six sentences. A 12 goes past them all to the last
// sentence; with FIELD_BANDS an 11 already does.
constexpr std::array<int, 5> RATING_BANDS = {3, 5, 7, 9, 11};
constexpr std::array<int, 5> FIELD_BANDS = {2, 4, 6, 8, 10};

}  // namespace

// ---------------------------------------------------------------------------
// Weights

void normalize_scouting_weights(Random& rng, std::span<u8, SCOUTING_WEIGHTS> weights) {
    i64 sum = 0;
    for (const u8 w : weights) sum += w;
    // All-zero weights would divide by zero. With 1 they stay zero, and the loop below hands out
    // all 100 points at random.
    if (sum == 0) sum = 1;
    i64 total = 0;
    for (u8& w : weights) {
        // The division truncates, so the shares can add up to less than 100. Three weights of 1
        // among zeros become 33 each, total 99, and one point is left to place.
        w = static_cast<u8>(w * 100 / sum);
        total += w;
    }
    // Each missing point goes to a randomly drawn weight, which may be one that was zero. The
    // number of draws depends on the shortfall, so the weights passed in affect where the
    // generator stands afterwards.
    while (total < 100) {
        const auto i = rng.random_below(SCOUTING_WEIGHTS);
        if (weights[i] < 100) {
            ++weights[i];
            ++total;
        }
    }
    while (total > 100) {
        const auto i = rng.random_below(SCOUTING_WEIGHTS);
        if (weights[i] > 0) {
            --weights[i];
            --total;
        }
    }
}

// Writes straight into the team's record. It has no access to the program state, so marking the
// team as changed is left to the caller.
void normalize_scouting_weights(Random& rng, TeamRecord& team) {
    normalize_scouting_weights(rng, std::span<u8, SCOUTING_WEIGHTS>(team.manager.scouting_weights));
}

// Fielders are classed by position. Pitchers share one position, so their role code tells them
// apart.
int position_class(const PlayerRecord& p) {
    if (p.position != POS_P) return p.position;
    return pitcher_role_code(p);
}

// This order is the layout of the weights and of STRENGTH_DIVISOR, so the three must change
// together. Classes without a weight of their own give -1, which callers must test before
// indexing.
int scouting_index_of_class(int cls) {
    switch (cls) {
    case 16: return 0;
    case 17: return 1;
    case 18: return 2;
    case POS_LF: return 3;
    case POS_CF: return 4;
    case POS_RF: return 5;
    case POS_C: return 6;
    case POS_1B: return 7;
    case POS_2B: return 8;
    case POS_3B: return 9;
    case POS_SS: return 10;
    default: return -1;
    }
}

std::array<u8, SCOUTING_WEIGHTS> computer_scouting_weights(const TeamRecord& team) {
    std::array<i64, SCOUTING_WEIGHTS> count{}, best{}, sum{};
    int index = 0;
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        // Three blocks of the same player slot are read: the simulated one tells whether the slot
        // is filled, the one in force gives the position, and the derived one gives the score.
        if (player_is_empty(team.block[BLOCK_SIMULATED].player[i])) continue;
        const int own = scouting_index_of_class(position_class(team.block[BLOCK_IN_FORCE].player[i]));
        if (own >= 0) index = own;
        const i64 score = prospect_score(team, team.block[BLOCK_DERIVED].player[i]);
        const auto k = static_cast<std::size_t>(index);
        ++count[k];
        best[k] = std::max(best[k], score);
        sum[k] += score;
    }
    std::array<u8, SCOUTING_WEIGHTS> weights{};
    for (std::size_t k = 0; k < weights.size(); ++k) {
        // The first two pitcher classes count the sum of their scores. Elsewhere the best player
        // counts in full and the others add a little: scores of 70, 40 and 20 give 70 + 60 / (3 *
        // 3 + 1) = 76. The + 1 keeps the divisor above zero for a class with no players.
        const i64 strength = k < 2 ? sum[k] : best[k] + (sum[k] - best[k]) / (3 * count[k] + 1);
        // More strength means less scouting: 76 against a divisor of 140 is 54 percent, so the
        // weight is 46. An empty class gets 100, and the cap of 99 keeps a very strong one at 1.
        weights[k] = static_cast<u8>(100 - std::min<i64>(99, strength * 100 / STRENGTH_DIVISOR[k]));
    }
    return weights;
}

void scout_minors_for_computer_teams(ProgramState& state) {
    for (std::size_t slot = 0; slot < state.team_cache.size(); ++slot) {
        TeamRecord* team = state.team_cache[slot].get();
        // Cache slots may be empty or hold no loaded team. An era_class other than 0 marks a
        // user-managed team, whose own emphasis must not be overwritten.
        if (!team || !team_is_loaded(*team) || team->era_class != 0) continue;
        const auto weights = computer_scouting_weights(*team);
        std::copy(weights.begin(), weights.end(), team->manager.scouting_weights);
        // team_changed runs parallel to team_cache, so the same slot number marks the team whose
        // weights were just replaced.
        state.team_changed[slot] = true;
    }
}

// ---------------------------------------------------------------------------
// The report

std::string control_remark(const PlayerRecord& p, std::uint32_t jitter) {
    static constexpr std::array<const char*, 6> text = {
        "Control?  What control?  He doens't have any.",
        "He may find the time zone but not the strike zone.",
        "On occasion, he'll put the ball where he wants it.",
        "His control is decent but not spectacular.",
        "This pitcher can really position the ball.",
        "He can hit a dime blindfolded in a hurricane.",
    };
    // With k = 4 the jitter can only flatter: a control of 5 is reported as anything from 5 to 9.
    return by_upper_limit<6>(jittered(p.control, 4, 5, jitter), RATING_BANDS, text);
}

std::string fastball_remark(const PlayerRecord& p, std::uint32_t jitter) {
    static constexpr std::array<const char*, 6> text = {
        "I've seen better speed in slow pitch softball.",
        "His fast ball is nothing to brag about.",
        "His fast ball is decent but not world class.",
        "His fast ball will speed by many of 'em.",
        "This pitcher throws serious smoke.",
        "The radar guns can't keep up with his pitches.",
    };
    return by_upper_limit<6>(jittered(p.velocity, 2, 5, jitter), RATING_BANDS, text);
}

std::string pickoff_remark(const PlayerRecord& p, std::uint32_t jitter) {
    static constexpr std::array<const char*, 6> text = {
        "You'd have to be asleep to miss his move to 1st.",
        "His pickoff move won't fool anyone.",
        "His pickoff move might catch a careless runner.",
        "He'll catch a few guys leading off the bags.",
        "They won't lead off with this guy on the mound.",
        "His move to first is flawless.",
    };
    int r = hi_nibble(p.pickoff_day_night);
    // The rating is the high nibble, and 80 is 5 * 16, so this is the same threshold of 5 and the
    // same shift of -2 to +2 that the fastball gets.
    if (p.pickoff_day_night >= 80) r = r + 2 - static_cast<int>(jitter % 5);
    return by_upper_limit<6>(r, RATING_BANDS, text);
}

std::string pitch_kind_name(int kind) {
    static constexpr std::array<const char*, 8> names = {
        "SLIDER", "SCREWBALL", "SINKER", "SPLIT FINGER", "FORK BALL", "KNUCKLER", "SPIT BALL", "PALM BALL",
    };
    // The names start at kind 4, so kind 6 reads entry 2, SINKER. The other values a nibble can
    // hold get the general word.
    if (kind < 4 || kind > 11) return "PITCH";
    return names[static_cast<std::size_t>(kind - 4)];
}

std::string second_pitch_remark(const PlayerRecord& p, std::uint32_t jitter) {
    static constexpr std::array<const char*, 6> text = {
        ", simply put, is pathetic.",
        " won't fool anyone",
        " is about as good as the average pitcher.",
        " will get this hurler a few Ks.",
        " will keep them guessing at the plate.",
        ", simply put, is amazing.",
    };
    // Kind and quality sit in the low nibbles of two different fields. Kind 6 with quality 8 and
    // jitter 0 reads 10 and gives "His SINKER will keep them guessing at the plate."
    const int quality = jittered(lo_nibble(p.fourth_quality_flags), 2, 5, jitter);
    // The sentences begin with their own blank or comma because they are joined directly to the
    // pitch name.
    return "His " + pitch_kind_name(lo_nibble(p.fourth_pitch)) + by_upper_limit<6>(quality, RATING_BANDS, text);
}

// The walk and strikeout remarks are about the batter: they read his own
// batting rates (+90/+92, +94/+96). The rates he would allow as a pitcher
// (+192/+194, +196/+198) say nothing of a batter's eye and were drawn with
// the neutral value for every non-pitcher.
std::string walks_remark(const PlayerRecord& p) {
    static constexpr std::array<const char*, 7> text = {
        "This guy isn't allowed to walk on pitch outs.",
        "Don't expect him to walk the first 90 feet.",
        "He'll draw the occasional walk, but that's it.",
        "Look for him to draw an average number of walks.",
        "He'll get a free ride to 1st more often than most.",
        "Expect him to draw walks on a regular basis.",
        "Why give him a bat?  He'll just draw the walk.",
    };
    // The mean of the two rates is truncated: 89 and 92 give 90, which is no longer below 90 and
    // so reads as average.
    const i64 mean = (static_cast<i64>(p.walks[0]) + p.walks[1]) / 2;
    return by_lower_than<7>(mean, {50, 70, 90, 110, 130, 150}, text);
}

std::string strikeouts_remark(const PlayerRecord& p) {
    static constexpr std::array<const char*, 7> text = {
        "Umps won't call strikes unless he swings and misses.",
        "You can count on him to put the ball in play.",
        "He's better than most at judging the strike zone.",
        "He strikes out about as much as anyone else.",
        "He'll whiff more often than most.",
        "Expect him to chalk up a lot of Ks - for the pithcer.",
        "He can strike out before he gets to the plate.",
    };
    const i64 mean = (static_cast<i64>(p.strikeouts[0]) + p.strikeouts[1]) / 2;
    // The last limit is 160, not the 150 of the walks, so a mean of 155 still gets the sixth
    // sentence.
    return by_lower_than<7>(mean, {50, 70, 90, 110, 130, 160}, text);
}

std::string speed_remark(const PlayerRecord& p) {
    static constexpr std::array<const char*, 6> text = {
        "Glaciers move faster than this guy.",
        "If you're looking for speed, keep looking.",
        "He's slower than most, but not horrible.",
        "This guy has got a decent set of wheels.",
        "His speed is almost blinding.",
        "He'll get hit by his own line drive rounding second.",
    };
    // The limits are multiples of 16, so only the high nibble of hands_speed decides. A byte of 95
    // has high nibble 5 and gets the third sentence, whatever its low nibble.
    return by_lower_than<6>(p.hands_speed, {48, 80, 112, 144, 176}, text);
}

std::string arm_remark(const PlayerRecord& p) {
    static constexpr std::array<const char*, 6> text = {
        "He's got a floppy noodle hanging from his shoulder.",
        "Don't expect any great throws from this guy.",
        "His arm will get the ball there but not quickly.",
        "He's got hard and accurate throws.",
        "Great arm - expect a lot of assists from this one.",
        "This guy's throws appear to defy gravity.",
    };
    return by_upper_limit<6>(p.arm, FIELD_BANDS, text);
}

std::string range_remark(const PlayerRecord& p) {
    static constexpr std::array<const char*, 6> text = {
        "If it's not hit right at his glove, forget it.",
        "Don't expect him to make any tough plays.",
        "If it's hit near him, he'll probably get to it.",
        "Good instincts. He'll cover his part of the field.",
        "This guy covers the field like a tarp.",
        "Great range. If he can see it, he'll flag it down.",
    };
    return by_upper_limit<6>(p.range, FIELD_BANDS, text);
}

std::string power_remark(const PlayerRecord& p, std::uint32_t jitter) {
    static constexpr std::array<const char*, 6> text = {
        "I'd be surprised if he pokes it out of the infield.",
        "His power isn't great.",
        "He'll give you an occasional dinger.",
        "The outfield will be moved back when he's up.",
        "This long ball hitter has power to burn.",
        "Kabooom! He'll knock the ball into orbit.",
    };
    // The threshold is 3 here, so a power of 1 or 2 is reported exactly, while a 3 may read from 1
    // to 5.
    return by_upper_limit<6>(jittered(p.power, 2, 3, jitter), FIELD_BANDS, text);
}

std::string verdict_remark(int score, std::uint32_t jitter) {
    static constexpr std::array<const char*, 8> text = {
        "This guy just isn't cut out for the Big Leagues.",
        "He may be a decent minor leaguer, but that's it.",
        "He's got potential. Keep an eye on him.",
        "If he isn't the real thing, he's close to it.",
        "He's rough at the edges but he deserves a chance.",
        "Definitely a cut above most of the prospects.",
        "Without a doubt, this one belongs in The Show.",
        "You can sit back and watch him break records.",
    };
    i64 s = score;
    // Scores above 20 move by -19 to +20. A score of 90 with jitter 45 becomes 90 + 20 - 5 = 105,
    // the fifth sentence. Scores of 20 or less stay in the first band. The cast keeps the
    // subtraction signed.
    if (s > 20) s += 20 - static_cast<i64>(jitter % 40);
    return by_upper_limit<8>(s, {39, 59, 79, 99, 119, 139, 159}, text);
}

CutReport cut_report_lines(Random& rng, const TeamRecord& team, const PlayerRecord& ratings,
                           std::uint32_t jitter) {
    CutReport report;
    if (ratings.position != POS_P) {
        // Both branches take two draws, one for each of the first two lines. A second call may
        // therefore pick other remarks even with the same jitter.
        report.lines[0] = rng.random_below(10) > 4 ? power_remark(ratings, jitter) : speed_remark(ratings);
        switch (rng.random_below(4)) {
        case 0: report.lines[1] = walks_remark(ratings); break;
        case 1: report.lines[1] = strikeouts_remark(ratings); break;
        case 2: report.lines[1] = range_remark(ratings); break;
        default: report.lines[1] = arm_remark(ratings); break;
        }
    } else {
        report.lines[0] =
            rng.random_below(10) > 4 ? fastball_remark(ratings, jitter) : control_remark(ratings, jitter);
        report.lines[1] =
            rng.random_below(10) > 4 ? second_pitch_remark(ratings, jitter) : pickoff_remark(ratings, jitter);
    }
    report.lines[2] = verdict_remark(prospect_score(team, ratings), jitter);
    return report;
}

}  // namespace vb
