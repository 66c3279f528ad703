// dat\FollowerText.dat: the followers' setting texts (format in
// chars/follower_texts.h). The game's rules give no wording; the demo writes
// a few lines of its own so that a cart has a name and a pet a sound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chars/follower_texts.h"

namespace databuilder {

// The file of the texts in their fixed order; texts longer than 255 bytes
// are cut, texts beyond the file's total are left out.
std::vector<uint8_t> FollowerTextFileBytes(const FollowerTexts& texts);
// The demo's texts: every other one empty.
FollowerTexts DemoFollowerTexts();
void WriteDemoFollowerTexts(const std::filesystem::path& dir);

}  // namespace databuilder
