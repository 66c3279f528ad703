/*
 * Counts the convertible items on the role's first inventory page and, if there are any, puts a
 * yes or no question through SharedConfirmBox. Open makes the single instance and Release frees
 * it; Answer is static, so a reply does not need the instance.
 */
#include "features/orgs/clrlearnpt.h"

#include "chars/gk_role.h"
#include "features/orgs/faction_windows_common.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_okcancelform.h"

TClrLearnPt* LearnPointQuestion = nullptr;

void TClrLearnPt::Open() {
  if (LearnPointQuestion != nullptr) return;
  LearnPointQuestion = new TClrLearnPt();
  LearnPointQuestion->Ask();
}

void TClrLearnPt::Release() {
  delete LearnPointQuestion;
  LearnPointQuestion = nullptr;
}

void TClrLearnPt::Ask() {
  FirstCount = SecondCount = ThirdCount = 0;
  if (OwnRole != nullptr) {
    const InventoryPage& page = OwnRole->Pages[0];
    for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i) {
      const uint16_t id = page.Entries[i].ItemId;
      // Each comparison adds 1 or 0, so entries are counted, not any amount within them. One entry
      // of any kind is enough to ask.
      FirstCount += id == FirstItem;
      SecondCount += id == SecondItem;
      ThirdCount += id == ThirdItem;
    }
  }
  if (FirstCount + SecondCount + ThirdCount == 0) {
    FactionNotice("未持有该道具");
    return;
  }
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithData("", "确定要转换?",
                                [](DialogContext, bool ok, const std::string&) { TClrLearnPt::Answer(ok); }, nullptr);
}

void TClrLearnPt::Answer(bool ok) {
  if (!ok) {
    FactionNotice("取消转换");
    return;
  }
  if (GameSender != nullptr) GameSender->SendSeaRequest165(1, std::string());
  FactionNotice("开始转换");
}
