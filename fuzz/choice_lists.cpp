// The option list's builders over arbitrary payloads: the first byte picks
// a choice kind (0..47) or a list code, the rest is the payload. Every row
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
#include "ui/choice_popup.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "windows/choice_kinds.h"
#include "windows/list_popups.h"

namespace {

struct Code {
  uint8_t code, sub;
};
constexpr Code kCodes[] = {{115, 0},   {121, 0},   {144, 0},   {191, 8},   {191, 17},  {191, 24},
                           {191, 43},  {191, 49},  {191, 64},  {255, 105}, {255, 106}, {255, 108},
                           {255, 121}, {255, 138}, {255, 107}, {191, 99},  {181, 107}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Surface screen(800, 600);
  static Tgk_MenuHandler handler;
  static Tgk_PlayerManager roster;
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
      if (confirm.TagCallback) confirm.OkClick();
      if (prompt.NumberCallback) prompt.NumberCallback(&list, true, 1);
    }
    handler.Target = nullptr;
    OptionListForm = nullptr;
    SharedConfirmBox = nullptr;
    SharedTextPrompt = nullptr;
    OwnRole = nullptr;
  }
  ChoicePopupBuilder = nullptr;
  PlayerRoster = nullptr;
  GameMenuHandler = nullptr;
  return 0;
}
