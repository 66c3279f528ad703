// The martial-art record window ("目前武功记录"): one row per art the server
// keeps a record of, with the recorded level, on the scrolling-list base
// (ten rows a page, the line buttons and the thumb scroll it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/mir_scrollform.h"

class TMir_RecordWugon : public TMir_ScrollForm {
 public:
  static constexpr int32_t RowsPerPage = 10;
  static constexpr int32_t kThumbTop = 58;
  // At (290, 85), 270 x 350, hidden; the buttons and the thumb at their
  // places.
  TMir_RecordWugon();

  std::vector<std::string> Names;
  std::vector<uint16_t> Levels;
  // Rows drawn: the item count while it is below the top line + 10, else 10.
  int32_t VisibleRows = 0;

  // Records of a 16-bit art id and a 16-bit level: the arts the own role
  // has are listed by name with the recorded level; the ids of the others
  // are sent once to the server (game-table command 181). Then shown,
  // focused and modal.
  void ShowRecords(const std::string& payload);
  // Ends the modal state, clears the global and frees the window (between
  // frames when a window manager is there).
  void CloseClick() override;
  // Row i covers (15, 70 + 21 i)-(224, 86 + 21 i): a hit selects the top
  // line + i.
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  // A row's level, right-aligned to end at x 224 (8 pixels a character).
  static int32_t LevelX(uint16_t level);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  int32_t track_ = -1;
  int32_t mouseX_ = -1;
  int32_t mouseY_ = -1;
};

// The open record window; null while none.
extern TMir_RecordWugon* ArtRecordWindow;
