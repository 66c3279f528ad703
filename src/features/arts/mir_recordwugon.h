// The martial-art record window ("目前武功记录"): one row per art the server
// keeps a record of, with the recorded level. Least form: at its place with
// its close button, the rows of the first page drawn as words, modal while
// open; scrolling and row choice come with the scrolling window base.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"

class TMir_RecordWugon : public Tgk_Form {
 public:
  static constexpr int32_t RowsPerPage = 10;
  // At (290, 85), 270 x 350, hidden.
  TMir_RecordWugon();

  Tgk_CloseButton* CloseButton = nullptr;
  std::vector<std::string> Names;
  std::vector<uint16_t> Levels;
  int32_t ScrollPos = 0;
  int32_t VisibleRows = 0;

  // Records of a 16-bit art id and a 16-bit level: the arts the own role
  // has are listed by name with the recorded level; the ids of the others
  // are sent once to the server (game-table command 181). Then shown,
  // focused and modal.
  void ShowRecords(const std::string& payload);
  // Ends the modal state, clears the global and frees the window (between
  // frames when a window manager is there).
  void CloseClick();
  // A row's level, right-aligned to end at x 224 (8 pixels a character).
  static int32_t LevelX(uint16_t level);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
};

// The open record window; null while none.
extern TMir_RecordWugon* ArtRecordWindow;
