// Stands in for the import of a statistics provider's text export until it is
// built: it says so and imports nothing.
#include "main/era/import_stats.h"

#include "generic/msgbox.h"
#include "generic/runner.h"

namespace vb {

bool import_outside_stats(ProgramState& state, const std::string&) {
    if (state.runner) message_box(state.runner->kit, "THE STATISTICS IMPORT", "IS NOT AVAILABLE YET.", "", MESSAGE_BOX_WAIT);
    return false;
}

}  // namespace vb
