// The battle button layout files: 35 records of 8 bytes (X, Y as 32-bit
// signed little-endian); record 0's X is the owning character's id.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "databuilder.h"

namespace databuilder {

using ButtonPlaces = std::array<std::pair<int32_t, int32_t>, 35>;

std::vector<uint8_t> ButtonLayoutFile(int32_t ownerId, const ButtonPlaces& places);
// The demo's default layout: the commands in two rows along the bottom of
// the screen, the skill buttons 22..25 and 26 at their usual places.
ButtonPlaces DemoButtonPlaces();
// FightDat\BtDefine.dat (owner 0) and FightDat\Button.dat (owner 0).
void WriteDemoButtonLayouts(const std::filesystem::path& dir);
// "buttonlayout OUTDIR FILE OWNER [X Y]..."
Command ButtonLayoutCommand();

}  // namespace databuilder
