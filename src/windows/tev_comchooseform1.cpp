/*
 * Maps a composing tool to a group of equipment kinds and passes the picked kind code on to the
 * composing window. FillKindChoices creates the composing table and preselects the first kind,
 * RowChosen changes it, and OkClick hands it over, leaving the table alive, while CancelClick
 * frees it.
 */
#include "windows/tev_comchooseform1.h"

#include "chars/gk_role.h"
#include "ui/gk_cursor.h"
#include "windows/tev_comchooseform2.h"

namespace {

// Rows and Codes run in parallel and Count ends both; the null names past it must not be turned
// into strings.
struct KindGroup {
  const char* Rows[6];
  uint8_t Codes[6];
  int32_t Count;
};
const KindGroup kKindGroups[6] = {
    {{"刀", "剑", "杖", "枪", "鞭", "搏击武器"}, {11, 12, 13, 14, 15, 18}, 6},
    {{"帽", "衣", "披风", "护腕", "鞋", nullptr}, {25, 27, 20, 22, 26, 0}, 5},
    {{"戒子", "项炼", nullptr, nullptr, nullptr, nullptr}, {23, 24, 0, 0, 0, 0}, 2},
    {{"帽", "衣", "披风", "护腕", "鞋", nullptr}, {107, 108, 109, 110, 111, 0}, 5},
    {{"刀", "剑", "杖", "枪", "鞭", "搏击武器"}, {101, 102, 103, 104, 105, 106}, 6},
    {{"戒子", "项炼", nullptr, nullptr, nullptr, nullptr}, {112, 113, 0, 0, 0, 0}, 2}};

bool KindIn(uint16_t v, uint16_t lo, uint16_t hi) { return v >= lo && v <= hi; }

}  // namespace

TTev_ComChooseForm1& ComposeKindWindow() {
  static TTev_ComChooseForm1 window;
  return window;
}

int32_t TTev_ComChooseForm1::GroupOf(uint16_t t) {
  if (t == 41002 || KindIn(t, 45236, 45238) || KindIn(t, 45291, 45293) || KindIn(t, 45343, 45345)) return 0;
  if (t == 45006 || KindIn(t, 45230, 45232) || KindIn(t, 45285, 45287) || KindIn(t, 45337, 45339)) return 1;
  if (KindIn(t, 45245, 45247) || KindIn(t, 45299, 45301) || KindIn(t, 45351, 45353)) return 2;
  if (t == 45415 || t == 45435) return 3;
  if (t == 45417 || t == 45437) return 4;
  if (t == 45420 || t == 45440) return 5;
  return -1;
}

uint8_t TTev_ComChooseForm1::KindAt(int32_t group, int32_t row) {
  if (group < 0 || group > 5) return 0;
  const KindGroup& g = kKindGroups[group];
  return row >= 0 && row < g.Count ? g.Codes[row] : 0;
}

// Even for an unknown tool StationKind changes and the table is created.
void TTev_ComChooseForm1::FillKindChoices(uint16_t tool) {
  StationKind = tool;
  Rows.clear();
  CreateComposeTable();
  const int32_t g = GroupOf(tool);
  if (g < 0) return;
  for (int32_t i = 0; i < kKindGroups[g].Count; ++i) Rows.push_back(kKindGroups[g].Rows[i]);
  Group = static_cast<uint8_t>(g);
  Kind = kKindGroups[g].Codes[0];
  KindLabel = Rows.front();
  // The two weapon groups; for other groups ShownSkill keeps its former value.
  if (g == 0 || g == 4) ShownSkill = 8;
}

// A row outside the group yields code 0 and changes nothing, so the list stays open.
void TTev_ComChooseForm1::RowChosen(int32_t row) {
  const uint8_t kind = KindAt(Group, row);
  if (kind == 0) return;
  Kind = kind;
  KindLabel = Rows[static_cast<size_t>(row)];
  DropDownOpen = 0;
}

void TTev_ComChooseForm1::OkClick() {
  TTev_ComChooseForm2& w = ComposeWindow();
  // The product list is filled before the window is queued to show.
  w.SelectProduct(Kind);
  Visible = false;
  w.QueueShow();
}

void TTev_ComChooseForm1::CancelClick() {
  FreeComposeTable();
  DropDownOpen = 0;
  Visible = false;
  // A QuickSlot of 255 counts as none and needs no refresh.
  if (OwnRole != nullptr && GameCursor != nullptr && GameCursor->QuickSlot != 255)
    OwnRole->RefreshQuickSlot(GameCursor->QuickSlot);
  ShownSkill = 0;
}
