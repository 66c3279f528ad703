// The confession board over arbitrary confession tables: the payload is cut
// at its first byte into a ranking and a senders message (189/63 kinds 1
// and 2), then the board opens, the ranking is hovered row by row and every
// sender is chosen and cheered for. Nothing may read past a record or index
// past a table. (The pop's line widths are checked by the unit tests: here
// the labels' literals are UTF-8, three bytes a character.)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "chars/gk_role.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_form.h"
#include "ui/mir_okcancelform.h"
#include "windows/confession_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tgk_MenuHandler handler;
  static Tgk_StageCtrl stage;
  if (size < 1) return 0;
  const std::string payload(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t cut = std::min<size_t>(payload.size(), static_cast<size_t>(data[0]) * 16);
  GameMenuHandler = &handler;
  GameStage = &stage;
  {
    TMir_Form list;
    TMir_OKCancelForm box;
    Tgk_Role role;
    role.Money = 20000;
    OptionListForm = &list;
    SharedCountdownConfirmBox = &box;
    OwnRole = &role;
    ShowConfessionMenu();
    try {
      stage.HandleConfession(63, std::string(1, '\x01') + payload.substr(0, cut));
      stage.HandleConfession(63, std::string(1, '\x02') + payload.substr(cut));
    } catch (const std::exception&) {
    }
    OnConfessionMenuChosen(&list, 1);
    for (int32_t i = -1; i <= static_cast<int32_t>(list.Rows.size()); ++i) {
      if (list.OnHover) list.OnHover(list.HoverContext, i);
    }
    for (size_t row = 1; row <= stage.ConfessionSenders.size() + 1; ++row) {
      list.CloseList();
      OnConfessionMenuChosen(&list, 3);
      if (list.OnChoose) list.OnChoose(list.ChooseContext, static_cast<int32_t>(row));
      if (box.TagCallback) box.OkClick();
      box.TagCallback = nullptr;
    }
    OnConfessionMenuChosen(&list, 4);
    if (box.TagCallback) box.OkClick();
    OptionListForm = nullptr;
    SharedCountdownConfirmBox = nullptr;
    OwnRole = nullptr;
  }
  GameStage = nullptr;
  GameMenuHandler = nullptr;
  return 0;
}
