// The auction house: four channels, each auctioning one sale at a time with
// a queue of five more. The server runs the auctions; the client shows the
// channels, sends bids, puts a batch of identical items up for sale through
// the item chooser, and shows where the player's own sales stand.
//
// Items of a batch are reserved in the inventory (state 21) while they are
// in the batch and after the sale is sent, until the server's auction result
// releases or removes them. A released batch frees them at once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gk_form.h"
#include "ui/gk_image.h"
#include "ui/mir_popform.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_TabButton;
class Tgk_ScrollBar;

struct AuctionBatchSlot {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
};

struct AuctionQueuedSale {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint8_t Number = 0;
  std::string Name;
};

struct AuctionChannel {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint8_t Number = 0;
  std::string ItemName;
  std::string BidderName;
  uint8_t Countdown = 0;
  int32_t Price = 0;
  std::array<AuctionQueuedSale, 5> Queued{};
};

// An item cell: mode 0 an inventory cell of the chooser, 1 a batch cell, 2 a
// channel's current sale.
class VRN_SellsItemImage : public Tgk_Image {
 public:
  explicit VRN_SellsItemImage(Tgk_GrBasic* parent = nullptr);

  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  int32_t Column = 0;  // or the batch entry
  int32_t Row = 0;     // or the batch group, or the channel
  int32_t Mode = 0;
  std::function<void(VRN_SellsItemImage* cell)> OnCellClick;
  std::function<void(int32_t page, int32_t index)> OnCellRightPress;

  // The item the cell shows now (false: none).
  bool ShownItem(uint16_t& itemId, uint16_t& secondKey, uint8_t& extra) const;
  int32_t InventoryIndex() const;

  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The pop-up list of the own sales' positions.
class TMir_MySellPop : public TMir_PopForm {
 public:
  TMir_MySellPop();
  // The arrows "cwugon22"/"cwugon23", the thumb "cwugon24" moving between
  // 27 and height - 36, and the track "cwugon21".
  void BuildScrollButtons() override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
};

class VRN_SellsMainForm : public Tgk_Form {
 public:
  static constexpr uint32_t kRankQuerySpacing = 3000;
  VRN_SellsMainForm();
  ~VRN_SellsMainForm() override;

  Tgk_Button* CloseButton = nullptr;
  std::array<Tgk_Button*, 4> BidButtons{};
  std::array<Tgk_Button*, 4> SellButtons{};
  uint32_t LastRankQuery = 0;
  uint8_t RankQueried = 0;
  std::array<int32_t, 4> HeaderLine{-1, -1, -1, -1};
  TMir_MySellPop* RankPop = nullptr;
  std::array<std::vector<std::string>, 4> OwnSales;
  std::vector<std::string> DisplayList;

  void ShowAuction();
  void BidEntered(bool ok, int32_t amount);
  // A press on the ranking text: the query, at most once per 3,000 ms.
  void QueryRanks(uint32_t now);
  // The own-sale records of the ranking answer (channel 1..4, item, place).
  struct RankRecord {
    uint8_t Channel = 0;
    uint16_t ItemId = 0;
    int32_t Position = 0;
  };
  void RanksArrived(const std::vector<RankRecord>& records);
  void ShowRankList();
  void BuildRankList();
  // Channel 1..4; a name (a sale of the player's about to be auctioned) or
  // none (the channel's next sale started).
  void UpdateOwnRanks(int32_t channel, const std::string* name);
  int32_t FindQueuedName(int32_t channel, const std::string& name) const;
  static std::string OwnSaleLine(const std::string& name, int32_t position);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class VRN_SellsSelectObjForm : public Tgk_Form {
 public:
  VRN_SellsSelectObjForm();

  Tgk_Button* CancelButton = nullptr;
  Tgk_Button* OkButton = nullptr;
  std::array<int32_t, 4> FirstRow{};
  std::array<Tgk_TabButton*, 4> Tabs{};
  std::array<VRN_SellsItemImage*, 20> InventoryCells{};
  std::array<VRN_SellsItemImage*, 24> BatchCells{};
  std::array<int32_t, 4> HighestFirstRow{};
  Tgk_ScrollBar* ScrollBar = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  uint16_t ChosenItemId = 0;
  uint16_t ChosenSecondKey = 0;
  uint8_t ChosenExtra = 0;
  uint8_t ChosenPage = 1;
  std::vector<int32_t> Candidates;
  int32_t QuantityLimit = 0;
  int32_t CurrentTab = 1;

  void ImageClicked(VRN_SellsItemImage* cell);
  void AskQuantity(int32_t page, int32_t index);
  void QuantityEntered(bool ok, int32_t n);
  void CollectMatches(int32_t page);
  // Checks the entry and, when every check passes and the batch has room,
  // adds it and reserves it. True when added.
  bool AddEntry(int32_t page, int32_t index);
  bool AddToBatch(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void AskPrice();
  void PriceEntered(bool ok, int32_t price);
  void SelectTab(int32_t page);
  void ComputeHighestRows();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class VRN_SellsHandle {
 public:
  static constexpr int32_t kBatchSlots = 24;
  static constexpr int32_t kPriceLimit = 12000000;
  // Sends the entry request, makes and shows the auction window and the
  // channel images.
  VRN_SellsHandle();
  // Frees the channel images and releases the batch.
  ~VRN_SellsHandle();

  uint8_t ChosenChannel = 0;
  std::array<AuctionBatchSlot, kBatchSlots> Batch{};  // group g entry e at 6 g + e
  uint16_t SaleItemId = 0;
  uint16_t SaleSecondKey = 0;
  uint8_t SaleExtra = 0;
  uint8_t SaleCount = 0;
  int32_t BatchCount = 0;
  std::array<AuctionChannel, 4> Channels{};
  std::array<VRN_SellsItemImage*, 4> ChannelImages{};

  void AskBid(int32_t channel);
  void OpenChooser(int32_t channel);
  void ReleaseBatch();
  // True when no filled slot of the batch holds another item (id, second
  // key and extra byte): every slot is compared, not only the first.
  bool IsSameBatchItem(uint16_t itemId, uint16_t secondKey, uint8_t extra) const;
  // Whether a chooser offers the inventory entry.
  static bool IsEntryShown(int32_t page, int32_t index);
};

extern VRN_SellsHandle* AuctionHandle;
extern VRN_SellsMainForm* AuctionWindow;
extern VRN_SellsSelectObjForm* AuctionChooser;

// The command bar's auction command: the handler when none exists.
VRN_SellsHandle* OpenAuction();
// The close button and the outside closes (interrupt, PK fight).
void CloseAuction();
// Frees the handler and the windows without a request (leaving the game).
void FreeAuctionWindows();
