#include "features/events/day_login.h"

#include <algorithm>
#include <cstdio>

#include "chars/gk_role.h"
#include "ui/modal_close.h"
#include "net/gk_commute.h"
#include "platform/clock.h"
#include "res/day_login_items.h"
#include "res/item_table.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_orderimage.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

TDay_Login* DailyLoginWindow = nullptr;

namespace {

constexpr const char* kDayLoginRefusedText = "领取失败，请确认空间负重。";

void DayLoginNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

int64_t TodayNumber() { return CurrentClock().Local().DayNumber(); }

std::string RewardLine(const DayLoginItemRecord& r) {
  std::string line;
  for (const DayLoginReward& p : r.Rewards) {
    if (p.ItemId == 0 || p.Count == 0) continue;
    uint16_t index = 0;
    if (!line.empty()) line += "+";
    line += GetItemRecord(p.ItemId, index).Name() + "X" + std::to_string(p.Count);
  }
  return line;
}

}  // namespace

TDay_Login::TDay_Login() {
  SetBounds(160, 35, 500, 450);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("cser_1");
  auto* close = new Tgk_CloseButton(this);
  close->SetBounds(470, 0, 16, 16);
  close->PicId = WidgetPicIndex("cls002");
  close->OnClick = [this] {
    if (DailyLoginWindow == this) Close();
  };
  const uint16_t shown[3] = {37435, 37473, 37474};
  for (int i = 0; i < 3; ++i) {
    auto* image = new Tgk_OrderImage(this);
    image->SetBounds(200 + 40 * i, 387, 36, 36);
    image->SetItem(shown[i]);
  }
}

TDay_Login::ShownDay TDay_Login::DisplayedDay(int64_t today, uint16_t word, uint16_t lastLoginDay, int32_t maxDay) {
  uint8_t day = 0, claimed = 0;
  TDayLoginItemTBManager::SplitWord(word, day, claimed);
  const int64_t diff = today - lastLoginDay;
  if (diff == 0) return {day, claimed != 0};
  if (diff == 1 && claimed != 0) {
    const int32_t next = day + 1;
    return {next > maxDay ? 1 : next, false};
  }
  return {1, false};
}

int32_t TDay_Login::FirstListedDay(int32_t shownDay, int32_t maxDay) { return std::min(maxDay - 15, shownDay); }

void TDay_Login::Claim() {
  if (OwnRole == nullptr) return;
  const Tgk_Role& role = *OwnRole;
  uint8_t day = 0, claimed = 0;
  TDayLoginItemTBManager::SplitWord(role.DailyLoginState, day, claimed);
  if (TodayNumber() == role.LastLoginDay && claimed != 0) {
    DayLoginNotice("今日奖励已经领取!");
    return;
  }
  const DayLoginItemRecord* r = DayLoginItems != nullptr ? DayLoginItems->FindByKey(day) : nullptr;
  if (r == nullptr) {
    DayLoginNotice(kDayLoginRefusedText);
    return;
  }
  int64_t weight = 0, units = 0;
  for (const DayLoginReward& p : r->Rewards) {
    uint16_t index = 0;
    weight += static_cast<int64_t>(p.Count) * GetItemRecord(p.ItemId, index).Weight();
    units += p.Count;
  }
  // Both limits are strict: reaching the load or 300 entries refuses.
  if (role.GetCarriedWeight() + weight < role.GetMaxLoad() && role.CountCarriedItems(false) + units < 300) {
    if (GameLink != nullptr) GameLink->QueueMessage(std::string("\xC1\x04\x02", 3));
    return;
  }
  DayLoginNotice(kDayLoginRefusedText);
}

void TDay_Login::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Form::MouseDown(shift, x, y);
  const int32_t rx = x - Left, ry = y - Top;
  if (rx >= 355 && rx <= 455 && ry >= 400 && ry <= 425) Claim();
}

void TDay_Login::Paint(Surface& t) {
  if (WidgetPics != nullptr) {
    if (PicId >= 0) WidgetPics->DrawPic(PicId, t, Left, Top, true);
    const int32_t panel = WidgetPicIndex("cser_3");
    if (panel >= 0) WidgetPics->DrawPic(panel, t, Left + 24, Top + 40, true);
  }
  DrawWidgetText(t, {2, Left + 170, Top + 15, 0, 0x07FF, 0, 300, 24, "每日登入好礼", true});
  DrawWidgetText(t, {0, Left + 70, Top + 50, 0, 0xFFFF, 0, 200, 19, "连续登入天数", true});
  DrawWidgetText(t, {0, Left + 230, Top + 50, 0, 0xFFFF, 0, 200, 19, "奖励内容", true});
  if (OwnRole != nullptr && DayLoginItems != nullptr) {
    const int32_t maxDay = DayLoginItems->MaxKey();
    const ShownDay shown = DisplayedDay(TodayNumber(), OwnRole->DailyLoginState, OwnRole->LastLoginDay, maxDay);
    const int32_t start = FirstListedDay(shown.Day, maxDay);
    int32_t row = 0;
    for (int32_t key = start; key <= start + 15; ++key) {
      const DayLoginItemRecord* r = DayLoginItems->FindByKey(key);
      if (r == nullptr) continue;
      const int32_t y = Top + 70 + 19 * row++;
      const bool current = key == shown.Day;
      const int32_t colour = current ? (shown.Claimed ? 0xFC00 : 0xFFE0) : 0xFFFF;
      if (current) DrawWidgetText(t, {0, Left + 70, y, 0, 0xFFFF, 0xF800, 400, 19, std::string(46, ' '), false});
      char head[40];
      std::snprintf(head, sizeof head, "第 %.2d 天可得到：", key);
      DrawWidgetText(t, {0, Left + 70, y, 0, colour, 0, 160, 19, head, true});
      DrawWidgetText(t, {0, Left + 230, y, 0, colour, 0, 200, 19, RewardLine(*r), true});
    }
  }
  DrawWidgetText(t, {0, Left + 24, Top + 400, 0, 0xFFFF, 0, 200, 19, "奖励限当天领取", true});
  DrawWidgetText(t, {0, Left + 24, Top + 420, 0, 0xFFFF, 0, 200, 19, "登入以凌晨0点为基准", true});
  DrawWidgetText(t, {2, Left + 355, Top + 400, 0, 0xFFE0, 0, 120, 24, "领取奖励", true});
  const int32_t line = WidgetPicIndex("Life07");
  if (line >= 0 && WidgetPics != nullptr) WidgetPics->DrawPicRect(line, t, Left + 355, Top + 425, Rect{0, 0, 100, 2}, true);
}

void TDay_Login::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }

void TDay_Login::Close() { CloseModalHeldForm(DailyLoginWindow); }

void OpenDailyLogin() {
  if (DailyLoginWindow != nullptr) DailyLoginWindow->Close();
  DailyLoginWindow = new TDay_Login();
  PopupModalForm(DailyLoginWindow);
}
