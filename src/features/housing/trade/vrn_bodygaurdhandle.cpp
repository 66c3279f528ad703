/*
 * Drives the client side of the escort agency: consigning goods against a fee, receiving waiting
 * goods, and taking or handing in jobs. A consignment runs from a pressed cell through PickGoods,
 * an optional quantity, the fee question and the recipient's name to SendConsignment, while the
 * chosen units wait in the global ConsignGoods. Dialogue and prompt callbacks look up
 * CurrentEscort again when they fire, so an escort freed meanwhile is skipped. The goods and job
 * windows share one list box class whose row numbers must match the escort's Goods and Rewards.
 * Several steps end by deleting the escort, after which its members must not be touched.
 */
#include "features/housing/trade/vrn_bodygaurdhandle.h"

#include <algorithm>
#include <cmath>

#include "chars/gk_car.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "ui/modal_close.h"
#include "features/shops/activated_items.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "windows/item_transfer_rules.h"
#include "windows/vrn_postofficehandle.h"

VRN_BodyGaurdHandle* CurrentEscort = nullptr;
// Shared between the consignment window, which fills it, and SendConsignment, which reads it. The
// escort's constructor and destructor both empty it, so its contents do not pass from one escort
// to the next.
std::vector<ConsignUnit> ConsignGoods;
uint8_t PickMode = 1;
VRN_BodyGaurdItemForm* ConsignWindow = nullptr;
VRN_BodyGaurdReciveObjForm* GoodsWindow = nullptr;
VRN_BodyGaurdListCanSendForm* EscortJobListWindow = nullptr;

namespace {

constexpr uint16_t kEscortWaistPack = 40943;
constexpr uint16_t kValuableCargoA = 50522, kValuableCargoB = 51321;
constexpr int32_t kBossPortraitNpc = 39009;
constexpr uint8_t kEscortShiftBit = 0x01, kEscortCtrlBit = 0x04;

void EscortNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The simplified Chinese pictures carry the same name with an added s, so frm004 becomes frm004s.
std::string EscortPicPair(const std::string& traditional) {
  return IsSimplifiedChinese(0) ? traditional + "s" : traditional;
}

void AllowEscortInventory() {
  if (CommandBar != nullptr) CommandBar->InventoryAllowed = 1;
}

void HideEscortTalk() {
  if (TalkWindow != nullptr) TalkWindow->SetVisible(false);
}

// The dialogue of the agency's boss with its answers.
void AskEscortBoss(const std::string& text, const std::vector<std::string>& answers, void (VRN_BodyGaurdHandle::*answered)(int32_t),
             bool portrait) {
  // Without a talk window the question is dropped and the answered method is not called.
  if (TalkWindow == nullptr) return;
  TalkWindow->ClearTalk();
  if (portrait) TalkWindow->SetNpcById(kBossPortraitNpc);
  TalkWindow->SetSpeakerName("镖局老板");
  TalkWindow->SetAnswers(static_cast<int32_t>(answers.size()), answers);
  TalkWindow->SetTalkText(text);
  // The answer finds the escort through its global: an escort gone by then
  // hears nothing.
  TalkWindow->ShowTalk(
      [answered](void*, int32_t answer) {
        // The answer's number is its position in the answers list, counted from 0, so reordering a
        // list means changing the method that handles it.
        if (CurrentEscort != nullptr) (CurrentEscort->*answered)(answer);
      },
      nullptr);
}

// Pages are numbered from 1 but stored from 0: page 3, index 0 reads Pages[2].Entries[0]. A
// missing role, a page outside 1 to 5 or an index outside the page's capacity gives null.
const InventoryEntry* EscortEntryAt(int32_t page, int32_t index) {
  if (OwnRole == nullptr || page < 1 || page > 5 || index < 0 || index >= InventoryPage::Capacity) return nullptr;
  return &OwnRole->Pages[page - 1].Entries[index];
}

// The length is clamped to the page's capacity and is 0 without a role. An index below it
// therefore passes the checks of EscortEntryAt, which is why the loops in the escort's methods use
// the returned entry without a null test.
int32_t EscortPageLength(int32_t page) {
  if (OwnRole == nullptr || page < 1 || page > 5) return 0;
  return std::clamp(OwnRole->Pages[page - 1].Length, 0, InventoryPage::Capacity);
}

uint8_t EscortCompare(uint32_t own, uint32_t n) { return own == n ? 1 : own > n ? 2 : 0; }

// The talk window is hidden first so that it does not stay open beside the modal form. Adding to
// the menu handler comes before the form is made modal.
template <class F>
void ShowEscortForm(F* form) {
  HideEscortTalk();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(form);
  ShowModalForm(form);
}

}  // namespace

// ---- the escort object ----

VRN_BodyGaurdHandle::VRN_BodyGaurdHandle(uint8_t mode) : EscortMode(mode) {
  ConsignGoods.clear();
  PickMode = 1;
}

VRN_BodyGaurdHandle::~VRN_BodyGaurdHandle() { ConsignGoods.clear(); }

// Both ends of each range count, and 47163 and 51501 stand alone as ranges of one id. FindWorkItem
// relies on this test to tell a carried job item from other inventory.
bool VRN_BodyGaurdHandle::IsEscortWorkItem(uint16_t id) {
  static constexpr std::pair<uint16_t, uint16_t> kRanges[] = {
      {47001, 47072}, {47085, 47138}, {47147, 47161}, {47163, 47163},
      {51019, 51054}, {51204, 51209}, {51283, 51320}, {51501, 51501}};
  return std::any_of(std::begin(kRanges), std::end(kRanges), [id](const auto& r) { return id >= r.first && id <= r.second; });
}

// The fraction is cut off before the minimum is applied: a price of 3010 gives 150.5 and so 150,
// while 1000 gives 50 and is raised to 100. An item without a record counts as price 0 and costs
// the minimum. The upper clamp keeps the cast to 32 bits from wrapping.
uint32_t VRN_BodyGaurdHandle::FeePerUnit(uint16_t itemId) {
  const ItemRecord* r = RoleItemRecord(itemId);
  const int64_t price = r != nullptr ? r->Price() : 0;
  const auto fee = static_cast<int64_t>(std::trunc(static_cast<double>(price) * 0.05));
  return static_cast<uint32_t>(std::clamp<int64_t>(fee, MinimumFee, UINT32_MAX));
}

void VRN_BodyGaurdHandle::RequestJobs() {
  if (GameSender != nullptr) GameSender->SendEscortJobRequest();
  EscortMode = ModeReceive;
}

void VRN_BodyGaurdHandle::OpenConsignForm() {
  ConsignGoods.clear();
  if (ConsignWindow == nullptr) {
    ConsignWindow = new VRN_BodyGaurdItemForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ConsignWindow);
  }
  // The window is kept between uses and the inventory may have changed since, so the scroll limits
  // are worked out again before it is shown.
  ConsignWindow->RefreshScrollRanges();
  ShowModalForm(ConsignWindow);
}

void VRN_BodyGaurdHandle::HandInWorkItem() {
  // A successful search leaves the item's id, second key and extra byte in WorkItem, which the
  // request below sends.
  if (!FindWorkItem()) {
    EscortNotice("您的身上没有打工物品");
    // This deletes the object the method runs on, so the return must follow directly.
    FreeCurrentEscort();
    return;
  }
  if (GameSender != nullptr) GameSender->SendEscortAccept(WorkItem.ItemId, WorkItem.SecondKey, WorkItem.Extra);
}

void VRN_BodyGaurdHandle::ChooseJobKind() {
  // A player who already carries a job item may not take another job. CloseEscort also deletes
  // this escort, so no member may be used after it.
  if (FindWorkItem()) {
    EscortNotice("您的身上已经有打工物品");
    CloseEscort();
    return;
  }
  AskEscortBoss("请问您要从事甚么类型的工作", {"镖局包裹", "镖局镖车", "镖局护卫", "取消"},
          &VRN_BodyGaurdHandle::JobKindAnswered, false);
}

void VRN_BodyGaurdHandle::ChooseValuableKind() {
  if (FindWorkItem()) {
    EscortNotice("您的身上已经有打工物品");
    return;
  }
  AskEscortBoss("请问您要从事甚么类型的工作", {"镖局镖车", "镖局护卫", "取消"}, &VRN_BodyGaurdHandle::ValuableKindAnswered,
          false);
}

void VRN_BodyGaurdHandle::JobKindAnswered(int32_t answer) {
  // The first three answers map to kinds by adding 2: parcel 0 becomes 2, cart 1 becomes 3 and
  // guard 2 becomes 4. Any other answer sends nothing.
  if (answer >= 0 && answer <= 2) SendJobKind(static_cast<uint8_t>(answer + 2));
}

// The kinds run opposite to the answers here: the cart is answer 0 and kind 6, the guard is answer
// 1 and kind 5. Any other answer ends the escort.
void VRN_BodyGaurdHandle::ValuableKindAnswered(int32_t answer) {
  if (answer == 0)
    SendJobKind(6);
  else if (answer == 1)
    SendJobKind(5);
  else
    FreeCurrentEscort();
}

void VRN_BodyGaurdHandle::SendJobKind(uint8_t kind) {
  // The kind is kept because JobPicked sends it again together with the chosen reward.
  EscortJobKind = kind;
  if (GameSender != nullptr) GameSender->SendEscortJobKind(kind);
}

void VRN_BodyGaurdHandle::ShowJobList() {
  if (EscortJobListWindow == nullptr) EscortJobListWindow = new VRN_BodyGaurdListCanSendForm();
  EscortJobListWindow->List->ClearItems();
  ShowEscortForm(EscortJobListWindow);
  // One line is added for each reward in the same order, so a row number in the list is also the
  // index into Rewards that JobPicked uses.
  for (const int32_t v : Rewards) EscortJobListWindow->List->AddItem(JobLine(v));
}

// The checks run in order and the first failure supplies the notice. A comparison gives 0 when the
// own value is smaller and also when there is no role, so a value of exactly 100000 experience
// passes and a missing role is refused.
bool VRN_BodyGaurdHandle::CheckValuableEscort() {
  const char* refusal = nullptr;
  if (CompareCombatExp(100000) == 0)
    refusal = "实战经验不足100000,无法运送贵重镖";
  else if (CompareFame(100) == 0)
    refusal = "名声不足100,无法运送贵重镖";
  else if (CompareWorldExp(100) == 0)
    refusal = "江湖历练不足100,无法运送贵重镖";
  else if (FindValuableCargo(0) == 1)
    refusal = "目前没有贵重镖可供运送...";
  if (refusal == nullptr) return true;
  EscortNotice(refusal);
  return false;
}

uint8_t VRN_BodyGaurdHandle::CompareCombatExp(uint32_t n) {
  if (OwnRole == nullptr) return 0;
  return EscortCompare(static_cast<uint32_t>(OwnRole->GetCombatExperience()), n);
}

uint8_t VRN_BodyGaurdHandle::CompareFame(uint32_t n) { return OwnRole != nullptr ? EscortCompare(OwnRole->Fame, n) : 0; }

uint8_t VRN_BodyGaurdHandle::CompareWorldExp(uint32_t n) {
  return OwnRole != nullptr ? EscortCompare(OwnRole->WorldExperience, n) : 0;
}

uint8_t VRN_BodyGaurdHandle::FindValuableCargo(uint8_t mode) {
  if (mode == 1) {
    // The cast gives null when the hovered object is not a Tgk_Man, and so does a missing menu
    // handler. Both cases end in 0, like a character without a cart.
    auto* man = GameMenuHandler != nullptr ? dynamic_cast<Tgk_Man*>(GameMenuHandler->Hover()) : nullptr;
    if (man == nullptr || man->Cart == nullptr) return 0;
    return man->Cart->Type == 0 || man->Cart->Type == 6 ? 2 : 0;
  }
  // All of page 3 is searched before page 5, and the first of the two cargo ids found decides the
  // result.
  for (const int32_t page : {3, 5})
    for (int32_t i = 0; i < EscortPageLength(page); ++i) {
      const uint16_t id = EscortEntryAt(page, i)->ItemId;
      if (id == kValuableCargoA) return 2;
      if (id == kValuableCargoB) return 1;
    }
  return 0;
}

// Searches page 3 and then page 5 and stops at the first job item. WorkItem changes only on
// success, so callers must test the result before reading it.
bool VRN_BodyGaurdHandle::FindWorkItem() {
  for (const int32_t page : {3, 5})
    for (int32_t i = 0; i < EscortPageLength(page); ++i) {
      const InventoryEntry* e = EscortEntryAt(page, i);
      if (!IsEscortWorkItem(e->ItemId)) continue;
      WorkItem = {e->ItemId, e->SecondKey, e->Extra};
      return true;
    }
  return false;
}

bool VRN_BodyGaurdHandle::PickGoods(int32_t, uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (!IsItemTransferable(itemId, 0)) {
    EscortNotice("此物品不可托送");
    return false;
  }
  // The pick is stored before the activated-item check, so Picked may hold a refused item. Callers
  // go by the return value; QuantityAnswered later reads the id from here, after the number
  // prompt.
  Picked = {itemId, secondKey, extra};
  return !RefuseActivatedItem(itemId, secondKey, extra);
}

// The extra byte is not compared, so the collected units may differ in it, and SendConsignment has
// to split them into groups. Counting stops at 255 because the result goes into the one-byte
// ChosenCount.
uint8_t VRN_BodyGaurdHandle::CollectGoods(int32_t page, uint16_t itemId, uint16_t secondKey) {
  int32_t n = 0;
  for (int32_t i = 0; i < EscortPageLength(page) && n < 255; ++i) {
    const InventoryEntry* e = EscortEntryAt(page, i);
    if (e->ItemId != itemId || e->SecondKey != secondKey) continue;
    InsertConsignGoods(e->ItemId, e->SecondKey, e->Extra);
    ++n;
  }
  return static_cast<uint8_t>(n);
}

void VRN_BodyGaurdHandle::QuantityAnswered(bool ok, int32_t n) {
  // Makes the consignment window modal again after the number prompt, before the answer is looked
  // at, so it happens on a cancel too.
  if (ConsignWindow != nullptr && GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, ConsignWindow);
  if (!ok) {
    ConsignGoods.clear();
    return;
  }
  if (n <= 0) return;
  // The answer can only lower the count. With 8 units collected, an answer of 12 leaves 8 and an
  // answer of 3 gives 3. The comparison also guarantees that the number fits in a byte when it is
  // cast.
  if (n < ChosenCount) ChosenCount = static_cast<uint8_t>(n);
  AskFee(Picked.ItemId);
}

void VRN_BodyGaurdHandle::AskFee(uint16_t itemId) {
  // Multiplying in 64 bits keeps the total exact: the largest 32-bit fee times 255 would not fit
  // in 32 bits. With a fee of 150 and 8 units the total is 1200.
  const uint64_t total = static_cast<uint64_t>(FeePerUnit(itemId)) * ChosenCount;
  // The whole fee must be there, not only one unit's.
  if (OwnRole == nullptr || OwnRole->Money < total) {
    EscortNotice("您的钱不够喔");
    return;
  }
  CloseModalHeldForm(ConsignWindow);
  AskEscortBoss("总共要" + std::to_string(total) + "元" + "请问您愿意托镖吗?", {"是", "否"}, &VRN_BodyGaurdHandle::FeeAnswered,
          true);
}

void VRN_BodyGaurdHandle::FeeAnswered(int32_t answer) {
  HideEscortTalk();
  // Answer 0 is the first entry of the list in AskFee, the agreement. Anything else ends the
  // consignment and lets the inventory open again.
  if (answer != 0) {
    AllowEscortInventory();
    FreeCurrentEscort();
    return;
  }
  // LookupPrompt marks a name prompt that already exists, so a second one is not created over it.
  if (LookupPrompt != nullptr) return;
  auto* prompt = new TMir_TextInputForm(0);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(prompt);
  LookupPrompt = prompt;
  prompt->AskText(
      "请输入对方姓名",
      [](DialogContext, bool ok, const std::string& name) {
        if (CurrentEscort != nullptr) CurrentEscort->RecipientAnswered(ok, name);
      },
      nullptr);
}

// The inventory is released for both outcomes before branching, since either branch can delete
// this escort.
void VRN_BodyGaurdHandle::RecipientAnswered(bool ok, const std::string& name) {
  AllowEscortInventory();
  if (ok)
    SendConsignment(name);
  else
    FreeCurrentEscort();
}

// Sends the chosen units as one request for each run of neighbours with equal extra bytes. For
// extra bytes 3, 3, 5 it sends two units with 3 and then one with 5. The paths that refuse the
// name or find no goods also free the escort.
void VRN_BodyGaurdHandle::SendConsignment(const std::string& name) {
  if (name.empty()) {
    EscortNotice("姓名不可为空白");
    FreeCurrentEscort();
    return;
  }
  // The request carries the name's length in one byte.
  if (name.size() > 255) {
    EscortNotice("姓名太长");
    FreeCurrentEscort();
    return;
  }
  if (ConsignGoods.empty()) {
    FreeCurrentEscort();
    return;
  }
  if (TalkWindow != nullptr && TalkWindow->Visible) HideEscortTalk();
  // The player may have asked for fewer units than were collected, so only the front part of the
  // list is sent. The limit of 255 from ChosenCount also keeps the one-byte run counter from
  // wrapping.
  const size_t units = std::min<size_t>(ChosenCount, ConsignGoods.size());
  ConsignUnit group = ConsignGoods[0];
  uint8_t count = 1;
  auto send = [&name](const ConsignUnit& u, uint8_t n) {
    if (GameSender != nullptr) GameSender->SendConsignment(name, u.ItemId, u.SecondKey, u.Extra, n);
  };
  for (size_t i = 1; i < units; ++i) {
    const ConsignUnit& u = ConsignGoods[i];
    // Comparing the extra byte is enough to tell runs apart because CollectGoods takes units of a
    // single item id and second key.
    if (u.Extra == group.Extra) {
      ++count;
      continue;
    }
    send(group, count);
    group = u;
    count = 1;
  }
  // The loop sends a run only when the next one begins, so the last run is still pending here.
  send(group, count);
  // Must come last: it empties ConsignGoods and deletes this escort.
  CloseEscort();
}

void VRN_BodyGaurdHandle::CloseEscort() {
  // The list box reads this flag from the goods window even when it draws in the job window.
  // Clearing it turns off the goods pop-up and the multi-select hint there.
  if (GoodsWindow != nullptr) GoodsWindow->MultiSelect = 0;
  // The mode is copied before the escort is deleted. With no escort it is 0, which falls to the
  // default branch and merely lets the inventory open again.
  const uint8_t mode = CurrentEscort != nullptr ? CurrentEscort->EscortMode : 0;
  switch (mode) {
    case ModeConsign:
      ConsignGoods.clear();
      CloseModalHeldForm(ConsignWindow);
      break;
    case ModeReceive:
      CloseModalHeldForm(GoodsWindow);
      break;
    case ModeJob:
      CloseModalHeldForm(EscortJobListWindow);
      break;
    default:
      AllowEscortInventory();
      return;
  }
  FreeCurrentEscort();
  AllowEscortInventory();
}

// Deletes the running escort first, so pointers to it taken earlier are no longer valid after this
// call.
VRN_BodyGaurdHandle* StartEscort(uint8_t mode) {
  FreeCurrentEscort();
  CurrentEscort = new VRN_BodyGaurdHandle(mode);
  return CurrentEscort;
}

// The mode matters only when a new escort is made; a running one keeps its own.
VRN_BodyGaurdHandle* EscortOrNew(uint8_t mode) {
  if (CurrentEscort == nullptr) CurrentEscort = new VRN_BodyGaurdHandle(mode);
  return CurrentEscort;
}

// Keeps a unit with the smallest extra byte in front, but does not sort the rest. Adding 3, 5 and
// 7 gives 3, 7, 5, because a unit that is not smaller than the first always goes second.
void InsertConsignGoods(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  const ConsignUnit u{itemId, secondKey, extra};
  if (ConsignGoods.empty())
    ConsignGoods.push_back(u);
  else if (extra < ConsignGoods.front().Extra)
    ConsignGoods.insert(ConsignGoods.begin(), u);
  else
    ConsignGoods.insert(ConsignGoods.begin() + 1, u);
}

// Deleting a null pointer does nothing, so this may be called with no escort running. Setting the
// global to null is what lets pending callbacks see that the escort is gone.
void FreeCurrentEscort() {
  delete CurrentEscort;
  CurrentEscort = nullptr;
}

// ---- the consignment window ----

VRN_BodyGaurdItemImage::VRN_BodyGaurdItemImage(VRN_BodyGaurdItemForm* owner, int32_t column, int32_t row)
    : Tgk_Image(owner), Column(column), Row(row), owner_(owner) {
  // The cells are 36 pixels wide and high on a grid of 40, which leaves a gap of 4. Column 2, row
  // 1 lies at 159, 202.
  SetBounds(column * 40 + 79, row * 40 + 162, 36, 36);
  SetVisible(true);
  SetEnabled(true);
}

// Turns the cell's place into an index from the tab's scroll row, with five entries to a row:
// scroll row 2, cell row 1 and column 3 give (2 + 1) * 5 + 3 = 18. A result of 0 or more also
// proves that OwnRole is set, which Paint and ItemPicked rely on.
int32_t VRN_BodyGaurdItemImage::EntryIndex() const {
  const int32_t tab = owner_->CurrentTab;
  if (OwnRole == nullptr || tab < 1 || tab > 4) return -1;
  const int32_t index = (owner_->ScrollRows[static_cast<size_t>(tab)] + Row) * 5 + Column;
  if (index < 0 || index >= InventoryPage::Capacity) return -1;
  if (OwnRole->Pages[tab - 1].Entries[index].ItemId == 0 || !OwnRole->IsEntryUsable(tab, index)) return -1;
  return index;
}

void VRN_BodyGaurdItemImage::Paint(Surface& target) {
  if (!Visible) return;
  const int32_t index = EntryIndex();
  SetEmpty(index < 0);
  if (index < 0) return;
  const InventoryEntry& e = OwnRole->Pages[owner_->CurrentTab - 1].Entries[index];
  const WidgetPoint p = ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, p.x, p.y, e.ItemId, e.SecondKey, true);
  // The information appears after the pointer has rested for more than 400 on the FrameNow clock.
  // Clearing Hovering makes it appear once instead of in each later frame.
  if (Hovering != 0 && FrameNow - HoverStart > 400) {
    Hovering = 0;
    if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(e.ItemId, e.SecondKey, e.Extra, p.x, p.y, -1);
  }
}

void VRN_BodyGaurdItemImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  // A repeated enter during the wait must not restart the clock, or the information might never
  // appear.
  if (Hovering != 0) return;
  Hovering = 1;
  HoverStart = FrameNow;
}

void VRN_BodyGaurdItemImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Hovering = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void VRN_BodyGaurdItemImage::Pick(uint8_t mode) {
  if (EntryIndex() < 0) return;
  // The mode has to be set before ItemPicked runs, because that method reads the global to choose
  // between one unit and a quantity.
  PickMode = mode;
  Hovering = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->Dragged = nullptr;
  owner_->ItemPicked(this);
}

void VRN_BodyGaurdItemImage::MouseDown(uint8_t, int32_t, int32_t) { Pick(1); }

void VRN_BodyGaurdItemImage::RightMouseDown(uint8_t, int32_t, int32_t) { Pick(2); }

VRN_BodyGaurdItemForm::VRN_BodyGaurdItemForm() {
  SetBounds(150, 30, 523, 458);
  SetBorderWidth(0);
  PicId = WidgetPicIndex(EscortPicPair("frm004"));
  Enabled = 1;
  for (int32_t n = 1; n <= 4; ++n) {
    auto* t = new Tgk_TabButton(this);
    t->SetBounds(n * 50 + 26, 139, 56, 20);
    t->SetPicture(EscortPicPair("tab00" + std::to_string(n)));
    t->Tag = n;
    t->OnClick = [this, n] {
      // TabClick reads CurrentTab to mark the selected button and set the scroll range, so the tab
      // is stored first.
      CurrentTab = n;
      TabClick();
    };
    t->SetVisible(true);
    Tabs[static_cast<size_t>(n - 1)] = t;
  }
  Tabs[0]->SetSelected(true);
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Columns; ++c)
      Cells[static_cast<size_t>(r * Columns + c)] = new VRN_BodyGaurdItemImage(this, c, r);
  ScrollBar = new Tgk_ScrollBar(this);
  ScrollBar->SetBounds(280, 159, 26, 166);
  ScrollBar->SetPictures("scr001", "scr002", "scr003");
  ScrollBar->OnChange = [this] { ScrollChange(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { VRN_BodyGaurdHandle::CloseEscort(); };
}

// Slots 1 to 4 of the arrays belong to the tabs of the same number, and slot 0 is unused. The
// number of rows is rounded up and the last one may scroll to the top: 23 entries make 5 rows, so
// the last scroll row is 4. An empty page gives 0.
void VRN_BodyGaurdItemForm::RefreshScrollRanges() {
  for (int32_t page = 1; page <= 4; ++page) {
    const auto k = static_cast<size_t>(page);
    LastScrollRows[k] = std::max((EscortPageLength(page) + 4) / 5 - 1, 0);
    // Pulls a remembered position back into range when the page has become shorter.
    ScrollRows[k] = std::clamp(ScrollRows[k], 0, LastScrollRows[k]);
  }
  ScrollBar->SetMax(LastScrollRows[static_cast<size_t>(CurrentTab)]);
  ScrollBar->SetPosition(ScrollRows[static_cast<size_t>(CurrentTab)]);
}

void VRN_BodyGaurdItemForm::TabClick() {
  for (Tgk_TabButton* t : Tabs) t->SetSelected(t->Tag == CurrentTab);
  ScrollBar->SetRange(0, LastScrollRows[static_cast<size_t>(CurrentTab)], ScrollRows[static_cast<size_t>(CurrentTab)]);
}

void VRN_BodyGaurdItemForm::ScrollChange() {
  ScrollRows[static_cast<size_t>(CurrentTab)] = std::clamp(ScrollBar->Position, 0, LastScrollRows[static_cast<size_t>(CurrentTab)]);
}

// Carries a press on a cell into the consignment. A left press takes one unit and goes straight to
// the fee, while a right press collects the matching units and asks for a number first.
void VRN_BodyGaurdItemForm::ItemPicked(VRN_BodyGaurdItemImage* cell) {
  if (cell == nullptr || CurrentEscort == nullptr) return;
  const int32_t index = cell->EntryIndex();
  if (index < 0) return;
  // The entry is copied, so the later steps keep the values of the pressed item whatever happens
  // to the inventory page.
  const InventoryEntry e = OwnRole->Pages[CurrentTab - 1].Entries[index];
  // A waist pack on page 3 is refused while it still holds items; the notice tells the player to
  // unload it first.
  if (CurrentTab == 3 && e.ItemId == kEscortWaistPack && OwnRole->HasWaistPackItems()) {
    EscortNotice("请先卸下霹雳腰包上的东西");
    return;
  }
  VRN_BodyGaurdHandle* escort = CurrentEscort;
  if (!escort->PickGoods(CurrentTab, e.ItemId, e.SecondKey, e.Extra)) return;
  if (PickMode == 1) {
    escort->ChosenCount = 1;
    ConsignGoods.push_back({e.ItemId, e.SecondKey, e.Extra});
    escort->AskFee(e.ItemId);
    return;
  }
  // The number collected becomes the upper limit shown in the prompt, for example 1-8, and
  // QuantityAnswered can only reduce it.
  escort->ChosenCount = escort->CollectGoods(CurrentTab, e.ItemId, e.SecondKey);
  const ItemRecord* r = RoleItemRecord(e.ItemId);
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      "请输入要托" + (r != nullptr ? r->Name() : std::string()) + "的数量" + "1-" + std::to_string(escort->ChosenCount), 0,
      [](DialogContext, bool ok, int32_t n) {
        if (CurrentEscort != nullptr) CurrentEscort->QuantityAnswered(ok, n);
      },
      nullptr);
}

void VRN_BodyGaurdItemForm::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x2104);
  DrawWidgetText(target, {0, Left + 78, Top + 335, 0, 0xFFE0, 0, 180, 18, "按右键可输入数量", true});
}

void VRN_BodyGaurdItemForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

// ---- the list box ----

VRN_BodyGaurdListBox::VRN_BodyGaurdListBox(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  Enabled = 1;
  Visible = 1;
}

// These sizes also decide which row RowAt finds, so drawing and hit testing change together. A
// size other than 0, 1 or 2 leaves them as they were.
void VRN_BodyGaurdListBox::SetFontSize(uint8_t size) {
  if (size == 0) CharWidth = 8, LineHeight = 15;
  if (size == 1) CharWidth = 10, LineHeight = 19;
  if (size == 2) CharWidth = 12, LineHeight = 24;
}

void VRN_BodyGaurdListBox::AddItem(std::string_view line) {
  Lines.emplace_back(line);
  ++AddedCount;
}

void VRN_BodyGaurdListBox::ClearItems() {
  Lines.clear();
  AddedCount = 0;
  Anchor = -1;
  Selected.reset();
}

// Only the text itself counts as hit, not the whole row. Its width is the byte length times
// CharWidth, so a line of 30 bytes at width 8 reaches 240 pixels to the right of its start. The
// offsets of 20 and 10 must match those in Render.
int32_t VRN_BodyGaurdListBox::RowAt(int32_t x, int32_t y) const {
  const WidgetPoint p = ScreenPos();
  const auto count = static_cast<int32_t>(Lines.size());
  for (int32_t row = std::max(FirstRow, 0); row < std::min(count, FirstRow + ShownRows); ++row) {
    const int32_t top = p.y + 10 + (row - FirstRow) * LineHeight;
    const int32_t width = static_cast<int32_t>(Lines[static_cast<size_t>(row)].size()) * CharWidth;
    if (x >= p.x + 20 && x < p.x + 20 + width && y >= top && y < top + LineHeight) return row;
  }
  return -1;
}

void VRN_BodyGaurdListBox::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  const WidgetPoint p = ScreenPos();
  const int32_t hovered = RowAt(handler.MouseX, handler.MouseY);
  const auto count = static_cast<int32_t>(Lines.size());
  if (handler.Target != nullptr) {
    Surface& target = *handler.Target;
    target.FillRect({p.x, p.y, p.x + Width, p.y + Height}, 0x31E0);
    for (int32_t row = std::max(FirstRow, 0); row < std::min(count, FirstRow + ShownRows); ++row) {
      const int32_t y = p.y + 10 + (row - FirstRow) * LineHeight;
      const std::string& line = Lines[static_cast<size_t>(row)];
      const bool over = row == hovered;
      DrawWidgetText(target, {0, p.x + 20, y, 0, over ? 0x07E0 : 0xFFFF, over ? 0xF800 : 0, Width, LineHeight, line, !over});
      // A selected row is drawn a second time over the first text, so its selection colours win
      // over the hover colours. The bound on the row comes first because testing a bit outside the
      // set throws an exception.
      if (row < MaxRows && Selected.test(static_cast<size_t>(row)))
        DrawWidgetText(target, {0, p.x + 20, y, 0, 0xFFE0, 0x001F, Width, LineHeight, line, false});
    }
    auto* form = Parent;
    if (count > 0 && form != nullptr) {
      DrawWidgetText(target, {0, form->Left + 238, form->Top + 330, 0, 0xFE04, 0, 200, 18,
                              "镖局内已有" + std::to_string(count) + "种物品", true});
      if (GoodsWindow != nullptr && GoodsWindow->MultiSelect != 0 && hovered >= 0)
        DrawWidgetText(target, {0, form->Left + 40, form->Top + 25, 0, 0xFFE0, 0, 320, 18,
                                "多选->加按Shift或Ctrl，按右键取消", true});
    }
  }
  // The goods pop-up shows once per hovered row.
  if (hovered >= 0 && GoodsWindow != nullptr && GoodsWindow->MultiSelect != 0 && CurrentEscort != nullptr &&
      hovered < static_cast<int32_t>(CurrentEscort->Goods.size())) {
    if (hovered != LastHovered || PopupShown == 0) {
      const VRN_BodyGaurdSelfBoj& g = CurrentEscort->Goods[static_cast<size_t>(hovered)];
      if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(g.ItemId, g.SecondKey, g.Extra, 150, 150, -1);
      PopupShown = 1;
    }
  } else if (hovered < 0 && PopupShown != 0) {
    // Leaving the rows closes the pop-up and clears the flag, so returning to the same row shows
    // it again.
    PopupShown = 0;
    if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
  }
  LastHovered = hovered;
  // The whole box takes the hover, including the space beside the text. The press handlers then
  // use RowAt to ignore points outside the lines.
  if (handler.MouseX >= p.x && handler.MouseX < p.x + Width && handler.MouseY >= p.y && handler.MouseY < p.y + Height)
    handler.SetHover(this);
}

// Shift adds the rows from the anchor to the pressed row, both included; with the anchor at 3,
// pressing row 6 adds 3 to 6. Ctrl adds one row, and a plain press replaces the selection. The
// pressed row becomes the new anchor in each case.
void VRN_BodyGaurdListBox::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  // Rows past the selection flags cannot be chosen.
  if (row < 0 || row >= MaxRows) return;
  if (Anchor >= 0 && (shift & kEscortShiftBit) != 0 && row != Anchor) {
    for (int32_t r = std::min(row, Anchor); r <= std::max(row, Anchor); ++r) Selected.set(static_cast<size_t>(r));
  } else if (Anchor >= 0 && (shift & kEscortCtrlBit) != 0) {
    Selected.set(static_cast<size_t>(row));
  } else {
    Selected.reset();
    Selected.set(static_cast<size_t>(row));
  }
  Anchor = row;
  // Runs last, when the selection and anchor are already up to date, since the handler may close
  // the window, as JobPicked does.
  if (OnSelect) OnSelect(Anchor);
}

void VRN_BodyGaurdListBox::RightMouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0 || row >= MaxRows) return;
  Selected.reset(static_cast<size_t>(row));
  if (row != Anchor) return;
  Anchor = -1;
  // When the anchor itself is deselected, the highest row still selected takes its place. With 2,
  // 5 and 9 selected and the anchor at 5, removing 5 moves it to 9. With nothing left it stays at
  // -1.
  for (int32_t r = MaxRows - 1; r >= 0; --r)
    if (Selected.test(static_cast<size_t>(r))) {
      Anchor = r;
      break;
    }
}

// ---- the goods window ----

VRN_BodyGaurdReciveObjForm::VRN_BodyGaurdReciveObjForm() {
  SetBounds(250, 100, 411, 368);
  SetBorderWidth(0);
  PicId = WidgetPicIndex("get001");
  Enabled = 1;
  List = new VRN_BodyGaurdListBox(this);
  List->SetBounds(40, 70, 318, 232);
  auto button = [this](int32_t x, int32_t y, int32_t w, int32_t h, const char* pic, NotifyEvent click) {
    auto* b = new Tgk_Button(this);
    b->SetBounds(x, y, w, h);
    b->SetPicture(pic);
    b->SetFontColor(0xFFE0);
    b->OnClick = std::move(click);
    b->SetVisible(true);
    b->SetEnabled(true);
    return b;
  };
  UpButton = button(357, 67, 18, 20, "Scr001", [this] { ScrollUp(); });
  DownButton = button(357, 284, 18, 20, "Scr002", [this] { ScrollDown(); });
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(378, 17, 16, 20);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { VRN_BodyGaurdHandle::CloseEscort(); };
  AcceptButton = button(180, 315, 50, 20, "get002", [this] { AcceptClick(); });
}

std::string VRN_BodyGaurdReciveObjForm::GoodsLine(const std::string& itemName, const std::string& sender) {
  std::string line = itemName;
  // A shorter name is padded so that the senders line up; a name of 25 bytes or more is kept whole
  // and the sender follows it directly.
  if (line.size() < 25) line.append(25 - line.size(), ' ');
  if (sender.size() <= 10) return line + sender;
  size_t cut = 0;
  while (cut < 10) {
    // A byte from 0x81 up starts a two-byte character, which must not be split. A sender of one
    // ASCII letter and six such characters advances through 1, 3, 5, 7 and 9; the next step would
    // reach 11, so 9 bytes are kept.
    const size_t step = static_cast<uint8_t>(sender[cut]) >= 0x81 ? 2 : 1;
    if (cut + step > 10) break;
    cut += step;
  }
  return line + sender.substr(0, cut) + "..";
}

// Moves by whole pages of 14 rows, and ScrollDown moves only while a row exists beyond the current
// page. With 30 lines the first row goes 0, 14, 28 and stops there.
void VRN_BodyGaurdReciveObjForm::ScrollUp() {
  if (List->FirstRow - VRN_BodyGaurdListBox::ShownRows >= 0) List->FirstRow -= VRN_BodyGaurdListBox::ShownRows;
}

void VRN_BodyGaurdReciveObjForm::ScrollDown() {
  if (List->FirstRow + VRN_BodyGaurdListBox::ShownRows < static_cast<int32_t>(List->Lines.size()))
    List->FirstRow += VRN_BodyGaurdListBox::ShownRows;
}

void VRN_BodyGaurdReciveObjForm::AcceptClick() {
  std::string rows;
  const auto count = std::min<int32_t>(static_cast<int32_t>(List->Lines.size()), VRN_BodyGaurdListBox::MaxRows);
  // Each selected row becomes one byte holding its number counted from 1, so rows 0 and 4 are sent
  // as bytes 1 and 5. The limit of 240 rows keeps the value within one byte.
  for (int32_t r = 0; r < count; ++r)
    if (List->Selected.test(static_cast<size_t>(r))) rows += static_cast<char>(r + 1);
  // With nothing selected no request is sent and the window stays open.
  if (rows.empty()) return;
  if (GameSender != nullptr) GameSender->SendReceiveGoods(rows);
  VRN_BodyGaurdHandle::CloseEscort();
}

void VRN_BodyGaurdReciveObjForm::Paint(Surface& target) {
  if (!Visible) return;
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x2104);
}

void VRN_BodyGaurdReciveObjForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

void ShowEscortGoods(const std::vector<VRN_BodyGaurdSelfBoj>& goods) {
  // A goods message without a receive action running makes one.
  VRN_BodyGaurdHandle* escort = EscortOrNew(VRN_BodyGaurdHandle::ModeReceive);
  if (GoodsWindow == nullptr) GoodsWindow = new VRN_BodyGaurdReciveObjForm();
  GoodsWindow->MultiSelect = 1;
  GoodsWindow->List->ClearItems();
  // Goods and the list lines are filled in the same order, because the list box uses the hovered
  // row as an index into Goods for the pop-up.
  escort->Goods = goods;
  for (const VRN_BodyGaurdSelfBoj& g : goods) {
    const ItemRecord* r = RoleItemRecord(g.ItemId);
    // An item without a record still gets a line, with a blank name, so the row numbers stay
    // aligned with Goods.
    GoodsWindow->List->AddItem(VRN_BodyGaurdReciveObjForm::GoodsLine(r != nullptr ? r->Name() : std::string(), g.Sender));
  }
  ShowEscortForm(GoodsWindow);
}

// ---- the job list window ----

VRN_BodyGaurdListCanSendForm::VRN_BodyGaurdListCanSendForm() {
  SetBounds(250, 100, 411, 368);
  SetBorderWidth(0);
  PicId = WidgetPicIndex("get003");
  Enabled = 1;
  List = new VRN_BodyGaurdListBox(this);
  List->SetBounds(38, 44, 320, 280);
  List->OnSelect = [this](int32_t row) { JobPicked(row); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(378, 17, 16, 20);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { VRN_BodyGaurdHandle::CloseEscort(); };
}

// Checks the row against Rewards before using it. A reward of 0 is not sent, and the window then
// stays open.
void VRN_BodyGaurdListCanSendForm::JobPicked(int32_t row) {
  if (row < 0 || CurrentEscort == nullptr || row >= static_cast<int32_t>(CurrentEscort->Rewards.size())) return;
  const int32_t reward = CurrentEscort->Rewards[static_cast<size_t>(row)];
  if (reward == 0) return;
  // The job kind is read from the escort here, before CloseEscort deletes it.
  if (GameSender != nullptr) GameSender->SendEscortHire(CurrentEscort->EscortJobKind, reward);
  VRN_BodyGaurdHandle::CloseEscort();
}

void VRN_BodyGaurdListCanSendForm::Paint(Surface& target) {
  if (PicId >= 0 && WidgetPics != nullptr)
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
  else
    target.FillRect({Left, Top, Left + Width, Top + Height}, 0x2104);
}

void VRN_BodyGaurdListCanSendForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

void FreeBodyGuardObjects() {
  FreeCurrentEscort();
  // Takes the global pointer by reference so that it can be set to null after the delete. The menu
  // handler drops its modal, list and other references to the form first, since they would
  // otherwise point to freed memory. A window that was not created is skipped.
  auto freeNow = [](auto*& form) {
    if (form == nullptr) return;
    if (GameMenuHandler != nullptr) {
      if (GameMenuHandler->ModalForm == form) GameMenuHandler->SetModal(false, form);
      GameMenuHandler->RemoveForm(form);
      GameMenuHandler->Forget(form);
    }
    delete form;
    form = nullptr;
  };
  freeNow(ConsignWindow);
  freeNow(GoodsWindow);
  freeNow(EscortJobListWindow);
  // The escort's destructor empties this list too, but it does not run when no escort exists.
  ConsignGoods.clear();
}
