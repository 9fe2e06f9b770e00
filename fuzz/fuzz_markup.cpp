// The dialog mark-up: any text in any style, then a few keys of the dialog
// loop over what it defined, must stay inside the page and the fields' buffers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/textpage.h"
#include "setup/dialog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int style = 1 + data[0] % 6;
    const int keys = data[1] % 16;
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    std::vector<int> script;
    for (int i = 0; i < keys && i < static_cast<int>(text.size()); ++i) script.push_back(static_cast<unsigned char>(text[i]));

    vb::HeadlessTextPage page(script);
    vb::WindowKit kit(page);
    kit.clock_source = [] { return std::time_t{0}; };
    kit.init_window_kit();
    vb::DialogKit dialogs(kit);
    char buffers[4][9] = {};
    std::int32_t number = 5;
    for (int f = 1; f <= 4; ++f) dialogs.bind_text(f, buffers[f - 1], sizeof buffers[f - 1]);
    dialogs.bind_number(5, &number);
    static const char* const kItems[] = {"one", "two", "three"};
    const int x = style == vb::STYLE_NO_WINDOW ? data[1] % 80 : -1;
    if (!dialogs.render_markup(x, -1, text, style)) return 0;
    dialogs.bind_list(kItems, 3);
    dialogs.draw_scroll_list();
    kit.dialog.focused = 1;
    for (int calls = 0; calls < 64 && dialogs.run_dialog() > 0; ++calls) {
    }
    kit.close_all_windows();
    return 0;
}
