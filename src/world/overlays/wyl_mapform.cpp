/*
 * Shows a scrollable picture of the region the player is in, with markers for the player, the
 * party members and a searched person. OpenRegionMap checks the current map and creates the window
 * on first use; Open locates the player, which selects the picture, and then places the other
 * markers for that same region. Positions come from static tables that tie map numbers to anchor
 * points. Scroll moves and clamps the view, and Paint subtracts the scroll from each marker. A
 * party marker or flag with a zero coordinate is not drawn.
 */
#include "world/overlays/wyl_mapform.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "platform/random.h"
#include "res/gk_cachepicdb.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "windows/tev_mapform.h"
#include "world/gk_scenectrl.h"

TWyl_MapForm* RegionMapWindow = nullptr;

namespace {

// One point on a region picture, in picture pixels, shared by the listed maps. With offset set it
// is the place of the map's origin, and the scaled position inside the map is added; without it a
// character anywhere on the map is shown at the point itself.
struct AnchorRow {
  int16_t x, y;
  bool offset;
  const char* maps;  // "a,b-c,..."; empty for an anchor no map uses
};

// The anchors of the four regions, entry by entry.
constexpr AnchorRow kRegion1[] = {
    {40, 355, false, "1300,1345,1347,1367"},
    {28, 259, true, "1301,1351-1352"},
    {311, 183, true, "1302"},
    {594, 280, true, "1303,1348-1349"},
    {310, 376, true, "1304"},
    {56, 83, true, "1305"},
    {879, 328, true, "1306"},
    {1102, 218, true, "1307,1364"},
    {1230, 230, false, "1308,1327-1329,1336-1337"},
    {760, 310, false, "1309-1310,1334-1335,1340-1341,1346,1350,1353-1355,1360,1365-1366"},
    {1322, 258, false, "1322-1326,1330,1342,1344,1356"},
    {805, 330, false, "1311"},
    {70, 110, false, "1312"},
    {220, 270, false, "1313"},
    {255, 110, false, "1314"},
    {110, 170, false, "1315"},
    {560, 215, false, "1316"},
    {365, 390, false, "1317"},
    {65, 310, false, "1318,1338"},
    {450, 210, false, "1319,1361,1368"},
    {700, 300, false, "1320"},
    {75, 180, false, "1321"},
    {260, 255, false, "1333"},
    {760, 375, false, "1362-1363"},
};
// A map from another number range can belong to a region: map 8 shares the last anchor here with
// 2818.
constexpr AnchorRow kRegion2[] = {
    {24, 402, false, "2800,2877,2881,2890"},
    {6, 48, true, "2801"},
    {518, 424, true, "2802"},
    {592, 205, true, "2803"},
    {470, 50, false, "2806-2811,2837,2840,2851-2870"},
    {46, 90, false, "2804,2876,2880,2888"},
    {777, 260, false, "2805,2871-2872,2874,2887,2889,2892"},
    {415, 365, false, "2822-2823,2834,2838-2839,2841-2848,2873,2878-2879,2882,2891"},
    {143, 318, false, "2824"},
    {300, 190, false, "2825"},
    {660, 435, false, "2826"},
    {385, 232, false, "2827"},
    {13, 267, false, "2812,2828,2835-2836,2875"},
    {182, 237, false, "2813,2829"},
    {133, 224, false, "2814,2830,2849,2883-2884,2886"},
    {464, 156, false, "2815,2831,2850"},
    {239, 250, false, "2816,2832,2893"},
    {510, 305, false, "2817,2833"},
    {16, 366, false, "8,2818"},
};
constexpr AnchorRow kRegion3[] = {
    {787, 483, false, "3300"},
    {537, 350, true, "3301"},
    {272, 262, true, "3302"},
    {8, 298, true, "3303"},
    {253, 447, true, "3304"},
    {510, 153, true, "3305"},
    {214, 22, true, "3306,3351-3352,3361"},
    {701, 207, true, "3307"},
    {871, 133, true, "3308"},
    {762, 419, false, "3309-3310,3347,3349,3364-3367"},
    {368, 580, false, "3320-3321,3336,3350"},
    {293, 279, false, "3311"},
    {313, 362, false, "3312"},
    {227, 304, false, "3313"},
    {388, 468, false, "3314"},
    {60, 361, false, "3315"},
    {118, 320, false, "3316"},
    {711, 405, false, "3317"},
    {282, 83, false, "3318,3348,3353-3358,3362"},
    {1000, 176, false, "3319,3322,3359-3360,3363"},
    {121, 447, false, ""},
    {76, 426, false, ""},
    {36, 413, false, ""},
    {283, 577, false, "3323"},
};
constexpr AnchorRow kRegion4[] = {
    {900, 440, false, "8100,8152,8182-8183"},
    {544, 280, true, "8101,8153"},
    {842, 203, true, "8102,8154"},
    {304, 388, true, "8103,8155"},
    {284, 173, true, "8104,8150-8151,8156"},
    {1072, 104, true, "8105,8157"},
    {51, 109, true, "8106,8132-8135,8158"},
    {103, 127, false, "8107-8110,8115,8139,8159,8163,8185"},
    {451, 213, false, "8111-8114,8160-8162,8169-8171,8184"},
    {665, 308, false, "8116-8117,8136-8137,8141-8143,8145-8148,8164-8168,8174,8186-8189,8193-8194,8196"},
    {363, 418, false, "8118"},
    {335, 281, false, "8120"},
    {1267, 132, false, "8121,8180-8181,8198"},
    {446, 418, false, "8122"},
    {945, 225, false, "8123,8175"},
    {804, 357, false, "8124"},
    {731, 304, false, "8125"},
    {972, 292, false, "8126,8172"},
    {329, 187, false, "8127,8190"},
    {1157, 153, false, "8119,8128,8140"},
    {1113, 170, false, "8129,8144"},
    {1239, 206, false, "8130,8149,8204-8205"},
    {535, 500, false, "8138"},
    {92, 206, false, "8131"},
};

struct RegionArt {
  const char* name;
  int32_t width, height;
};
// Entry 0 is a filler, so region numbers 1 to 4 index directly. Each real picture is at least as
// large as the 800 x 600 view; with a smaller one the limits in Scroll would turn negative.
constexpr RegionArt kRegionPictures[5] = {
    {"", 0, 0}, {"SMap002", 1374, 600}, {"SMap003", 820, 600}, {"SMap004", 1100, 650}, {"SMap005", 1374, 600}};

// The row does not know its region, so the index stores it alongside. The pointer stays valid
// because the tables are static.
struct AnchorRef {
  uint8_t region;
  const AnchorRow* row;
};

// Map number -> region and anchor, built once from the tables.
const std::unordered_map<int32_t, AnchorRef>& AnchorIndex() {
  static const std::unordered_map<int32_t, AnchorRef> index = [] {
    std::unordered_map<int32_t, AnchorRef> m;
    auto add = [&m](uint8_t region, const AnchorRow* rows, size_t count) {
      for (size_t i = 0; i < count; ++i) {
        std::string_view maps(rows[i].maps);
        // Each round takes the text up to the next comma: "1301,1351-1352" gives 1301 alone, then
        // 1351 to 1352 with both ends included. An empty string adds nothing.
        while (!maps.empty()) {
          const size_t comma = maps.find(',');
          const std::string_view token = maps.substr(0, comma);
          const size_t dash = token.find('-');
          // atoi needs a terminated string, which a view into the middle of the list is not, hence
          // the copy.
          const int32_t first = std::atoi(std::string(token.substr(0, dash)).c_str());
          const int32_t last = dash == std::string_view::npos ? first : std::atoi(std::string(token.substr(dash + 1)).c_str());
          // emplace keeps the first entry, so for a number listed twice the earlier row would win.
          for (int32_t map = first; map <= last; ++map) m.emplace(map, AnchorRef{region, &rows[i]});
          maps = comma == std::string_view::npos ? std::string_view() : maps.substr(comma + 1);
        }
      }
    };
    add(1, kRegion1, std::size(kRegion1));
    add(2, kRegion2, std::size(kRegion2));
    add(3, kRegion3, std::size(kRegion3));
    add(4, kRegion4, std::size(kRegion4));
    return m;
  }();
  return index;
}

int32_t MapFormPic(const char* name) { return MenuPicCache != nullptr ? MenuPicCache->IndexOfPic(name) : -1; }

// Halves to even, as the rest of the world's rounding.
int32_t NearScaled(uint16_t v) {
  return static_cast<int32_t>(std::nearbyint(static_cast<long double>(v) * TWyl_MapForm::kScale));
}

const Tgk_Man* OwnMan() { return MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr; }
// Without a scene the result is 0, a number no table lists, so LocateOnMap finds nothing for it.
int32_t OwnMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

}  // namespace

TWyl_MapForm::TWyl_MapForm() {
  SetBounds(0, 0, 800, 600);
  FramePicture = MapFormPic("SMap001");
  OwnPicture = MapFormPic("inf005");
  PartyPicture = MapFormPic("inf006");
  FlagPicture = MapFormPic("fpoint");
  struct ButtonPlace {
    int32_t tag, left, top;
    const char* picture;
  };
  // The tag is the direction handed to Scroll: 1 left, 2 right, 3 up, 4 down.
  constexpr ButtonPlace kButtons[4] = {
      {1, 25, 287, "map011"}, {2, 750, 287, "map012"}, {3, 387, 25, "map013"}, {4, 387, 550, "map014"}};
  for (size_t i = 0; i < 4; ++i) {
    auto* b = new Tgk_Button(this);
    b->Tag = kButtons[i].tag;
    b->SetBounds(kButtons[i].left, kButtons[i].top, 25, 25);
    b->SetPicture(kButtons[i].picture);
    b->OnClickTag = [this](int32_t tag) { Scroll(tag); };
    ScrollButtons[i] = b;
  }
}

// Lists the exceptions only, so a number unknown to the tables also answers true and LocateOnMap
// has to cope with it. The exclusion wins over the tables: 2812 has an anchor in region 2 but
// answers false here. Opening the window and placing the flag and party markers ask this first.
bool TWyl_MapForm::MapHasMarker(int32_t map) {
  struct Range {
    int32_t first, last;
  };
  static constexpr Range kNone[] = {
      {0, 7},       {9, 99},      {1331, 1332}, {1339, 1339}, {1343, 1343}, {1357, 1359}, {1369, 1399},
      {2812, 2821}, {2885, 2885}, {2894, 2899}, {3339, 3346}, {3368, 3399}, {8119, 8119}, {8173, 8173},
      {8176, 8179}, {8191, 8192}, {8195, 8195}, {8197, 8197}, {8199, 8203}, {8206, 8299},
  };
  for (const Range& r : kNone)
    if (map >= r.first && map <= r.last) return false;
  return true;
}

TWyl_MapForm::Point TWyl_MapForm::RegionSize(uint8_t region) {
  if (region < 1 || region > 4) return Point{};
  return Point{kRegionPictures[region].width, kRegionPictures[region].height};
}

// Mode 1 also makes the found region the displayed one and centres the view on the point. Other
// modes change nothing in the window, so markers can be located without moving the view. A map
// without an anchor returns the default result early and, even in mode 1, leaves the current
// picture as it is.
TWyl_MapForm::Located TWyl_MapForm::LocateOnMap(int32_t mode, int32_t map, int32_t x, int32_t y) {
  Located out;
  const auto& index = AnchorIndex();
  const auto it = index.find(map);
  if (it == index.end()) return out;
  const AnchorRow& row = *it->second.row;
  out.Region = it->second.region;
  out.At = Point{row.x, row.y};
  if (row.offset) {
    out.At.X += NearScaled(static_cast<uint16_t>(x));
    out.At.Y += NearScaled(static_cast<uint16_t>(y));
  }
  if (mode == 1) {
    const RegionArt& pic = kRegionPictures[out.Region];
    RegionPicture = MapFormPic(pic.name);
    PictureWidth = pic.width;
    PictureHeight = pic.height;
    // 400 and 300 are half the view. The values may lie outside the picture until Scroll(0) clamps
    // them: map 1308, anchored at 1230,230, gives 830 and -70, which become 574 and 0, so its
    // marker appears at 656,230 on the screen.
    ScrollX = out.At.X - 400;
    ScrollY = out.At.Y - 300;
  }
  return out;
}

void TWyl_MapForm::Open() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
  SetVisible(true);
  if (GameMenuHandler != nullptr) GameMenuHandler->ShowForm(this, true);
  const Tgk_Man* own = OwnMan();
  // Has to come before the flag and the party markers: both are compared with OwnRegion, which is
  // set from this result.
  const Located self = LocateOnMap(1, OwnMap(), own != nullptr ? own->X : 0, own != nullptr ? own->Y : 0);
  OwnMarker = self.At;
  OwnRegion = self.Region;
  // Drops the flag of an earlier opening, so it does not linger when the search mark is gone or
  // cannot be shown.
  FoundFlag = Point{};
  // The person the pet search found last (its answer keeps map and point).
  if (GameStage != nullptr && GameStage->PetSearchMark.Map != 0 && MapHasMarker(GameStage->PetSearchMark.Map)) {
    const auto& person = GameStage->PetSearchMark;
    const Located found =
        LocateOnMap(2, person.Map, static_cast<uint16_t>(person.X), static_cast<uint16_t>(person.Y));
    // In another region the point refers to another picture and would land on an unrelated spot,
    // so no flag is set.
    FoundFlag = found.Region == OwnRegion ? found.At : Point{};
  }
  UpdatePartyMarkers();
  // Direction 0 moves nothing and just clamps the view centred above.
  Scroll(0);
}

namespace {

// The party members' places: the world-map window's member list, or the
// stage's copy of the same message while no world-map window exists.
size_t MemberCount() {
  // The cap bounds the loops that index by this count, whatever number the source reports.
  if (WorldMapWindow != nullptr) return std::min<size_t>(WorldMapWindow->MarkerCount, TWyl_MapForm::kMembers);
  return GameStage != nullptr ? std::min<size_t>(GameStage->MapMarkCount, TWyl_MapForm::kMembers) : 0;
}

// Valid only for i below MemberCount: GameStage is used here untested, because without the
// world-map window a count above 0 implies that it exists. Both sources are returned as the same
// Marker type, so the caller need not know which one is in use.
TTev_MapForm::Marker MemberAt(size_t i) {
  if (WorldMapWindow != nullptr) return WorldMapWindow->MapMarkerList[i];
  const auto& m = GameStage->MapMarks[i];
  return {m.Map, m.X, m.Y};
}

}  // namespace

void TWyl_MapForm::UpdatePartyMarkers() {
  // All slots are emptied first, and a filled one keeps its member's index: if member 1 is in
  // another region, slot 1 stays empty and member 2 still uses slot 2. Paint draws these stored
  // points, so a member who moves stays at the old place until this runs again.
  PartyMarkers.fill(Point{});
  const size_t count = MemberCount();
  for (size_t i = 0; i < count; ++i) {
    const TTev_MapForm::Marker m = MemberAt(i);
    if (m.Map == 0 || !MapHasMarker(m.Map)) continue;
    const Located at = LocateOnMap(2, m.Map, m.X, m.Y);
    if (at.Region == OwnRegion) PartyMarkers[i] = at.At;
  }
}

void TWyl_MapForm::Scroll(int32_t direction) {
  switch (direction) {
    case 1: ScrollX -= 80; break;
    case 2: ScrollX += 80; break;
    case 3: ScrollY -= 60; break;
    case 4: ScrollY += 60; break;
    default: break;
  }
  // Keeps the 800 x 600 view inside the picture. In region 2, 820 wide, a step right from 0 gives
  // 80; 80 + 800 exceeds 820, so ScrollX becomes 20. Its height of 600 holds ScrollY at 0.
  if (ScrollX <= 0)
    ScrollX = 0;
  else if (ScrollX + 800 >= PictureWidth)
    ScrollX = PictureWidth - 800;
  if (ScrollY <= 0)
    ScrollY = 0;
  else if (ScrollY + 600 >= PictureHeight)
    ScrollY = PictureHeight - 600;
}

void TWyl_MapForm::Paint(Surface& target) {
  if (MenuPicCache == nullptr) return;
  // The visible part of the region comes first and the frame is laid over it, both before the coin
  // toss, so the map itself does not flicker.
  MenuPicCache->DrawPicRect(RegionPicture, target, 0, 0, Rect{ScrollX, ScrollY, ScrollX + 800, ScrollY + 600}, true);
  MenuPicCache->DrawPicRect(FramePicture, target, 0, 0, Rect{0, 0, 800, 600}, true);
  // The markers flicker: each frame draws them or not by a coin toss.
  if (RandomBelow(2) != 1) return;
  const Tgk_Man* own = OwnMan();
  // Located anew with mode 2, so the marker follows the walking character while the view stays
  // where it was scrolled.
  OwnMarker = LocateOnMap(2, OwnMap(), own != nullptr ? own->X : 0, own != nullptr ? own->Y : 0).At;
  MenuPicCache->DrawPicRect(OwnPicture, target, OwnMarker.X - ScrollX, OwnMarker.Y - ScrollY, Rect{12, 0, 24, 12}, true);
  const size_t members = MemberCount();
  for (size_t i = 0; i < members; ++i) {
    const Point& p = PartyMarkers[i];
    // Zero means an empty slot. No anchor in the tables has a zero coordinate, so the test does
    // not hide a member standing on a plain anchor.
    if (p.X != 0 && p.Y != 0)
      MenuPicCache->DrawPicRect(PartyPicture, target, p.X - ScrollX, p.Y - ScrollY, Rect{12, 0, 24, 12}, true);
  }
  if (FoundFlag.X != 0 && FoundFlag.Y != 0)
    MenuPicCache->DrawPicRect(FlagPicture, target, FoundFlag.X - ScrollX, FoundFlag.Y - ScrollY, Rect{0, 0, 12, 12}, true);
}

void TWyl_MapForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  // Claimed without testing the mouse position, since the window takes up the full 800 x 600 view.
  h.SetHover(this);
  Tgk_Form::Render(h);
}

bool RegionMapApplies(int32_t sceneKind, int32_t map) {
  if (sceneKind != 1) return false;
  // Integer division groups the maps by hundreds: 8204 gives 82. Numbers below 100 pass here as
  // group 0, but MapHasMarker then turns away all of them except 8.
  const int32_t hundreds = map / 100;
  return hundreds == 0 || hundreds == 13 || hundreds == 28 || hundreds == 33 || hundreds == 81 || hundreds == 82;
}

bool OpenRegionMap() {
  if (GameScene == nullptr || !RegionMapApplies(GameScene->SceneKind, GameScene->MapNumber)) return false;
  // Created once and reused at later openings. This happens before the marker test, so the
  // function can return false with the window created but not opened.
  if (RegionMapWindow == nullptr) {
    RegionMapWindow = new TWyl_MapForm();
    if (GameMenuHandler != nullptr) {
      GameMenuHandler->AddForm(RegionMapWindow);
      GameMenuHandler->SceneMapWindow = RegionMapWindow;
    }
  }
  if (!TWyl_MapForm::MapHasMarker(GameScene->MapNumber)) return false;
  RegionMapWindow->Open();
  return true;
}

void HideRegionMap() {
  // The hiding is only queued. The window and the global pointer remain, ready for the next
  // OpenRegionMap; without a window manager nothing happens.
  if (RegionMapWindow != nullptr && GameMenuHandler != nullptr) GameMenuHandler->QueueHide(RegionMapWindow);
}
