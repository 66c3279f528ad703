// The interface pictures that the standard widgets draw: frames of windows,
// button strips, scroll-bar pieces and item icons, made by drawing simple
// shapes (no picture of the original game). Tests put them into a picture
// source; the command writes them as interface picture records of
// pic\menu.mrg, named by picture name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

constexpr uint16_t Rgb(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// Drawing steps the picture writers share: a picture of one colour, a filled
// box (clipped to the picture, right and bottom edges excluded) and a
// bevelled box (light top-left edges, dark bottom-right; swapped when sunken).
NamedPicture Filled(std::string name, int32_t w, int32_t h, uint16_t color);
void Box(NamedPicture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t color);
void Bevel(NamedPicture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t face, bool sunken);

// "win001" a 320x220 window background with a bevelled edge; "btn001" a
// 2-frame button strip, 64x24 a frame (normal, pressed); "scr001"/"scr002"
// the pressed up and down arrows (36x20, the pressed look in the right half);
// "scr003" the bar's 24x20 thumb; "cwugon21" the item bar's 15x200 track,
// "cwugon22"/"cwugon23" its 15x15 arrow buttons (2 frames), "cwugon24" its
// 13x13 thumb, "vscrBG" the 15x300 held-track highlight; "item1" a 36x36
// item icon with a transparent corner.
std::vector<NamedPicture> WidgetPictures();

// The pictures of the login stage's windows, in both the traditional and the
// simplified ("s") variant where the windows pick one:
// "log010" the 591x284 login window with two sunken editor wells at (274, 92)
// and (274, 152) and three button recesses; "log011"/"log012"/"log013" its
// login, reset and close buttons as 2-frame strips, 48x20 a frame;
// "xchgps" the 591x588 second-password window with four wells at
// (260, 95 + 60 i) and the recess of its button at (482, 507); the 400x110
// error panels "pserr", "dpserr", "psscope", "dpsscope" (simplified
// "dpsscops"); the editors' 2x32 carets "crt003" and "crt007"; the message
// box's 196x144 background "add004" and its 2-frame button "yes001".
// Flat shapes with a frame and a few marks, no text.
// The character-creation window's pictures come with them.
std::vector<NamedPicture> LoginWindowPictures();

// The character-creation window, both variants where it picks one: the
// 800x600 birthplace map "map006" with the four places and their ring
// highlights "map008", "map009", "map007", "home18" (each centred on its
// place from where it is drawn); the 707x579 window "frm016" with wells for
// the editors, the birthday, the attribute values and the sliders; 2-frame
// strips for the sex, switch and create buttons ("add021".."add024",
// simplified "new001s".."new004s"), the arrows "new007"/"new008" and the
// birthday buttons "new010"; 3-frame strips (normal, pressed, disabled) for
// the plus and minus buttons "new005"/"new006"; the slider thumb "new009".
std::vector<NamedPicture> CreationWindowPictures();

// The game stage's own buttons: the side buttons as 9-frame strips (normal,
// hovered, pressed, six animation frames), 44x61 a frame ("xq031".."xq034"
// and simplified "xq036".."xq039"; "xq035"/"xq040" 44x65), the slide toggle
// "xq013" (3 frames of 24x24) and its 42x44 tab "xq012"; the drag buttons
// "Btn211"/"Btn212" (2 frames of 44x44) and the cart buttons
// "ctg006"/"ctg007" (2 frames of 36x36).
std::vector<NamedPicture> GameStageButtonPictures();

// The toolkit windows that the game opens: the ranking board "ten001"
// (735x407, with wells under its ten labels and its title) and the board
// menu "add010" (260x350); the close button "cls002" (2 frames of 16x16);
// the look-up prompt "ash002" (254x240) with its list button "ivt005" (2
// frames of 17x20), the chooser frame "ivt002" (205x142) and its list
// sheet "ivt006" (98x100), its list pop "qel001" (140x199), the pop's bar "ash011"
// (10x296) and arrows "npg001"/"npg002" (2 frames of 15x15); the item
// grid's page tabs "tab001".."tab004" and "tab001s".."tab004s" (2 frames of
// 56x20) and its held-track highlight "vscrBG1" (26x112). The prompt's
// Cancel button and editor frame ("yes002", "yes003") and the pop's thumb
// ("scr005") are the shared dialogs' and the message log's pictures.
std::vector<NamedPicture> ToolkitWindowPictures();

// The archive of the pictures above (MenuPicEntry records); with
// loginWindows set, the login and game stages' pictures as well. finish,
// when given, changes or adds pictures before they are written.
void WriteWidgetPictureArchive(const std::filesystem::path& path, bool loginWindows = false,
                               const std::function<void(std::vector<NamedPicture>&)>& finish = nullptr);

Command WidgetPicturesCommand();

}  // namespace databuilder
