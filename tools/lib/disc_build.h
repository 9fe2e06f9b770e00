// The disc builder: writes the whole CD tree of our own making under a root,
// from code and from the source texts in data/.
//
// The tree (directory names in the case the programs use; lookups are
// case-insensitive anyway):
//   vintage\extras30\   fonts .fnt, palettes .pal (screens' and ballparks'),
//                       the prebuilt schedules .SCH, help.txt
//   vintage\            records.set, the record-book template; the video
//                       drivers .mgd and the test picture test.lbm of setup
//   vintage\teams30\    the prebuilt universe VINTAGE\, the classic seasons
//                       (<year>\, with the historical statistics) and classics.lst
//   extras30\           the same files, for a program run from the CD root
//   scrns30\            the 233 full-screen pictures .cmp
//   ovrlys30\           the pop-ups' overlays .cmp
//   anms30\             the sprite fonts and the sprite sets misc.ani, misc2.ani
//   port30\             portrait.ani
//   sdms30\             <code>.cfg, hires\<code>.sdm, lores\<code>.cmp
//   music30\            the tunes .raw
//   video30\            the videos .smk (our own format)
//   data30\             the era-averages files .stk
//   NAMES30\            the name lists
//   snds30\             the announcers' voice archives .all (sparse) and lists .lst
// The same sources give byte-identical files.
#pragma once

#include <filesystem>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/lib/disc_pictures.h"
#include "tools/lib/disc_tree.h"

namespace vb {

struct DiscOptions {
    std::filesystem::path data_dir;  // the repository's data/
    int portraits = 733;             // tests build fewer
    int video_frames = 30;
    bool ballpark_pictures = true;   // the hires and lores pictures (35 MB)
    bool music = true;
    bool universes = true;           // the prebuilt universe VINTAGE and classics.lst
    std::uint32_t universe_seed = 1930;
    int universe_year = 1930;
    // A directory of the public historical statistics: when it is there the
    // classic seasons are written beside VINTAGE and listed after it.
    std::filesystem::path history_dir;
    bool log_times = false;          // each step's time to stderr
};

struct DiscSummary {
    std::size_t files = 0;
    std::uint64_t bytes = 0;
};

// Writes the tree under root (made if missing). Throws std::runtime_error
// when a source is missing or malformed or a file cannot be written.
DiscSummary build_disc(const std::filesystem::path& root, const DiscOptions& options);

// The full-screen pictures the disc draws from a built screen's own element
// table, each with that screen's number; every other picture of the table is
// the plain titled stand-in (its file name in its corner).
std::map<int, int> screen_drawn_pictures();

// The layouts the disc draws those pictures from (title, the screen's
// elements and data words, the labels of data_dir's picture_labels.csv).
std::map<int, ScreenPictureLayout> screen_picture_layouts(const std::filesystem::path& data_dir);

// Reads a whole text file of data/; throws when it cannot.
std::string read_data_file(const std::filesystem::path& path);

}  // namespace vb
