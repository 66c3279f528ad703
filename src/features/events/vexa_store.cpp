/*
 * Runs the hero battle's shop window: one grid is filled from a table file, the other from the own
 * hero's six item cells, and clicks on them become requests to the server. A click changes neither
 * gold nor cells here; the participant slots change when hero battle messages arrive, and those
 * also update the own grid while the window is open. OpenVexaStore builds the window through
 * Create and shows it modal, and CloseShop undoes both. VexaStoreWindow is the shared pointer to
 * it, set only after a successful build and cleared before the window is freed.
 */
#include "features/events/vexa_store.h"

#include <algorithm>
#include <fstream>

#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/vexa_war.h"
#include "net/gk_commute.h"
#include "platform/data_path.h"
#include "res/gk_file.h"
#include "text/character_form.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

std::array<VexaShopRecord, kVexaShopRecords> VexaShopTable{};
TDov_VexaStore* VexaStoreWindow = nullptr;

namespace {

// The 0 given without an own character lies in none of the map ranges tested in this file, so the
// default table is chosen and CloseShop goes on to its battle part.
int32_t VexaStoreOwnMap() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
}

void VexaStoreNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The own participant while the hero battle's screen is up; null otherwise.
VexaHeroState* VexaStoreOwnHero() {
  if (WarKindWindow == nullptr) return nullptr;
  // Participants hold slots 1..14, so an own slot of 0 gives null instead of entry 0.
  const int32_t s = WarKindWindow->OwnSlot[0];
  return s >= 1 && s <= 14 ? &VexaSlots[static_cast<size_t>(s)] : nullptr;
}

// Only 200 is altered: 200 gives 199, 150 stays 150. VexaOneCell must map counts the same way,
// because it finds grid cells by their shown count.
uint8_t VexaShownCount(uint8_t count) { return count == 200 ? 199 : count; }

void VexaStoreQueue(const std::string& m) {
  if (GameLink != nullptr) GameLink->QueueMessage(m);
}

}  // namespace

std::string VexaShopFileFor(int32_t map, int32_t shopKind) {
  if (map >= 17011 && map <= 17090) return "\\dat\\dthing2.tbl";
  // On these maps the kind matters: map 17128 with kind 3 reads dthing4, with kind 1 dthing3. On
  // the others the map alone decides.
  const bool rooms = map == 17128 || map == 17129 || (map >= 17164 && map <= 17172) || map == 17174 || map == 17175 ||
                     (map >= 17316 && map <= 17333);
  if (rooms) return shopKind == 3 ? "\\dat\\dthing4.tbl" : "\\dat\\dthing3.tbl";
  if (map == 17339) return "\\dat\\dthing5.tbl";
  if (map == 17341) return "\\dat\\dthing6.tbl";
  return "\\dat\\dthing.tbl";
}

int32_t LoadVexaShopTable(const std::string& file) {
  // The names start at the program folder ("\dat\..."): relative to it here.
  const std::string relative = !file.empty() && (file[0] == '\\' || file[0] == '/') ? file.substr(1) : file;
  const auto path = DataPath::Find(DataDir.empty() ? "." : DataDir, relative);
  if (!path) return 0;
  std::ifstream in(*path, std::ios::binary);
  // The file goes into a local buffer first, so a short one returns -1 while VexaShopTable still
  // holds the previous table.
  std::string bytes(kVexaShopFileSize, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<size_t>(in.gcount()) != kVexaShopFileSize) return -1;
  for (size_t i = 0; i < kVexaShopRecords; ++i) {
    const auto* r = reinterpret_cast<const uint8_t*>(bytes.data()) + i * kVexaShopRecordSize;
    VexaShopRecord& rec = VexaShopTable[i];
    // Fields are little-endian at fixed offsets: bytes 2C 01 give item 300, and price bytes 10 27
    // 00 00 give 10000. Byte 2 and the bytes from 8 on are not read.
    rec.ItemId = static_cast<uint16_t>(r[0] | r[1] << 8);
    rec.Count = r[3];
    rec.Price = static_cast<int32_t>(static_cast<uint32_t>(r[4]) | static_cast<uint32_t>(r[5]) << 8 |
                                     static_cast<uint32_t>(r[6]) << 16 | static_cast<uint32_t>(r[7]) << 24);
  }
  return 1;
}

TDov_VexaStore::TDov_VexaStore(int32_t shopKind) : ShopKind(shopKind) {
  SetBounds(277, 24, 383, 460);
  PicId = WidgetPicIndex("psn001");
  Enabled = 1;
  CloseButton = new Tgk_Button(this);
  CloseButton->SetBounds(320, 30, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [] { CloseShop(); };
  ShopGrid = new TMir_Grid(this);
  ShopGrid->SetBounds(64, 88, 160, 200);
  ShopGrid->Build(5, 4, 0, 0);
  ShopGrid->SetBackgroundPicture("market03");
  ShopGrid->AttachScrollBar({164, 0, 16, 160}, "scr002", {164, 0, 16, 16}, "scr003", {164, 144, 16, 16}, "scr001",
                            {164, 16, 16, 16}, 128, 4);
  ShopGrid->NoDragOut = 1;
  ShopGrid->OnCellClick = [this](int32_t itemId, int32_t, int32_t, int32_t, int32_t, const std::string&) {
    BuyItem(itemId);
  };
  OwnGrid = new TMir_Grid(this);
  OwnGrid->SetBounds(64, 260, 80, 120);
  OwnGrid->Build(3, 2, 0, 0);
  OwnGrid->SetBackgroundPicture("Vexa115");
  OwnGrid->NoDragOut = 1;
  OwnGrid->OnCellClick = [this](int32_t itemId, int32_t count, int32_t, int32_t, int32_t, const std::string&) {
    SellItem(itemId, count);
  };
  const bool simplified = IsSimplifiedChinese(0);
  BuyTab = new Tgk_TabButton(this);
  BuyTab->SetBounds(195, 285, 56, 30);
  BuyTab->SetPicture(simplified ? "Buy004s" : "Buy004");
  BuyTab->SetVisible(true);
  BuyTab->OnClick = [this] { SelectBuyTab(); };
  SellTab = new Tgk_TabButton(this);
  SellTab->SetBounds(260, 285, 56, 30);
  SellTab->SetPicture(simplified ? "Buy005s" : "Buy005");
  SellTab->SetVisible(true);
  SellTab->OnClick = [this] { SelectSellTab(); };
  BuyTab->SetSelected(true);

  // Sized before the table is read: the fill below indexes the six own cells directly, and a
  // missing file returns early with those cells already in place.
  ShopGrid->Cells.assign(1, {});
  OwnGrid->Cells.assign(1, std::vector<GridCell>(6));
  SetVisible(true);
  const int32_t read = LoadVexaShopTable(VexaShopFileFor(VexaStoreOwnMap(), shopKind));
  // A missing file (0) counts as read, so Create keeps the window; only -1 refuses it. The return
  // below also skips the own items when the file is missing.
  TableRead = read >= 0;
  if (read <= 0) return;
  // The tables keep their filled records first: as many records as are
  // filled are listed from the start, an empty one among them skipped.
  const auto filled = static_cast<size_t>(std::count_if(VexaShopTable.begin(), VexaShopTable.end(),
                                                        [](const VexaShopRecord& rec) { return rec.ItemId != 0; }));
  for (size_t i = 0; i < filled; ++i)
    if (VexaShopTable[i].ItemId != 0) ShopGrid->PutItem(1, VexaShopTable[i].ItemId, VexaShopTable[i].Count, 0, 0);
  if (const VexaHeroState* hero = VexaStoreOwnHero())
    for (size_t c = 0; c < 6; ++c) {
      // SecondKey takes the shown count, not the real one; VexaOneCell compares it when it clears
      // a cell.
      GridCell& cell = OwnGrid->Cells[0][c];
      cell.ItemId = static_cast<int16_t>(hero->CellItem(c));
      cell.SecondKey = hero->CellItem(c) != 0 ? VexaShownCount(hero->CellCount(c)) : 0;
      cell.CellState = hero->CellItem(c) != 0 ? 1 : 0;
    }
}

TDov_VexaStore* TDov_VexaStore::Create(int32_t shopKind) {
  auto* w = new TDov_VexaStore(shopKind);
  // The constructor reports a short table through TableRead. The window is deleted before
  // VexaStoreWindow or the menu handler has learned of it, so there is nothing to unregister.
  if (!w->TableRead) {
    delete w;
    return nullptr;
  }
  VexaStoreWindow = w;
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(w);
  return w;
}

void TDov_VexaStore::Open() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void TDov_VexaStore::CloseShop() {
  TDov_VexaStore* w = VexaStoreWindow;
  if (w == nullptr) return;
  // Cleared before the steps below, so nothing they reach can find a window about to be freed, and
  // a nested call ends at the null test.
  VexaStoreWindow = nullptr;
  if (GameMenuHandler != nullptr) {
    // The modal state is released only when this window holds it; another form's stays as it is.
    if (GameMenuHandler->ModalForm == w) GameMenuHandler->SetModal(false, w);
    GameMenuHandler->ShowForm(w, false);
    GameMenuHandler->RemoveForm(w);
  }
  delete w;
  // The window is gone by now, so only globals are used. The map test comes after closing because
  // the window must close on each map; on 17011..17090 just the fight's target and ShopState are
  // left alone.
  const int32_t map = VexaStoreOwnMap();
  if (map >= 17011 && map <= 17090) return;
  if (CurrentFight != nullptr) {
    SelectBattleTarget(*CurrentFight, 0, 0, 1);
    if (WarKindWindow != nullptr) WarKindWindow->ShopState = 0;
  }
}

void TDov_VexaStore::SelectBuyTab() {
  // Mode decides what a grid click may do: BuyItem refuses in mode 1, SellItem in mode 0. The tabs
  // merely show it.
  Mode = 0;
  BuyTab->SetSelected(true);
  SellTab->SetSelected(false);
}

void TDov_VexaStore::SelectSellTab() {
  Mode = 1;
  SellTab->SetSelected(true);
  BuyTab->SetSelected(false);
}

void TDov_VexaStore::BuyItem(int32_t itemId) {
  if (Mode == 1) return VexaStoreNotice("次区只许「买」！");
  const VexaHeroState* hero = VexaStoreOwnHero();
  if (WarKindWindow == nullptr || hero == nullptr || itemId <= 0 || itemId > 0xFFFF) return;
  for (const VexaShopRecord& rec : VexaShopTable) {
    if (rec.ItemId != itemId) continue;
    // Compared unsigned, so a gold total past 2147483647, which is negative as int32_t, still
    // counts as a large amount.
    if (rec.Price >= 0 && static_cast<uint32_t>(rec.Price) > static_cast<uint32_t>(hero->Gold()))
      return VexaStoreNotice("玩家身上无足够金额！");
    break;
  }
  // The search only proves that a cell is free; the request names no cell. Item 300 is sent as D1
  // 03 2C 01. With six full cells nothing is sent and no notice appears.
  for (size_t c = 0; c < 6; ++c)
    if (hero->CellItem(c) == 0)
      return VexaStoreQueue(std::string("\xD1\x03", 2) + static_cast<char>(itemId & 0xFF) + static_cast<char>(itemId >> 8));
}

// The request carries the cell number counted from 1, then the item id low byte first: item 300 in
// the third cell is sent as D1 0D 03 2C 01.
void TDov_VexaStore::SellItem(int32_t itemId, int32_t count) {
  if (Mode == 0) return VexaStoreNotice("次区只许「卖」！");
  const VexaHeroState* hero = VexaStoreOwnHero();
  if (hero == nullptr || itemId <= 0 || itemId > 0xFFFF) return;
  // The sold cell is the first own cell holding the clicked item and count
  // (a count of 200, shown as 199, matches none).
  for (size_t c = 0; c < 6; ++c)
    if (hero->CellItem(c) == itemId && hero->CellCount(c) == count)
      return VexaStoreQueue(std::string("\xD1\x0D", 2) + static_cast<char>(c + 1) +
                            static_cast<char>(itemId & 0xFF) + static_cast<char>(itemId >> 8));
}

void TDov_VexaStore::Paint(Surface& t) {
  if (WidgetPics != nullptr && PicId >= 0) {
    WidgetPics->DrawPicRect(PicId, t, Left, Top, {0, 0, 363, 280}, true);
    WidgetPics->DrawPicRect(PicId, t, Left, Top + 270, {0, 360, 363, 483}, true);
    WidgetPics->DrawPicRect(PicId, t, Left + 64, Top + 250, {50, 72, 285, 130}, true);
    WidgetPics->DrawPicRect(PicId, t, 374, 284, {100, 34, 260, 110}, true);
  }
  // Drawn after the background pictures so that the grids lie on top of them.
  ShopGrid->Paint(t);
  OwnGrid->Paint(t);
  DrawWidgetText(t, {2, Left + 142, Top + 58, 0, 0xFE04, 0, 180, 18, "商  店", true});
}

void TDov_VexaStore::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}

void OpenVexaStore(int32_t shopKind) {
  // An open window is kept with its table, even when shopKind differs from the kind it was built
  // for.
  if (VexaStoreWindow == nullptr) TDov_VexaStore::Create(shopKind);
  // Still null when Create refused a short table; then nothing opens.
  if (VexaStoreWindow != nullptr) VexaStoreWindow->Open();
}
