/*
 * Moves bullets one at a time between the role's bag and the magazine of one gun, telling the
 * server of each move and booking it locally at once. The constructor fills the two grids from the
 * gun's row and the role's inventory; from then on the window relies on its own counts. Accepted
 * drags and right clicks all end in SendMove, which shifts the three counts together. The drag
 * callbacks leave the cells to the grids, while LoadOne and UnloadOne change both grids
 * themselves. A gun without capacity gets no Magazine, so code using that grid tests it for null.
 */
#include "features/arts/qel_gunbulletloaded.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_grid.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

Tqel_GunBulletLoaded* GunLoadWindow = nullptr;

namespace {

// Extra byte of the bullets that are in the gun when the window opens; they are built from a mere
// count, so they have no extra byte of their own to show.
constexpr uint8_t kGunMagazineExtra = 200;

void GunNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void GunDrawPic(const char* key, Surface& target, int32_t x, int32_t y) {
  const int32_t id = WidgetPicIndex(key);
  if (WidgetPics != nullptr && id >= 0) WidgetPics->DrawPic(id, target, x, y, true);
}

}  // namespace

Tqel_GunBulletLoaded::Tqel_GunBulletLoaded(int32_t gunIndex) : GunIndex(gunIndex) {
  SetBounds(160, 30, 570, 449);
  Enabled = 1;
  SetVisible(false);
  Background = WidgetPicIndex("lote06");
  if (CommandBar != nullptr) {
    CommandBar->CurrentGunIndex = gunIndex;
    // GunRows counts from 0 and gunIndex from 1, so index 1 reads row 0. An index outside the list
    // leaves Gun default-constructed.
    if (gunIndex >= 1 && static_cast<size_t>(gunIndex) <= CommandBar->GunRows.size())
      Gun = CommandBar->GunRows[static_cast<size_t>(gunIndex - 1)];
  }
  // Fixed for the life of the window: 3 loaded and 2 free give 5. Loaded and FreeSpace then move
  // in opposite directions, so their sum stays at this value.
  Capacity = static_cast<uint8_t>(Gun.Loaded + Gun.Free);
  Loaded = Gun.Loaded;
  FreeSpace = Gun.Free;
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(525, 25, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseForm(); };

  BagGrid = new TMir_Grid(this);
  BagGrid->SetBounds(35, 202, 232, 168);
  BagGrid->SetBackgroundPicture("market03");
  BagGrid->Build(4, 5, 0, 30);
  // The bar stands in the background's right strip, as on the inventory
  // grid; attached before the filling so that it counts every bullet.
  BagGrid->AttachScrollBar(Rect{205, 0, 27, 168}, "scr001", Rect{209, 5, 18, 20}, "scr002", Rect{209, 144, 18, 20},
                           "scr003", Rect{206, 28, 24, 20}, 120, 4);
  if (OwnRole != nullptr) {
    const InventoryPage& page = OwnRole->Pages[2];
    for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i) {
      const InventoryEntry& e = page.Entries[i];
      if (e.Filled == 0 || e.ItemId != Bullet) continue;
      // Each bullet keeps its own second key and extra byte, which the right click hands to
      // LoadOne so that exactly this bullet leaves the bag.
      BagGrid->AddItemToPage(1, e.ItemId, e.SecondKey, e.Extra, 1);
      ++BagBullets;
    }
  }
  BagGrid->OnItemDropIn = [this](int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) {
    BagIn();
    return true;
  };
  BagGrid->OnItemDisplaced = [this](int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) {
    BagOut();
    return true;
  };
  BagGrid->OnCellRightClick = [this](int32_t, int32_t key, int32_t extra, int32_t, int32_t, const std::string&) {
    LoadOne(static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
  };
  // Magazine stays null from here on; the bag is still shown, but LoadOne and UnloadOne do
  // nothing.
  if (Capacity == 0) return;
  Magazine = new TMir_Grid(this);
  // One row per place up to four: a capacity of 3 gives 3 rows and a height of 132, a capacity of
  // 7 gives 4 rows and the bar.
  const int32_t rows = std::min<int32_t>(Capacity, 4);
  Magazine->SetBounds(387, 200, 44, 44 * rows);
  Magazine->Build(rows, 1, 0, 31);
  // Four rows and a bar over the "itmscrl" strip beside the cells once the
  // gun holds four or more, so that every place of a long magazine can be
  // scrolled to.
  if (Capacity >= 4)
    Magazine->AttachScrollBar(Rect{42, 0, 27, 168}, "scr001", Rect{46, 5, 18, 20}, "scr002", Rect{46, 144, 18, 20},
                              "scr003", Rect{43, 28, 24, 20}, 120, 4);
  for (int32_t i = 0; i < Gun.Loaded; ++i) Magazine->AddItemToPage(1, Bullet, 0, kGunMagazineExtra, 1);
  Magazine->OnItemDropIn = [this](int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) {
    return MagazineIn();
  };
  Magazine->OnItemDisplaced = [this](int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) {
    MagazineOut();
    return true;
  };
  Magazine->OnCellRightClick = [this](int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) {
    UnloadOne();
  };
}

void Tqel_GunBulletLoaded::ShowForm() { ShowModalForm(this); }

void Tqel_GunBulletLoaded::CloseForm() { CloseModalHeldForm(GunLoadWindow); }

// Sends one load (7) or unload (8) and books it without waiting for an answer. The data names the
// gun, not the bullet: item id and second key, low byte first (0x1234 goes as 34 12), then the
// extra byte, 5 bytes in all. It tests no limits, so callers must check for room or bullets first.
void Tqel_GunBulletLoaded::SendMove(int kind) {
  std::string data;
  for (uint16_t v : {Gun.ItemId, Gun.SecondKey}) {
    data += static_cast<char>(v & 0xFF);
    data += static_cast<char>(v >> 8);
  }
  data += static_cast<char>(Gun.Extra);
  if (GameSender != nullptr) GameSender->SendRoleCommand(kind, data);
  // Each load takes a place of the magazine, each unload gives one back.
  if (kind == 7) {
    ++Loaded;
    --FreeSpace;
    --BagBullets;
  } else {
    --Loaded;
    ++FreeSpace;
    ++BagBullets;
  }
}

// Returning false refuses the drop; it must come before SendMove, or a full magazine would send a
// load and push FreeSpace below 0.
bool Tqel_GunBulletLoaded::MagazineIn() {
  if (FreeSpace <= 0) {
    GunNotice("你的枪枝已无法再装填子弹了");
    return false;
  }
  SendMove(7);
  return true;
}

void Tqel_GunBulletLoaded::MagazineOut() { SendMove(8); }
void Tqel_GunBulletLoaded::BagIn() { SendMove(8); }
void Tqel_GunBulletLoaded::BagOut() { SendMove(7); }

void Tqel_GunBulletLoaded::LoadOne(uint16_t secondKey, uint8_t extra) {
  // The guard comes first, so a quick second click is dropped silently. LastMove is set only after
  // a completed move, so a refusal for lack of room does not start the 500 ms.
  if (FrameNow - LastMove < MoveGuard || Magazine == nullptr) return;
  if (FreeSpace <= 0) {
    GunNotice("你的枪枝已无法再装填子弹了");
    return;
  }
  SendMove(7);
  BagGrid->RemoveItem(Bullet, secondKey, extra, 1, -1);
  Magazine->AddItemToPage(1, Bullet, 0, extra, 1);
  LastMove = FrameNow;
}

void Tqel_GunBulletLoaded::UnloadOne() {
  if (FrameNow - LastMove < MoveGuard || Magazine == nullptr || Loaded <= 0) return;
  const GridCell* c = nullptr;
  // Takes the first filled cell from the top, whichever cell was clicked.
  for (int32_t i = 0; i < Magazine->CellCount(0) && c == nullptr; ++i) {
    const GridCell* k = Magazine->CellAt(0, i);
    if (k != nullptr && k->ItemId != 0) c = k;
  }
  if (c == nullptr) return;
  // Key and extra are copied out before RemoveItem, because c points into the grid that the
  // removal changes.
  const uint16_t key = static_cast<uint16_t>(c->SecondKey);
  const uint8_t extra = c->Extra;
  SendMove(8);
  Magazine->RemoveItem(Bullet, key, extra, 1, -1);
  BagGrid->AddItemToPage(1, Bullet, key, extra, 1);
  LastMove = FrameNow;
}

void Tqel_GunBulletLoaded::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
  GunDrawPic("bullet05", target, Left + 59, Top + 31);
  GunDrawPic("bullet01", target, Left + 11, Top + 11);
  GunDrawPic("bullet02", target, Left + 530, Top + 11);
  GunDrawPic("bullet03", target, Left + 11, Top + 408);
  GunDrawPic("bullet04", target, Left + 530, Top + 408);
  static constexpr int32_t kCellsThree[3] = {200, 241, 283};
  static constexpr int32_t kCellsFour[4] = {200, 242, 283, 325};
  // Capacities below four use the first table and four or more the second, so the index stays
  // inside whichever table is read.
  const int32_t shown = std::min<int32_t>(Capacity, 4);
  for (int32_t i = 0; i < shown; ++i)
    GunDrawPic("itmcell", target, Left + 385, Top + (Capacity >= 4 ? kCellsFour[i] : kCellsThree[i]));
  if (Capacity >= 4) GunDrawPic("itmscrl", target, Left + 429, Top + 200);
  BagGrid->Paint(target);
  if (Magazine != nullptr) Magazine->Paint(target);
  if (GameFont == nullptr) return;
  const struct {
    int32_t x, y;
    std::string text;
  } labels[5] = {{44, 25, "枪枝名称: " + Gun.RowText},
                 {271, 258, "攻击范围: " + Gun.AreaText},
                 {271, 288, "目前弹量: " + std::to_string(Loaded)},
                 {271, 318, "剩余空间: " + std::to_string(FreeSpace)},
                 {44, 178, "剩余弹量: " + std::to_string(BagBullets)}};
  for (const auto& l : labels) GameFont->DrawText(Left + l.x, Top + l.y, 0, 31, 0, 210, 20, l.text, target, true);
}

void Tqel_GunBulletLoaded::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
