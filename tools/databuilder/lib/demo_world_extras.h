// The demo's pictures of the world's smaller windows: the wishing lights and
// their two wish windows, the region map of the village's region with its
// markers and scroll buttons (all in pic\menu.mrg), and the cut-scene's
// frames (pic\smlanti.mrg, one small JPEG per frame name) with its
// background "antibg" (pic\MirGame4.mrg). Words are drawn in the game's font.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "widget_pictures.h"

namespace databuilder {

void AddWorldExtrasPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);
void WriteDemoCutScenes(const std::filesystem::path& dir, const std::string& fontFile);

}  // namespace databuilder
