// The built-in ballparks of the disc: their table (data/ballparks.csv), the
// StadiumRecords sdms30\<code>.cfg made from it, and their pictures drawn
// procedurally: sdms30\hires\<code>.sdm (2216 x 936 raw pixels),
// sdms30\lores\<code>.cmp (1108 x 468) and the palette <code>.pal.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "generic/records.h"
#include "platform/display.h"
#include "tools/lib/disc_raster.h"

namespace vb {

struct BallparkRow {
    std::string code;
    std::string name;
    bool dome = false;
    std::array<int, 5> fences{};
    int wind1 = 0, wind2 = 0;
    int temp_jan = 0, temp_jul = 0, humidity_jan = 0, humidity_jul = 0;
    int park1 = 100, park2 = 0;
    int capacity = 0, attendance = 0;
};

// Reads the table; throws std::runtime_error on a malformed row (wrong field
// count, a number out of its field's range, a name too long for the record).
std::vector<BallparkRow> parse_ballparks_csv(std::string_view text);

// The monthly value of a climate figure: a cosine from the January value to
// the July value and back (month 0 = January).
int monthly_value(int january, int july, int month);

StadiumRecord make_stadium_record(const BallparkRow& row);

inline constexpr int SDM_WIDTH = 2216, SDM_HEIGHT = 936;
inline constexpr int LORES_WIDTH = 1108, LORES_HEIGHT = 468;

// The large picture of a ballpark in its own palette (make_ballpark_palette
// with the same index).
Canvas draw_ballpark(const BallparkRow& row, int index);
// Every second pixel of every second row.
Canvas half_size(const Canvas& c);

}  // namespace vb
