// The demo's character sprites: palettes, the figures 1 (role\boy01.mrg) and
// 128 (role\girl.mrg) in actions 1..9 (riding from role\Horse.mrg) with their
// shadows and the clothing MA01, a few numbered sprites (NPC 10001, ground
// shadows, a mount, a pet, a cart, a sky lantern, the famous characters, the
// demo's two heroes), the placement table, and items that carry part codes.
#pragma once

#include <filesystem>

namespace databuilder {

// Frames per direction of the demo figures by action 1..9.
inline constexpr int kDemoFigureFrames[10] = {0, 8, 12, 12, 15, 15, 15, 8, 8, 8};

// The sprite files: role\*.pal, role\*.mrg, dat\SpritePlace.dat.
void WriteDemoSprites(const std::filesystem::path& dir);
// Dat\Item3.dat with the demo's clothing items (ids 2001..2004).
void WriteDemoPartItems(const std::filesystem::path& dir);
// Both.
void WriteDemoCharacters(const std::filesystem::path& dir);

}  // namespace databuilder
