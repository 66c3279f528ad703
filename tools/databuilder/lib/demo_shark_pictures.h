// The shark pictures of the demo, plain coloured shapes: the shark window's
// interface pictures (window "WylF005", the action buttons "WylB011" ..
// "WylB016", the shark portraits "WylS1" .. "WylS4", the feeding animation
// "WylSAni1" of 16 frames of 340 x 260 over its frame "WylSF1", the room's
// ready buttons "WylCk1", "WylCk2" and their "s" forms), and the sprites of
// the three shark games in pic\WylGame.mrg (the sharks by colour and their
// bite strips, the catcher, bombs, food, the water strips, branches, the
// start gate, finish markers, the bite flash, the frame, the win and loss
// banners).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "widget_pictures.h"

namespace databuilder {

void AddSharkWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);
void WriteDemoSharkPictures(const std::filesystem::path& dir);
// The names WriteDemoSharkPictures writes into pic\WylGame.mrg.
std::vector<std::string> DemoSharkPictureNames();

}  // namespace databuilder
