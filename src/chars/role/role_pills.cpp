// The practice pills of the practice caves: while a kind's automatic use is
// on and its effect has run out, the next pill on the shortcut bar is used.
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace {

constexpr int32_t kPillSeconds = 7200;
// 50 passes of eight looks and a 51st pass's first look.
constexpr int32_t kPillSearchTurns = 401;

struct PillKind {
  uint16_t item;
  uint8_t Tgk_Role::*autoUse;
  KTime Tgk_Role::*timer;
  const char* stopped;
  const char* started;
};

constexpr PillKind kPracticePill{28203, &Tgk_Role::PracticePillAutoUse, &Tgk_Role::PracticePillTimer,
                                 "停止,自动使用「练功丹」", "「练功丹」药效开始"};
constexpr PillKind kInnerPill{28204, &Tgk_Role::InnerPillAutoUse, &Tgk_Role::InnerPillTimer,
                              "停止,自动使用「内力练功丹」", "「内力练功丹」药效开始"};

int PillSlotShown(const Tgk_Role& role, uint16_t item) {
  for (int i = 0; i < 8; ++i)
    if (role.QuickSlots[i].ItemId == item) return i;
  return -1;
}

void UsePill(Tgk_Role& role, const PillKind& kind) {
  // The quick slots hold the page the bar shows: turn until one holds it.
  bool found = PillSlotShown(role, kind.item) >= 0;
  for (int32_t turn = 0; !found && turn < kPillSearchTurns && ControlBar != nullptr; ++turn) {
    ControlBar->NextShortcutPage();
    found = PillSlotShown(role, kind.item) >= 0;
  }
  if (!found) {
    role.*kind.autoUse = 0;
    LogNotice(kind.stopped);
  }
  const int slot = PillSlotShown(role, kind.item);
  if (slot < 0) return;
  const QuickItemSlot& s = role.QuickSlots[slot];
  if (GameSender != nullptr) GameSender->SendUseItem(s.ItemId, s.SecondKey, s.Extra, 1, 0);
  (role.*kind.timer).StartMonotonic(kPillSeconds);
  LogNotice(kind.started);
  role.ClearQuickSlot(slot);
}

}  // namespace

void Tgk_Role::AutoUsePracticePill() { UsePill(*this, kPracticePill); }

void Tgk_Role::AutoUseInnerPracticePill() { UsePill(*this, kInnerPill); }
