// The potion tab: in battles rest while life is low and drink a chosen potion
// when a value falls below its threshold; at any time use two chosen items
// every N seconds.
#include <algorithm>

#include "autopanel/tform3.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "world/gk_scenectrl.h"

namespace {

// The rule numbers: five thresholds, then the two timed rules.
enum : int32_t { kLife, kInPower, kKill, kSpirit, kGod, kTimed1, kTimed2 };

// A value and its maximum as a share; a maximum of 0 counts as full, so an
// unknown maximum never reads as exhausted.
double Share(double value, double maximum) { return maximum > 0 ? value / maximum : 1.0; }

}  // namespace

TForm3::ItemRule TForm3::Rule(int32_t rule) {
  switch (rule) {
    case kLife: return {&CheckBox2, &ComboBox1, &lbl1, &Edit4, 1};
    case kInPower: return {&CheckBox3, &ComboBox2, &lbl2, &Edit5, 1};
    case kKill: return {&CheckBox4, &ComboBox3, &lbl3, &Edit6, 1};
    case kSpirit: return {&CheckBox5, &ComboBox4, &lbl4, &Edit7, 1};
    case kGod: return {&CheckBox6, &ComboBox5, &lbl5, &Edit8, 1};
    case kTimed1: return {&CheckBox8, &ComboBox6, &lbl6, &Edit10, 3};
    default: return {&CheckBox9, &ComboBox7, &lbl7, &Edit11, 3};
  }
}

int64_t TForm3::WatchedValue(int32_t rule) const {
  const Tgk_Role* r = OwnRole;
  if (r == nullptr) return 0;
  switch (rule) {
    case kLife: return r->Qi;            // attribute 24
    case kInPower: return r->InnerForce; // attribute 27
    case kKill: return r->KillingAura;   // attribute 55
    case kSpirit: return r->Essence;     // attribute 22
    case kGod: return r->Spirit;         // attribute 26
    default: return 0;
  }
}

int32_t TForm3::ItemIdOf(const PanelControl& list) {
  if (list.ItemIndex < 0 || static_cast<size_t>(list.ItemIndex) >= list.ItemIds.size()) return 0;
  return list.ItemIds[static_cast<size_t>(list.ItemIndex)];
}

void TForm3::RunRule(int32_t rule, bool use) {
  ItemRule r = Rule(rule);
  const int32_t id = ItemIdOf(*r.List);
  int32_t count = 0;
  if (id > 0 && id <= 65535 && OwnRole != nullptr) {
    count = OwnRole->CountItem(static_cast<uint16_t>(id));
    if (use && count > 0) {
      OwnRole->UseItemById(r.Mode, static_cast<uint16_t>(id));
      --count;
    }
  }
  ShowCount(*r.Count, count);
  if (count == 0) r.Check->Checked = false;
}

void TForm3::UseLifeItem(bool use) { RunRule(kLife, use); }
void TForm3::UseInPowerItem(bool use) { RunRule(kInPower, use); }
void TForm3::UseKillItem(bool use) { RunRule(kKill, use); }
void TForm3::UseSpiritItem(bool use) { RunRule(kSpirit, use); }
void TForm3::UseGodItem(bool use) { RunRule(kGod, use); }
void TForm3::UseTimedItem1(bool use) { RunRule(kTimed1, use); }
void TForm3::UseTimedItem2(bool use) { RunRule(kTimed2, use); }

void TForm3::ItemListChanged(int32_t rule) {
  if (rule >= kLife && rule <= kTimed2) RunRule(rule, false);
}

bool TForm3::RestAllowed() const {
  const TBX_Fight* f = CurrentFight;
  if (f == nullptr) return true;
  const bool arena = f->BattleKind == 12 && f->ViewMode == 3 && f->BattleNumber == 100;
  return !(arena && GameScene != nullptr && GameScene->MapNumber == 2807);
}

void TForm3::Rest(TBX_Fight& fight) {
  if (!CheckBox1.Checked || Edit3.Text.empty() || Edit2.Text.empty() || !RestAllowed() || OwnRole == nullptr) return;
  const Tgk_Role& r = *OwnRole;
  if (EditValue(Edit3) > r.QiMax) Edit3.Text.clear();
  if (r.Qi >= EditValue(Edit2)) return;
  if (Share(r.Essence, r.EssenceMax) < 0.2 || Share(r.Spirit, r.SpiritMax) < 0.2) {
    CheckBox1.Checked = false;
    return;
  }
  if (!Due(RestTimer, 500)) return;
  Restart(RestTimer);
  fight.CommandState.ChosenCommand = 9;
  IssueBattleCommand(fight, false);
}

void TForm3::TimedRule(int32_t rule, VrnTime_New& timer, const PanelControl& interval) {
  // Less than a second (0, empty, pasted text) counts as one second, so an
  // item is never used every frame.
  const uint32_t seconds = static_cast<uint32_t>(std::max(EditValue(interval), 1));
  const uint64_t ms = static_cast<uint64_t>(seconds) * 1000;
  if (!Due(timer, ms > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(ms))) return;
  Restart(timer);
  const ItemRule r = Rule(rule);
  if (r.Check->Checked && !interval.Text.empty()) RunRule(rule, true);
}

void TForm3::BattleAutomation() {
  TBX_Fight* fight = CurrentFight;
  if (fight != nullptr && fight->PeopleHighWater != 0 &&
      Due(DetectTimer, static_cast<uint32_t>(EditValue(Edit1)))) {
    Restart(DetectTimer);
    Rest(*fight);
    for (int32_t rule = kLife; rule <= kGod; ++rule) {
      // A rule's use may end the battle; the rest wait for the next.
      if (CurrentFight != fight) break;
      const ItemRule r = Rule(rule);
      if (r.Check->Checked && !r.Threshold->Text.empty() && WatchedValue(rule) < EditValue(*r.Threshold))
        RunRule(rule, true);
    }
  }
  TimedRule(kTimed1, ItemTimer1, Edit10);
  TimedRule(kTimed2, ItemTimer2, Edit11);
}

namespace {

void UseTimedNow(PanelControl& list, PanelControl& label) {
  const int32_t id = TForm3::ItemIdOf(list);
  if (id <= 0 || id > 65535 || OwnRole == nullptr) return;
  const int32_t count = OwnRole->CountItem(static_cast<uint16_t>(id));
  if (count <= 0) return;
  OwnRole->UseItemById(3, static_cast<uint16_t>(id));
  TForm3::ShowCount(label, count - 1);
}

}  // namespace

void TForm3::Button1Click() { UseTimedNow(ComboBox6, lbl6); }
void TForm3::Button2Click() { UseTimedNow(ComboBox7, lbl7); }
