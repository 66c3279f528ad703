// The sea-headquarters zone editor (scene kind 12) and its building window,
// the depot window and the holy beast's feeding window. What the input
// routing hands them (the mouse position, the press flag and point, the view
// moves by arrow key and the window's right press) and what the messages of
// the sea headquarters fill in (facilities, material counts, the beast's
// state). The editing itself grows here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_form.h"

// One facility of the zone: its wire part (code, anchor, durability; the
// 9-byte record of the lists and the layout) and what the editor derives from
// it: kind 1..6 (0 for a code it does not know), picture and rectangle.
struct SeaZoneFacility {
  uint8_t Code = 0;
  int32_t X = 0, Y = 0;
  int32_t Durability = 0;
  int32_t Picture = 0;
  uint8_t Kind = 0;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The facilities of a list text (count (2), then 9-byte records); at most
// 1000, a record cut short ends the list. Only the wire part is filled.
std::vector<SeaZoneFacility> ReadSeaZoneFacilities(const std::string& list);

// The material counts of depot records (key (2), 3 bytes, count (2)) by the
// material keys 49053 and on (index key - 49053); other keys are skipped.
struct SeaZoneMaterials {
  static constexpr uint16_t FirstKey = 49053;
  std::array<uint16_t, 16> Counts{};
  void Read(const std::string& records);
};

// The fixed tables of the zone's facilities.
namespace seazone {
// Kind of a facility code (20 gate 6, 30 tower 4, 40 battery 5, 50 large
// mine 2, 60 small mine 3), 0 for any other.
uint8_t KindOfCode(int32_t code);
uint8_t CodeOfKind(int32_t kind);
// The picture of a code at a durability.
int32_t PictureOf(int32_t code, int32_t durability);
int32_t FullPicture(int32_t kind);
int32_t FullDurability(int32_t kind);
// Kinds 1, 2, 3 and 6 stand on water, 4 and 5 on land.
bool OnWater(int32_t kind);
// The rectangle of a kind at an anchor snapped to the 16-pixel grid.
void PlaceRect(int32_t kind, int32_t x, int32_t y, SeaZoneFacility& f);
// The footprint of a picture: rows x columns and whether a cell is taken;
// pictures without one have 0 x 0.
struct Footprint {
  int32_t Rows = 0, Columns = 0;
  bool Taken(int32_t row, int32_t column) const;
  int32_t Picture = 0;
};
Footprint FootprintOf(int32_t picture);
// The stock row of a kind (tower 0, battery 1, gate 2, large mine 3, small
// mine 4), -1 for kind 1 and unknown kinds; and the reverse.
int32_t StockRowOfKind(int32_t kind);
int32_t KindOfStockRow(int32_t row);
// The two water gates' anchors.
inline constexpr int32_t Gate1X = 5344, Gate1Y = 5584, Gate2X = 4816, Gate2Y = 5966;
// Nonzero winding of a polygon around a point.
bool WindingContains(const int32_t (*points)[2], size_t count, int32_t x, int32_t y);
}  // namespace seazone

// The sea headquarters while it is being arranged (scene kind 12): the
// placed facilities sorted by (bottom, right), an occupancy grid of 16-pixel
// cells, the placement rules, the water-gate answer and the layout sent.
class TZEL_SeaZoneEdit {
 public:
  static constexpr int32_t GridColumns = 801, GridRows = 594;
  static constexpr int32_t MaxFacilities = 1000;

  TZEL_SeaZoneEdit();
  virtual ~TZEL_SeaZoneEdit() = default;

  uint8_t Changed = 0;
  uint8_t FailureCode = 0;
  uint8_t Armed = 0;
  uint8_t SelectedKind = 0;
  // Set by the press routing before MouseDown, cleared by its release.
  uint8_t ButtonHeld = 0;
  // The last mouse position in view coordinates, never negative.
  int32_t CursorX = 0, CursorY = 0;
  // The current placement: anchor and rectangle (map pixels).
  int32_t AnchorX = 0, AnchorY = 0;
  int32_t RectLeft = 0, RectTop = 0, RectRight = 0, RectBottom = 0;
  // The map view draws no facility while entries move.
  uint8_t Moving = 0;
  // 0 add, 1 demolish.
  uint8_t Mode = 0;
  int32_t Hovered = -1;
  std::vector<SeaZoneFacility> Facilities;
  std::vector<uint8_t> Grid;

  int32_t Count() const { return static_cast<int32_t>(Facilities.size()); }
  uint8_t GridAt(int32_t column, int32_t row) const;
  // The random choice between the two "taken" notices.
  void Seed(uint32_t seed) { rng_ = seed != 0 ? seed : 1; }

  // The last equipment list: the facilities as received (at most 1000),
  // then sorted as placements keep them.
  void LoadElements(const std::string& list);
  virtual void MouseMove(int32_t x, int32_t y);
  // A left press on the map (view coordinates).
  virtual void MouseDown(int32_t x, int32_t y);
  void ScrollUp();
  void ScrollDown();
  void ScrollLeft();
  void ScrollRight();
  // The footprint check of the selected kind at a point (view coordinates);
  // stores anchor and rectangle, sets the failure code when false.
  bool CheckFootprint(int32_t x, int32_t y);
  // The facility under the cursor in demolish mode (the last drawn wins).
  void UpdateHover();
  void AnswerWaterGate(bool ok);
  // The layout request's data: sub-code 3 when nothing changed, else 1.
  uint8_t LayoutSubCode() const { return Changed != 0 ? 1 : 3; }
  std::string LayoutData(const std::string& stock) const;
  void SendLayout(const std::string& stock);
  // Ends editing: the scene returns to its map kind, the model is freed.
  static void FreeEditor();
  // Facilities in array order, then the cursor (scene kind 12 frame).
  void DrawElements(int32_t viewX, int32_t viewY) const;
  void DrawCursor();
  bool InPlacementArea(int32_t x, int32_t y) const;

 private:
  void MarkFootprint(const SeaZoneFacility& f, uint8_t value);
  void Place();
  void Insert(SeaZoneFacility f);
  void Remove(int32_t index, bool giveBack);
  int32_t FindByKey(int32_t bottom, int32_t right) const;
  void PlaceGate(int32_t x, int32_t y);
  int32_t ViewX() const;
  int32_t ViewY() const;
  uint32_t NextRandom();
  uint32_t rng_ = 0x5EA2u;
};

// Draws a facility at its anchor less the view origin.
void DrawSeaZoneElement(const SeaZoneFacility& f, int32_t viewX, int32_t viewY);

// Marks a water gate (1 closed, 2 open, 0 destroyed) in the ground map's sea
// mask; an anchor that is not one of the two gates changes nothing.
void SetWaterGateCells(int32_t state, int32_t x, int32_t y);
inline void MarkSeaZoneCell(int32_t state, int32_t x, int32_t y) { SetWaterGateCells(state, x, y); }

class Tgk_Button;

// The building window beside the map while the zone is arranged: the stock
// of each facility, add and demolish mode, confirm and cancel.
class TSea_Build : public Tgk_Form {
 public:
  TSea_Build();
  ~TSea_Build() override;
  static constexpr uint16_t FirstItem = 49053;
  int32_t SelectedRow = -1;
  std::array<uint32_t, 20> Stock{};
  std::array<std::string, 20> PageNames;
  std::array<std::string, 10> VisibleNames;
  int32_t Page = 0;
  Tgk_Button* ConfirmButton = nullptr;
  Tgk_Button* AddButton = nullptr;
  Tgk_Button* DemolishButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_Button* PageUpButton = nullptr;
  Tgk_Button* PageDownButton = nullptr;

  // 7-byte records (item id, second key, flag, count); ids 49053..49057 set
  // their row's count, others are skipped.
  void LoadStock(const std::string& records);
  void SetMaterials(const std::string& records) { LoadStock(records); }
  // The five rows as 7-byte records (second key 0, flag 200).
  std::string StockText() const;
  void ShowEditor();
  void OpenEditor() { ShowEditor(); }
  void CloseEditor();
  void ConfirmLayout();
  void CancelLayout();
  void AddMode();
  void DemolishMode();
  void NextPage();
  void PreviousPage();
  // The row of a screen point, -1 for none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  // The text lines Paint draws (text, x, y relative to the window).
  struct Line {
    std::string Text;
    int32_t X, Y;
    int32_t Colour;
    uint8_t Style = 0;  // 2 shadowed
  };
  std::vector<Line> Lines() const;
  // The placing of a facility and its demolishing move the stock.
  void TakeStock(int32_t kind);
  void GiveStock(int32_t kind);
};

// The depot window of the sea headquarters: for each of the five
// facilities the number placed (from the last equipment list), the total
// and the remaining stock (from the server's list), ten rows a page.
class TZEL_InquireDepotForm : public Tgk_Form {
 public:
  TZEL_InquireDepotForm();
  ~TZEL_InquireDepotForm() override;
  // The remaining counts by facility index (items 49053..).
  SeaZoneMaterials Materials;
  std::array<uint16_t, 5> Placed{};
  std::array<uint16_t, 5> Total{};
  std::array<std::string, 20> Rows;
  uint8_t Page = 0;
  uint8_t Modal = 0;
  Tgk_Button* CloseButton = nullptr;
  Tgk_Button* PageUpButton = nullptr;
  Tgk_Button* PageDownButton = nullptr;
  // The stock records set the remaining counts; the rows are rebuilt.
  void LoadStock(const std::string& records);
  // Shows the window focused and modal.
  void ShowForm();
  // Frees the window held by SeaDepotWindow (another only hides).
  void CloseForm();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  void RebuildRows();
};

// The holy beast's window: its level, its animated figure, the feed bar
// and the feed button. Made (hidden) by the option that asks the server for
// the beast's state; the answer fills and shows it.
class TZEL_FeedStBeast : public Tgk_Form {
 public:
  TZEL_FeedStBeast();
  uint8_t Level = 0;
  int32_t Value = 0;
  int32_t Feed = 0;
  uint8_t Modal = 0;
  // The figure's frame 0..9 and when it last moved.
  uint8_t Frame = 0;
  uint32_t FrameTick = 0;
  Tgk_Button* CloseButton = nullptr;
  // The feed each level grows at (levels 0..5).
  static constexpr std::array<int32_t, 6> Thresholds = {500, 1500, 7500, 75000, 375000, 375000};
  // The feed bar's width in pixels: 230 at the level's threshold; none at
  // level 5, past 255 pixels or for a level without a threshold.
  static uint8_t BarFor(int32_t level, int32_t feed);
  uint8_t BarWidth = 0;
  // Level (1), the fed amount the bar shows (4), the feed value (4); false
  // when cut short. The window takes the layout of the level.
  bool ReadState(const std::string& body);
  // Levels 0..3 a small window, 4 and 5 a large one; other levels keep the
  // layout as it was.
  void ApplyLayout(int32_t level);
  // The feed button's rectangle (window coordinates); empty at level 5.
  Rect FeedButtonRect() const;
  // Shows the window focused and modal.
  void ShowModal();
  // The feed button: the feeding window opens and this one closes.
  void FeedClick();
  // Frees the window held by SeaBeastFeedWindow (another only hides).
  void CloseForm();
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The choice of an item and a quantity to feed the beast with.
class TMir_Grid;

class TZEL_FeedStBeastForm : public Tgk_Form {
 public:
  TZEL_FeedStBeastForm();
  uint16_t ChosenItem = 0;
  int32_t ChosenCount = 0;
  TMir_Grid* Grid = nullptr;
  Tgk_Button* CloseButton = nullptr;
  Tgk_Button* DoneButton = nullptr;
  // Whether the beast eats the item (by its id).
  static bool IsFeedable(uint16_t itemId);
  // The grid's fourth page: the feedable entries of inventory page 2.
  void RefillGrid();
  void ShowForm();
  // An item of the grid chosen: the window hides and the quantity is asked.
  void ChooseItem(uint16_t itemId);
  // The quantity prompt's answer: 1..count feeds (A6 05 + item + number)
  // and closes; anything else says "请输入正确数量" and shows the window
  // again.
  void AnswerQuantity(bool ok, int32_t number);
  // Frees the window held by SeaBeastFeedingWindow (another only hides).
  void CloseForm();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The leader's reward window of the holy beast: at (300, 200), 194 x 133
// on "add004", the question, an editor of five digits and the confirm and
// cancel buttons.
class TZEL_RewardFeedForm : public Tgk_Form {
 public:
  TZEL_RewardFeedForm();
  Tgk_Editor* Editor = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  // Shows the window focused on its editor and modal.
  void ShowForm();
  // The editor's text confirmed (its enter key or the confirm button):
  // digits 1..10000 are sent (A6 07 + int32) and close the window, 0 does
  // nothing, more is refused with the editor emptied, an empty or non-digit
  // text is refused and closes the window.
  void Confirm(const std::string& text);
  // Frees the window held by SeaBeastRewardWindow (another one is hidden).
  void Close();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The editor and its window; null outside scene kind 12.
inline TZEL_SeaZoneEdit* SeaZoneEditor = nullptr;
inline TSea_Build* SeaZoneBuildWindow = nullptr;
// Null while closed.
inline TZEL_InquireDepotForm* SeaDepotWindow = nullptr;
inline TZEL_FeedStBeast* SeaBeastFeedWindow = nullptr;
inline TZEL_FeedStBeastForm* SeaBeastFeedingWindow = nullptr;
// Null while closed.
inline TZEL_RewardFeedForm* SeaBeastRewardWindow = nullptr;
