// Stands in for the sound configuration until it is built: leaves its menu
// at once.
#include "setup/sound_config.h"

namespace vb {

bool run_sound_configuration() { return true; }

}  // namespace vb
