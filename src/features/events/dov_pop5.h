// The event list pop. A scene change closes it in states 3 and 4.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class Tdov_Pop_5 : public Tgk_Form {
 public:
  int32_t State = 0;
  // Hides, unregisters and frees the pop and clears EventListPop.
  static void ClosePopup();
  // The list's entry count and mode (11: the siege attacker holds both
  // passes, 12 and 13: one of them), kept and shown; its rows and answers
  // come with the event windows.
  int32_t Entries = 0;
  int32_t Mode = 0;
  void ShowList(int32_t entries, int32_t mode);
};

// The window; null while it is not open.
extern Tdov_Pop_5* EventListPop;
