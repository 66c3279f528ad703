// The demo's pet and home texts: what a pet does while its owner works, the
// pet errands' reports and the place names of the plot maps (our own
// names, one per village and town of the plots).
#pragma once

#include <vector>

#include "tables.h"

namespace databuilder {

std::vector<WorldTextEntry> DemoPetWorldTexts();

}  // namespace databuilder
