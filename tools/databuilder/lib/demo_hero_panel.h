// The pictures of the hero battle's head-up display: its panel background,
// bars, command and skill buttons, the cooldown strip, the minimap with its
// frame and marker cells, the maze room map and its marks, and the status
// icons of the first map group; and the skill tips file dat\Vexa_Tips.dat.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "widget_pictures.h"

namespace databuilder {

// Lines of the four map groups' skill tips (group g at index g - 1; line n
// for the skill base + n + 1); extra lines are an error.
std::vector<uint8_t> VexaTipFile(const std::vector<std::vector<std::string>>& groups);
// The demo's tips: our own short lines for the demo heroes' skills.
std::vector<std::vector<std::string>> DemoVexaTips();
void WriteDemoVexaTips(const std::filesystem::path& folder);

void AddHeroPanelPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
