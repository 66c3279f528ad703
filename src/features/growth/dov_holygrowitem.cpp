/*
 * Lists the inventory items that suit the current headquarters' beast and sends the server a
 * request to feed a chosen number of one of them. Painting refills the grid, a right click leads
 * to ItemClick, and the shared number prompt answers through AmountEntered, which checks the
 * number, queues the message and closes. EntryCount and ClickedItem carry the choice across the
 * prompt, and PromptOpen keeps the window out of the way meanwhile.
 */
#include "features/growth/dov_holygrowitem.h"

#include "chars/gk_role.h"
#include "features/pets/dov_newholy.h"
#include "net/gk_commute.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

Tdov_HolyGrowItem* HolyFeedingWindow = nullptr;

namespace {

constexpr int32_t kEveryLineFeed = 8004;

// Low byte first: 0x1234 becomes 34 12.
std::string FeedWord(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// Index 3 is inventory page 4. Callers treat null, when there is no own role, as an empty page.
const InventoryPage* FeedPage() { return OwnRole != nullptr ? &OwnRole->Pages[3] : nullptr; }

// Keeps the loops within the entry array whatever length the page reports.
int32_t PageLength(const InventoryPage& p) { return std::clamp(p.Length, 0, InventoryPage::Capacity); }

}  // namespace

void OpenHolyFeeding() {
  // A second call while the window is open changes nothing. Modality is not taken here but on the
  // first Render.
  if (HolyFeedingWindow != nullptr) return;
  HolyFeedingWindow = new Tdov_HolyGrowItem();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(HolyFeedingWindow);
}

Tdov_HolyGrowItem::Tdov_HolyGrowItem() {
  SetBounds(277, 24, 483, 363);
  PicId = WidgetPicIndex("psn001");
  Enabled = 1;
  CloseButton = new Tgk_Button(this);
  CloseButton->SetBounds(200, 385, 70, 30);
  CloseButton->SetPicture("advskl01");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Close(); };
  Grid = new TMir_Grid(this);
  Grid->SetBounds(64, 131, 272, 50);
  Grid->Build(0, 0, 0, 0);
  Grid->OnCellRightClick = [this](int32_t id, int32_t key, int32_t, int32_t, int32_t, const std::string&) {
    ItemClick(static_cast<uint16_t>(id), static_cast<uint16_t>(key));
  };
  SetVisible(true);
}

void Tdov_HolyGrowItem::Close() {
  if (HolyFeedingWindow == this) {
    CloseModalHeldForm(HolyFeedingWindow);
    return;
  }
  SetVisible(false);
}

bool Tdov_HolyGrowItem::IsFeedItem(uint16_t itemId) {
  const int32_t r = HeadquartersIndex(OwnCharacterMap());
  if (r < 1 || GameStage == nullptr) return false;
  const ItemRecord* rec = RoleItemRecord(itemId);
  if (rec == nullptr) return false;
  const int32_t code = rec->EffectCode(0);
  return code == 8000 + GameStage->HolyBeastTable[static_cast<size_t>(r)].Line || code == kEveryLineFeed;
}

int32_t Tdov_HolyGrowItem::CountEntries(uint16_t itemId, uint16_t secondKey) {
  const InventoryPage* p = FeedPage();
  if (p == nullptr) return 0;
  int32_t n = 0;
  // Counts entries, not amounts inside an entry; the same item under another second key is left
  // out.
  for (int32_t i = 0; i < PageLength(*p); ++i)
    if (p->Entries[i].ItemId == itemId && p->Entries[i].SecondKey == secondKey) ++n;
  return n;
}

void Tdov_HolyGrowItem::FillList() {
  const int32_t map = OwnCharacterMap();
  if (map < 9601 || map > 9613) return;
  // Emptied before refilling, so items that have left the inventory also leave the grid. Off the
  // headquarters maps the method has already returned and the old contents stay.
  for (auto& page : Grid->Cells) page.clear();
  const InventoryPage* p = FeedPage();
  if (p == nullptr) return;
  for (int32_t i = 0; i < PageLength(*p); ++i) {
    const InventoryEntry& e = p->Entries[i];
    if (e.ItemId != 0 && IsFeedItem(e.ItemId)) Grid->PutItem(4, e.ItemId, e.SecondKey, e.Extra, e.State);
  }
}

void Tdov_HolyGrowItem::ItemClick(uint16_t itemId, uint16_t secondKey) {
  ClickedItem = 0;
  // Kept for AmountEntered, which checks the answer against it: with three entries the prompt
  // offers 1..3.
  EntryCount = CountEntries(itemId, secondKey);
  const ItemRecord* rec = RoleItemRecord(itemId);
  const std::string name = rec != nullptr ? rec->Name() : std::string();
  const std::string text =
      "请输入要喂养「" + name + "」" + "物品的数量" + "(1.." + std::to_string(EntryCount) + ")";
  if (SharedTextPrompt == nullptr) return;
  // Five characters hold the largest 16-bit number. The prompt is shared, so AmountEntered has to
  // put its length back to 16.
  if (SharedTextPrompt->TextEditor != nullptr) SharedTextPrompt->TextEditor->SetMaxLength(5);
  SharedTextPrompt->AskNumber(
      text, 0,
      [](DialogContext, bool ok, int32_t n) {
        if (HolyFeedingWindow != nullptr) HolyFeedingWindow->AmountEntered(ok, n);
      },
      this);
  ClickedItem = itemId;
  // Stops Render from drawing this window or claiming modality until the answer comes.
  PromptOpen = 1;
}

void Tdov_HolyGrowItem::AmountEntered(bool ok, int32_t n) {
  // Comes before the early returns, so the shared prompt gets its length back whatever the answer
  // was.
  if (SharedTextPrompt != nullptr && SharedTextPrompt->TextEditor != nullptr) SharedTextPrompt->TextEditor->SetMaxLength(16);
  PromptOpen = 0;
  if (n < 1 || n > EntryCount) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("请输入正确数量", 0);
    return;
  }
  if (!ok) return;
  // The amount is at most the entry count, far below 65536.
  if (GameLink != nullptr) GameLink->QueueMessage(std::string("\x9B\x22", 2) + FeedWord(ClickedItem) + FeedWord(static_cast<uint16_t>(n)));
  Close();
}

void Tdov_HolyGrowItem::Paint(Surface& t) {
  // Refilled on each paint so the grid follows the inventory.
  FillList();
  Grid->Paint(t);
  if (WidgetPics != nullptr && PicId >= 0) {
    WidgetPics->DrawPic(PicId, t, Left, Top, true);
    WidgetPics->DrawPicRect(PicId, t, 374, 344, Rect{100, 34, 260, 130}, true);
  }
  DrawWidgetText(t, {2, Left + 132, Top + 58, 0, 0xFE04, 0, 180, 18, "圣兽喂养", true});
}

void Tdov_HolyGrowItem::Render(Tgk_MenuHandler& handler) {
  // Skipping the whole frame while the prompt is open leaves modality with the prompt.
  if (!Visible || PromptOpen != 0) return;
  if (handler.Target != nullptr) Paint(*handler.Target);
  handler.SetModal(true, this);
  if (HitTest(handler.MouseX, handler.MouseY)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}
