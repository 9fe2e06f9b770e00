// The sound drivers' files: any bytes as a driver image (the loader and the
// catalogue's description of a found file), as an INI file, as a BLASTER
// value and as the driver list AILDRVR.LST over a few driver files. Nothing
// may read outside the input, and every entry made must point at a file of
// the catalogue.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audiolib.h"
#include "platform/textpage.h"
#include "setup/sound_utility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::string text(reinterpret_cast<const char*>(data), size);

    vb::DriverImage image;
    if (vb::parse_driver_image(bytes, image) == vb::DriverCheck::ok && image.configs.size() > vb::DRIVER_MAX_CONFIGS)
        std::abort();
    vb::DriverIni ini;
    vb::parse_driver_ini(text, ini);
    vb::BlasterSettings blaster;
    vb::parse_blaster_text(text, blaster);

    vb::HeadlessTextPage page;
    vb::WindowKit kit(page);
    vb::RecordingAudio device;
    vb::AudioLibrary ail(&device, "/nonexistent-sound-dir");
    ail.AIL_startup();
    ail.AIL_install_DIG_driver_image(bytes, nullptr);
    ail.AIL_install_MDI_driver_image(bytes, &ini.io);

    vb::SoundEnvironment env;
    env.dir = "/nonexistent-sound-dir";
    env.variable = [&text](const std::string& name) -> std::optional<std::string> {
        if (name == "BLASTER") return text.substr(0, 40);
        return std::nullopt;
    };
    vb::SoundSetup setup(kit, ail, env);
    const std::array<vb::IoParameters, 1> card{vb::SIMULATED_CARD_IO};
    auto add = [&setup](const char* name, std::vector<std::uint8_t> image) {
        setup.catalogue.files.push_back(std::make_unique<vb::DriverFile>(vb::make_driver_file(name, std::move(image))));
    };
    add("ONE.DIG", vb::make_driver_image(vb::DriverKind::digital, vb::DriverDevice::host, "One"));
    add("CARD.MDI", vb::make_driver_image(vb::DriverKind::music, vb::DriverDevice::simulated_card, "Card", card));
    add("FUZZ.DIG", bytes);
    add("NULL.DIG", bytes);
    vb::apply_driver_list(setup, text);
    for (const auto& e : setup.catalogue.entries) {
        bool known = false;
        for (const auto& f : setup.catalogue.files) known = known || f.get() == e->file;
        if (!known || e->name.size() > vb::kDriverNameLimit || e->special_lines > vb::kSpecialLines) std::abort();
        for (int i = 0; i < e->special_lines; ++i)
            if (e->special[static_cast<std::size_t>(i)].size() != vb::kSpecialWidth) std::abort();
        std::string ini_text = vb::driver_ini_text(*e);
        vb::DriverIni back;
        if (!vb::parse_driver_ini(ini_text, back)) std::abort();
    }
    return 0;
}
