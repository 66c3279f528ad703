#include "demo_faction_windows.h"

#include <algorithm>
#include <string>

namespace databuilder {

namespace {

NamedPicture Panel(const std::string& name, int32_t w, int32_t h, uint16_t face) {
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
      Panel("ash004", 300, 400, paper),      Cells("myteam06", 88, 24, cell, lit), Panel("Life01", 324, 35, tab),
      Panel("org001", 692, 500, dark),       Panel("org001s", 692, 500, dark),      Panel("myteam03", 120, 30, tab),
      Panel("myteam04", 120, 30, tab),       Panel("myteam05", 320, 30, tab),       Panel("myteam01", 148, 28, button),
      Panel("myteam02", 148, 28, button),    Panel("myteam09", 148, 28, button),    Panel("myteam10", 148, 28, button),
      Panel("ash009", 16, 16, paper),        Panel("ash010", 16, 16, tick),         Panel("ivt005", 17, 20, button),
      Panel("org014", 48, 20, button),       Panel("org015", 48, 20, cell),         Panel("arr201", 36, 20, button),
      Panel("arr202", 36, 20, button),       Panel("cwugon6", 135, 118, dark),      Panel("teach01", 750, 408, dark),
      Panel("Buy002", 56, 30, button),       Panel("Buy003", 56, 30, button),       Panel("amuse21", 353, 217, paper),
      Panel("amuse22", 265, 110, Rgb(240, 230, 200)), Panel("new005", 15, 15, tick), Panel("new006", 15, 15, Rgb(180, 60, 40)),
      Panel("merc02", 599, 422, dark),       Panel("sghost01", 500, 380, dark),     Panel("add007", 254, 300, paper),
      Panel("add002", 254, 240, paper),      Panel("vscrBG1", 25, 300, cell)};
  for (NamedPicture& p : mine) {
    const bool taken = std::any_of(pictures.begin(), pictures.end(), [&p](const NamedPicture& q) { return q.name == p.name; });
    if (!taken) pictures.push_back(std::move(p));
  }
}

}  // namespace databuilder
