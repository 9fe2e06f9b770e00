/*
 * Asks for a choice if the caller gave none, carries it out through run_draft_standin and shows
 * the outcome on the same page until a key is pressed.
 */
#include "standins/draft_window.h"

namespace vb {

DraftOutcome run_draft_window(StandinWindow& window, ProgramState& state, std::optional<DraftChoice> choice) {
    StandinPage page{std::string(DRAFT_TITLE), std::nullopt, {}, ""};
    if (!choice) {
        page.lines = wrap_window_text(window, DRAFT_QUESTION);
        page.prompt = DRAFT_CHOICES;
        window.show(page);
        // Start is preset, so S, Return and codes of 0 or below leave it standing; other keys wait
        // again. The loop always leaves choice filled for the dereference below.
        for (choice = DraftChoice::start;;) {
            const int key = window.wait_for_key();
            if (key == 'C') choice = DraftChoice::cancel;
            if (key == 'S' || key == 'C' || key == 13 || key <= 0) break;
        }
    }
    const DraftOutcome out = run_draft_standin(state, *choice);
    page.lines = wrap_window_text(window, out.text);
    page.prompt = PRESS_A_KEY;
    window.show(page);
    window.wait_for_key();
    return out;
}

}  // namespace vb
