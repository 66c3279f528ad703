/*
 * Runs two windows for a pet shark: one shows its attributes, the usable items from the player's
 * inventory and six actions, the other moves attribute points about. Actions and item uses go out
 * through PondSend as a code byte plus data, and HandleMessage takes the answer to an item use. A
 * used item is marked with a pending state until that answer arrives or the attribute window is
 * cancelled. Both windows read the shared OwnShark record. The attribute window edits a copy and
 * sends it only on Confirm, and on closing it hands modality back to the shark window if that is
 * visible.
 */
#include "games/casino/wyl_sharkmenu.h"

#include <cstring>
#include <cstdlib>

#include "chars/gk_role.h"
#include "games/shark_record.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "ui/form_closing.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "ui/wyl_ani.h"
#include "ui/wyl_scroll.h"
#include "windows/wyl_itemimage.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

// Dialog callbacks and the static calls reach the shark window through this pointer and test it
// for null before use, because the window may be gone by the time they run.
TWyl_SharkMenu* SharkMenu = nullptr;
TWyl_SharkPoint* SharkPoint = nullptr;

namespace {

constexpr uint16_t kPondReshapeItem = 54102;  // reshapes the attributes (mode 2)
constexpr uint16_t kPondMoveItem = 54106;     // moves points between them (mode 1)
constexpr uint8_t kPondPendingUse = 23;

void PondNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void PondSend(const std::string& payload) {
  if (GameSender != nullptr) GameSender->SendArcadeCommand(payload);
}

std::string PondCode(uint8_t c) { return std::string(1, static_cast<char>(c)); }

void PondDrawPicture(Surface& target, const std::string& name, int32_t x, int32_t y) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(WidgetPicIndex(name), target, x, y, true);
}

void PondText(Surface& target, int32_t size, int32_t x, int32_t y, int32_t colour, const std::string& text) {
  DrawWidgetText(target, {size, x, y, 0, colour, 0, 400, size == 2 ? 24 : 16, text, true});
}

bool PondInside(int32_t x, int32_t y, int32_t l, int32_t t, int32_t w, int32_t h) {
  return x >= l && x < l + w && y >= t && y < t + h;
}

// The mapping is not a plain offset: 1, 2 and 4 have pictures of their own, and every other value,
// 3 included, gets WylS1.
const char* PondShownSharkPicture(uint8_t colour) {
  switch (colour) {
    case 1: return "WylS2";
    case 2: return "WylS3";
    case 4: return "WylS4";
    default: return "WylS1";
  }
}

// Left edges of the six action buttons, relative to the window. Paint and MouseDown both use them,
// so the pictures and the click areas move together.
constexpr int32_t kPondActionX[6] = {28, 109, 190, 271, 352, 433};

}  // namespace

// ---- the shark window ----

const std::array<const char*, 7> TWyl_SharkMenu::kCaptions = {"力量:", "速度:", "体力:", "爆发力:",
                                                               "训练度:", "饱食度:", "点数:"};

TWyl_SharkMenu::TWyl_SharkMenu() {
  SetBounds(133, 90, 534, 420);
  Visible = 0;
  FeedAnim = TWyl_Ani::CreateFromCache(WidgetPicIndex("WylSAni1"), 1, 16, 340, 260);
  FeedAnim->EndMode = 2;
  // Twelve cells in three rows of four, 40 pixels apart. Tags count from 1, as UseItem expects: k
  // = 5 lands at 115, 266 with tag 6.
  for (int32_t k = 0; k < 12; ++k) {
    auto* image = new TWyl_ItemImage(this);
    image->SetBounds(75 + 40 * (k % 4), 226 + 40 * (k / 4), 42, 42);
    image->Tag = k + 1;
    image->OnPress = [this](int32_t tag) { UseItem(tag); };
    ItemImages[static_cast<size_t>(k)] = image;
  }
  // The item scroller: its own buttons and thumb, the thumb moving from 240
  // to 308; no track picture.
  ItemScroll = new TWyl_Scroll(this, 1);
  ItemScroll->UpButton->SetBounds(252, 217, 20, 18);
  ItemScroll->UpButton->SetPicture("WylB017U");
  ItemScroll->DownButton->SetBounds(252, 332, 20, 18);
  ItemScroll->DownButton->SetPicture("WylB017D");
  ItemScroll->Thumb->SetBounds(248, 235, 24, 20);
  ItemScroll->Thumb->PicId = WidgetPicIndex("Scr003");
  ItemScroll->Thumb->SetTrackStart(240);
  ItemScroll->Thumb->SetTrackEnd(308);
  ItemScroll->UpdateThumb();
  ItemScroll->OnChange = [this] { ShowItems(); };
}

TWyl_SharkMenu::~TWyl_SharkMenu() { delete ItemScroll; }

// Fill rebuilds the item list but does not touch the cells, so ShowItems has to follow it.
void TWyl_SharkMenu::Open() {
  TWyl_SharkMenu* m = EnsureHeldForm(SharkMenu);
  SetFormShown(m, true);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, m);
  m->Fill();
  m->ShowItems();
}

void TWyl_SharkMenu::Fill() {
  RefreshAttributes();
  ValueTexts[Training] = std::to_string(OwnShark.Training());
  ValueTexts[Fullness] = std::to_string(OwnShark.Fullness());
  SharkPicture = PondShownSharkPicture(OwnShark.Colour());
  ScanItems();
}

void TWyl_SharkMenu::CloseMenu() {
  if (SharkMenu != nullptr) SharkMenu->Close();
}

// The animation is stopped because Feed refuses to run while it is active; left on, it would block
// feeding after the window is opened again. Modality is released only if this window holds it, so
// another modal form keeps its own.
void TWyl_SharkMenu::Close() {
  FeedAnim->Active = 0;
  SetFormShown(this, false);
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, nullptr);
}

void TWyl_SharkMenu::RefreshAttributes() {
  ValueTexts[Strength] = std::to_string(OwnShark.Strength());
  ValueTexts[Speed] = std::to_string(OwnShark.Speed());
  ValueTexts[Stamina] = std::to_string(OwnShark.Stamina());
  ValueTexts[Burst] = std::to_string(OwnShark.Burst());
  ValueTexts[Points] = std::to_string(OwnShark.Points());
}

// Rebuilds the list from the five inventory pages, grouped by item id in ascending order, then by
// page and position. Each entry keeps its page and index so that SetPendingState can find the
// inventory slot again. Fresh entries start with state 0. Indexes into the old list, such as
// Selected, mean nothing afterwards.
void TWyl_SharkMenu::ScanItems() {
  ItemEntries.clear();
  if (OwnRole != nullptr)
    for (uint16_t id = 54101; id <= 54106; ++id)
      for (int32_t page = 0; page < 5; ++page) {
        const InventoryPage& p = OwnRole->Pages[page];
        for (int32_t i = 0; i < p.Length && i < InventoryPage::Capacity; ++i) {
          const InventoryEntry& e = p.Entries[i];
          // Once kMaxItems entries are held, the loops run on but add nothing, so the items with
          // the highest ids are the ones left out.
          if (e.ItemId != id || ItemEntries.size() >= kMaxItems) continue;
          ItemEntries.push_back({e.ItemId, e.SecondKey, e.Extra, 0, page, i});
        }
      }
  // Set before the scroller is moved, because ShowItems, its change handler, reads this count.
  ItemCount = static_cast<int32_t>(ItemEntries.size());
  // A list that shrank below the shown rows shows its last rows: the thumb
  // stays on its track and the cells are not left empty while items remain.
  const int32_t highest = (ItemCount - 1) / 4;
  // The highest position puts the last row at the top of the cells: 13 items give 12 / 4 = 3,
  // which shows entry 12 first. With no items, -1 / 4 truncates to 0, so the position never goes
  // negative.
  if (ItemScroll->Position > highest) ItemScroll->SetPosition(highest);
  ItemScroll->SetMax(highest);
}

// Gives for each cell the index of its entry, or -1 for an empty cell. The position counts rows of
// four, so at position 2 cell 3 shows entry 3 + 8 = 11.
std::array<int32_t, 12> TWyl_SharkMenu::ShownItems() const {
  std::array<int32_t, 12> shown{};
  for (int32_t k = 0; k < 12; ++k) {
    const int32_t e = k + 4 * ItemScroll->Position;
    shown[static_cast<size_t>(k)] = e < ItemCount && ItemEntries[static_cast<size_t>(e)].ItemId != 0 ? e : -1;
  }
  return shown;
}

void TWyl_SharkMenu::ShowItems() {
  const auto shown = ShownItems();
  for (size_t k = 0; k < ItemImages.size(); ++k) {
    TWyl_ItemImage& image = *ItemImages[k];
    if (shown[k] < 0) {
      image.SetItem(0, 0, 0, 0, 0);
      continue;
    }
    // The cell's kind is the entry's state: 23 (use pending) hides the icon.
    const ItemEntry& e = ItemEntries[static_cast<size_t>(shown[k])];
    image.SetItem(e.ItemId, e.SecondKey, e.Extra, e.State, 0);
  }
}

// Writes the state to the list entry and to the inventory slot it came from, then redraws the
// cells. Does nothing when no item is selected.
void TWyl_SharkMenu::SetPendingState(uint8_t state) {
  if (Selected < 0 || Selected >= ItemCount) return;
  ItemEntry& e = ItemEntries[static_cast<size_t>(Selected)];
  e.State = state;
  if (OwnRole != nullptr) {
    InventoryEntry& inv = OwnRole->Pages[e.Page].Entries[e.Index];
    // The slot may hold something else since the last scan, so it is marked only if the item id
    // still matches.
    if (inv.ItemId == e.ItemId) inv.State = state;
  }
  ShowItems();
}

// Starts the use of the item in the pressed cell. Two items open the attribute window, which sends
// the request on Confirm; the others are sent at once. Selected stays -1 on each early return, so
// a refused use leaves no item pending.
void TWyl_SharkMenu::UseItem(int32_t tag) {
  Selected = -1;
  // The entry number counts from 1: tag 3 at position 2 gives 3 + 8 = 11, which is index 10 in the
  // list.
  const int32_t e = tag + 4 * ItemScroll->Position;
  if (tag < 1 || tag > 12 || e > ItemCount) return;  // an empty cell
  const ItemEntry& item = ItemEntries[static_cast<size_t>(e - 1)];
  std::string payload;
  // Five bytes identify the item: id and second key, low byte first, then the extra byte. Id 54102
  // is 0xD356 and goes out as 56 D3.
  payload.push_back(static_cast<char>(item.ItemId & 0xFF));
  payload.push_back(static_cast<char>(item.ItemId >> 8));
  payload.push_back(static_cast<char>(item.SecondKey & 0xFF));
  payload.push_back(static_cast<char>(item.SecondKey >> 8));
  payload.push_back(static_cast<char>(item.Extra));
  if (item.ItemId == kPondReshapeItem) {
    if (OwnShark.Taken54102() == 1) return PondNotice("你的鲨鱼已经服用过属性重整丹");
    EnsureHeldForm(SharkPoint)->Open(2, 0, payload);
  } else if (item.ItemId == kPondMoveItem) {
    if (OwnShark.Taken54106() > 9) return PondNotice("你的鲨鱼已经吃过10颗鲨鱼乾坤丹...");
    EnsureHeldForm(SharkPoint)->Open(1, 1, payload);
  } else {
    PondSend(PondCode(0x1C) + payload);
  }
  // Selected must be set before the state is, since SetPendingState works on the selected entry.
  // HandleMessage and the attribute window's Cancel later use the same index.
  Selected = e - 1;
  SetPendingState(kPondPendingUse);
}

void TWyl_SharkMenu::HandleMessage(uint8_t sub, const std::string& data) {
  if (sub == 39 || sub == 40) {
    if (data.size() < 8) return;
    // The value arrives as eight raw bytes in the machine's own double format. It is copied out
    // because the string data need not be aligned for a double.
    double v = 0;
    std::memcpy(&v, data.data(), sizeof v);
    OwnShark.SetValueAt(sub == 39 ? 38 : 46, v);
    return;
  }
  if (sub != 38 || data.empty()) return;
  const uint8_t result = static_cast<uint8_t>(data[0]);
  // Zero means the use succeeded: the pending item leaves the inventory and the list is rebuilt.
  if (result == 0) {
    if (Selected >= 0 && Selected < ItemCount) {
      // A copy, so it does not depend on the list, which is cleared further down.
      const ItemEntry e = ItemEntries[static_cast<size_t>(Selected)];
      if (OwnRole != nullptr) OwnRole->RemoveItem(e.ItemId, e.SecondKey, kPondPendingUse, e.Extra);
      // The taken counts are raised locally, so UseItem's limits apply at once without a fresh
      // shark record. After one 54102 the count is 1 and the next is refused.
      if (e.ItemId == kPondReshapeItem) OwnShark.SetByte(30, static_cast<uint8_t>(OwnShark.Taken54102() + 1));
      if (e.ItemId == kPondMoveItem) OwnShark.SetByte(31, static_cast<uint8_t>(OwnShark.Taken54106() + 1));
    }
    // Cleared before the rescan, as the old index could point at a different item in the new list.
    Selected = -1;
    ScanItems();
    ShowItems();
    return;
  }
  // Indexed by the result byte. Entry 0 is a filler, since result 0 has already returned.
  static const char* const kRefusals[7] = {"",
                                           "目前鲨鱼还不饿",
                                           "已经有强化丹的药效",
                                           "已有服用大补丸",
                                           "不可与敏捷丹同时使用",
                                           "已有服用敏捷丹",
                                           "不可与大补丸同时使用"};
  if (result <= 6) PondNotice(kRefusals[result]);
  // Any nonzero result gives the item back, including those above 6, which show no notice.
  SetPendingState(0);
}

// Shared by Train and Play, which differ in activity, request code, daily count and refusal text.
// Fullness must be at least 10 and the day's count below 10. Nothing is sent and the window stays
// open when either check fails.
void TWyl_SharkMenu::StartGame(int32_t activity, uint8_t request, uint8_t playedToday, const char* tired) {
  if (OwnShark.Fullness() <= 9) return PondNotice("鲨鱼肚子饿了，无法进行！");
  if (playedToday >= 10) return PondNotice(tired);
  if (GameMenuHandler != nullptr) GameMenuHandler->QueueHide(this);
  PondSend(PondCode(request));
  if (GameScene != nullptr) GameScene->StartActivity(activity);
  Close();
}

void TWyl_SharkMenu::Train() { StartGame(57, 0x09, OwnShark.TrainingsToday(), "鲨鱼今天已经很累了，不适宜再训练！"); }

void TWyl_SharkMenu::Play() { StartGame(58, 0x0D, OwnShark.GamesToday(), "鲨鱼今天已经很累了，不适宜再玩游戏！"); }

// Ignored while the feeding animation runs, so a second feeding cannot be asked for until it ends.
void TWyl_SharkMenu::Feed() {
  if (FeedAnim->Active != 0 || SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithData("", "喂食一次需花费10000两。", [](DialogContext, bool ok, const std::string&) {
    // Looked up again when the answer comes, as the window may have been freed while the question
    // was open. In that case no request is sent.
    TWyl_SharkMenu* m = SharkMenu;
    if (!ok || m == nullptr) return;
    m->FeedAnim->Start(m->Left + 97, m->Top + 80, 0, 200);
    PondSend(PondCode(0x0C));
  }, nullptr);
}

void TWyl_SharkMenu::OpenPoints() { EnsureHeldForm(SharkPoint)->Open(0, 0, std::string()); }

void TWyl_SharkMenu::Rename() {
  if (SharedTextPrompt == nullptr) return;
  // Filtered words and empty names are turned away here; otherwise the name follows the code byte
  // unchanged, with no length or terminator.
  SharedTextPrompt->AskText("请输入新的名字", [](DialogContext, bool ok, const std::string& name) {
    if (!ok) return;
    if (GameStage != nullptr && GameStage->IsFilteredWord(name)) {
      if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage("请输入正确名称");
      return;
    }
    if (name.empty()) return PondNotice("输入错误");
    PondSend(PondCode(0x10) + name);
  }, nullptr);
}

void TWyl_SharkMenu::Abandon() {
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithData("", "确定要抛弃鲨鱼", [](DialogContext, bool ok, const std::string&) {
    if (!ok) return;
    PondSend(PondCode(0x11));
    TWyl_SharkMenu::CloseMenu();
  }, nullptr);
}

void TWyl_SharkMenu::Paint(Surface& target) {
  PondDrawPicture(target, "WylF005", Left, Top);
  DrawButtonFace(target, "cls002", Left + 505, Top + 13, 16, 16);
  for (int32_t a = 0; a < 6; ++a)
    PondDrawPicture(target, "WylB01" + std::to_string(a + 1), Left + kPondActionX[a], Top + 367);
  PondText(target, 0, Left + 66, Top + 180, 0xFFFF, OwnShark.Name());
  PondDrawPicture(target, SharkPicture, Left + 139, Top + 45);
  for (size_t n = 0; n < ValueTexts.size(); ++n)
    PondText(target, 0, Left + 309, Top + 189 + 23 * static_cast<int32_t>(n), 0xFFFF, kCaptions[n] + ValueTexts[n]);
}

// The feeding picture and animation are drawn after the window and its children, so they lie on
// top. The animation advances only here, one step a call, and stands still while the window is
// hidden.
void TWyl_SharkMenu::Render(Tgk_MenuHandler& handler) {
  RenderSelfAndChildren(handler);
  if (FeedAnim->Active == 0 || Visible == 0) return;
  if (handler.Target != nullptr) PondDrawPicture(*handler.Target, "WylSF1", Left + 92, Top + 75);
  FeedAnim->Step();
}

// Works in window coordinates. The button rectangles must match the places used in Paint, and the
// case order must match the order of the button pictures.
void TWyl_SharkMenu::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t rx = x - Left, ry = y - Top;
  if (PondInside(rx, ry, 505, 13, 16, 16)) return Close();
  for (int32_t a = 0; a < 6; ++a) {
    if (!PondInside(rx, ry, kPondActionX[a], 367, 72, 28)) continue;
    switch (a) {
      case 0: return Train();
      case 1: return Feed();
      case 2: return Play();
      case 3: return OpenPoints();
      case 4: return Rename();
      default: return Abandon();
    }
  }
}

// ---- the attribute window ----

TWyl_SharkPoint::TWyl_SharkPoint() {
  SetBounds(250, 150, 254, 240);
  Visible = 0;
}

// Mode 0 spends free points, mode 1 moves points between attributes and mode 2 reshapes them
// within limits. The value is used only in mode 1, as the number of points that may be moved;
// itemPayload is sent back with the result in modes 1 and 2.
void TWyl_SharkPoint::Open(uint8_t mode, uint8_t value, const std::string& itemPayload) {
  SetFormShown(this, true);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
  Confirmed = 0;
  PointMode = mode;
  // The order is fixed: the four attributes as in kCaptions, then the free points at index 4.
  // Confirm sends the bytes in this order.
  Orig = {OwnShark.Strength(), OwnShark.Speed(), OwnShark.Stamina(), OwnShark.Burst(), OwnShark.Points()};
  Work = Orig;
  ItemPayload = itemPayload;
  // Modes 1 and 2 start with nothing to hand out, so a point must be taken with Minus before Plus
  // can place it.
  PointsLeft = mode == 0 ? OwnShark.Points() : 0;
  if (mode == 1) MaxMoves = value;
  Title = mode == 0 ? "调整属性" : mode == 1 ? "鲨鱼乾坤丹" : "属性重整丹";
}

namespace {
// The reshaping limits: 1.2 and 0.8 of the opening value, 1.4 and 0.6 for
// opening values of 30 or less.
bool PondAboveReshapeLimit(uint8_t work, uint8_t orig) { return work > (orig > 30 ? 1.2 : 1.4) * orig; }
// The floor itself can be reached but not passed: from 50 the value stops at 40, from 31 at 24,
// since 25 is still above 24.8. For opening values of 30 or less the factor gives 18 at most, so
// Minus's general floor of 20 stops them first.
bool PondAtReshapeFloor(uint8_t work, uint8_t orig) { return work <= (orig > 30 ? 0.8 : 0.6) * orig; }
}  // namespace

// Moves one point from PointsLeft to the attribute. No attribute goes above 100 in any mode.
void TWyl_SharkPoint::Plus(int32_t i) {
  if (i < 0 || i > 3) return;
  const size_t a = static_cast<size_t>(i);
  if (PointsLeft == 0 || Work[a] >= 100) return;
  if (PointMode == 2 && PondAboveReshapeLimit(Work[a], Orig[a])) return PondNotice("已达调整限制");
  --PointsLeft;
  ++Work[a];
}

void TWyl_SharkPoint::Minus(int32_t i) {
  if (i < 0 || i > 3) return;
  const size_t a = static_cast<size_t>(i);
  if (Work[a] <= 20) return PondNotice("已达属性下限");
  // In mode 1 the points in hand and the points already moved both count against MaxMoves.
  if (PointMode == 1) {
    if (PointsLeft >= MaxMoves) return;
    // Taking back a point added earlier is always within the limit, so only a cut at or below the
    // opening value is counted.
    if (Work[a] <= Orig[a]) {
      int32_t moved = 0;
      // A completed move changes two attributes by one, so half the sum is the number of moves.
      // With MaxMoves 1, the first cut gives (2 + 0) / 2 = 1 and passes; after one finished move,
      // a cut elsewhere gives (2 + 2) / 2 = 2 and is refused.
      for (size_t k = 0; k < 5; ++k) moved += std::abs(Work[k] - Orig[k]);
      if ((2 + moved) / 2 > MaxMoves) return;
    }
  }
  if (PointMode == 2 && PondAtReshapeFloor(Work[a], Orig[a])) return PondNotice("已达调整限制");
  if (PointMode == 0 && Work[a] <= Orig[a]) return;  // only spent points come back
  ++PointsLeft;
  --Work[a];
}

// Mode 0 sends all five values, but only if points were spent; otherwise it just closes. The item
// modes insist that every point is placed, then send the item's five bytes and the four
// attributes.
void TWyl_SharkPoint::Confirm() {
  if (PointMode == 0) {
    if (PointsLeft != Orig[4]) {
      // Work[4] still holds the opening points until now, because Plus and Minus change only
      // PointsLeft.
      Work[4] = static_cast<uint8_t>(PointsLeft);
      PondSend(PondCode(0x12) + std::string(Work.begin(), Work.end()));
      Confirmed = 1;
    }
    return Cancel();
  }
  if (PointsLeft != 0) return PondNotice("尚有点数未分配！");
  PondSend(PondCode(0x1D) + ItemPayload + std::string(Work.begin(), Work.begin() + 4));
  // Must be set before Cancel, which would otherwise take the item out of its pending state while
  // the request is under way.
  Confirmed = 1;
  Cancel();
}

// Closes the window for both buttons, as Confirm ends here too. This form's modality is released
// first, so that the shark window ends up as the modal form.
void TWyl_SharkPoint::Cancel() {
  SetFormShown(this, false);
  if (GameMenuHandler != nullptr) {
    if (GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, nullptr);
    GameMenuHandler->QueueHide(this);
  }
  TWyl_SharkMenu* m = SharkMenu;
  if (m != nullptr && m->Visible != 0 && GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, m);
  // An item use given up without confirming makes the item available again. After a confirmed one
  // the item stays pending until HandleMessage gets the result.
  if (PointMode != 0 && Confirmed == 0 && m != nullptr) m->SetPendingState(0);
}

void TWyl_SharkPoint::Paint(Surface& target) {
  PondDrawPicture(target, "ash002", Left, Top);
  DrawButtonFace(target, "cls002", Left + 225, Top + 13, 16, 16);
  PondText(target, 2, Left + (Width - 12 * static_cast<int32_t>(Title.size())) / 2, Top + 20, 0x001F, Title);
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t y = Top + 65 + 20 * i;
    PondText(target, 0, Left + 18, y, 0x0841, TWyl_SharkMenu::kCaptions[static_cast<size_t>(i)]);
    PondText(target, 0, Left + 88, y, 0x001F, std::to_string(Orig[static_cast<size_t>(i)]));
    PondText(target, 0, Left + 168, y, 0x001F, std::to_string(Work[static_cast<size_t>(i)]));
    DrawButtonFace(target, "new005", Left + 116, y, 15, 15);
    DrawButtonFace(target, "new006", Left + 136, y, 15, 15);
  }
  PondText(target, 0, Left + 18, Top + 145, 0x0841, "点数:");
  PondText(target, 0, Left + 68, Top + 145, 0x0841, std::to_string(PointsLeft));
  DrawButtonFace(target, "yes001", Left + 70, Top + 200, 48, 20);
  DrawButtonFace(target, "yes002", Left + 140, Top + 200, 48, 20);
}

void TWyl_SharkPoint::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t rx = x - Left, ry = y - Top;
  if (PondInside(rx, ry, 225, 13, 16, 16) || PondInside(rx, ry, 140, 200, 48, 20)) return Cancel();
  if (PondInside(rx, ry, 70, 200, 48, 20)) return Confirm();
  // The same 20-pixel row spacing as in Paint; row i is also the attribute index that Plus and
  // Minus take.
  for (int32_t i = 0; i < 4; ++i) {
    if (PondInside(rx, ry, 116, 65 + 20 * i, 15, 15)) return Plus(i);
    if (PondInside(rx, ry, 136, 65 + 20 * i, 15, 15)) return Minus(i);
  }
}

void FreeSharkMenu() { FreeHeldForms(SharkPoint, SharkMenu); }
