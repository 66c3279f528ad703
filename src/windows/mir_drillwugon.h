// The martial-art practice window. Grown as the martial-art windows are built.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

// One martial art of a practice list as the server lists it.
struct PracticeArtEntry {
  uint16_t ArtId = 0;
  int32_t Proficiency = 0;
  uint16_t Level = 0;
};
using PracticeArtList = std::array<PracticeArtEntry, 50>;

class TMir_DrillWugon : public Tgk_Form {
 public:
  // The arts the practice can train, filled by the server.
  PracticeArtList ArtEntries{};
  // Not 0 when the practice ends with the next request: the request carries
  // it and the window closes after queueing.
  uint16_t CloseCode = 0;
  // Set by a press during the practice that did not cancel it: the
  // practice stops after the running round.
  uint8_t AutoStop = 0;
  // The practice's two stored values, and its step, taken once a frame by
  // the scene while the window is hidden.
  int32_t PracticeValue1 = 0;
  int32_t PracticeValue2 = 0;
  int32_t PracticeSteps = 0;
  // The automatic essence refill ("自动补精") and the pause of the practice.
  uint8_t AutoRefill = 0;
  uint8_t Paused = 0;
  void PracticeStep(int32_t, int32_t) { ++PracticeSteps; }
  // The practice goes on with its next round, as a press on its start
  // button does (the round itself comes with the practice window).
  int32_t Presses = 0;
  void PressAgain() { ++Presses; }
  // Closes the window: the role's practice flag clears, the cursor returns
  // to mode 0, and the window is unregistered and freed (the global with it).
  void CloseButtonClick();
};

// The practice window (owned through this global); null while it is not open.
extern TMir_DrillWugon* DrillWugonForm;
