// The option list's tab strip: any entry bytes go into the list's tab data
// and every tab is filled from them, then the list is drawn with the mouse
// on a row and pressed. A row stands for a whole 7-byte entry, the per-row
// values stay in step with the rows, and nothing reads past the data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/surface.h"
#include "res/item_table.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool once = [] {
    // Items of each tab's kinds, one with a name as long as a name gets.
    const uint8_t kinds[4] = {1, 12, 20, 34};
    for (uint16_t i = 0; i < 4; ++i) {
      ItemTable[i + 1].SetKind(kinds[i]);
      ItemTable[i + 1].SetName(i == 0 ? std::string(20, 'n') : "item");
      ItemIdIndex[0x0101 * (i + 1)] = static_cast<uint16_t>(i + 1);
    }
    return true;
  }();
  (void)once;
  static Surface screen(800, 600);
  static Tgk_MenuHandler handler;
  if (size < 1) return 0;
  GameMenuHandler = &handler;
  {
    TMir_Form list;
    list.SetBounds(290, 85, 260, 350);
    list.ShowList(2);
    list.ExtraStyle = 2;
    list.TabData.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t entries = (size - 1) / 7;
    for (int32_t tab = 0; tab <= 5; ++tab) {
      list.FillTabRows(tab);
      if (list.Rows.size() > entries || list.RowValues.size() != list.Rows.size() ||
          list.RowNames.size() != list.Rows.size() || list.RowValues3.size() != list.Rows.size())
        std::abort();
    }
    list.FillTabRows(1 + data[0] % 4);
    handler.Target = &screen;
    const Rect box = list.PickBox(data[0] % 12);
    handler.MouseX = box.left + 1;
    handler.MouseY = box.top + 1;
    list.Render(handler);
    list.MouseDown(0, handler.MouseX, handler.MouseY);
  }
  // The list leaves the window manager before the manager is let go.
  handler.Target = nullptr;
  GameMenuHandler = nullptr;
  return 0;
}
