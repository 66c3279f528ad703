// The name menu of the message log: a right press on a chat row opens it
// for the row's sender. Its entries put the sender on the refused-listener
// list or the friend list, open the chat colour window, invite the sender
// to a spar, or copy the row's line to the clipboard.
//
// Entries 1, 2 and 4 need a sender (id above 0); in a cursor mode other
// than the normal one only entries 1 and 2 act.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class TMir_NotePop : public Tgk_PopForm {
 public:
  static constexpr int EntryCount = 5;
  // At (50, 150), 105 x 109, picture "org009".
  TMir_NotePop();

  // The entry 1..5 whose selection rectangle holds the screen point, 0 none.
  int EntryAt(int32_t x, int32_t y) const;
  // Runs an entry as a press would.
  void RunEntry(int entry);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t mouseX_ = -1;
  int32_t mouseY_ = -1;
  int32_t backgroundPic_ = -1;
};

// The chat colour window; so far a modal form with nothing on it.
class TMir_SetNoteColor : public Tgk_Form {
 public:
  TMir_SetNoteColor();
};
