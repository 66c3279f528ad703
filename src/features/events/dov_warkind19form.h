// The war-mode window of the war maps: shown while the own character is on
// one, removed and freed when it leaves them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tdov_Warkind_19_Form : public Tgk_Form {
 public:
  // The participants shown (character ids; 0 empty).
  std::array<int32_t, 7> Participants{};
  // The screen's own chat channel and whisper partner, chosen while it
  // shows and the control bar is hidden.
  int32_t Channel = 0;
  int32_t TalkTarget = 0;
  void ChooseChannel(int32_t row) { Channel = row; }
  void SetTalkTarget(int32_t id) { TalkTarget = id; }
  // A partner typed into the whisper-target entry.
  std::string TalkTargetName;
  void SetTalkTargetByName(const std::string& name) { TalkTargetName = name; }
  // The battle's keys A, B, D, F, G, I, O, S and W of a kind-19 fight; what
  // the screen does with them comes with its subsystem (kept: the last).
  uint16_t LastBattleKey = 0;
  void HandleKey(uint16_t key) { LastBattleKey = key; }
  // Hides, unregisters and frees the window and clears WarKindWindow.
  static void Close();
};

// The window; null while it is not open.
extern Tdov_Warkind_19_Form* WarKindWindow;
