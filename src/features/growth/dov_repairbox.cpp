/*
 * Lets the player tick damaged items that a repair box can mend and sends the ticked ones to the
 * server in one message. OpenRepairBox calls ShowBox to pick the repair code and title, then
 * FillList to collect matching items from two inventory pages. Entries is the full list and holds
 * the ticks, while Rows is the copy of the current page that Paint draws. A change to an entry or
 * to the page number must therefore be followed by ShowPage.
 */
#include "features/growth/dov_repairbox.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "res/item_table.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

Tdov_RepairBox* RepairBoxWindow = nullptr;

namespace {

struct BoxKind {
  uint16_t Item;
  int32_t RepairCode;
  const char* Title;
  uint16_t Colour;
  int32_t TitleX;
};
// RepairCode is the code for inventory page 1, and page 2 uses the next number: box 48030 mends
// 2101 and 2102. Two boxes may share a code, as 48030 and 58536 do. TitleX counts from the form's
// left edge, and the longer titles start further left.
constexpr BoxKind kBoxes[] = {
    {48030, 2101, "日 光 宝 盒", 0xFC00, 250},      {48031, 2201, "月 光 宝 盒", 0xFFFF, 250},
    {48032, 2301, "星 光 宝 盒", 0xFF00, 250},      {58536, 2101, "日 光 修 复 包", 0xFC00, 210},
    {58537, 2201, "月 影 修 复 包", 0xFFFF, 210}, {58538, 2301, "星 河 修 复 包", 0xFF00, 210},
    {48041, 2501, "冰 系 修 复 盒", 0xFFFF, 210},
};

void RepairNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

Tgk_Button* RepairButtonAt(Tgk_Form* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

void RepairText(Surface& t, int32_t size, int32_t x, int32_t y, int32_t colour, const std::string& s, uint8_t style = 0) {
  if (!s.empty()) DrawWidgetText(t, {size, x, y, style, colour, 0, 200, 12, s, true});
}

// Low byte first: 48030 is 0xBB9E and becomes 9E BB.
std::string Le16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

}  // namespace

// Compares fifths by multiplying, which avoids rounding. With a maximum of 100, 100 is the best
// grade, 80 to 99 the second, 60 to 79 the third and 40 to 59 the fourth; 20 to 39 reaches the
// last line, and below 20 is nearly broken. The order matters, since each test relies on the
// higher ones having failed.
RepairCondition RepairConditionOf(int32_t d, int32_t m) {
  if (d == m) return {"极佳", 0x07FF};
  if (5 * d >= 4 * m) return {"佳", 0x07FF};
  if (5 * d >= 3 * m) return {"良好", 0x07E0};
  if (5 * d >= 2 * m) return {"普通", 0xFFFF};
  if (5 * d < m) return {"快坏了", 0xF800};
  return {"不佳", 0xFFE0};
}

void OpenRepairBox(uint16_t boxItem, uint8_t uses) {
  if (RepairBoxWindow != nullptr) return;
  RepairBoxWindow = new Tdov_RepairBox();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(RepairBoxWindow);
  // Has to run before FillList, which selects items by the repair code set here.
  RepairBoxWindow->ShowBox(boxItem, uses);
  RepairBoxWindow->FillList();
}

Tdov_RepairBox::Tdov_RepairBox() {
  SetBounds(90, 60, 640, 414);
  background_ = WidgetPicIndex("market02");
  list_ = WidgetPicIndex("market04");
  tick_ = WidgetPicIndex("seaf75");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(600, 20, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Close(); };
  PageUpButton = RepairButtonAt(this, 400, 105, 17, 20, "pad018");
  PageUpButton->OnClick = [this] { PageUp(); };
  PageDownButton = RepairButtonAt(this, 400, 352, 17, 20, "pad019");
  PageDownButton->OnClick = [this] { PageDown(); };
  RepairButton = RepairButtonAt(this, 475, 350, 56, 30, "saf001");
  RepairButton->OnClick = [this] { RepairClick(); };
}

Tdov_RepairBox::~Tdov_RepairBox() {
  // Clears the global only if it still points to this form, so OpenRepairBox can create a new one
  // afterwards.
  if (RepairBoxWindow == this) RepairBoxWindow = nullptr;
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(this);
}

void Tdov_RepairBox::ShowBox(uint16_t boxItem, uint8_t uses) {
  BoxItem = boxItem;
  UsesLeft = uses;
  // A box that is not in the table leaves the repair code and title as they were.
  for (const BoxKind& b : kBoxes)
    if (b.Item == boxItem) {
      RepairCode = b.RepairCode;
      title_ = b.Title;
      titleColour_ = b.Colour;
      titleX_ = b.TitleX;
    }
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

void Tdov_RepairBox::FillList() {
  // Refilling drops the ticks, because they are stored in the entries.
  Entries.clear();
  if (RepairCode != 0 && OwnRole != nullptr) {
    for (int page = 1; page <= 2; ++page) {
      const InventoryPage& p = OwnRole->Pages[page - 1];
      const int32_t code = RepairCode + (page - 1);
      for (int32_t i = 0; i < std::clamp(p.Length, 0, InventoryPage::Capacity); ++i) {
        const InventoryEntry& e = p.Entries[i];
        if (e.ItemId == 0) continue;
        const uint16_t index = ItemIndexOfId(e.ItemId);
        // Index 0 and indexes above 30000 are skipped before the table is read.
        if (index == 0 || index > 30000) continue;
        const ItemRecord& rec = ItemTable[index];
        // The repair class is the third effect code (offset 150).
        if (rec.EffectCode(2) != code || rec.FullValue() == 0) continue;
        RepairEntry r;
        r.ItemId = e.ItemId;
        r.SecondKey = e.SecondKey;
        r.Durability = e.Extra;
        r.MaxDurability = rec.FullValue();
        r.Name = rec.Name().substr(0, 20);
        r.Quality = std::to_string(r.QualityPercent()) + "％";
        Entries.push_back(r);
      }
    }
  }
  const auto n = static_cast<int32_t>(Entries.size());
  // Rounds up, so one entry more than kRows makes a second page; an empty list still counts as one
  // page. Page is then pulled back into range in case the list became shorter.
  PageCount = std::max(1, (n + kRows - 1) / kRows);
  Page = std::clamp(Page, 1, PageCount);
  ShowPage();
}

void Tdov_RepairBox::ShowPage() {
  Rows.clear();
  const auto n = static_cast<int32_t>(Entries.size());
  for (int32_t i = (Page - 1) * kRows; i < std::min(n, Page * kRows); ++i) Rows.push_back(Entries[static_cast<size_t>(i)]);
  // Counted over all pages, as the limit on uses applies to the whole selection and not just the
  // visible rows.
  SelectedCount = static_cast<int32_t>(
      std::count_if(Entries.begin(), Entries.end(), [](const RepairEntry& e) { return e.ItemId != 0 && e.Selected != 0; }));
}

void Tdov_RepairBox::PageUp() {
  Page = Page > 1 ? Page - 1 : 1;
  ShowPage();
}

void Tdov_RepairBox::PageDown() {
  Page = Page + 1 > PageCount ? PageCount : Page + 1;
  ShowPage();
}

void Tdov_RepairBox::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (x < Left + 100 || x > Left + 390) return;
  for (int32_t i = 0; i < static_cast<int32_t>(Rows.size()); ++i) {
    // Neighbouring rows share an edge: Top + 127 lies in both of the first two, and the upper one
    // wins because it is tested first.
    if (y < Top + 100 + 27 * i || y > Top + 127 + 27 * i) continue;
    // Works on the full list, not on Rows, so a tick survives turning the page.
    RepairEntry& e = Entries[static_cast<size_t>((Page - 1) * kRows + i)];
    // The limits apply to adding a tick; removing one is allowed at any time. With 3 uses left and
    // 3 items ticked, a fourth is refused.
    if (e.Selected == 0) {
      if (SelectedCount + 1 > UsesLeft) return RepairNotice("修复数量已达上限");
      if (e.QualityPercent() == 100) return RepairNotice("此物品良率完整,无须修复");
    }
    e.Selected = e.Selected != 0 ? 0 : 1;
    ShowPage();
    return;
  }
}

void Tdov_RepairBox::RepairClick() {
  if (SelectedCount == 0) return;
  // The head is 7 bytes: two command bytes, the box id, a zero word and the uses left. Each ticked
  // item adds 5 more, so two items make 17. No item count is sent.
  std::string m = std::string("\x9B\x1D", 2) + Le16(BoxItem) + Le16(0) + static_cast<char>(UsesLeft);
  // Goes through Entries, so ticks on pages that are not showing are sent too.
  for (const RepairEntry& e : Entries)
    if (e.ItemId != 0 && e.Selected != 0) m += Le16(e.ItemId) + Le16(e.SecondKey) + static_cast<char>(e.Durability);
  if (GameLink != nullptr) GameLink->QueueMessage(m);
  Close();
}

void Tdov_RepairBox::Close() {
  if (RepairBoxWindow == this)
    CloseModalHeldForm(RepairBoxWindow);
  else
    SetVisible(false);
}

void Tdov_RepairBox::Paint(Surface& t) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(background_, t, Left, Top, true);
    WidgetPics->DrawPic(list_, t, Left + 100, Top + 100, true);
  }
  RepairText(t, 0, Left + 95, Top + 80, 0xF800, "↓点选");
  RepairText(t, 0, Left + 165, Top + 80, 0xF800, "物品");
  RepairText(t, 0, Left + 288, Top + 80, 0xF800, "良率");
  RepairText(t, 0, Left + 345, Top + 80, 0xF800, "状况");
  RepairText(t, 2, Left + titleX_, Top + 40, titleColour_, title_, 1);
  RepairText(t, 0, Left + 400, Top + 50, 0x07E0, "剩余使用次数:" + std::to_string(UsesLeft));
  for (size_t i = 0; i < Rows.size(); ++i) {
    const RepairEntry& e = Rows[i];
    if (e.ItemId == 0) continue;
    // Uses the same step of 27 as MouseDown, with the text 8 pixels below the row's upper edge.
    // The two must change together.
    const int32_t y = Top + 108 + 27 * static_cast<int32_t>(i);
    RepairText(t, 0, Left + 135, y, 0xFFFF, e.Name);
    RepairText(t, 0, Left + 288, y, 0xFFFF, e.Quality);
    if (e.Selected != 0 && WidgetPics != nullptr) WidgetPics->DrawPic(tick_, t, Left + 105, y, true);
    const RepairCondition c = RepairConditionOf(e.Durability, e.MaxDurability);
    RepairText(t, 0, Left + 332, y, c.Colour, c.Text);
  }
}

void Tdov_RepairBox::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // Takes focus and modality back if another form holds them, and otherwise leaves the handler
  // alone.
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm != this) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
  RenderSelfAndChildren(h);
}
