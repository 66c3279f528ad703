/*
 * Shows one New Year greeting as a modal window and takes it down at the first press on it. The
 * constructor draws the card number once, HoldFocus makes the window visible, focused and modal,
 * and Paint looks the texts up by that number. It leaves either by a press or through
 * FreeGreetingCard, and both lift the modal state first so that input is not left bound to a
 * window that is going away.
 */
#include "features/events/dov_readbeatifycard.h"

#include "platform/random.h"
#include "ui/form_closing.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TDov_ReadBeatifyCard* GreetingCard = nullptr;

const std::array<std::array<const char*, 7>, 6> GreetingTexts{{
    {"很高兴能与您在Quenkar中结下缘分", "愿您在新的一年中", "", "学业进步 身体健康", "", "", ""},
    {"新的一年又将到来", "是否许下了对自己未来的期许", "要好好期勉自己要努力过日子", "精彩过生活喔！", "",
     "愿您永远平安快乐", ""},
    {"又是一年的最后", "这也意谓著新的一年又要到来了", "很高兴能在Quenkar中", "与您共同迎接崭新的一年", "",
     "祝福您心想事成 事事顺利！", ""},
    {"虽然常常与您在Quenkar中相见", "但还是想要对您说", "玩游戏之外", "也要多关心一下身边的家人和朋友喔!", "",
     "愿您在未来的每一天", "事事都如意 样样都顺心"},
    {"时光飞逝 岁月如梭", "新的一年又将到来了", "别忘了打个电话或发个mail", "给你关心的人，告诉他们你很好",
     "也要他们保重自己喔！", "", "祝福您 平安幸福快乐顺心"},
    {"时光匆匆 又到了一年的开始", "快快为自己许下心愿 订下目标吧!", "", "在此先祝福您", "新年行大运 发大财", "",
     ""},
}};

TDov_ReadBeatifyCard::TDov_ReadBeatifyCard() {
  SetBounds(250, 140, 376, 251);
  PicId = WidgetPicIndex("Beatify");
  // The 1 + moves the draw to 1..6; Paint subtracts it again to index the six texts.
  CardNumber = static_cast<uint8_t>(1 + RandomBelow(6));
}

void TDov_ReadBeatifyCard::HoldFocus() {
  Visible = 1;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void TDov_ReadBeatifyCard::Paint(Surface& t) {
  if (PicId >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(PicId, t, Left, Top, true);
  const auto& lines = GreetingTexts[static_cast<size_t>(CardNumber - 1)];
  for (int32_t i = 1; i <= 7; ++i) {
    const std::string line = lines[static_cast<size_t>(i - 1)];
    if (line.empty()) continue;
    DrawWidgetText(t, {0, Left + 55, Top + 18 + 22 * i, 0, 0xFFF2, 0, 400, 20, line, true});
  }
  DrawWidgetText(t, {0, Left + 230, Top + 200, 0, 0xFFF2, 0, 200, 20, "Tharnwick敬贺", true});
}

void TDov_ReadBeatifyCard::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }

void TDov_ReadBeatifyCard::MouseDown(uint8_t, int32_t, int32_t) {
  if (GreetingCard != this) return;
  // Cleared before anything else, so a further press on this object while it waits to be freed
  // stops at the test above and does not queue it twice.
  GreetingCard = nullptr;
  if (GameMenuHandler == nullptr) {
    delete this;
    return;
  }
  if (GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, nullptr);
  GameMenuHandler->ShowForm(this, false);
  GameMenuHandler->RemoveForm(this);
  // Closing from its own press: freed after the frame.
  GameMenuHandler->QueueFree(this);
}

void OpenGreetingCard() {
  if (GreetingCard != nullptr) return;
  EnsureHeldForm(GreetingCard)->HoldFocus();
}

void FreeGreetingCard() {
  if (GreetingCard != nullptr && GameMenuHandler != nullptr && GameMenuHandler->ModalForm == GreetingCard)
    GameMenuHandler->SetModal(false, nullptr);
  CloseHeldForm(GreetingCard);
}
