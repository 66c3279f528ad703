/*
 * Draws the world map page by page and marks the own position, a list of markers and a traced spot
 * on it. Marker points are world-map coordinates; drawing takes off the origin of the page that
 * Column and Row select. On each pass Render lets ChoosePage follow the own map until a paging
 * button sets PageChosen, and closing the window lifts that again. After opening, HandOverState
 * settles once whether the scene map window takes over instead. The marker functions layer their
 * sources, general rule first and exceptions after, so the order of their assignments matters.
 */
#include "windows/tev_mapform.h"

#include "chars/gk_role.h"
#include "features/ships/mir_cartmanager.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "chars/gk_manmanager.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "world/gk_scenectrl.h"

TTev_MapForm* WorldMapWindow = nullptr;
std::function<bool(uint16_t)> SceneMapCoversMap;
std::function<void()> HideSceneMapWindow;

namespace {

// A column or row that a rule leaves as it was.
constexpr int32_t kKeep = 99;
constexpr uint32_t kTraceShownMs = 60000;

struct PageRule {
  uint16_t First;
  uint16_t Last;
  int32_t Column;
  int32_t Row;
};

// The loop does not stop at a match, so among overlapping rules the last one wins, for column and
// row separately. Map 104 shows it across calls: an earlier list gives (3, 1) and a later one (2,
// 1), and (2, 1) stays. Reordering the rules changes pages.
void ApplyPageRules(std::initializer_list<PageRule> rules, uint16_t key, int32_t& column, int32_t& row) {
  for (const PageRule& r : rules) {
    if (key < r.First || key > r.Last) continue;
    if (r.Column != kKeep) column = r.Column;
    if (r.Row != kKeep) row = r.Row;
  }
}

// Borrows PageRule for its ranges alone; the two zeros in each entry of these lists are not read.
bool InList(uint16_t m, std::initializer_list<PageRule> ranges) {
  for (const PageRule& r : ranges)
    if (m >= r.First && m <= r.Last) return true;
  return false;
}

// The mosaic of the world picture: each piece's top-left world-map point.
struct MapPiece {
  const char* Name;
  int32_t X;
  int32_t Y;
};
constexpr MapPiece kMap027{"Map027", -400, 0};
constexpr MapPiece kMap025{"Map025", 0, -300};
constexpr MapPiece kMap031{"Map031", 0, 0};
constexpr MapPiece kMap028{"Map028", 0, 600};
constexpr MapPiece kMap029{"Map029", 800, -600};
constexpr MapPiece kMap026{"Map026", 800, -300};
constexpr MapPiece kMap030{"Map030", 800, 0};
constexpr MapPiece kMap032{"Map032", 800, 600};
constexpr MapPiece kMap024{"Map024", 1600, 0};

constexpr std::array<WorldMapPoint, 4> kFixedIcons{{{438, 240}, {1033, 231}, {557, 342}, {1097, 449}}};

void DrawMapPiece(Surface& target, const MapPiece& piece, int32_t x, int32_t y) {
  if (WidgetPics == nullptr) return;
  const int32_t id = WidgetPics->IndexOfPic(piece.Name);
  if (id >= 0) WidgetPics->DrawPic(id, target, x, y, false);
}

Tgk_Button* MakeMapButton(TTev_MapForm* form, int32_t x, int32_t y, const char* pic) {
  auto* b = new Tgk_Button(form);
  b->SetBounds(x, y, 25, 25);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

// The marker functions give world-map points and the drawing takes the page
// origin off every point, so the extension is asked with a zero origin.
void ExtraPointAtZeroOrigin(uint16_t m, std::optional<WorldMapPoint>& p) {
  if (WorldMapPoint e; TTev_MapForm::ExtraMarkerPoint(m, 0, 0, e)) p = e;
}

}  // namespace

TTev_MapForm::TTev_MapForm() {
  SetBounds(0, 0, 0, 0);
  LeftButton = MakeMapButton(this, 25, 270, "map011");
  LeftButton->OnClick = [this] { PageLeft(); };
  RightButton = MakeMapButton(this, 750, 270, "map012");
  RightButton->OnClick = [this] { PageRight(); };
  UpButton = MakeMapButton(this, 750, 240, "map013");
  UpButton->OnClick = [this] { PageUp(); };
  DownButton = MakeMapButton(this, 750, 300, "map014");
  DownButton->OnClick = [this] { PageDown(); };
  // Looked up once here, unlike the map pieces; an index below 0 makes the drawing code skip that
  // picture.
  ownPic_ = WidgetPicIndex("inf005");
  listPic_ = WidgetPicIndex("inf006");
  tracePic_ = WidgetPicIndex("fpoint");
  iconPic_ = WidgetPicIndex("Map018");
}

// ---- paging ----

void TTev_MapForm::PageLeft() {
  // Rows -2, -1 and 1 of column 2 have no page to their left. From (3, 1) the step leads to (2,
  // 1), as the row is kept.
  if (Column == 2 && (Row == -2 || Row == -1 || Row == 1)) return;
  if (Column >= 2 && Row <= -2) Row = 0;
  Column = std::max(Column - 1, -1);
  // From now on Render leaves the page alone until the window is hidden or scene kind 2 comes up.
  PageChosen = 1;
}

void TTev_MapForm::PageRight() {
  if ((Column == 2 && (Row == -2 || Row == -1)) || (Column == 0 && Row == 1)) return;
  Column = std::min(Column + 1, ColumnCount - 1);
  // Tests the new column: the row survives only on landing at (3, 1) or in column 0. So (2, 1)
  // goes to (3, 1), while (0, -1) goes to (1, 0).
  if (!(Column == 3 && Row == 1) && Column != 0) Row = 0;
  PageChosen = 1;
}

void TTev_MapForm::PageUp() {
  --Row;
  // Each column has its own top: -1 for column 0, -2 for column 2 and 0 for the rest.
  if (Column != 0 && Column != 2 && Row < 0) Row = 0;
  if (Column == 0) Row = std::max(Row, -1);
  if (Column == 2) Row = std::max(Row, -2);
  PageChosen = 1;
}

void TTev_MapForm::PageDown() {
  // The column is not tested here; Render disables the button on columns -1 and 1, where the row
  // has no effect on the origin.
  Row = std::min(Row + 1, RowCount - 1);
  PageChosen = 1;
}

WorldMapPoint TTev_MapForm::PageOriginOf(int32_t column, int32_t row) {
  const int32_t h = column * kPageWidth;
  // The row counts only where pages are stacked. In columns -1 and 1 a row left over from another
  // page shifts nothing vertically.
  int32_t v = 0;
  if (column == 2 || column == 3) v = row * kPageHeight;
  else if (column == 0 && (row == -1 || row == 1)) v = row * kPageHeight;
  return {h, v};
}

void TTev_MapForm::ChoosePage(int32_t sceneKind, uint16_t m) {
  // Work starts from the current page, so a map that no rule covers keeps it, and kKeep leaves the
  // half that was there. The members are written back at the end of each branch.
  int32_t c = Column, r = Row;
  if (sceneKind == 0) {
    ApplyPageRules({{9125, 9133, 0, 1}, {9000, 9000, 0, -1}, {9135, 9135, 0, -1}, {9151, 9151, 2, -2}}, m, c, r);
    // Maps 9000 to 9999 get only the four rules above, except 93xx and 98xx: 9125 stops at (0, 1),
    // while 9353 goes on and reaches (2, -2).
    if (!(m / 1000 == 9 && m / 100 != 93 && m / 100 != 98)) {
      ApplyPageRules({{1000, 1000, 1, kKeep},
                      {2000, 2000, 1, kKeep},
                      {3000, 3000, 1, kKeep},
                      {4000, 4000, 1, kKeep},
                      {5000, 5000, 2, kKeep},
                      {6000, 6000, 0, kKeep},
                      {7000, 7000, 2, 0},
                      {8000, 8000, 2, 1},
                      {9350, 9350, 2, -2},
                      {9353, 9353, 2, -2},
                      {9351, 9351, 0, 1},
                      {9354, 9354, 0, 1},
                      {9352, 9352, -1, kKeep},
                      {9355, 9355, -1, kKeep},
                      {9802, 9803, 3, 0},
                      {9804, 9804, 3, 1},
                      {9851, 9854, 3, 1}},
                     m, c, r);
    }
    Column = c;
    Row = r;
    return;
  }
  // 1. By region.
  const auto region = static_cast<uint16_t>(m / 100);
  for (const uint16_t g : {11, 12, 13, 17, 19, 35, 37, 51, 61, 62, 63, 64, 140, 144, 145, 146})
    if (region == g) c = 0;
  for (const uint16_t g : {14, 15, 16, 18, 21, 22, 27, 31, 32, 34, 36})
    if (region == g) c = 1;
  for (const uint16_t g : {24, 25, 26, 41, 42, 43, 44, 45, 46, 47, 52, 71})
    if (region == g) c = 2;
  if (region == 28) c = 3;
  if (region == 33 || region == 38 || region == 49) {
    c = 0;
    r = 1;
  }
  if (region == 81) {
    c = 2;
    r = 1;
  }
  // 2. By map.
  ApplyPageRules({{8, 8, 2, kKeep},         {14, 14, 2, kKeep},       {19, 19, 2, kKeep},       {24, 24, 2, kKeep},
                  {33, 34, 2, kKeep},       {44, 45, 2, kKeep},       {54, 55, 2, kKeep},       {60, 60, 2, kKeep},
                  {142, 143, 2, kKeep},     {1275, 1277, 2, kKeep},   {1347, 1347, 2, kKeep},   {1870, 1889, 2, kKeep},
                  {9605, 9605, 2, kKeep},   {9610, 9611, 2, kKeep},   {9705, 9705, 2, kKeep},   {9711, 9711, 2, kKeep},
                  {15, 17, 1, kKeep},       {20, 20, 1, kKeep},       {22, 22, 1, kKeep},       {25, 26, 1, kKeep},
                  {29, 30, 1, kKeep},       {36, 37, 1, kKeep},       {40, 41, 1, kKeep},       {46, 47, 1, kKeep},
                  {50, 51, 1, kKeep},       {56, 59, 1, kKeep},       {68, 68, 1, kKeep},       {111, 111, 1, kKeep},
                  {120, 120, 1, kKeep},     {145, 146, 1, kKeep},     {2221, 2221, 1, kKeep},   {4203, 4204, 1, kKeep},
                  {4211, 4211, 1, kKeep},   {9601, 9604, 1, kKeep},   {9606, 9609, 1, kKeep},   {9612, 9613, 1, kKeep},
                  {9701, 9704, 1, kKeep},   {9712, 9713, 1, kKeep},   {1504, 1504, 0, kKeep},   {3501, 3501, 0, kKeep},
                  {9111, 9114, 0, kKeep},   {9301, 9302, 0, kKeep},   {14101, 14142, -1, kKeep}, {16081, 16100, -1, kKeep},
                  {66, 66, 3, 1},           {103, 105, 3, 1},         {9802, 9804, 3, 1},       {9851, 9854, 3, 1},
                  {10611, 10643, 3, 1},     {9122, 9124, 2, 1},       {9140, 9141, 2, 1},       {14144, 14176, 2, -2},
                  {15596, 15597, 2, -2},    {16061, 16080, 2, -2},    {14177, 14219, 0, 1}},
                 m, c, r);
  // 3. By map: the home maps and a few more.
  ApplyPageRules({{156, 156, 0, -1},         {21009, 21009, 0, -1},     {23901, 23946, 0, -1},
                  {13166, 13185, 2, -1},     {22006, 22006, 2, -1},     {24601, 24644, 2, -1},
                  {15935, 15950, 0, kKeep},  {21005, 21005, 0, kKeep},  {22002, 22002, 0, kKeep},
                  {23501, 23546, 0, kKeep},  {24201, 24244, 0, kKeep},  {21000, 21003, 1, kKeep},
                  {23001, 23046, 1, kKeep},  {23101, 23146, 1, kKeep},  {23201, 23246, 1, kKeep},
                  {23301, 23346, 1, kKeep},  {24001, 24044, 1, kKeep},  {22000, 22000, 0, 1},
                  {21004, 21004, 2, kKeep},  {22001, 22001, 2, kKeep},  {23401, 23446, 2, kKeep},
                  {24101, 24144, 2, kKeep},  {21006, 21006, 2, 0},      {21008, 21008, 2, 0},
                  {23601, 23646, 2, 0},      {23801, 23846, 2, 0},      {21007, 21007, 2, 1},
                  {22003, 22003, 2, 1},      {23701, 23746, 2, 1},      {24301, 24344, 2, 1}},
                 m, c, r);
  // 4. By map, last.
  ApplyPageRules(
      {{15, 15, 1, 0},         {17, 17, 1, 0},         {108, 108, 1, 0},       {112, 112, 1, 0},       {131, 131, 1, 0},
       {134, 135, 1, 0},       {145, 146, 1, 0},       {1356, 1356, 1, 0},     {1405, 1412, 1, 0},     {1513, 1515, 1, 0},
       {1517, 1517, 1, 0},     {1618, 1639, 1, 0},     {1911, 1914, 1, 0},     {1920, 1920, 1, 0},     {2220, 2220, 1, 0},
       {2224, 2227, 1, 0},     {2244, 2249, 1, 0},     {2308, 2308, 1, 0},     {2469, 2472, 1, 0},     {2480, 2480, 1, 0},
       {2900, 2901, 1, 0},     {2950, 2953, 1, 0},     {3215, 3216, 1, 0},     {4111, 4114, 1, 0},     {8185, 8185, 1, 0},
       {10112, 10113, 1, 0},   {10250, 10250, 1, 0},   {10515, 10517, 1, 0},   {13000, 13079, 1, 0},   {13160, 13165, 1, 0},
       {17364, 17368, 1, 0},   {101, 101, 2, 0},       {110, 110, 2, 0},       {118, 118, 2, 0},       {1354, 1355, 2, 0},
       {3651, 3661, 2, 0},     {4115, 4116, 2, 0},     {5301, 5306, 2, 0},     {7201, 7202, 2, 0},     {11200, 11225, 2, 0},
       {13080, 13099, 2, 0},   {13120, 13139, 2, 0},   {17397, 17401, 2, 0},   {71, 72, 2, 1},         {102, 107, 2, 1},
       {117, 117, 2, 1},       {130, 130, 2, 1},       {157, 161, 2, 1},       {1253, 1269, 2, 1},     {1271, 1272, 2, 1},
       {1351, 1353, 2, 1},     {4751, 4772, 2, 1},     {8149, 8151, 2, 1},     {8174, 8183, 2, 1},     {8204, 8208, 2, 1},
       {13140, 13159, 2, 1},   {163, 163, 0, 1},       {166, 166, 0, 1},       {9360, 9363, 0, 1},     {15934, 15934, 0, 1},
       {15951, 15951, 0, 1},   {16021, 16040, 0, 1},   {164, 164, -1, 0},      {14220, 14272, -1, 0},  {16001, 16020, -1, 0},
       {16041, 16060, -1, 0},  {1368, 1368, 0, 0},     {1640, 1640, 0, 0},     {3822, 3822, 0, 0},     {5104, 5105, 0, 0},
       {13100, 13119, 0, 0},   {2887, 2889, 3, 0},     {17369, 17369, 3, 0},   {17390, 17396, 3, 0},   {1270, 1270, 3, kKeep},
       {2484, 2484, 3, kKeep}, {6450, 6452, 0, -1},    {6460, 6463, 0, -1},    {15186, 15193, 2, -2},  {15298, 15325, 2, -2}},
      m, c, r);
  Column = c;
  Row = r;
}

void TTev_MapForm::SetMarkers(const Marker* entries, size_t count) {
  // Surplus entries are dropped. kMaxMarkers has to fit in a byte because of the cast. Old entries
  // past the new count stay in the array but are not drawn.
  MarkerCount = static_cast<uint8_t>(std::min(count, kMaxMarkers));
  for (size_t i = 0; i < MarkerCount; ++i) MapMarkerList[i] = entries[i];
}

// ---- points ----

WorldMapPoint TTev_MapForm::GroundPoint(uint16_t map, int32_t x, int32_t y, bool fixedPoints, bool origin9000) {
  // With origin9000 false, map 9000 is measured from zero instead of its table origin;
  // TracePointOf asks for that.
  const WorldMapPoint o = map == 9000 && !origin9000 ? WorldMapPoint{} : WorldMapData.OriginOf(map);
  // The origin is added before scaling, and truncation is towards zero. With origin 0, x = 10010
  // gives 313.313, cut to 313, less 6 = 307.
  WorldMapPoint p{static_cast<int32_t>(std::trunc((o.X + static_cast<double>(x)) * 0.0313)) - 6,
                  static_cast<int32_t>(std::trunc((o.Y + static_cast<double>(y)) * 0.0313)) - 6};
  if (fixedPoints) {
    if (map == 9353) p = {1426, -521};
    if (map == 9354) p = {581, 860};
    if (map == 9355) p = {-372, 61};
  }
  return p;
}

bool TTev_MapForm::ExtraMarkerPoint(uint16_t m, int32_t h, int32_t v, WorldMapPoint& point) {
  // Cleared even when the answer is false, so a caller with a point to keep must pass a temporary,
  // as ExtraPointAtZeroOrigin does.
  point = WorldMapPoint{};
  if (m == 1368 || m == 1640 || (m >= 15935 && m <= 15950)) {
    point = WorldMapPoint{215 - h, 86 - v};
    return true;
  }
  if (m >= 16081 && m <= 16100) {
    point = WorldMapPoint{-h - 250, 110 - v};
    return true;
  }
  return false;
}

std::optional<WorldMapPoint> TTev_MapForm::OwnMarkerPoint(int32_t sceneKind, uint16_t m, int32_t x, int32_t y) {
  std::optional<WorldMapPoint> p;
  if (sceneKind == 0) {
    if (m / 1000 != 9 || m / 100 == 93 || m / 100 == 98) {
      p = GroundPoint(m, x, y, true);
    } else {
      // A starting value that the lines below replace, later ones over earlier ones. Map 9112
      // first gets (271, 209) from the 91xx line and then (8, 254). A map such as 9500, which none
      // of them names, stays at (0, 0).
      p = m == 9000 || m == 9151 ? GroundPoint(m, x, y, false) : WorldMapPoint{};
      if (m >= 9001 && m <= 9020) p = WorldMapPoint{345, 444};
      if (m / 100 == 91 && m != 9151) p = WorldMapPoint{271, 209};
      if (m / 100 == 92) p = WorldMapPoint{360, 32};
      if (m >= 9111 && m <= 9114) p = WorldMapPoint{8, 254};
      if (m >= 9125 && m <= 9129) p = WorldMapPoint{748, 800};
      if (m >= 9130 && m <= 9133) p = WorldMapPoint{410, 866};
      // kHidden is a point like the others, not an empty optional, so drawing still runs with it.
      if (m == 9122 || m == 9123 || m == 9140 || m == 9141) p = kHidden;
      if (m == 9135) p = WorldMapPoint{464, -286};
    }
  } else {
    p = WorldMapData.TablePoint(WorldMapTable::OwnMarker, m, 3);
    // The listed maps override the table, and the extension after them overrides both.
    if (InList(m, {{2450, 2450, 0, 0},
                   {2465, 2466, 0, 0},
                   {2493, 2495, 0, 0},
                   {2510, 2510, 0, 0},
                   {4406, 4406, 0, 0},
                   {4409, 4409, 0, 0},
                   {4912, 4912, 0, 0},
                   {7120, 7120, 0, 0},
                   {10100, 10102, 0, 0},
                   {10110, 10111, 0, 0},
                   {10200, 10201, 0, 0},
                   {10300, 10311, 0, 0},
                   {10400, 10404, 0, 0},
                   {10646, 10647, 0, 0}}))
      p = kHidden;
    ExtraPointAtZeroOrigin(m, p);
  }
  return p;
}

std::optional<WorldMapPoint> TTev_MapForm::ListMarkerPoint(uint16_t m, uint16_t x, uint16_t y) {
  std::optional<WorldMapPoint> p;
  // No scene kind is given, so the number decides: 5000 is placed by x and y, while 5104 takes its
  // table point and ignores them.
  if (m % 1000 == 0 || m == 9151 || (m >= 9350 && m <= 9355))
    p = GroundPoint(m, x, y, true);
  else
    p = WorldMapData.TablePoint(WorldMapTable::MarkerList, m, 3);
  ExtraPointAtZeroOrigin(m, p);
  return p;
}

std::optional<WorldMapPoint> TTev_MapForm::TracePointOf(uint16_t m, int32_t x, int32_t y) {
  std::optional<WorldMapPoint> p;
  if (m % 1000 == 0 || m == 9151) p = GroundPoint(m, x, y, false, false);
  // Multiples of 1000 inside 21000 to 24998 meet both conditions: 22000 first gets a ground point,
  // and the table's answer then replaces it.
  if (m % 1000 != 0 || (m >= 21000 && m <= 24998)) p = WorldMapData.TablePoint(WorldMapTable::TracePoint, m, 3);
  if (InList(m, {{9122, 9122, 0, 0},
                 {9140, 9141, 0, 0},
                 {9501, 9521, 0, 0},
                 {9801, 9825, 0, 0},
                 {10100, 10102, 0, 0},
                 {10200, 10201, 0, 0},
                 {10300, 10311, 0, 0},
                 {10400, 10404, 0, 0}}))
    p = kHidden;
  if (m == 9135) p = WorldMapPoint{464, -286};
  // Replaces what was found so far only when there is a stage point; even kHidden gives way to it.
  if (const auto last = WorldMapData.StagePoint(WorldMapTable::TracePoint, m, 4)) p = last;
  ExtraPointAtZeroOrigin(m, p);
  return p;
}

// ---- drawing ----

void TTev_MapForm::DrawBackground(Surface& target, WorldMapPoint o) {
  const auto at = [&](const MapPiece& piece) { DrawMapPiece(target, piece, piece.X - o.X, piece.Y - o.Y); };
  // Columns -1 and 1 ignore the row. A pair without a branch, such as (3, -1), paints no piece.
  const int32_t c = Column, r = Row;
  if (c == -1) {
    at(kMap027);
    at(kMap031);
  } else if (c == 0 && r == -1) {
    at(kMap025);
    at(kMap031);
  } else if (c == 0 && r == 0) {
    at(kMap031);
  } else if (c == 0) {
    // Fixed screen places here instead of the origin: the world heights 0 and 600, each less 300.
    DrawMapPiece(target, kMap031, 0, -300);
    DrawMapPiece(target, kMap028, 0, 300);
  } else if (c == 1) {
    at(kMap031);
    at(kMap030);
  } else if (c == 2 && r == -2) {
    at(kMap029);
    at(kMap026);
  } else if (c == 2 && r == -1) {
    at(kMap026);
  } else if (c == 2 && r == 0) {
    at(kMap030);
  } else if (c == 2 && r == 1) {
    at(kMap030);
    at(kMap032);
  } else if (c == 3 && r == 0) {
    at(kMap030);
    at(kMap024);
  } else if (c == 3 && r == 1) {
    at(kMap030);
    at(kMap032);
    at(kMap024);
  }
}

void TTev_MapForm::DrawPlaceNames(Surface& target, WorldMapPoint o) {
  for (const WorldMapTable::Label& l : WorldMapData.Labels)
    DrawWidgetText(target, {0, l.X - o.X, l.Y - o.Y, 0, l.Colour, 0, 100, 15, l.Text, true});
}

void TTev_MapForm::DrawMarkerList(Surface& target, WorldMapPoint o) {
  if (WidgetPics == nullptr || listPic_ < 0) return;
  for (size_t i = 0; i < MarkerCount && i < kMaxMarkers; ++i) {
    const Marker& m = MapMarkerList[i];
    if (const auto p = ListMarkerPoint(m.Map, m.X, m.Y))
      WidgetPics->DrawPicRect(listPic_, target, p->X - o.X, p->Y - o.Y, Rect{12, 0, 24, 12}, true);
  }
}

void TTev_MapForm::DrawTracePoint(Surface& target, WorldMapPoint o) {
  // The even-tick test comes on top of the blink in Render, so the trace can show on fewer passes
  // than the other markers.
  if ((FrameNow & 1) != 0 || GameStage == nullptr || WidgetPics == nullptr || tracePic_ < 0) return;
  const auto& t = GameStage->PetSearchMark;
  if (const auto p = TracePointOf(t.Map, t.X, t.Y))
    WidgetPics->DrawPicRect(tracePic_, target, p->X - o.X + 5, p->Y - o.Y + 5, Rect{0, 0, 12, 12}, true);
}

void TTev_MapForm::CheckRegionMap(int32_t sceneKind, uint16_t map) {
  // State 1 means decided in favour of the world map. Setting it before the early returns keeps
  // Render from asking again until the window has been closed.
  HandOverState = 1;
  const auto region = static_cast<uint16_t>(map / 100);
  if (sceneKind != 1) return;
  if (region != 0 && region != 13 && region != 28 && region != 33 && region != 81 && region != 82) return;
  if (SceneMapCoversMap && SceneMapCoversMap(map)) HandOverState = 2;
}

WorldMapPoint TTev_MapForm::OwnMarkerPosition(int32_t sceneKind) {
  const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
  WorldMapPoint at = own != nullptr ? WorldMapPoint{own->X, own->Y} : WorldMapPoint{};
  // On a ground map a rider is where the carriage or ferry is.
  if (sceneKind != 0 || OwnRole == nullptr || OwnRole->VehicleId == 0 || CartLines == nullptr) return at;
  const int i = CartLines->IndexOfCart(OwnRole->VehicleId);
  // A vehicle that the cart lines do not list leaves the marker at the character's own place. A
  // listed one must have a filled slot, since the pointer is followed untested.
  if (i < 0) return at;
  const TMir_Cart& v = *CartLines->Vehicles[static_cast<size_t>(i)];
  return WorldMapPoint{v.X, v.Y};
}

void TTev_MapForm::Render(Tgk_MenuHandler& h) {
  const int32_t sceneKind = GameScene != nullptr ? GameScene->SceneKind : 0;
  // Clearing both states here makes the next opening decide the hand-over afresh and follow the
  // own map. The hide hook runs on every hidden pass, so it has to bear repeated calls.
  if (!Visible) {
    PageChosen = 0;
    HandOverState = 0;
    if (HideSceneMapWindow) HideSceneMapWindow();
    return;
  }
  if (sceneKind == 2) {
    PageChosen = 0;
    return;
  }
  const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
  const uint16_t map = own != nullptr ? own->MapNumber : (GameScene != nullptr ? GameScene->MapNumber : 0);
  if (HandOverState == 0) CheckRegionMap(sceneKind, map);
  // The scene map window has the screen: no drawing, no hover and no button handling here.
  if (HandOverState == 2) return;
  const bool upDown = Column != -1 && Column != 1;
  UpButton->SetEnabled(upDown);
  DownButton->SetEnabled(upDown);
  // PageChosen at 0 means no paging button was used, so the page is worked out again on each pass
  // and follows the character across maps.
  if (PageChosen == 0) ChoosePage(sceneKind, map);
  if (h.Target != nullptr) {
    Surface& target = *h.Target;
    const WorldMapPoint o = PageOrigin();
    DrawBackground(target, o);
    DrawPlaceNames(target, o);
    if (WidgetPics != nullptr && iconPic_ >= 0)
      for (const WorldMapPoint& icon : kFixedIcons) WidgetPics->DrawPic(iconPic_, target, icon.X - o.X, icon.Y - o.Y, true);
    // Flips on each drawn pass, so the markers below show on every second one; map, names and
    // fixed icons are steady.
    BlinkPhase ^= 1;
    if (BlinkPhase == 1) {
      const auto ownAt = OwnMarkerPosition(sceneKind);
      const auto ownPoint = own != nullptr ? OwnMarkerPoint(sceneKind, map, ownAt.X, ownAt.Y) : std::nullopt;
      if (GameStage != nullptr) {
        // Taken by reference because expiry writes 0 into the stage's own record. Once that
        // happens, the trace stays gone until a new tick is set, even if the window is reopened.
        auto& trace = GameStage->PetSearchMark;
        // A record that never arrived (tick 0) is no trace.
        if (trace.Tick != 0 && FrameNow - trace.Tick < kTraceShownMs)
          DrawTracePoint(target, o);
        else
          trace.Tick = 0;
      }
      if (ownPoint && WidgetPics != nullptr && ownPic_ >= 0)
        WidgetPics->DrawPicRect(ownPic_, target, ownPoint->X - o.X, ownPoint->Y - o.Y, Rect{12, 0, 24, 12}, true);
      // Drawn after the own marker, so list markers cover it where they meet.
      DrawMarkerList(target, o);
    }
  }
  h.SetHover(this);
  Tgk_Form::Render(h);
}
