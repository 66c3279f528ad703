// The item mall: a full-screen window in which the player buys items with
// game points. The server's catalogue (brackets of series of items with
// their prices) is shown one bracket at a time, as series buttons and pages
// of ten items; the first tab shows the mall's bulletins from a local text
// file. Up to 50 units go into a cart, checked for weight and points as they
// are added; checkout sends the cart as one purchase (with the 80 % coupon
// when the player carries one and agrees).
//
// The page records are built from the catalogue whenever the mall opens
// with a catalogue it has not built yet and again on every new catalogue;
// the window is never drawn without them (an empty catalogue gives a single
// empty series).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "res/role_syncinfo.h"
#include "ui/gk_form.h"

class Tgk_Button;
class TWyl_AddButton;
class TWyl_TabButton;
class TWyl_StrBtn;
class TWyl_ShowBar;
class TWyl_Scroll;
class TWyl_ItemImage;

struct MallCartEntry {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
  uint16_t Price = 0;
};

// A bracket's page record: its last series page, its series count, and per
// series s (1-based) at 2s the last item page and at 2s + 1 the item count
// (at most 255). Record 0 (the bulletins) holds the last bulletin page at 2.
struct FWyl_Page {
  int32_t LastSeriesPage = 0;
  uint8_t SeriesCount = 0;
  std::vector<uint8_t> Bytes;
};

struct MallPriceLabel {
  std::string Text;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t XOffset = 0;
};

// The bulletins of a bulletin file's text: a line holding "公告项目" (re)starts
// the list; each later line's tab fields: field 1 not empty starts a bulletin
// titled by field 2 (cut to 60 bytes); field 3 is added in pieces of 38
// bytes to the latest bulletin. Lines before the first marker, empty lines
// and text with no bulletin to join are dropped.
std::vector<TWyl_Bulletin> ParseMallBulletins(std::string_view text);

// Cuts text to at most n bytes without splitting a double-byte character.
std::string CutMallText(std::string_view text, size_t n);

class TWyl_store : public Tgk_Form {
 public:
  static constexpr int32_t kCartSize = 50;
  static constexpr uint16_t kCouponItem = 63068;

  TWyl_store();
  ~TWyl_store() override;

  std::array<int32_t, 4> Backgrounds{-1, -1, -1, -1};
  int32_t Portrait = -1;
  int16_t TabPage = 0;
  int16_t Bracket = 0;
  int16_t SeriesPage = 0;
  int16_t Series = 1;
  int16_t ItemPage = 0;
  std::array<TWyl_ItemImage*, 3> FeaturedPictures{};
  std::array<TWyl_ItemImage*, 20> CartPictures{};
  std::array<TWyl_ItemImage*, 10> PagePictures{};
  std::array<MallCartEntry, kCartSize> Cart{};
  int32_t CartCount = 0;
  std::vector<FWyl_Page> PageRecords;
  std::array<MallPriceLabel, 10> PriceLabels{};
  std::array<std::string, 11> InfoLines{};
  int32_t CartTotal = 0;
  int32_t CartWeight = 0;
  std::string PendingPurchase;
  int32_t ChosenEntry = -1;
  uint8_t PagesBuilt = 0;
  int32_t CartRow = 0;

  Tgk_Button* CloseButton = nullptr;
  Tgk_Button* BuyButton = nullptr;
  Tgk_Button* ClearButton = nullptr;
  TWyl_AddButton* ItemPageBack = nullptr;
  TWyl_AddButton* ItemPageForward = nullptr;
  TWyl_AddButton* SeriesPageBack = nullptr;
  TWyl_AddButton* SeriesPageForward = nullptr;
  std::array<TWyl_TabButton*, 5> Tabs{};
  std::array<TWyl_AddButton*, 10> AddButtons{};
  std::array<TWyl_StrBtn*, 4> SeriesButtons{};
  std::array<TWyl_ShowBar*, 7> BulletinBars{};
  TWyl_Scroll* CartScroller = nullptr;

  // The page records from MallCatalogue and the bulletin file.
  void BuildPages();
  // Reads the bulletin file under the data folder into MallBulletins; a
  // missing file leaves them as they are.
  void ReadBulletinFile();
  void OpenStore();
  void CloseStore();
  void ShowStore();
  // A new catalogue arrived (the catalogue message's case): the pages are
  // rebuilt and the mall opens.
  void CatalogueArrived();

  void SelectBracket(int32_t tab);
  void UpdateSeriesButtons();
  void SelectSeries(int32_t button);
  void ChangeSeriesPage(int32_t direction);
  void ChangeItemPage(int32_t direction);
  void ShowPage();
  void AskQuantity(int32_t button);
  void AddToCart(int32_t quantity);
  void DrawCart();
  void RemoveFromCart(int32_t picture);
  void ClearCart();
  void Checkout();
  void OnCouponAnswer(bool ok, const std::string& data);
  void ShowBulletin(int32_t bar);
  int32_t CountInCart(uint16_t itemId) const;
  // The purchase request: "3" and the (item id, count) pairs.
  static void SendPurchase(const std::string& payload);

  // The series shown now (null on the bulletin tab or past the catalogue).
  const TWyl_Series* CurrentSeries() const;
  int32_t LastItemPage() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern TWyl_store* MallStore;

// Walks the catalogue in order to the first entry of the item (0-based
// indexes); false when none holds it.
bool FindMallItem(uint16_t itemId, int32_t& bracket, int32_t& series, int32_t& entry);
// The member rank the points line names: the highest rank item (62968 down
// to 62961) whose first page-5 entry has a non-zero extra byte; false (and
// nothing set) without one.
bool MallRank(std::string& name, uint16_t& colour);
// The portrait of the own role in the mall (a merchant's by profession,
// everyone else's by the portrait byte); -1 when the codes name none.
int32_t MallPortraitPicture();
// The three featured items (0: none), set by a feature message.
extern std::array<uint16_t, 3> FeaturedMallItems;
// The mall window, made and registered when absent.
TWyl_store* GetMallStore();
// The mall button and the mall command: the mall opens once the catalogue
// arrived during this stay; before, only the catalogue is asked for.
void OpenMallFromButton();
// The catalogue message's step once the catalogue is stored.
void MallCatalogueArrived();
// Frees the mall (leaving the game).
void FreeMallStore();
