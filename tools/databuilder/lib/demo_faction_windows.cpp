#include "demo_faction_windows.h"

#include <algorithm>
#include <string>

namespace databuilder {

namespace {

NamedPicture FactionPanel(const std::string& name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, face);
  Bevel(p, 0, 0, w, h, face, false);
  return p;
}

// A strip of two cells side by side: normal and highlighted.
NamedPicture Cells(const std::string& name, int32_t cell, int32_t h, uint16_t face, uint16_t lit) {
  NamedPicture p = Filled(name, 2 * cell + 1, h, face);
  Bevel(p, 0, 0, cell, h, face, false);
  Box(p, cell + 1, 0, 2 * cell + 1, h, lit);
  Bevel(p, cell + 1, 0, 2 * cell + 1, h, lit, false);
  return p;
}

}  // namespace

void AddFactionWindowPictures(std::vector<NamedPicture>& pictures) {
  const uint16_t paper = Rgb(214, 196, 150), dark = Rgb(70, 56, 40), cell = Rgb(180, 150, 100), lit = Rgb(240, 210, 120);
  const uint16_t tab = Rgb(150, 110, 70), button = Rgb(90, 120, 160), tick = Rgb(60, 160, 60);
  std::vector<NamedPicture> mine = {
      FactionPanel("ash004", 300, 400, paper),      Cells("myteam06", 88, 24, cell, lit), FactionPanel("Life01", 324, 35, tab),
      FactionPanel("org001", 692, 500, dark),       FactionPanel("org001s", 692, 500, dark),      FactionPanel("myteam03", 120, 30, tab),
      FactionPanel("myteam04", 120, 30, tab),       FactionPanel("myteam05", 320, 30, tab),       FactionPanel("myteam01", 148, 28, button),
      FactionPanel("myteam02", 148, 28, button),    FactionPanel("myteam09", 148, 28, button),    FactionPanel("myteam10", 148, 28, button),
      FactionPanel("ash009", 16, 16, paper),        FactionPanel("ash010", 16, 16, tick),         FactionPanel("ivt005", 17, 20, button),
      FactionPanel("org014", 48, 20, button),       FactionPanel("org015", 48, 20, cell),         FactionPanel("arr201", 36, 20, button),
      FactionPanel("arr202", 36, 20, button),       FactionPanel("cwugon6", 184, 120, paper),      FactionPanel("teach01", 750, 408, dark),
      FactionPanel("Buy002", 56, 30, button),       FactionPanel("Buy003", 56, 30, button),       FactionPanel("amuse21", 353, 217, paper),
      FactionPanel("amuse22", 265, 110, Rgb(240, 230, 200)), FactionPanel("new005", 15, 15, tick), FactionPanel("new006", 15, 15, Rgb(180, 60, 40)),
      FactionPanel("merc02", 599, 422, dark),       FactionPanel("sghost01", 500, 380, dark),     FactionPanel("add007", 254, 300, paper),
      FactionPanel("add002", 254, 240, paper),      FactionPanel("vscrBG1", 25, 300, cell)};
  // The master's panels "teach04" (the offer window's at (55, 65) and (403,
  // 65), the teaching window's at (300, 65)) are pale: the faction, its
  // features and the introduction are written on them in dark blue 0x0015
  // and the teaching window's introduction is typed blue. The offer
  // window's line at (69, 48) is near black: the sheet is pale under it
  // as far as the teaching window's yellow heading 自我介绍 at (300, 50).
  mine.push_back(FactionPanel("teach04", 285, 92, Rgb(235, 225, 195)));
  for (NamedPicture& p : mine)
    if (p.name == "teach01") Bevel(p, 64, 44, 296, 66, Rgb(235, 225, 195), true);
  for (NamedPicture& p : mine) {
    const bool taken = std::any_of(pictures.begin(), pictures.end(), [&p](const NamedPicture& q) { return q.name == p.name; });
    if (!taken) pictures.push_back(std::move(p));
  }
}

}  // namespace databuilder
