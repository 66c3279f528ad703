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
  // The war mode's skills as the battle reads them: the chosen skill
  // (1..14; 0 none), each skill's target kind and the 2-byte values of its
  // entries by item code, the cooldown of each targeting mode 1..5 (type 2
  // counts; seconds; monotonic ms of the last use) and the pending item code
  // a minimap click sends first (0 none). The panel's own commands fill them.
  struct WarSkill {
    uint8_t TargetKind = 0;
    std::array<uint16_t, 256> EntryValues{};
  };
  struct ModeCooldown {
    uint8_t Type = 0;
    int32_t Seconds = 0;
    uint64_t LastUseMs = 0;
  };
  int32_t ChosenSkill = 0;
  std::array<WarSkill, 15> Skills{};
  std::array<ModeCooldown, 6> Cooldowns{};
  uint8_t PendingItemCode = 0;
  // The contest team table: 14 teams of six character ids (0 a free slot).
  std::array<std::array<int32_t, 6>, 14> Teams{};
  // Hides, unregisters and frees the window and clears WarKindWindow.
  static void Close();
};

// The window; null while it is not open.
extern Tdov_Warkind_19_Form* WarKindWindow;
