/*
 * Runs the window in which a player browses card sets, hands in carried cards and claims set
 * rewards. LineToSet joins the list to the data: whatever fills SetList fills it in step, and
 * SelectedSet goes through it to reach a CardSet. Clicks check the stage machine's state first and
 * then only queue a request. Nothing is marked collected or claimed here, so the display changes
 * when that state does. Paint rereads the inventory and the collected cards on each browser frame,
 * which is why the sort order is kept as a flag.
 */
#include "features/events/card_system.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "chars/gk_role.h"
#include "ui/modal_close.h"
#include "net/gk_commute.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/scroll_listbox.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

TCard_System* CardWindow = nullptr;

namespace {

void CardNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string CardItemName(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).Name();
}

// Without a stage machine no card counts as collected.
bool CardNumberSet(int32_t n) { return GameStage != nullptr && GameStage->IsCardOwned(n); }

// Folds byte by byte; the cast to unsigned char is needed because tolower is undefined for
// negative values, which bytes above 127 can be in a signed char.
std::string CardLower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The common head of both requests: 0C, the sub-code, then the set id low byte first. Set 300
// (0x012C) goes out as 2C 01.
std::string CardRequest(uint8_t sub, uint16_t set) {
  std::string m;
  m += static_cast<char>(0x0C);
  m += static_cast<char>(sub);
  m += static_cast<char>(set & 0xFF);
  m += static_cast<char>(set >> 8);
  return m;
}

// A picture of the widget archive by name, transparent; nothing when the
// archive lacks it.
void DrawCardPic(Surface& t, const char* name, int32_t x, int32_t y) {
  if (WidgetPics == nullptr) return;
  const int32_t id = WidgetPicIndex(name);
  if (id >= 0) WidgetPics->DrawPic(id, t, x, y, true);
}

// The right and bottom edges are outside: with x 530 and w 170 the mouse hits from 530 to 699.
bool CardMouseIn(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (GameMenuHandler == nullptr) return false;
  const int32_t mx = GameMenuHandler->MouseX, my = GameMenuHandler->MouseY;
  return mx >= x && mx < x + w && my >= y && my < y + h;
}

}  // namespace

// Id 0 marks an empty slot and draws nothing. Card items are set 3 right and 2 down from the
// corner, other items start at the corner itself.
void TCard_ItemImage::Paint(Surface& t) {
  if (ItemId == 0 || WidgetPics == nullptr) return;
  const WidgetPoint p = ScreenPos();
  const bool card = ItemId >= 16101 && ItemId <= 16500;
  WidgetPics->DrawIcon(t, p.x + (card ? 3 : 0), p.y + (card ? 2 : 0), ItemId, 0, true);
}

// The images of the set's own positions are the same class but leave OwnedCard false, so a double
// click on them does nothing.
void TCard_ItemImage::DblClick() {
  if (CardWindow != nullptr && OwnedCard) CardWindow->AddCard(this);
}

TCard_System::TCard_System() {
  SetBounds(65, 37, 700, 500);
  PicId = WidgetPicIndex("Card_BG");
  auto* close = new Tgk_CloseButton(this);
  close->SetBounds(700 - 30, 14, 16, 16);
  close->PicId = WidgetPicIndex("cls002");
  // Close works on CardWindow, not on this object, so the test keeps a form that is no longer the
  // current one from closing its successor.
  close->OnClick = [this] {
    if (CardWindow == this) Close();
  };
  auto button = [this](const char* pic, int32_t x, int32_t y, int32_t w, int32_t h, NotifyEvent click) {
    auto* b = new Tgk_Button(this);
    b->SetBounds(x, y, w, h);
    b->PicId = WidgetPicIndex(pic);
    b->OnClick = std::move(click);
    return b;
  };
  button("Card_b3", 20, 60, 80, 30, [this] { ShowPage(2); });
  button("Card_b4", 110, 60, 80, 30, [this] { ShowPage(1); });
  // The claim button below the search row, clear of the completed-set
  // count (530, 450 below the top, large letters) and of the rewards.
  button("Card_b5", 140, 460, 80, 30, [this] { ClaimClick(); });
  button("Card_b1", 240, 420, 34, 34, [this] { SearchClick(); });
  button("scr009", 560, 345, 12, 12, [this] { SortClick(); });
  SearchEditor = new Tgk_Editor(this);
  SearchEditor->SetBounds(20, 425, 210, 20);
  SearchEditor->SetMaxLength(16);
  for (auto& img : OwnedImages) {
    img = new TCard_ItemImage(this);
    img->SetBounds(0, 0, 36, 36);
    img->OwnedCard = true;
    img->SetVisible(false);
    OwnedOrder.push_back(img);
  }
  // Two rows of seven, 50 apart; index 0 stays null so that k matches the card position. Position
  // 9 lands in column 1 of row 1, at (376, 244).
  for (int k = 1; k <= 14; ++k) {
    auto* img = new TCard_ItemImage(this);
    img->SetBounds(326 + 50 * ((k - 1) % 7), 194 + 50 * ((k - 1) / 7), 36, 36);
    SetImages[static_cast<size_t>(k)] = img;
  }
  SetList = new TScrollListBox(this);
  SetList->SetBounds(5, 120, 270, 288);
  MilestoneList = new TScrollListBox(this);
  MilestoneList->SetBounds(301, 120, 325, 379);
  MilestoneList->SetVisible(false);
  // The files must be loaded after both lists exist and before they are filled, as FillSetList
  // writes to SetList from Sets.
  LoadCardFiles(Sets, Milestones);
  FillSetList();
  for (const CardMilestone& m : Milestones) MilestoneList->AddItem(MilestoneLine(m));
}

int32_t TCard_System::TotalCards(size_t p) const {
  int32_t n = 0;
  for (int k = 1; k <= 14; ++k) n += Sets[p].Cards[static_cast<size_t>(k)] != 0;
  return n;
}

// Numbers cards by the set's place in Sets, while claiming and adding number them by set id. Both
// give the same number when the id is the place plus one: place 2, position 5 is 2 x 16 + 5 = 37,
// and so is id 3.
int32_t TCard_System::CollectedCards(size_t p) const {
  int32_t n = 0;
  for (int k = 1; k <= 14; ++k)
    if (Sets[p].Cards[static_cast<size_t>(k)] != 0 && CardNumberSet(CardNumberAt(p, k))) ++n;
  return n;
}

int32_t TCard_System::CompletedSets() const {
  int32_t n = 0;
  for (size_t p = 0; p < Sets.size(); ++p) n += IsComplete(p);
  return n;
}

// A complete set shows its bare name. Otherwise the name is padded to 24 bytes and followed by the
// count, such as 3/5; snprintf cuts a line that would pass 63 bytes.
std::string TCard_System::SetLine(size_t p) const {
  const int32_t total = TotalCards(p), got = CollectedCards(p);
  if (got == total) return Sets[p].Name;
  char line[64];
  std::snprintf(line, sizeof line, "%-24s%d/%d", Sets[p].Name.c_str(), got, total);
  return line;
}

std::string TCard_System::MilestoneLine(const CardMilestone& m) const {
  std::string line = "完成";
  // Pads the number to three places so the lines align: 5 gets two blanks, 50 one, 100 none.
  if (m.SetsNeeded < 10) line += " ";
  if (m.SetsNeeded < 100) line += " ";
  line += std::to_string(m.SetsNeeded) + "套　" + CardAttributeNames[m.Bonus1Attribute] + "+" +
          std::to_string(m.Bonus1Amount);
  // Attribute 0 means there is no second bonus.
  if (m.Bonus2Attribute != 0)
    line += std::string("_") + CardAttributeNames[m.Bonus2Attribute] + "+" + std::to_string(m.Bonus2Amount);
  return line;
}

// A selection outside the list falls back to the first line, so null comes back only when no line
// is listed. The pointer goes into Sets itself; Paint relies on that to work out the set's
// position.
const CardSet* TCard_System::SelectedSet() const {
  if (LineToSet.empty()) return nullptr;
  int32_t line = SetList != nullptr ? SetList->Selected : 0;
  if (line < 0 || static_cast<size_t>(line) >= LineToSet.size()) line = 0;
  return &Sets[static_cast<size_t>(LineToSet[static_cast<size_t>(line)])];
}

void TCard_System::FillSetList() {
  const int32_t previous = SetList->Selected;
  SetList->Clear();
  LineToSet.clear();
  for (size_t p = 0; p < Sets.size(); ++p) {
    LineToSet.push_back(static_cast<int32_t>(p));
    SetList->AddItem(SetLine(p));
  }
  SetList->Selected = previous >= 0 && static_cast<size_t>(previous) < LineToSet.size() ? previous : 0;
}

void TCard_System::ClaimClick() {
  const CardSet* s = SelectedSet();
  if (s == nullptr) return;
  if (GameStage != nullptr && GameStage->IsCardSetClaimed(s->Id)) {
    CardNotice("奖励已经领过了");
    return;
  }
  // Empty positions are skipped; the first missing card stops the claim before a request is sent.
  for (int k = 1; k <= 14; ++k) {
    if (s->Cards[static_cast<size_t>(k)] != 0 && !CardNumberSet(ClaimCardNumber(*s, k))) {
      CardNotice("套卡尚未搜集完成");
      return;
    }
  }
  if (GameLink != nullptr) GameLink->QueueMessage(CardRequest(0x04, s->Id));
}

// Works on the browser page only. The card is matched by item id against the selected set, and
// without a break in the loop the last matching position wins; 0 means the card does not belong
// there.
void TCard_System::AddCard(TCard_ItemImage* image) {
  const CardSet* s = SelectedSet();
  if (s == nullptr || image == nullptr || Page != 2) return;
  LastClicked = image;
  int position = 0;
  for (int k = 1; k <= 14; ++k)
    if (s->Cards[static_cast<size_t>(k)] == image->ItemId) position = k;
  const std::string card = CardItemName(image->ItemId);
  if (position == 0) {
    CardNotice(card + "不属于" + s->Name);
    return;
  }
  if (CardNumberSet(ClaimCardNumber(*s, position))) {
    CardNotice(card + "已经存在于" + s->Name + "中");
    return;
  }
  if (SharedConfirmBox == nullptr) return;
  // The position travels as the box's tag. The answer goes through CardWindow rather than a
  // captured pointer, so an answer arriving after the window is gone does nothing.
  SharedConfirmBox->AskWithTag(
      position, "你确定要把[" + card + "]加入[" + s->Name + "]",
      [](void*, bool ok, int32_t tag) {
        if (ok && CardWindow != nullptr) CardWindow->AddConfirmed(tag);
      },
      this);
}

// Looks the selected set up again when the answer comes. The request carries set and position but
// not the inventory entry: set 300, position 7 is 0C 05 2C 01 07.
void TCard_System::AddConfirmed(int32_t position) {
  const CardSet* s = SelectedSet();
  if (s == nullptr || LastClicked == nullptr || !LastClicked->OwnedCard) return;
  if (position < 1 || position > 14) return;
  std::string m = CardRequest(0x05, s->Id);
  m += static_cast<char>(position);
  if (GameLink != nullptr) GameLink->QueueMessage(m);
}

// Lists the sets that need a card whose name contains the text, ignoring case. Empty text leaves
// the list as it is; a search without a hit gives a notice and brings back the full list.
void TCard_System::SearchClick() {
  const std::string text = SearchEditor->Text;
  if (text.empty()) return;
  const std::string needle = CardLower(text);
  SetList->Clear();
  LineToSet.clear();
  for (size_t p = 0; p < Sets.size(); ++p) {
    for (int k = 1; k <= 14; ++k) {
      const uint16_t id = Sets[p].Cards[static_cast<size_t>(k)];
      if (id != 0 && CardLower(CardItemName(id)).find(needle) != std::string::npos) {
        LineToSet.push_back(static_cast<int32_t>(p));
        SetList->AddItem(SetLine(p));
        // One hit is enough; going on would list the set once per matching card.
        break;
      }
    }
  }
  if (LineToSet.empty()) {
    CardNotice("找不到需要" + text + "的套组");
    FillSetList();
  }
  SetList->Selected = 0;
}

// Only the flag lasts: Paint rebuilds the order on each browser frame, so a sort done once here
// would be lost at the next one.
void TCard_System::SortClick() {
  SortedOwned = true;
  RefillOwned();
}

void TCard_System::RefillOwned() {
  size_t n = 0;
  if (OwnRole != nullptr) {
    const InventoryPage& page = OwnRole->Pages[2];
    // The cap of 300 also equals the number of images, so n cannot run past OwnedImages.
    const int32_t end = std::min<int32_t>(page.Length, 300);
    for (int32_t i = 0; i < end; ++i) {
      const InventoryEntry& e = page.Entries[i];
      if (e.ItemId < 16101 || e.ItemId > 16500) continue;
      TCard_ItemImage* img = OwnedImages[n++];
      img->ItemId = e.ItemId;
      img->SecondKey = e.SecondKey;
      img->ExtraByte = e.Extra;
      img->EntryIndex = i;
    }
  }
  // Clears the images left over, otherwise cards that have left the page would still show.
  for (size_t i = n; i < OwnedImages.size(); ++i) {
    OwnedImages[i]->ItemId = 0;
    OwnedImages[i]->EntryIndex = -1;
  }
  // Starts again from page order. Sorting puts the highest id first, which moves the empty images
  // (id 0) to the end, and being stable keeps equal cards in page order.
  OwnedOrder.assign(OwnedImages.begin(), OwnedImages.end());
  if (SortedOwned)
    std::stable_sort(OwnedOrder.begin(), OwnedOrder.end(),
                     [](const TCard_ItemImage* a, const TCard_ItemImage* b) { return a->ItemId > b->ItemId; });
}

// Page 2 is the set browser, page 1 the milestones. Going to the browser also drops a search: the
// full list returns and the search box is emptied.
void TCard_System::ShowPage(uint8_t page) {
  Page = page;
  const bool browser = page == 2;
  if (browser) {
    FillSetList();
    SearchEditor->SetText("");
  }
  for (auto* img : OwnedImages) img->SetVisible(browser && img->ItemId != 0);
  for (int k = 1; k <= 14; ++k) SetImages[static_cast<size_t>(k)]->SetVisible(browser);
  MilestoneList->SetVisible(!browser);
}

void TCard_System::Popup() { PopupModalForm(this); }

void TCard_System::Close() { CloseModalHeldForm(CardWindow); }

// Many positions here are plain screen coordinates that fit the window at (65, 37), others are
// taken from Left and Top. Moving the window means changing the plain ones too.
void TCard_System::Paint(Surface& t) {
  if (PicId >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(PicId, t, Left, Top, true);
  DrawCardPic(t, "Card_Br1", Left + 10, Top + 10);
  DrawCardPic(t, "Card_F1", 82, 123);
  // The header on one line: its twelve wide blanks put 状态 at 346, over
  // the set lines' counts' side.
  DrawWidgetText(t, {0, 90, 133, 0, 0xFFFF, 0, 300, 16, "套组名称　　　　　　　　状态", true});
  // Rewrites the lines in place so the counts follow newly collected cards without touching the
  // selection.
  for (size_t line = 0; line < LineToSet.size() && line < SetList->Lines.size(); ++line)
    SetList->Lines[line] = SetLine(static_cast<size_t>(LineToSet[line]));
  const int32_t done = CompletedSets();
  if (Page == 1) {
    DrawCardPic(t, "Card_F3", 371, 123);
    DrawWidgetText(t, {0, 386, 133, 0, 0xFFFF, 0, 80, 16, "完成套组", true});
    DrawWidgetText(t, {0, 477, 133, 0, 0xFFFF, 0, 80, 16, "附加效果", true});
    char text[48];
    std::snprintf(text, sizeof text, "已完成套组：%d/%d", done, static_cast<int>(Sets.size()));
    // The count gives way to its hint under the mouse.
    const bool hint = CardMouseIn(530, Top + 450, 170, 24);
    DrawWidgetText(t, {hint ? 0 : 2, 530, Top + 450, 0, 0xFFE0, 0, hint ? 260 : 170, 24,
                       hint ? "完成套组以领取奖励成功为基准" : text, true});
    return;
  }
  // The browser page hides the milestone list every frame: showing the
  // window shows every child, the list too.
  MilestoneList->SetVisible(false);
  DrawCardPic(t, "Card_F2", 371, 123);
  DrawWidgetText(t, {0, 391, 133, 0, 0xFFFF, 0, 200, 16, "套组介绍与内容", true});
  DrawCardPic(t, "Card_br3", Left + 700 - 80, Top + 320);
  // The first reward's count stands on the plate; its word goes just above.
  DrawWidgetText(t, {0, Left + 700 - 80 + 8, Top + 320 - 18, 0, 0xFFFF, 0, 60, 16, "奖　励", true});
  for (int32_t i = 0; i < 20; ++i) DrawCardPic(t, "Box001", 370 + 40 * (i % 5), 355 + 40 * (i / 5));
  const CardSet* s = SelectedSet();
  if (s == nullptr) return;
  DrawWidgetText(t, {0, 391, 163, 0, 0xFFFF, 0, 350, 16, s->Description, true});
  RefillOwned();
  // Shows the first 20 of the order over the 5 x 4 boxes drawn above; the rest are hidden, so
  // sorting decides which cards are seen. Bounds are relative to the window, hence the
  // subtraction: card 7 gets (385, 358), which is (450, 395) on screen, the place of its box.
  for (size_t i = 0; i < OwnedOrder.size(); ++i) {
    TCard_ItemImage* img = OwnedOrder[i];
    const bool shown = i < 20 && img->ItemId != 0;
    img->SetVisible(shown);
    if (shown) img->SetBounds(370 - Left + 40 * static_cast<int32_t>(i % 5), 355 - Top + 40 * static_cast<int32_t>(i / 5), 36, 36);
  }
  // CardNumberAt needs the set's position, which the list line does not give after a search, so it
  // is taken from the pointer's offset in Sets.
  const size_t p = static_cast<size_t>(s - Sets.data());
  for (int k = 1; k <= 14; ++k) {
    TCard_ItemImage* img = SetImages[static_cast<size_t>(k)];
    img->ItemId = s->Cards[static_cast<size_t>(k)];
    const int32_t frame = WidgetPicIndex(CardNumberSet(CardNumberAt(p, k)) ? "Card_R1" : "Card_R2");
    if (frame >= 0 && WidgetPics != nullptr && img->ItemId != 0) {
      const WidgetPoint at = img->ScreenPos();
      WidgetPics->DrawPic(frame, t, at.x, at.y, true);
    }
  }
  // Each reward in its slot: the item, or the amount's symbol.
  const std::array<std::pair<uint16_t, bool>, 3> rewards = {
      {{s->Reward1Id, s->Reward1Id != 0}, {s->Reward2Id, s->Reward2Id != 0}, {0, s->RewardAmount != 0}}};
  for (size_t r = 0; r < rewards.size(); ++r) {
    if (!rewards[r].second) continue;
    // A reward keeps its own row even when an earlier one is absent, because the counts below use
    // the same fixed rows: 319, 359 and 399 under the top.
    const int32_t y = Top + 319 + 40 * static_cast<int32_t>(r);
    DrawCardPic(t, "Box001", Left + 581, y);
    if (rewards[r].first != 0 && WidgetPics != nullptr)
      WidgetPics->DrawIcon(t, Left + 583, y + 2, rewards[r].first, 0, true);
    else if (rewards[r].first == 0)
      DrawCardPic(t, "Card_ic1", Left + 583, y + 2);
  }
  const int32_t x = Left + 623;
  if (s->Reward1Id != 0) DrawWidgetText(t, {0, x, Top + 319, 0, 0xFFFF, 0, 60, 16, "x" + std::to_string(s->Reward1Count), true});
  if (s->Reward2Id != 0) DrawWidgetText(t, {0, x, Top + 359, 0, 0xFFFF, 0, 60, 16, "x" + std::to_string(s->Reward2Count), true});
  if (s->RewardAmount != 0) DrawWidgetText(t, {0, x, Top + 399, 0, 0xFFFF, 0, 60, 16, "x" + std::to_string(s->RewardAmount), true});
}

// Ticks and stamp are drawn after the children so that the list does not cover them.
void TCard_System::Render(Tgk_MenuHandler& h) {
  RenderSelfAndChildren(h);
  // A tick beside each shown line of a complete set with a card collected
  // (a set of no cards is complete but gets none).
  if (h.Target != nullptr && SetList != nullptr) {
    const int32_t top = SetList->GetTopIndex();
    for (int32_t line = std::max(top, 0); line < top + 8 && line < static_cast<int32_t>(LineToSet.size()); ++line) {
      const size_t p = static_cast<size_t>(LineToSet[static_cast<size_t>(line)]);
      if (IsComplete(p) && CollectedCards(p) > 0) DrawCardPic(*h.Target, "Card_Tk", 282, 162 + 23 * (line - top));
    }
  }
  const CardSet* s = SelectedSet();
  if (Page == 2 && s != nullptr && GameStage != nullptr && GameStage->IsCardSetClaimed(s->Id) && WidgetPics != nullptr &&
      h.Target != nullptr) {
    const int32_t stamp = WidgetPicIndex("Card_R3");
    if (stamp >= 0) WidgetPics->DrawPic(stamp, *h.Target, Left + 700 - 30, Top + 330, true);
  }
}

// An open window is closed first, and the new one reads the card files afresh and starts on the
// browser page, unsorted.
void OpenCardSystem() {
  if (CardWindow != nullptr) CardWindow->Close();
  CardWindow = new TCard_System();
  CardWindow->Popup();
}
