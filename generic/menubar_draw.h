// The menu bar and its pull-downs drawn with the screen kit: titles into the
// back buffer, an open title and its pull-down into the second buffer over a
// copy of the screen, so closing the menu only shows the back buffer again.
#pragma once

#include "generic/menubar.h"
#include "generic/screen_types.h"

namespace vb {

constexpr int TITLE_PIECE_HEIGHT = 25;

// Draws the seven titles and the black line under them into the back buffer.
void draw_menu_bar(Kit& kit, const ProgramState& state);
// The bar piece over the whole width at the bottom of a screen (y 451).
void draw_bottom_bar(Kit& kit);

class KitMenuPainter final : public MenuPainter {
public:
    explicit KitMenuPainter(Kit& kit) : kit_(kit) {}
    void draw_titles(const ProgramState& state) override { draw_menu_bar(kit_, state); }
    void save_under_menu() override;
    void draw_open_title(const ProgramState& state, int menu) override;
    void draw_pulldown(const ProgramState& state, const MenuBar& bar, int menu) override;
    void draw_item(const ProgramState& state, const MenuBar& bar, int menu, int item, bool highlighted) override;
    void close_pulldown() override;
    void present() override;

private:
    Kit& kit_;
};

// The pointer and keys as the menu driver reads them, over the platform.
class KitMenuInput final : public MenuInput {
public:
    explicit KitMenuInput(Kit& kit, std::function<int()> poll_key) : kit_(kit), poll_key_(std::move(poll_key)) {}
    int poll_key() override { return poll_key_(); }
    int pointer_x() override;
    int pointer_y() override;
    bool button_down() override;
    void rest() override;

private:
    Kit& kit_;
    std::function<int()> poll_key_;
};

}  // namespace vb
