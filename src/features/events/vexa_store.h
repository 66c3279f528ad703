// The hero battle's shop: items of a fixed table bought into a free item
// cell of the own hero, and the hero's items sold back. The window only
// sends requests; gold and cells change when the server answers through the
// hero battle's messages.
//
// What callers rely on:
// - The table is read whole (48,000 bytes) when a window is created; a
//   missing file leaves both grids empty, a short one refuses the window.
// - The table's filled records come first: as many records as are filled
//   are listed from the start of the table.
// - A sell names the first own cell holding the clicked item and count; a
//   cell of count 200 (shown as 199) matches none and is not sold.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "ui/mir_grid.h"

inline constexpr size_t kVexaShopRecords = 500;
inline constexpr size_t kVexaShopRecordSize = 96;
inline constexpr size_t kVexaShopFileSize = kVexaShopRecords * kVexaShopRecordSize;  // 48,000

// One record of a shop table.
struct VexaShopRecord {
  uint16_t ItemId = 0;  // 0 empty
  uint8_t Count = 0;
  int32_t Price = 0;
};

// The table of the last shop window created.
extern std::array<VexaShopRecord, kVexaShopRecords> VexaShopTable;

// The table file of a shop on a map ("\dat\dthing.tbl" .. "\dat\dthing6.tbl").
std::string VexaShopFileFor(int32_t map, int32_t shopKind);
// Reads the file into VexaShopTable: 1 read, 0 missing (the table is then
// left alone), -1 short.
int32_t LoadVexaShopTable(const std::string& file);

class TDov_VexaStore : public Tgk_Form {
 public:
  // At (277, 24), 383 x 460; buy mode; the table of the own map and kind
  // read (see Create for a short table).
  explicit TDov_VexaStore(int32_t shopKind);

  uint8_t Mode = 0;  // 0 buy, 1 sell
  int32_t ShopKind = 0;
  bool TableRead = false;
  TMir_Grid* ShopGrid = nullptr;
  TMir_Grid* OwnGrid = nullptr;
  Tgk_TabButton* BuyTab = nullptr;
  Tgk_TabButton* SellTab = nullptr;
  Tgk_Button* CloseButton = nullptr;

  // A new registered window in VexaStoreWindow; null (nothing made) when the
  // table file is short.
  static TDov_VexaStore* Create(int32_t shopKind);
  // Focus and the modal state.
  void Open();
  // Modal off, unregistered, freed, VexaStoreWindow cleared; off the maps
  // 17011..17090 a running battle's choice is cleared and shopping ends.
  static void CloseShop();
  void SelectBuyTab();
  void SelectSellTab();
  // A click on the shop grid: the buy request for a free own cell when the
  // gold is enough.
  void BuyItem(int32_t itemId);
  // A click on an own cell with its item and shown count: the sell request
  // of the first own cell holding both; none: nothing.
  void SellItem(int32_t itemId, int32_t count);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The scene's shop spot: creates the window of the kind when none is open,
// then opens it.
void OpenVexaStore(int32_t shopKind);

// The shop window; null while none is open.
extern TDov_VexaStore* VexaStoreWindow;
