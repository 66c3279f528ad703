// The pictures of the demo's chess-mahjong and card tables in
// pic\WylGame.mrg, next to the figures already there: the countdown digits,
// the emotion panel with its buttons, bubbles and animations, the tables'
// backgrounds, the chess pieces and their backs, the playing cards and their
// backs, the seat frame, arrows, marks and banners, the buttons and the
// leave and result boxes. Plain shapes and the demo's font; a picture named
// with an "s" form is written under both names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace databuilder {

// Every entry name the writer adds (for tests).
std::vector<std::string> DemoCardTablePictureNames();
// Adds the pictures to pic\WylGame.mrg, keeping what it holds.
void WriteDemoCardTablePictures(const std::filesystem::path& dir, const std::string& fontFile);

}  // namespace databuilder
