/*
 * Shows exchange recipes in a modal window, three at a time, and sends the chosen exchanges to the
 * server. Recipes are filtered by tab, and optionally by what the player can afford, into a list
 * of indices; the scroll position picks the three on screen. Controls are placed by LayoutRows and
 * the texts around them by Paint, both using the same laid-out position. A click on a row's button
 * asks for a number, checks it against goods, money, load and space, and then queues one message
 * per exchange. The global window pointer guards against a second window and lets late prompt
 * answers find the current one.
 */
#include "features/events/item_exchange.h"

#include <algorithm>
#include <cstdio>

#include "chars/gk_role.h"
#include "ui/modal_close.h"
#include "net/gk_commute.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_orderimage.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

TItem_Exchange* ExchangeWindow = nullptr;

namespace {

// Tabs count from 1, so entry 0 is only a filler; the loops over tabs run from 1 to 7.
const char* const kExchangeTabNames[8] = {"", "丹药", "道具", "原料", "秘笈", "活动", "其他", "装备"};

int64_t ExchangeMoney(const Tgk_Role& role) {
  return role.TotalMoney();
}

uint8_t ExchangeWeightOf(uint16_t item) {
  uint16_t index = 0;
  return GetItemRecord(item, index).Weight();
}

// Gives the text for one condition, such as "名声5" for kind 3 with value 5. Unknown kinds give an
// empty string, which Paint leaves out; ConditionHolds counts those kinds as met.
std::string ConditionHint(const ExchangeCondition& c) {
  char text[64];
  switch (c.Kind) {
    case 1: std::snprintf(text, sizeof text, "上线时数%d", static_cast<int>(c.Value)); return text;
    case 2: std::snprintf(text, sizeof text, "实战经验%d", static_cast<int>(c.Value)); return text;
    case 3: std::snprintf(text, sizeof text, "名声%d", static_cast<int>(c.Value)); return text;
    case 4: std::snprintf(text, sizeof text, "江湖历练%d", static_cast<int>(c.Value)); return text;
    case 5: return "完成某特定任务";
    default: return std::string();
  }
}

// Takes screen coordinates and includes all four edges.
bool ExchangeMouseIn(int32_t l, int32_t t, int32_t r, int32_t b) {
  if (GameMenuHandler == nullptr) return false;
  const int32_t x = GameMenuHandler->MouseX, y = GameMenuHandler->MouseY;
  return x >= l && x <= r && y >= t && y <= b;
}

// The window's close button and scroll bar stand right of its nominal
// width: the painted area reaches past them and the border.
constexpr int32_t kExchangeAreaWidth = 575;

// The panel picture is smaller than the window: its four corners, each a
// quarter of the area (or the whole picture's corner when it is smaller),
// are drawn at the area's four corners, so the panel's frame lies on the
// window's edges and its inside fills the middle.
void DrawPanelInFourParts(Surface& t, int32_t pic, const Rect& area) {
  if (pic < 0 || WidgetPics == nullptr) return;
  const Rect b = WidgetPics->PicBounds(pic);
  const int32_t w = b.Width(), h = b.Height();
  // Halves are rounded up so that an odd size leaves no gap: a 575-wide area gives 288 per side,
  // overlapping by one pixel. The picture's own size is the upper limit, so no part reads beyond
  // it.
  const int32_t pw = std::min((area.Width() + 1) / 2, w), ph = std::min((area.Height() + 1) / 2, h);
  if (pw <= 0 || ph <= 0) return;
  WidgetPics->DrawPicRect(pic, t, area.left, area.top, Rect{0, 0, pw, ph}, true);
  WidgetPics->DrawPicRect(pic, t, area.right - pw, area.top, Rect{w - pw, 0, w, ph}, true);
  WidgetPics->DrawPicRect(pic, t, area.left, area.bottom - ph, Rect{0, h - ph, pw, h}, true);
  WidgetPics->DrawPicRect(pic, t, area.right - pw, area.bottom - ph, Rect{w - pw, h - ph, w, h}, true);
}

}  // namespace

// The recipes are moved in first because RebuildList, called at the end, stores indices into them.
// Changing Recipes later without rebuilding would leave List pointing at the wrong entries.
TItem_Exchange::TItem_Exchange(std::vector<ExchangeRecipe> recipes) : Recipes(std::move(recipes)) {
  SetBounds(86, 60, 500, 399);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("cser_3");
  auto* close = new Tgk_CloseButton(this);
  close->SetBounds(534, 0, 16, 16);
  close->PicId = WidgetPicIndex("cls002");
  close->OnClick = [this] {
    if (ExchangeWindow == this) Close();
  };
  for (int32_t row = 0; row < 3; ++row) {
    for (int32_t k = 0; k < 4; ++k) {
      auto* img = new Tgk_OrderImage(this);
      // These places are only a start; LayoutRows sets the bounds again when it fills a row.
      img->SetBounds(22 + 60 * k, 107 + 100 * row, 36, 36);
      NeedImages[static_cast<size_t>(row)][static_cast<size_t>(k)] = img;
    }
    auto* reward = new Tgk_OrderImage(this);
    reward->SetBounds(110, 107 + 100 * row, 36, 36);
    RewardImages[static_cast<size_t>(row)] = reward;
    auto* button = new Tgk_Button(this);
    button->SetBounds(400, 120 + 100 * row, 48, 20);
    button->PicId = WidgetPicIndex("yes001");
    button->Tag = row;
    // The row is captured by value, so each button keeps its own number after the loop has moved
    // on.
    button->OnClick = [this, row] { ExchangeClick(row); };
    ExchangeButtons[static_cast<size_t>(row)] = button;
  }
  ScrollBar = TMir_ScrollBar::Create(this);
  ScrollBar->SetBounds(534, 60, 25, 325);
  RebuildList();
}

bool TItem_Exchange::ConditionHolds(const ExchangeCondition& c) {
  if (OwnRole == nullptr) return false;
  const Tgk_Role& role = *OwnRole;
  switch (c.Kind) {
    case 1: {
      // Online time is kept in 75-second units: an hour is 48 units.
      const int64_t units = GameStage != nullptr ? GameStage->OnlineTime : 0;
      // A value of 10 hours needs 480 units. Without a stage the time counts as 0, and the 64-bit
      // product cannot overflow.
      return units >= static_cast<int64_t>(c.Value) * 48;
    }
    case 2: return role.GetCombatExperience() >= static_cast<int64_t>(c.Value);
    case 3: return role.Fame >= c.Value;
    case 4: return role.WorldExperience >= c.Value;
    case 5:
      if (c.Value == 0) return true;
      // No page-5 item has an id beyond 16 bits: such a condition never holds.
      // It is refused rather than raised as an error, which would abort the
      // list (and the window's creation) over one bad recipe.
      if (c.Value > 65535) return false;
      return role.GetPage5Extra(static_cast<uint16_t>(c.Value)) != 0;
    default: return true;
  }
}

// The test for a single exchange, used by the filter and to show a row's button. It covers
// conditions, goods and money, but not load or space, which CheckExchange tests once the number is
// known.
bool TItem_Exchange::CanExchangeOnce(const ExchangeRecipe& r) {
  if (OwnRole == nullptr) return false;
  for (const ExchangeCondition& c : r.Conditions)
    if (!ConditionHolds(c)) return false;
  // A need with item id 0 is an unused slot and is skipped wherever needs are walked.
  for (const ExchangeNeed& n : r.Needs)
    if (n.ItemId != 0 && OwnRole->CompareItemCount(n.ItemId, 1, n.Count)) return false;
  return ExchangeMoney(*OwnRole) >= r.Price;
}

// Returns 0 when the exchange can go ahead, 1 when goods or money fall short and 2 when load or
// space does; ResultText turns these codes into notices. Goods are tested before space, so 1 wins
// when both fail.
int32_t TItem_Exchange::CheckExchange(const ExchangeRecipe& r, int32_t count) {
  if (OwnRole == nullptr) return 1;
  const Tgk_Role& role = *OwnRole;
  int64_t unitsRemoved = 0, weightRemoved = 0;
  for (const ExchangeNeed& n : r.Needs) {
    if (n.ItemId == 0) continue;
    // Needs are scaled by the number asked for: 3 of an item for 5 exchanges is 15. The removed
    // units and weight are summed for the tests below.
    const int64_t need = static_cast<int64_t>(n.Count) * count;
    if (!role.CompareItemCountEx(n.ItemId, 0, static_cast<int32_t>(need), true)) return 1;
    unitsRemoved += need;
    weightRemoved += need * ExchangeWeightOf(n.ItemId);
  }
  if (ExchangeMoney(role) < static_cast<int64_t>(r.Price) * count) return 1;
  const int64_t gained = static_cast<int64_t>(r.RewardCount) * count;
  // What is handed in is taken off before the reward is added, so a full bag can still trade many
  // goods for fewer.
  if (role.GetCarriedWeight() - weightRemoved + ExchangeWeightOf(r.RewardId) * gained > role.GetMaxLoad()) return 2;
  // With 295 items carried, 6 handed in and 3 gained, the result is 292 and passes; exactly 300
  // still passes.
  if (role.CountCarriedItems(false) - unitsRemoved + gained > 300) return 2;
  return 0;
}

const char* TItem_Exchange::ResultText(int32_t result) {
  switch (result) {
    case 0: return "兑换成功";
    case 1: return "条件不符，无法兑换";
    default: return "空间或负重不足，无法兑换";
  }
}

// The message has no count field, so an exchange of 5 queues the same message five times.
void TItem_Exchange::SendExchange(const ExchangeRecipe& r, int32_t count) {
  if (GameLink == nullptr) return;
  std::string m("\x96\x0F", 2);
  // The recipe id goes low byte first: 0x0102 is sent as 02 01.
  m += static_cast<char>(r.Id & 0xFF);
  m += static_cast<char>(r.Id >> 8);
  for (int32_t i = 0; i < count; ++i) GameLink->QueueMessage(m);
}

// Hides every row control after opening, so the caller has to run LayoutRows next to bring up the
// rows that are filled.
void TItem_Exchange::Popup() {
  PopupModalForm(this);
  for (auto* b : ExchangeButtons) b->SetVisible(false);
  for (auto& row : NeedImages)
    for (auto* img : row) img->SetVisible(false);
  for (auto* img : RewardImages) img->SetVisible(false);
}

int32_t TItem_Exchange::ListPosition() const { return ScrollBar != nullptr ? ScrollBar->Position : 0; }

// Must run after any change of CurrentTab or AutoFilter. List keeps the order of Recipes and holds
// indices, not copies.
void TItem_Exchange::RebuildList() {
  List.clear();
  for (size_t i = 0; i < Recipes.size(); ++i) {
    if (Recipes[i].Tab != CurrentTab) continue;
    if (AutoFilter && !CanExchangeOnce(Recipes[i])) continue;
    List.push_back(i);
  }
  if (ScrollBar != nullptr) ScrollBar->SetItemCount(static_cast<int32_t>(List.size()) - 1);
  LayoutRows();
}

void TItem_Exchange::LayoutRows() {
  // Remembers the position these controls were placed for; Render compares it with the scroll bar
  // to notice scrolling.
  LaidOutPosition = ListPosition();
  // Everything is hidden first, so rows beyond the end of the list and unused need slots do not
  // keep pictures from the previous layout.
  for (auto* b : ExchangeButtons) b->SetVisible(false);
  for (auto& row : NeedImages)
    for (auto* img : row) img->SetVisible(false);
  for (auto* img : RewardImages) img->SetVisible(false);
  if (!Visible) return;
  for (int32_t i = 0; i < 3; ++i) {
    const size_t at = static_cast<size_t>(LaidOutPosition + i);
    if (LaidOutPosition + i < 0 || at >= List.size()) continue;
    const ExchangeRecipe& r = Recipes[List[at]];
    int32_t shown = 0;
    for (size_t k = 0; k < 4; ++k) {
      if (r.Needs[k].ItemId == 0) continue;
      Tgk_OrderImage* img = NeedImages[static_cast<size_t>(i)][k];
      img->SetItem(r.Needs[k].ItemId);
      img->SetBounds(22 + 60 * static_cast<int32_t>(k), 107 + 100 * i, 36, 36);
      img->SetVisible(true);
      ++shown;
    }
    Tgk_OrderImage* reward = RewardImages[static_cast<size_t>(i)];
    reward->SetItem(r.RewardId);
    // The reward moves right with the number of needs shown, leaving a column for the price: two
    // needs put it at 55 * 4 = 220.
    reward->SetBounds(55 * (shown + 2), 107 + 100 * i, 36, 36);
    reward->SetVisible(true);
    // A recipe that cannot be made now is still listed when the filter is off, only without its
    // button.
    ExchangeButtons[static_cast<size_t>(i)]->SetVisible(CanExchangeOnce(r));
  }
}

void TItem_Exchange::ExchangeClick(int32_t row) {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumberWithTag(
      row, "  请输入欲兑换数量         1..99", 1, 99,
      [](void*, bool ok, int32_t n, int32_t tag) {
        if (ok && ExchangeWindow != nullptr) ExchangeWindow->CountEntered(tag, n);
      },
      this);
}

void TItem_Exchange::CountEntered(int32_t row, int32_t count) {
  // Turns the screen row into a list index using the scroll position at the time of the answer:
  // row 1 at position 4 is List[5].
  const size_t at = static_cast<size_t>(row + ListPosition());
  if (row < 0 || at >= List.size()) return;
  const ExchangeRecipe& r = Recipes[List[at]];
  const int32_t result = count > 0 ? CheckExchange(r, count) : 1;
  if (result == 0) SendExchange(r, count);
  // The notice reports the local check and appears as soon as the messages are queued, without
  // waiting for a reply.
  if (MessageLog != nullptr) MessageLog->ShowNotice(ResultText(result), 0);
}

void TItem_Exchange::Close() { CloseModalHeldForm(ExchangeWindow); }

void TItem_Exchange::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Form::MouseDown(shift, x, y);
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t i = 1; i <= 7; ++i) {
    // Tabs are 65 pixels apart and react over 52, so clicks in the gaps select nothing: x = 200
    // falls in tab 3, which covers 195 to 247.
    if (rx >= 65 * i && rx <= 65 * i + 52 && ry >= 45 && ry <= 75) {
      CurrentTab = i;
      // A new tab starts at its top, since the old position may lie beyond the end of the new
      // list. This comes before RebuildList, whose layout reads the position.
      if (ScrollBar != nullptr) ScrollBar->ScrollToTop();
    }
  }
  if (rx >= 20 && rx <= 95 && ry >= 12 && ry <= 27) AutoFilter = !AutoFilter;
  // Runs on every press that gets here, even outside the tabs and the filter, so a press also
  // brings the filter and buttons up to date with the player's goods.
  RebuildList();
}

void TItem_Exchange::Paint(Surface& t) {
  DrawPanelInFourParts(t, PicId, Rect{Left, Top, Left + kExchangeAreaWidth, Top + Height});
  DrawWidgetText(t, {0, Left + 20, Top + 12, 0, AutoFilter ? 0x0540 : 0xFFFF, AutoFilter ? 0xFFE0 : 0, 80, 16,
                     "自动筛选", !AutoFilter});
  DrawWidgetText(t, {2, Left + 232, Top + 12, 0, 0xFFFF, 0, 120, 24, "兑换介面", true});
  for (int32_t i = 1; i <= 7; ++i)
    DrawWidgetText(t, {2, Left + 65 * i, Top + 45, 0, i == CurrentTab ? 0xF800 : 0xFFFF, 0, 60, 24,
                       kExchangeTabNames[i], true});
  if (ExchangeMouseIn(Left + 20, Top + 12, Left + 95, Top + 27))
    DrawWidgetText(t, {0, Left + 95, Top + 12, 0, 0x0841, 0xFFE0, 148, 16, "自动筛选可兑换物品", false});
  if (List.empty()) {
    DrawWidgetText(t, {0, Left + 232, Top + 100, 0, 0xFFFF, 0, 200, 16, "无兑换品项", true});
    return;
  }
  const int64_t money = OwnRole != nullptr ? ExchangeMoney(*OwnRole) : 0;
  for (int32_t i = 0; i < 3; ++i) {
    // Uses the laid-out position, not the scroll bar's, so the texts belong to the same recipes as
    // the pictures.
    const size_t at = static_cast<size_t>(LaidOutPosition + i);
    if (LaidOutPosition + i < 0 || at >= List.size()) continue;
    const ExchangeRecipe& r = Recipes[List[at]];
    const int32_t y0 = Top + 100 * i;
    DrawWidgetText(t, {0, Left + 30, y0 + 85, 0, 0xFFFF, 0, 80, 16, "需求条件", true});
    int32_t s = 0;
    for (const ExchangeNeed& n : r.Needs) {
      if (n.ItemId == 0) continue;
      const int32_t owned = OwnRole != nullptr ? OwnRole->CountFreeItem(n.ItemId) : 0;
      char counts[32];
      // Shows owned against needed for one exchange, such as "2/3"; the colour changes when too
      // few are owned.
      std::snprintf(counts, sizeof counts, "%d/%d", owned, n.Count);
      DrawWidgetText(t, {0, Left + 70 + 60 * s, y0 + 120, 0, 0xFFFF, 0, 16, 16, "+", true});
      DrawWidgetText(t, {0, Left + 30 + 60 * s, y0 + 150, 0, owned < n.Count ? 0xF800 : 31, 0xFFE0, 60, 16, counts,
                         false});
      if (ExchangeMouseIn(Left + 30 + 60 * s, y0 + 150, Left + 66 + 60 * s, y0 + 165))
        DrawWidgetText(t, {0, Left + 30 + 60 * s, y0 + 170, 0, 0x0841, 0xFFE0, 140, 16, "拥有数量/需求数量", false});
      ++s;
    }
    if (WidgetPics != nullptr) WidgetPics->DrawIcon(t, Left + 30 + 60 * s, y0 + 115, 33090, 0, true);
    DrawWidgetText(t, {0, Left + 70 + 60 * s, y0 + 120, 0, 0xFFFF, 0, 16, 16, "=", true});
    // After the loop s is the number of needs drawn, so the price takes the next column and the
    // reward count the one after it.
    DrawWidgetText(t, {0, Left + 30 + 60 * s, y0 + 150, 0, money < r.Price ? 0xF800 : 31, 0, 80, 16,
                       std::to_string(r.Price), true});
    DrawWidgetText(t, {0, Left + 50 + 60 * (s + 1), y0 + 150, 0, 0xFFFF, 0, 60, 16,
                       "X" + std::to_string(r.RewardCount), true});
    if (ExchangeMouseIn(Left + 30, y0 + 85, Left + 95, y0 + 105)) {
      std::string hint;
      for (const ExchangeCondition& c : r.Conditions) {
        const std::string h = ConditionHint(c);
        if (h.empty()) continue;
        // The separator goes only between texts, giving for example "上线时数10_名声5".
        if (!hint.empty()) hint += "_";
        hint += h;
      }
      DrawWidgetText(t, {0, Left + 105, y0 + 85, 0, 0xFFFF, 0, 380, 16, hint, true});
    }
  }
}

void TItem_Exchange::Render(Tgk_MenuHandler& h) {
  // Scrolling does not call the window; the change is noticed here, before painting, so pictures
  // and texts move in the same frame.
  if (ListPosition() != LaidOutPosition) LayoutRows();
  RenderSelfAndChildren(h);
}

void OpenItemExchange() {
  if (ExchangeWindow != nullptr) return;
  // A recipe file that cannot be read whole opens no window (the fault is
  // logged); without the file the window shows no recipes.
  std::string error;
  std::vector<ExchangeRecipe> recipes = LoadExchangeRecipes(error);
  if (!error.empty()) return;
  ExchangeWindow = new TItem_Exchange(std::move(recipes));
  // The order matters: Popup hides the row controls, and LayoutRows then shows those the list
  // fills. The layout made in the constructor would not outlast Popup.
  ExchangeWindow->Popup();
  ExchangeWindow->LayoutRows();
}
