// The master's teaching window: the master picks the basic arts and martial
// arts his apprentices may learn from him and up to which level, and writes
// a short self-introduction. It edits the teaching list of the martial-arts
// data (KFData->TeachingList), which outlives it; every level is checked
// against the master's own levels, his faction membership and fixed caps
// before it is stored. Changes go to the server on Confirm.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class TMir_Memo;
class TMir_ScrollBar;

// The highest level a master without a faction may teach of an art he
// holds at the level: 85 % of it, halves to the even neighbour.
int32_t FactionlessTeachLimit(int32_t level);
// The master's current level of an art: the role's basic-art level for a
// basic art, else the level of the first of the 50 art slots holding the
// art; -1 when no slot holds it.
int32_t MasterArtLevel(uint16_t artId);

class Tqel_WuGonTrain : public Tgk_Form {
 public:
  static constexpr int32_t kRows = 7;
  // At (25, 52), 750 x 408, the basic tab selected; the role's martial-art
  // names in slot order.
  Tqel_WuGonTrain();

  uint8_t Tab = 1;            // 1 basic arts, 2 martial arts
  uint8_t SelectedEntry = 0;  // the teaching entry last picked for a level
  // 0 after an art was added; 1 after Confirm and Restore.
  uint8_t Saved = 0;
  // The left list's bar (15 basic arts at creation) and the teaching
  // list's; each keeps its list's item count and first row shown.
  TMir_ScrollBar* LeftBar = nullptr;
  TMir_ScrollBar* RightBar = nullptr;
  std::vector<std::string> ArtNames;
  TMir_Memo* IntroEditor = nullptr;

  // The default list when nothing was loaded, the limit pass over every
  // entry (one teaching-levels request per lowered or raised entry), then
  // focused and modal.
  void ShowTeaching();
  void TabClick(uint8_t tab);
  // A press at (x, y) relative to the window: the buttons, the tabs, a row
  // of the left list or of the teaching list.
  void ClickAt(int32_t x, int32_t y);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void ChooseBasicArt(int32_t index);
  void ChooseArtSlot(int32_t slot);
  // Picks teaching entry e and asks for its level.
  void ChooseEntry(int32_t e);
  void OnLevelEntered(bool ok, int32_t level);
  void ConfirmClick();
  void RestoreClick();
  void CloseClick();
  // The editor's lines, each followed by a line break.
  std::string IntroEditorText() const;
  std::vector<std::string> IntroLines() const;
  std::string BasicRowText(int32_t index) const;
  std::string ArtRowText(int32_t slot) const;
  std::string TaughtRowText(int32_t entry) const;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  void AddEntry(const std::string& name, uint16_t artId, uint16_t level);
  void RestoreChanged();
};

// A list's scroll bar of the teaching windows: 27 x 148 at (x, 169) of its
// parent, the arrows at (buttonX, 167) and (buttonX, 342), the thumb from
// thumbX; seven rows of 21 pixels.
TMir_ScrollBar* TeachingListBar(Tgk_GrBasic* parent, int32_t x, int32_t buttonX, int32_t thumbX);

// Creates the window (registered with the window manager) unless it exists.
Tqel_WuGonTrain* OpenTeachingWindow();

// The window while it exists; null otherwise.
extern Tqel_WuGonTrain* TeachingWindow;
