// The skill deletion service: the player ticks basic life skills (choosing
// how many levels to drop in the level picker), whole advanced life skills,
// or whole martial arts, and confirms with the password and the dark code
// (Tgk_DeleteRoleForm kind 3). The levels or arts go in one request (106),
// each advanced skill in a request of its own (160/5) after it. The
// server's answer (122) changes the own role and refreshes the window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"
#include "ui/mir_scrollbar.h"

class VRN_DelSkillListBox : public Tgk_GrBasic {
 public:
  static constexpr int32_t kMaxLines = 240;
  static constexpr int32_t kShownLines = 11;
  static constexpr int32_t kLineHeight = 15;

  VRN_DelSkillListBox(Tgk_GrBasic* parent, std::function<void(int32_t)> onSelect, void* context);

  uint8_t FontKind = 0;
  std::vector<std::string> Lines;
  int32_t LineCount = 0;
  int32_t SelectedLine = -1;
  std::function<void(int32_t)> OnSelect;
  void* SelectContext = nullptr;
  int32_t FirstShown = 0;
  // Per line: ticked flag and level count.
  std::array<std::array<uint8_t, 2>, kMaxLines> Ticks{};
  int32_t CheckPic = -1;
  // The owner's hook for a tick made by a click (the row).
  std::function<void(int32_t)> OnTicked;

  // Empties the lines; the ticks are reset by the owner as it adds.
  virtual void Clear();
  // Appends a line, unticked; nothing past the 240th.
  void AddLine(const std::string& text);
  bool Ticked(int32_t line) const { return line >= 0 && line < kMaxLines && Ticks[static_cast<size_t>(line)][0] != 0; }
  uint8_t LevelCount(int32_t line) const {
    return line >= 0 && line < kMaxLines ? Ticks[static_cast<size_t>(line)][1] : 0;
  }
  void SetTick(int32_t line, bool on);
  // The line under a screen point, or -1 (x from the text column on).
  int32_t LineAt(int32_t x, int32_t y, int32_t right) const;

  void Paint(Surface&) override {}
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class VRN_DelSKillForm : public Tgk_Form {
 public:
  static constexpr int32_t kBasicSkills = 11;
  static constexpr int32_t kAdvancedEntries = 16;
  static constexpr int32_t kArtSlots = 50;
  static const char* const RowNames[kBasicSkills];
  static const char* const ShortNames[kBasicSkills];

  VRN_DelSKillForm();
  ~VRN_DelSKillForm() override;

  int32_t BackgroundPic = -1;
  VRN_DelSkillListBox* List = nullptr;
  TMir_ScrollBar* ScrollBar = nullptr;
  Tgk_Button* ConfirmButton = nullptr;
  Tgk_TabButton* SkillTab = nullptr;
  Tgk_TabButton* ArtTab = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  std::vector<std::string> ArtNames;
  std::vector<std::string> SkillRowNames;
  // 1 life skills, 2 martial arts, 3 life skills while the picker is open
  // or after the life-skill confirmation (the kind then sent).
  int32_t Page = 1;
  std::string RequestData;
  int32_t ClickedRow = -1;
  std::vector<int32_t> RowEntries;
  // The martial arts' ids by page-2 row.
  std::vector<uint16_t> ArtIds;
  // Advanced entries held for deletion: rank byte, kind byte.
  std::vector<std::string> HeldAdvanced;

  void FillSkillPage();
  void ShowSkillPage();
  void ShowArtPage();
  // Builds the request data of the ticked rows, hides the window and asks
  // for the password and the dark code. A cancelled password leaves the
  // window hidden and unregistered; the next opening replaces it.
  void Confirm();
  // The password window's OK: the requests go out, the window is freed.
  void SendConfirmed(const std::string& password, const std::string& darkCode);
  void CloseWindow();
  // After a deletion: slots compacted, the list cleared, page 1 rebuilt.
  void Refresh();
  static void CompactArtSlots();
  // A click ticked a row.
  void RowTicked(int32_t row);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class Tqel_PickSkillPtForm : public Tgk_Form {
 public:
  Tqel_PickSkillPtForm();

  int32_t BackgroundPic = -1;
  Tgk_Button* CancelButton = nullptr;
  uint8_t Chosen = 0;

  static std::string ChoiceText(int32_t k) { return std::to_string(10 * (k + 1)) + "个等级"; }
  // The choice 0..9 under a screen point, or -1.
  int32_t ChoiceAt(int32_t x, int32_t y) const;
  void ShowPicker();
  // Without a choice the clicked row is unticked again; the picker is freed
  // and the deletion window is back on page 1, modal.
  void ClosePicker();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The NPC service (a scripted effect of kind 17): a new window, shown and
// modal (a lingering one is freed first).
void OpenSkillDeletion();

// The window; null when none is open.
extern VRN_DelSKillForm* DeleteSkillWindow;
// The level picker; null while closed.
extern Tqel_PickSkillPtForm* SkillLevelPicker;
