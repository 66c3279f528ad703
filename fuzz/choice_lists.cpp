// The option list's builders over arbitrary payloads: the first byte picks
// a choice kind (0..47) or a list code, the rest is the payload (whose
// first bytes also stock the inventory, the weapon records and altars). Every row
// is then drawn under the mouse, pressed with both buttons and its question
// answered OK, so the row handlers read the per-row values the builders
// left. Nothing may read past the payload or index past a row list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "platform/surface.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/choice_popup.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "windows/choice_kinds.h"
#include "windows/item_use.h"
#include "windows/list_popups.h"

namespace {

struct Code {
  uint8_t code, sub;
};
constexpr Code kCodes[] = {{115, 0},   {121, 0},   {144, 0},   {191, 8},   {191, 17},  {191, 24},
                           {191, 43},  {191, 49},  {191, 64},  {255, 105}, {255, 106}, {255, 108},
                           {255, 121}, {255, 138}, {255, 107}, {191, 99},  {181, 107}, {185, 46},
                           {185, 47},  {191, 63},  {255, 100}, {255, 110}, {255, 113}, {255, 116},
                           {255, 117}, {255, 120}};

uint8_t At(const std::string& s, size_t i) { return i < s.size() ? static_cast<uint8_t>(s[i]) : 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Surface screen(800, 600);
  static Tgk_MenuHandler handler;
  static Tgk_PlayerManager roster;
  static Tgk_StageCtrl stage;
  static bool once = [] {
    ItemTable[1].SetId(41060);
    ItemTable[1].SetKind(20);
    ItemTable[1].SetName(std::string(20, 'n'));
    ItemIdIndex[41060] = 1;
    roster.GetByIndex(roster.AddPlayer(150))->SetName("gm");
    return true;
  }();
  (void)once;
  if (size < 1) return 0;
  GameMenuHandler = &handler;
  PlayerRoster = &roster;
  GameStage = &stage;
  ChoicePopupBuilder = BuildChoiceKind;
  {
    TMir_Form list;
    Tgk_OKCancelForm confirm;
    Tgk_TextInputForm prompt;
    Tgk_Role role;
    OptionListForm = &list;
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    OwnRole = &role;
    const std::string payload(reinterpret_cast<const char*>(data + 1), size - 1);
    // The payload's first bytes stock pages 3 and 4 for the counted kinds.
    for (size_t i = 0; i + 1 < payload.size() && i < 40; i += 2) {
      InventoryPage& p = role.Pages[2 + (i / 2) % 2];
      p.Entries[p.Length++].ItemId = static_cast<uint16_t>(static_cast<uint8_t>(payload[i]) |
                                                            static_cast<uint8_t>(payload[i + 1]) << 8);
    }
    // The worn weapon, its records in both weapon tables and the altars
    // come from the payload's first bytes too.
    role.WornSlots[5] = WornItemSlot{static_cast<uint16_t>(15900 + At(payload, 0) % 8), At(payload, 1), 0, 0};
    for (auto* r : {&stage.OwnWeaponAttributes[1 + At(payload, 2) % 4], &stage.WeaponAttributes[1 + At(payload, 2) % 40]}) {
      *r = Tgk_StageCtrl::WeaponAttributeRecord{};
      r->Key = At(payload, 1);
      r->ItemId = static_cast<uint16_t>(14090 + At(payload, 3) % 40);
      r->WeaponClass = At(payload, 4);
      r->Pairs = {{{At(payload, 5), At(payload, 6)}, {At(payload, 7), At(payload, 8)}}};
    }
    ItemUseState = ItemUseStateRecord{};
    stage.GuardianGodSlot = At(payload, 15);
    role.PetSelector = At(payload, 16);
    role.TrueMartialValues[At(payload, 17) % 7] = static_cast<int32_t>(At(payload, 18)) - 128;
    const uint8_t pick = data[0];
    if (pick <= 47) {
      ShowChoicePopupByKind(0, pick, payload);
    } else {
      const Code& c = kCodes[pick % std::size(kCodes)];
      ShowListPopupByCode(c.code, c.sub, payload);
    }
    if (list.RowValues.size() > list.Rows.size() + 1 || list.RowNames.size() > list.Rows.size() + 1) std::abort();
    handler.Target = &screen;
    for (int32_t line = 0; line < 12 && list.Showing; ++line) {
      const Rect box = list.PickBox(line);
      handler.MouseX = box.left + 1;
      handler.MouseY = box.top + 1;
      list.Render(handler);
      list.RightMouseDown(0, handler.MouseX, handler.MouseY);
      if (prompt.NumberCallback) prompt.NumberCallback(&list, true, 1);
      list.MouseDown(0, handler.MouseX, handler.MouseY);
      if (confirm.TagCallback) {
        confirm.Question.clear();
        confirm.OkClick();
        // A chained question (a warning after a choice) is answered too.
        if (!confirm.Question.empty()) {
          confirm.Question.clear();
          confirm.OkClick();
        }
      }
      if (prompt.NumberCallback) prompt.NumberCallback(&list, true, 1);
      if (prompt.TextCallback) prompt.TextCallback(&list, true, "n");
    }
    // The lists with their own OK and cancel (the ship's equipment) are
    // answered both ways.
    if (list.Showing && list.OkButton->Visible && list.OkButton->OnClick) list.OkButton->OnClick();
    if (list.Showing && list.CancelButton->Visible && list.CancelButton->OnClick) list.CancelButton->OnClick();
    handler.Target = nullptr;
    OptionListForm = nullptr;
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    OwnRole = nullptr;
  }
  ChoicePopupBuilder = nullptr;
  GameStage = nullptr;
  PlayerRoster = nullptr;
  GameMenuHandler = nullptr;
  return 0;
}
