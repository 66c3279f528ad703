/*
 * Runs the crystal furnace window from the drop of an item to its delivery. A drop on a slot grid
 * goes through Accept, which records the item in Slots if Fits allows it, and a click sends it
 * back to ItemArea through Release. Start or Restart sets StartTick, and from then on Paint calls
 * Animate until the refining time is over, when the items are sent and the slots emptied. A
 * nonzero StartTick marks the furnace as burning, so code that ends the refining has to reset it
 * along with the cursor.
 */
#include "features/arts/qel_stonemaker.h"

#include <string>

#include "features/housing/mir_itemnpcmanager.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_grid.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "windows/gk_noteform.h"

Tqel_StoneMaker* StoneMakerWindow = nullptr;

namespace {

constexpr const char* kFurnaceArchive = "pic\\ItemNpc5.mrg";
constexpr const char* kFurnaceCursor = "cursor\\cur40_02.ani";

void FurnaceNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

bool Within(uint16_t id, uint16_t first, uint16_t last) { return id >= first && id <= last; }

bool IsSunCrystal(uint16_t id) { return Within(id, 36031, 36040); }
bool IsMoonCrystal(uint16_t id) { return Within(id, 36051, 36060); }

// The additives of slot 3 besides the two crystal sets.
bool IsAdditive(uint16_t id) {
  // Both ends of a range are included: 44022 and 44025 pass, while 44023 and 44024 fall in a gap
  // and are refused.
  return Within(id, 44015, 44022) || Within(id, 44025, 44041) || id == 44068 || id == 44070 ||
         Within(id, 44157, 44161) || id == 44168 || id == 44170 || Within(id, 59201, 59230) ||
         Within(id, 59234, 59264) || Within(id, 59267, 59297) || Within(id, 59401, 59430) ||
         Within(id, 59434, 59463) || Within(id, 59467, 59496);
}

}  // namespace

Tqel_StoneMaker::Tqel_StoneMaker() {
  SetBounds(140, 100, 516, 326);
  Visible = 1;
  Background = WidgetPicIndex("MDan1");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(490, 10, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseForm(); };
  StartButton = new Tgk_Button(this);
  StartButton->SetBounds(320, 254, 112, 36);
  StartButton->SetPicture(IsSimplifiedChinese(0) ? "MDanB_s" : "MDanB");
  StartButton->OnClick = [this] { Start(); };
  ItemArea = new TMir_Grid(this);
  ItemArea->SetBounds(24, 48, 232, 168);
  ItemArea->SetBackgroundPicture("market03");
  ItemArea->Build(0, 0, 0, 0);
  // What comes back from a slot is handed over by the release; nothing is
  // dropped in.
  ItemArea->OnItemDropIn = [](int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) { return false; };
  static constexpr int32_t kSlotLeft[3] = {281, 354, 429};
  for (int32_t s = 0; s < 3; ++s) {
    TMir_Grid* g = new TMir_Grid(this);
    g->SetBounds(kSlotLeft[s], 135, 44, 44);
    g->SetBackgroundPicture("itmcell");
    g->Build(1, 1, 0, static_cast<uint8_t>(10 + s));
    // An item leaves a slot only by the release (a click on it).
    g->NoDragOut = 1;
    // s is captured by value because the loop variable is gone when the callback runs. Slot
    // numbers are 1..3, hence s + 1.
    g->OnItemDropIn = [this, s](int32_t id, int32_t key, int32_t extra, int32_t, int32_t, const std::string&) {
      return Accept(s + 1, static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
    };
    g->OnCellClick = [this, s](int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) { Release(s + 1); };
    SlotGrids[static_cast<size_t>(s)] = g;
  }
  Fire.reset(TMir_ItemNpcManager::LoadPicture(kFurnaceArchive, "DanFire"));
  Smoke.reset(TMir_ItemNpcManager::LoadPicture(kFurnaceArchive, "DanSmoke"));
}

Tqel_StoneMaker::~Tqel_StoneMaker() = default;

void Tqel_StoneMaker::Open() {
  if (StoneMakerWindow == nullptr) {
    StoneMakerWindow = new Tqel_StoneMaker();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(StoneMakerWindow);
  }
  Show();
}

void Tqel_StoneMaker::Show() {
  if (StoneMakerWindow != nullptr) ShowModalForm(StoneMakerWindow);
}

void Tqel_StoneMaker::CloseForm() {
  Tqel_StoneMaker* w = StoneMakerWindow;
  if (w == nullptr) return;
  // A furnace closed while it burns leaves no cursor behind and never
  // sends its items.
  if (w->StartTick != 0 && GameCursor != nullptr && GameCursor->Mode == kCursorShape) {
    GameCursor->SetMode(0);
    GameCursor->SetArmed(false);
  }
  // Reset before the call below, after which w must not be used because the window is freed.
  w->StartTick = 0;
  CloseModalHeldForm(StoneMakerWindow);
}

bool Tqel_StoneMaker::Fits(int32_t slot, uint16_t id) {
  switch (slot) {
    case 1: return IsSunCrystal(id);
    case 2: return IsMoonCrystal(id);
    // The third slot also takes either crystal, so sun crystal 36031 fits slots 1 and 3 but not 2.
    case 3: return IsSunCrystal(id) || IsMoonCrystal(id) || IsAdditive(id);
    default: return false;
  }
}

bool Tqel_StoneMaker::Accept(int32_t slot, uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  // Fits refuses slot numbers outside 1..3, so the index slot - 1 below stays within 0..2.
  if (!Fits(slot, itemId)) {
    FurnaceNotice("该栏位无法放置此物品");
    return false;
  }
  Slots[static_cast<size_t>(slot - 1)] = Slot{itemId, secondKey, extra};
  return true;
}

bool Tqel_StoneMaker::AcceptSlot1(uint16_t id, uint16_t key, uint8_t extra) { return Accept(1, id, key, extra); }
bool Tqel_StoneMaker::AcceptSlot2(uint16_t id, uint16_t key, uint8_t extra) { return Accept(2, id, key, extra); }
bool Tqel_StoneMaker::AcceptSlot3(uint16_t id, uint16_t key, uint8_t extra) { return Accept(3, id, key, extra); }

// Moves one item from its slot grid back to the item area. An empty slot is left alone. The slot
// number is not range checked, so callers must pass 1..3.
void Tqel_StoneMaker::Release(int32_t slot) {
  Slot& s = Slots[static_cast<size_t>(slot - 1)];
  if (s.ItemId == 0) return;
  SlotGrids[static_cast<size_t>(slot - 1)]->RemoveItem(s.ItemId, s.SecondKey, s.Extra, 1, -1);
  ItemArea->AddItemByClass(s.ItemId, s.SecondKey, s.Extra, 0, 1);
  // Cleared last because both grid calls above read the item through s.
  s = Slot{};
}

void Tqel_StoneMaker::ReleaseSlot1() { Release(1); }
void Tqel_StoneMaker::ReleaseSlot2() { Release(2); }
void Tqel_StoneMaker::ReleaseSlot3() { Release(3); }

void Tqel_StoneMaker::ArmFurnaceCursor() {
  if (GameCursor == nullptr) return;
  GameCursor->LoadShapeFromFile(kCursorShape, kCursorShape, kFurnaceCursor);
  GameCursor->SetMode(kCursorShape);
  GameCursor->SetArmed(true);
}

void Tqel_StoneMaker::Start() {
  // Slot 3 is not tested: without an additive the furnace still starts, and 0 is later sent as its
  // third item.
  if (Slots[0].ItemId == 0 || Slots[1].ItemId == 0) {
    FurnaceNotice("晶炼资料不足喔");
    return;
  }
  if (GameSender != nullptr) GameSender->SendFurnaceStart();
  // Hiding the button keeps a second start from being requested by a click while the furnace
  // burns.
  StartButton->SetVisible(false);
  FrameTick = StartTick = FrameNow;
  ArmFurnaceCursor();
}

// Unlike Start, this neither checks the slots nor sends a start request.
void Tqel_StoneMaker::Restart(uint32_t now) {
  FrameTick = StartTick = now;
  StartButton->SetVisible(false);
  ArmFurnaceCursor();
}

void Tqel_StoneMaker::Animate(Surface& target, uint32_t now) {
  // At exactly 5000 ms the fire is still drawn; the first pass after that finishes the refining.
  if (now - StartTick > kRefiningTime) {
    // Sent before the loop below empties Slots, which would turn the ids into 0.
    if (GameSender != nullptr) GameSender->SendFurnaceItems(Slots[0].ItemId, Slots[1].ItemId, Slots[2].ItemId);
    if (GameCursor != nullptr) {
      GameCursor->SetMode(0);
      GameCursor->SetArmed(false);
    }
    StartTick = 0;
    StartButton->SetVisible(true);
    for (size_t s = 0; s < Slots.size(); ++s) {
      if (Slots[s].ItemId != 0) SlotGrids[s]->RemoveItem(Slots[s].ItemId, Slots[s].SecondKey, Slots[s].Extra, 1, -1);
      Slots[s] = Slot{};
    }
    return;
  }
  if (now - FrameTick > kFrameStep) {
    FrameTick = now;
    // The strips wrap separately, fire after 10 frames and smoke after 14. Fire frame 9 uses rows
    // 828 up to 920, smoke frame 13 rows 3120 up to 3360.
    FireFrame = (FireFrame + 1) % kFireFrames;
    SmokeFrame = (SmokeFrame + 1) % kSmokeFrames;
  }
  // The positions are target coordinates without Left and Top, so they do not follow a change of
  // the window's bounds.
  if (Fire != nullptr)
    DrawToSurface(target, 460, 310, *Fire,
                  Rect{0, FireFrame * kFireHeight, kFireWidth, FireFrame * kFireHeight + kFireHeight}, true);
  if (Smoke != nullptr)
    DrawToSurface(target, 380, 70, *Smoke,
                  Rect{0, SmokeFrame * kSmokeHeight, kSmokeWidth, SmokeFrame * kSmokeHeight + kSmokeHeight}, true);
}

void Tqel_StoneMaker::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
  ItemArea->Paint(target);
  for (TMir_Grid* g : SlotGrids) g->Paint(target);
  // Drawn after the grids so that fire and smoke lie over them.
  if (StartTick != 0) Animate(target, FrameNow);
}

void Tqel_StoneMaker::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
