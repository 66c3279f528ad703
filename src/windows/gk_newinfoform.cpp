/*
 * Keeps a chosen topic and a page number and switches between two states by one flag: a list in a
 * small window, or a picture over the whole screen. In the list a press picks the topic and OK
 * starts its pages; in the page state a press of either mouse button calls TurnPage, which loads
 * the next picture or clears the flag. Render stores the mouse position before Paint, which needs
 * it to mark the topic under the mouse.
 */
#include "windows/gk_newinfoform.h"

#include "features/orgs/faction_windows.h"
#include "res/gk_cachepicdb.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

const char* const NewsTopicNames[13] = {"注意事项", "新手说明", "门派介绍", "武功介面", "装备介面",
                                        "指令介面", "系统介面", "学习武功", "生活技能", "安全交易",
                                        "商店买卖", "物品拍卖", "组织说明"};
Tgk_NewInfoForm* NewsWindow = nullptr;

namespace {

constexpr int32_t kNewsPagesOfTopic2 = 3;
constexpr int32_t kFactionGuideTopic = 12;

}  // namespace

Tgk_NewInfoForm::Tgk_NewInfoForm() {
  SetBounds(290, 180, 238, 210);
  SetBorderWidth(8);
  UseBorderSet3();
  if (WidgetPics != nullptr) backgroundPic_ = WidgetPics->IndexOfPic("add005");
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(50, 165, 48, 20);
  OkButton->SetPicture("yes001");
  OkButton->SetVisible(true);
  OkButton->OnClick = [this] { ShowPage(); };
  CancelButton = new Tgk_ModalButton(this);
  CancelButton->SetBounds(135, 165, 48, 20);
  CancelButton->SetPicture("yes002");
  CancelButton->SetVisible(true);
}

std::string Tgk_NewInfoForm::PageName(int32_t topic, int32_t page, bool simplified) {
  std::string name;
  // Page counts only for topic 2, and the number in the name is mostly one above the topic: topic
  // 2 on page 0 gives n003_1, topic 8 gives n009_1 and topic 12 gives n013_1. From topic 9 on that
  // number has two digits, so one zero fewer goes in front.
  if (topic == 1)
    name = "n201";
  else if (topic == 2)
    name = "n003_" + std::to_string(page + 1);
  else if (topic >= 9)
    name = "n0" + std::to_string(topic + 1) + "_1";
  else
    name = "n00" + std::to_string(topic + 1) + "_1";
  if (simplified) name += "s";
  return name;
}

int32_t Tgk_NewInfoForm::TopicAt(int32_t x, int32_t y) {
  // Topics fill the rows from left to right. For i = 4, c is 1 and r is 1, so the rectangle starts
  // at (130, 45) and the result is 3. Rows are 20 apart but 16 high, and a point in the gap gives
  // -1.
  for (int32_t i = 1; i <= TopicCount; ++i) {
    const int32_t c = (i - 1) % 2, r = (i - 1) / 2;
    const int32_t ix = 30 + 100 * c, iy = 25 + 20 * r;
    if (x >= ix && x <= ix + 64 && y >= iy && y <= iy + 16) return i - 1;
  }
  return -1;
}

void Tgk_NewInfoForm::ShowPage() {
  // The thirteenth topic reads the faction's explanation pages as the
  // command bar's guide commands do, but leaves the group the command bar
  // reopens after them as it was.
  if (Topic == kFactionGuideTopic) {
    OpenFactionGuide();
    return;
  }
  // Page is 0 here, because TurnPage resets it after the last page and a press cannot change Topic
  // in between.
  Showing = true;
  LoadPage();
}

void Tgk_NewInfoForm::LoadPage() {
  const std::string name = PageName(Topic, Page, IsSimplifiedChinese(0));
  PagePicture = MenuPicCache != nullptr ? MenuPicCache->FindScreen(name) : -1;
}

void Tgk_NewInfoForm::TurnPage() {
  if (Topic == 2) {
    ++Page;
    if (Page >= kNewsPagesOfTopic2) {
      Showing = false;
      // Page reaches 3 after the third press; setting it back to 0 makes the next opening start at
      // the first page.
      Page = 0;
    } else {
      LoadPage();
    }
    return;
  }
  Showing = false;
}

void Tgk_NewInfoForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (Showing) {
    TurnPage();
    return;
  }
  const int32_t t = TopicAt(x - Left, y - Top);
  if (t >= 0) Topic = t;
}

void Tgk_NewInfoForm::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (Showing) TurnPage();
}

void Tgk_NewInfoForm::Paint(Surface& target) {
  if (Showing) return;
  if (WidgetPics != nullptr && backgroundPic_ >= 0) WidgetPics->DrawPic(backgroundPic_, target, Left, Top, true);
  const int32_t hot = TopicAt(mouseX_ - Left, mouseY_ - Top);
  for (int32_t i = 1; i <= TopicCount; ++i) {
    const int32_t c = (i - 1) % 2, r = (i - 1) / 2;
    const bool isHot = i - 1 == hot;
    const int32_t colour = isHot ? 0x001F : (i - 1 == Topic ? 0xF800 : 0x0841);
    DrawWidgetText(target, {0, Left + 30 + 100 * c, Top + 25 + 20 * r, 0, colour, isHot ? 0x07E0 : 0, 128, 18,
                            NewsTopicNames[i - 1], !isHot});
  }
}

void Tgk_NewInfoForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  if (h.Target != nullptr) Paint(*h.Target);
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
  if (!Showing) return;
  // The page covers the screen and takes every press.
  h.SetHover(this);
  // Drawn after the base Render, so that the page lies over whatever the form has drawn.
  if (h.Target != nullptr && MenuPicCache != nullptr) MenuPicCache->DrawScreen(PagePicture, *h.Target);
}

void OpenNewsWindow() {
  if (NewsWindow == nullptr) {
    NewsWindow = new Tgk_NewInfoForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(NewsWindow);
  }
  if (GameMenuHandler != nullptr)
    GameMenuHandler->QueueShow(NewsWindow);
  else
    NewsWindow->Visible = 1;
}
