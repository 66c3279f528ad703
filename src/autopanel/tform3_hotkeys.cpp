// The hidden tabs: battle options that act on nothing, the self-study list,
// and the battle hot keys whose bindings the key routing asks about first.
#include <cctype>
#include <cstdlib>

#include "autopanel/tform3.h"
#include "battle/bx.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "text/gbbig5_convert.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"

namespace {

constexpr uint8_t kShift = 1, kAlt = 2, kCtrl = 4;
constexpr uint16_t kKeyShift = 16, kKeyCtrl = 17, kKeyAlt = 18;

// What a binding box does when its binding fires: a battle command, or the
// martial-art hot key of a slot type; whether it ends the search on map
// 2807; whether the search goes on after a match by name (modifier or
// function key) or by character (letter or digit).
struct BindingAction {
  int32_t Command;
  int32_t ArtType;
  bool EndsOnArena;
  bool OnAfterName;
  bool OnAfterChar;
};
constexpr BindingAction kActions[15] = {
    {1, 0, false, false, false},  {3, 0, false, false, false},  {27, 0, false, false, false},
    {10, 0, true, false, true},   {7, 0, false, false, true},   {18, 0, false, false, true},
    {5, 0, true, true, true},     {19, 0, false, false, true},  {17, 0, false, false, true},
    {6, 0, true, false, true},    {9, 0, true, false, true},    {0, 1, false, false, true},
    {0, 2, false, false, true},   {0, 3, false, false, true},   {4, 0, true, false, false},
};

bool IsLetterOrDigit(uint16_t key) { return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'); }
// F1..F3 and F5..F12: F4 never binds.
bool IsBindableFunctionKey(uint16_t key) { return key >= 112 && key <= 123 && key != 115; }

uint8_t ModifierBit(const std::string& name) {
  if (name == "Alt") return kAlt;
  if (name == "Ctrl") return kCtrl;
  if (name == "Shift") return kShift;
  return 0;
}

// A binding parsed: the modifier bit it needs and the one key it answers,
// with whether that key is named (modifier or function key) or a character.
struct ParsedBinding {
  uint8_t Modifier = 0;
  uint16_t Key = 0;
  bool ByName = false;
};

ParsedBinding Parse(const std::string& text) {
  ParsedBinding b;
  const size_t blank = text.find(' ');
  if (blank == std::string::npos || text.compare(blank, 3, " + ") != 0) return b;
  const std::string second = text.substr(blank + 3);
  b.Modifier = ModifierBit(text.substr(0, blank));
  if (b.Modifier == 0) return ParsedBinding{};
  if (const uint8_t m = ModifierBit(second)) {
    b.Key = m == kAlt ? kKeyAlt : m == kCtrl ? kKeyCtrl : kKeyShift;
    b.ByName = true;
  } else if (second.size() >= 2 && second.size() <= 3 && second[0] == 'F') {
    const int n = std::atoi(second.c_str() + 1);
    const uint16_t key = static_cast<uint16_t>(111 + n);
    if (n >= 1 && n <= 12 && IsBindableFunctionKey(key)) {
      b.Key = key;
      b.ByName = true;
    }
  } else if (second.size() == 1) {
    const auto c = static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(second[0])));
    if (IsLetterOrDigit(c)) b.Key = c;
  }
  if (b.Key == 0) return ParsedBinding{};
  return b;
}

}  // namespace

void TForm3::FormatBinding(PanelControl& box, uint16_t key, uint8_t shift) {
  if (FirstModifierKey == 0 && (key == kKeyAlt || key == kKeyCtrl || key == kKeyShift)) FirstModifierKey = key;
  if (FirstModifierKey == kKeyAlt) {
    if (key == kKeyCtrl) box.Text = "Alt + Ctrl";
    if (key == kKeyShift) box.Text = "Alt + Shift";
  } else if (FirstModifierKey == kKeyCtrl) {
    if (key == kKeyShift) box.Text = "Ctrl + Shift";
    if (key == kKeyAlt) box.Text = "Ctrl + Alt";
  } else if (FirstModifierKey == kKeyShift) {
    if (key == kKeyCtrl) box.Text = "Shift + Ctrl";
    if (key == kKeyAlt) box.Text = "Shift + Alt";
  }
  const char* prefix = (shift & kAlt) != 0 ? "Alt + " : (shift & kCtrl) != 0 ? "Ctrl + " : nullptr;
  if (prefix == nullptr) {
    box.Text.clear();
    return;
  }
  if (IsLetterOrDigit(key))
    box.Text = std::string(prefix) + static_cast<char>(key);
  else if (IsBindableFunctionKey(key))
    box.Text = std::string(prefix) + "F" + std::to_string(key - 111);
}

void TForm3::ClearDuplicateBinding(const std::string& text, const PanelControl& box) {
  for (PanelControl* other : BindingBoxes) {
    if (other == &box || other->Text != text) continue;
    other->Text.clear();
    return;
  }
}

void TForm3::BindingKeyDown(PanelControl& box, uint16_t key, uint8_t shift) {
  FormatBinding(box, key, shift);
  if (!box.Text.empty()) ClearDuplicateBinding(box.Text, box);
}

void TForm3::BindingKeyUp() { FirstModifierKey = 0; }

void TForm3::FireBinding(int32_t box, uint16_t key, bool byName) {
  const BindingAction& a = kActions[box];
  if (a.ArtType != 0) {
    if (BattleScreen != nullptr) BattleScreen->UseMartialArtHotkey(byName ? 0 : key, a.ArtType);
    return;
  }
  TBX_Fight* f = CurrentFight;
  if (f == nullptr) return;
  f->CommandState.ChosenCommand = static_cast<uint8_t>(a.Command);
  f->CommandState.OwnActionMode() = static_cast<uint8_t>(a.Command);
  IssueBattleCommand(*f, true);
}

// Bindings are matched exactly: the binding's modifier held and its one key
// pressed ("Alt + F1" answers Alt+F1 only, never Alt+1).
bool TForm3::HandleHotKey(uint16_t key, uint8_t shift) {
  if (CurrentFight == nullptr) return false;
  bool result = false;
  const bool arena = GameScene != nullptr && GameScene->MapNumber == 2807;
  for (int32_t i = 0; i < 15; ++i) {
    const PanelControl& box = *BindingBoxes[i];
    if (box.Text.empty()) continue;
    if (kActions[i].EndsOnArena && arena) return result;
    const ParsedBinding b = Parse(box.Text);
    if (b.Modifier == 0 || (shift & b.Modifier) == 0 || key != b.Key) continue;
    FireBinding(i, key, b.ByName);
    result = true;
    // A fired action may end the battle: nothing more is asked of it.
    if (CurrentFight == nullptr) return result;
    if (!(b.ByName ? kActions[i].OnAfterName : kActions[i].OnAfterChar)) return result;
  }
  return result;
}

void TForm3::Button6Click() {
  for (PanelControl* c : {&CheckBox12, &CheckBox13, &CheckBox14, &CheckBox15, &CheckBox16, &CheckBox17, &CheckBox18,
                          &CheckBox19, &CheckBox20, &CheckBox21, &CheckBox22, &CheckBox23, &CheckBox24})
    c->Checked = false;
}

void TForm3::ComboBox16Change() {
  FillStudyArts();
  CheckBox51.Checked = false;
}

// The list is emptied before every refill, so each art shows once.
void TForm3::FillStudyArts() {
  ComboBox16.Items.clear();
  ComboBox16.ItemIds.clear();
  ComboBox16.ItemIndex = -1;
  if (OwnRole == nullptr) return;
  for (const MartialArtSlot& slot : OwnRole->MartialArts) {
    if (slot.ArtId == 0) continue;
    ComboBox16.Items.push_back(LocalizeText(KFData != nullptr ? KFData->GetKFName(slot.ArtId, 0) : std::string()));
    ComboBox16.ItemIds.push_back(slot.ArtId);
  }
  if (!ComboBox16.Items.empty()) ComboBox16.ItemIndex = 0;
}
