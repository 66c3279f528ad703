// The demo's pictures of the world's smaller windows: the wishing lights and
// their two wish windows, the region map of the village's region with its
// markers and scroll buttons, regions 3 and 4 (all in pic\menu.mrg), and the cut-scene's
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
// The weather pictures of kinds 7..10: ice and flames (pic\Twelve2.mrg), the
// zodiac animals (pic\Twelve.mrg, written again with the battle ground's
// pictures of that archive) and the lucky-ball draw's pieces
// (pic\ItemNpc6.mrg), each with its word in the game's font. Written after
// the battle ground's archives.
void WriteDemoWeatherExtras(const std::filesystem::path& dir, const std::string& fontFile);
// The setting's school names and the games' school notices
// (dat\SchoolText.dat, read by the scene at its set-up).
std::string DemoSchoolTextFile();
void WriteDemoSchoolTexts(const std::filesystem::path& dir);

}  // namespace databuilder
