/*
 * Builds in memory the setup program's sound files: six driver images, the text list that
 * describes them, and a test sound and test tune. make_sound_setup_files gathers them in a fixed
 * order, and write_sound_setup_files passes that result to the disc tree one by one. The images
 * and the tune come from the audio library's builders, while the list and the WAVE file are put
 * together here byte by byte.
 */
#include "tools/lib/disc_sound.h"

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/audiolib.h"

namespace vb {

namespace {

// Each bracketed section names, in upper case, an image that make_sound_setup_files adds in lower
// case, so a driver added or renamed in one place needs the same change in the other. The card's
// address, IRQ and DMA numbers are spelled out in this text, whereas its images take theirs from
// SIMULATED_CARD_IO; a change to that constant has to be carried over here by hand.
constexpr const char* kDriverList =
    "; The sound drivers the sound configuration utility offers, in the order\n"
    "; of its lists. A section names a driver file; the lines under it give\n"
    "; its name, how its I/O settings are found and the text shown beside it.\n"
    "\n"
    "[HOSTSND.DIG]\n"
    ".NAME\n"
    "Computer's own sound output\n"
    ".ION\n"
    ".SPECIAL_TEXT\n"
    "Plays through the sound output of this computer.\n"
    "It needs no I/O address, IRQ or DMA settings.\n"
    ".END_SPECIAL_TEXT\n"
    "\n"
    "[SIMCARD.DIG]\n"
    ".NAME\n"
    "Simulated sound card (220h, IRQ 5, DMA 1 and 5)\n"
    ".IOD\n"
    ".IOB\n"
    ".SPECIAL_TEXT\n"
    "A test card that sits at I/O address 220h, IRQ 5, 8-bit DMA 1 and\n"
    "16-bit DMA 5. Automatic configuration finds it there; configured by\n"
    "hand it works only with those settings. It plays through the sound\n"
    "output of this computer.\n"
    ".END_SPECIAL_TEXT\n"
    "\n"
    "[NULL.DIG]\n"
    ".NAME\n"
    "No digital audio output (silent driver)\n"
    ".ION\n"
    ".ND\n"
    ".SPECIAL_TEXT\n"
    "Installs without any sound hardware and plays nothing.\n"
    ".END_SPECIAL_TEXT\n"
    "\n"
    "[HOSTSND.MDI]\n"
    ".NAME\n"
    "Computer's own sound output (music)\n"
    ".ION\n"
    ".SPECIAL_TEXT\n"
    "Plays the music through the sound output of this computer.\n"
    "It needs no I/O address, IRQ or DMA settings.\n"
    ".END_SPECIAL_TEXT\n"
    "\n"
    "[SIMCARD.MDI]\n"
    ".NAME\n"
    "Simulated sound card music (220h, IRQ 5, DMA 1 and 5)\n"
    ".IOD\n"
    ".IOB\n"
    ".SPECIAL_TEXT\n"
    "The music part of the simulated test card at I/O address 220h, IRQ 5,\n"
    "8-bit DMA 1 and 16-bit DMA 5.\n"
    ".END_SPECIAL_TEXT\n"
    "\n"
    "[NULL.MDI]\n"
    ".NAME\n"
    "No MIDI music output (silent driver)\n"
    ".ION\n"
    ".ND\n"
    ".SPECIAL_TEXT\n"
    "Installs without any sound hardware and plays no music.\n"
    ".END_SPECIAL_TEXT\n";

// The view made from a C string ends before its terminating zero, so the list file holds the text
// alone.
std::vector<u8> bytes_of(std::string_view text) {
    return std::vector<u8>(text.begin(), text.end());
}

// Low byte first, as RIFF needs. Inside this unnamed namespace this hides the put32 of
// disc_tree.h; called from outside it, the two would be ambiguous.
void put32(std::vector<u8>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<u8>(v >> (8 * i)));
}
void put16(std::vector<u8>& b, std::uint16_t v) {
    b.push_back(static_cast<u8>(v));
    b.push_back(static_cast<u8>(v >> 8));
}

// A two-note chime of about a second: 22050 Hz, 16-bit mono, in a RIFF WAVE file.
std::vector<u8> test_sound() {
    constexpr int kRate = 22050;
    std::vector<std::int16_t> samples;
    const double notes[2] = {659.25, 523.25};
    for (double f : notes) {
        // 11025 samples a note, so the two notes give 22050 samples, or 44100 bytes of data.
        const int n = kRate / 2;
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The time restarts with each note, so each one fades in over 200 samples (about 9 ms)
            // to avoid a click at its start, then decays to exp(-2), about 0.14, by its end.
            // Neither factor exceeds 1, so the peak of 9000 fits in 16 bits.
            const double envelope = std::exp(-4.0 * t) * std::min(1.0, i / 200.0);
            samples.push_back(static_cast<std::int16_t>(9000.0 * envelope * std::sin(2 * std::numbers::pi * f * t)));
        }
    }
    std::vector<u8> b;
    const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    for (char c : std::string_view("RIFF")) b.push_back(static_cast<u8>(c));
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 8 + 16 for the format
    // chunk and 8 for the data chunk's head make 36. With 44100 data bytes this writes 44136.
    put32(b, 36 + data);
    for (char c : std::string_view("WAVEfmt ")) b.push_back(static_cast<u8>(c));
    // The format chunk's 16 bytes: PCM, one channel, the sample rate, the bytes per second (rate x
    // 2), 2 bytes per sample frame and 16 bits per sample. The rate, width and channel fields have
    // to agree with one another if any is changed.
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    for (char c : std::string_view("data")) b.push_back(static_cast<u8>(c));
    put32(b, data);
    // The cast keeps the two's complement bits, so -2 is stored as FE FF.
    for (std::int16_t s : samples) put16(b, static_cast<std::uint16_t>(s));
    return b;
}

// A short rising and falling phrase, then a rest.
std::vector<u8> test_music() {
    static constexpr std::array<std::array<int, 3>, 10> kNotes = {{
        {262, 250, 100}, {330, 250, 100}, {392, 250, 100}, {523, 500, 110}, {0, 125, 0},
        {392, 250, 100}, {330, 250, 100}, {262, 500, 100}, {0, 500, 0}, {196, 250, 90},
    }};
    return make_sequence_file(kNotes);
}

}  // namespace

std::vector<DiscFile> make_sound_setup_files() {
    // Only the two simulated card images are given I/O settings; the host and null drivers are
    // built without them.
    const std::array<IoParameters, 1> card{SIMULATED_CARD_IO};
    std::vector<DiscFile> files;
    files.push_back({"hostsnd.dig", make_driver_image(DriverKind::digital, DriverDevice::host, "Computer's own sound output")});
    files.push_back({"simcard.dig", make_driver_image(DriverKind::digital, DriverDevice::simulated_card,
                                                      "Simulated sound card", card)});
    files.push_back({"null.dig", make_driver_image(DriverKind::digital, DriverDevice::none, "No digital audio output")});
    files.push_back({"hostsnd.mdi", make_driver_image(DriverKind::music, DriverDevice::host, "Computer's own sound output (music)")});
    files.push_back({"simcard.mdi", make_driver_image(DriverKind::music, DriverDevice::simulated_card,
                                                      "Simulated sound card music", card)});
    files.push_back({"null.mdi", make_driver_image(DriverKind::music, DriverDevice::none, "No MIDI music output")});
    files.push_back({"aildrvr.lst", bytes_of(kDriverList)});
    files.push_back({"test.wav", test_sound()});
    files.push_back({"test.xmi", test_music()});
    return files;
}

void write_sound_setup_files(DiscTree& tree) {
    for (const DiscFile& f : make_sound_setup_files()) tree.write("vintage\\" + f.name, f.bytes);
}

}  // namespace vb
