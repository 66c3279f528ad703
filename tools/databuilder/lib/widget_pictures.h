// The interface pictures that the standard widgets draw: frames of windows,
// button strips, scroll-bar pieces and item icons, made by drawing simple
// shapes (no picture of the original game). Tests put them into a picture
// source; the command writes them as interface picture records of
// pic\menu.mrg, named by picture name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"

namespace databuilder {

struct NamedPicture {
  std::string name;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> pixels;  // RGB565, row by row; 0 is transparent
};

// "win001" a 320x220 window background with a bevelled edge; "btn001" a
// 2-frame button strip, 64x24 a frame (normal, pressed); "scr001"/"scr002"
// the pressed up and down arrows (36x20, the pressed look in the right half);
// "scr003" the bar's 24x20 thumb; "cwugon21" the item bar's 15x200 track,
// "cwugon22"/"cwugon23" its 15x15 arrow buttons (2 frames), "cwugon24" its
// 13x13 thumb, "vscrBG" the 15x300 held-track highlight; "item1" a 36x36
// item icon with a transparent corner.
std::vector<NamedPicture> WidgetPictures();

// The archive of the pictures above (MenuPicEntry records).
void WriteWidgetPictureArchive(const std::filesystem::path& path);

Command WidgetPicturesCommand();

}  // namespace databuilder
