// The small NPC menus of the scene's scripted effects and the notice lists:
// the crafted weapons, the five-element pills and their conversion, the
// token effects and the character deletion notice.
#include <string>

#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "res/item_table.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_form.h"
#include "windows/choice_answers.h"
#include "windows/compose_window_form.h"
#include "windows/gk_noteform.h"
#include "windows/wyl_inlay.h"

namespace {

void NpcMenuQueue(std::initializer_list<int> bytes) {
  if (GameLink == nullptr) return;
  std::string m(1, static_cast<char>(49));
  for (int b : bytes) m += static_cast<char>(static_cast<uint8_t>(b));
  try {
    GameLink->QueueMessage(m);
  } catch (const std::exception&) {
    // A request the link refuses is dropped; nothing was sent.
  }
}

constexpr uint16_t kFirstElementPill = 37309, kLastElementPill = 37313;

TMir_Form* NpcMenuList(void* context) { return static_cast<TMir_Form*>(context); }

}  // namespace

void OnWeaponCraftChosen(void*, int32_t row) {
  if (row == 1) {
    if (GameCursor != nullptr) GameCursor->SetMode(0);
    OpenComposing(2, 0, 201);
  } else if (row == 2) {
    // One inlay window at a time: an open one is replaced.
    TWyl_Inlay::Open(2);
  }
}

void OnElementPillChosen(void*, int32_t row) {
  if (row >= 1 && row <= 5) NpcMenuQueue({175, 1, row});
}

void ShowElementPillConversion(bool forceOn) {
  if (forceOn) {
    LogNotice("请先卸劲");
    return;
  }
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  list->CloseList();
  list->SetBounds(280, 120, 238, 210);
  list->PictureKey = "add005";
  list->Caption = "选择要转换的五行内丹";
  list->CaptionColor = 2113;
  list->CaptionTop = 16;
  list->RowColor = 31;
  list->RowLeft = 0;
  list->ClearRows();
  list->Context = 0;
  for (uint16_t id = kFirstElementPill; id <= kLastElementPill; ++id) {
    const int32_t pill = id - kFirstElementPill + 1;
    if (OwnRole != nullptr && OwnRole->CountItem(id) > 0) {
      list->Context = pill;
      continue;
    }
    const uint16_t index = ItemIdIndex[id];
    list->AddRow(index != 0 ? ItemTable[index].Name() : std::string());
    list->RowValues.push_back(pill);
  }
  list->OnChoose = OnElementPillConvertChosen;
  list->ChooseContext = list;
  list->ShowList(1);
  list->SetPageRows(30);
  list->SetRowsTop(50);
}

// Each row keeps its own pill: with more than one pill held, counting past
// the last held one alone would name a pill that is held.
void OnElementPillConvertChosen(void* context, int32_t row) {
  TMir_Form* list = NpcMenuList(context);
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->RowValues.size()) return;
  const int32_t pill = list->RowValues[static_cast<size_t>(row - 1)];
  if (pill < 1 || pill > 5) return;
  if (OwnRole != nullptr && OwnRole->CountItem(static_cast<uint16_t>(kFirstElementPill - 1 + pill)) > 0) return;
  NpcMenuQueue({175, 7, pill});
}

void OnTokenEffectChosen(void*, int32_t row) {
  if (row > 0 && row <= 255) NpcMenuQueue({189, row});
}

void OnDeletionNoticeChosen(void*, int32_t row) {
  if (row == 4) NpcMenuQueue({195});
}
