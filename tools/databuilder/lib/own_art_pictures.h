// The pictures of an own martial art's light choice and preview:
//   pic\MirGame4.mrg "cwugon" (the 800x600 choice scene with its four slot
//   wells, sixteen cell wells and the light window's band below 380), "cwtitle" (two 294x60 title strips, the
//   traditional form above the simplified) and the lights "L01".."L144"
//   (80x80 palette pictures, six frames stacked);
//   pic\KongFu6.mrg "1001".."1144", the preview's lights (350x350 frames
//   stacked, six up to light 80, twelve above);
//   pic\SceneBG.mrg "g10002", the preview's 1200x600 JPEG scene;
//   FightPic\FightPic.mrg "chip2", the preview's two bars at (768, 10) and
//   (768, 16), each 66x4.
// They are added to the archives other writers share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "widget_pictures.h"

namespace databuilder {

// The highest light number a light page can show (eighteen pages).
inline constexpr int32_t kOwnArtLightCount = 144;

void WriteOwnArtPictures(const std::filesystem::path& dir, const std::string& fontFile);
// The creation and light windows' buttons the other writers lack: create
// ("cwugon11"/"cwugon12"), preview ("cwugon13"/"cwugon14") and listen
// ("cwugon17"/"cwugon18") as 2-frame strips of 90x25, the preview's replay
// "cwugon10" (90x25) and close "cwugon19"/"cwugon20" (50x25) strips on their
// panel "cwugon5" (200x62), and the cell highlight "cwugon28" (an 82x82
// frame).
void AddOwnArtWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
