// The titles of the 120 sounds of own martial arts in the world-text file
// (table ArtSoundTitles): four double-byte characters each, our own words.
#pragma once

#include <vector>

#include "tables.h"

namespace databuilder {

std::vector<WorldTextEntry> ArtSoundTitleWorldTexts();

}  // namespace databuilder
