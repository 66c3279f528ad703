// The advanced skills' texts of the world-text file: the resource names the
// prospecting lists offer (table ProspectResourceNames, ten lists of 30).
#pragma once

#include <vector>

#include "tables.h"

namespace databuilder {

std::vector<WorldTextEntry> ProspectResourceWorldTexts();

}  // namespace databuilder
