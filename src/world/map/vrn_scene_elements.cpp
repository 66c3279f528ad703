// The scene elements: their pictures, drawing and animation, the drawing
// passes over the layers, the element states the server sets and the
// numbered slot elements of the contest maps.
#include <algorithm>
#include <charconv>

#include "chars/gk_man.h"
#include "platform/clock.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "windows/gk_controlform.h"
#include "world/map/groundhandle.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// The colours added by the tinted element draws, tints 1..9.
constexpr uint16_t kElementTints[10] = {0, 0x5000, 0x0640, 0x0014, 0x5640, 0x5014, 0x194A, 0x5294, 0x5000, 0x0C80};

// The whole text must be a number: "12a" and "" are refused. The value may have been written even
// when the answer is false, so callers must look at the answer first.
bool ElementNumber(const std::string& text, int64_t& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, value);
  return r.ec == std::errc() && r.ptr == end;
}

// Without an own character the answer is 0, which lies in none of the map ranges tested here.
int32_t ElementOwnMap() {
  if (MapCharacters == nullptr || MapCharacters->OwnMan == nullptr) return 0;
  return MapCharacters->OwnCharacter().MapNumber;
}

bool ElementFrameReady() { return FramePic != nullptr && FramePic->Pixels != nullptr; }

// The position rows of the element states: entry, value, x, y (the element
// moved is the entry's own).
struct StateOverride {
  // Entry is the index of the layer 3 element and Value the state that triggers the move; both
  // must match.
  int32_t Entry;
  int32_t Value;
  uint16_t X, Y;
};
constexpr StateOverride kStateOverrides[] = {
    {55, 2100608, 250, 1192}, {45, 2100008, 320, 880},  {48, 2100608, 683, 1072},
    {17, 2200606, 126, 461},  {17, 2200607, 108, 460},  {17, 2200608, 118, 462},
    {17, 2200609, 108, 460},  {52, 2200008, 1260, 990}, {54, 2200608, 1638, 1328},
};

// The slot families of the contest maps.
struct SlotFamily {
  int32_t Family;
  int64_t First, Last;
  // DigitAt counts from 1 and picks the decimal digit of the element number that selects one of
  // the Variants positions.
  int32_t DigitAt;
  std::array<std::pair<uint16_t, uint16_t>, 5> Variants;
  int32_t VariantCount;
  // The slot is (number - Base) / Divisor; slots RowFirst to RowLast also get the base row slot +
  // RowOffset.
  int64_t Base, Divisor;
  int32_t RowFirst, RowLast, RowOffset;
};
// Family 17158 has two rows, told apart by their number ranges.
const SlotFamily kSlotFamilies[] = {
    {17152, 17152011, 17152204, 8, {{{516, 1059}, {766, 1059}, {1016, 1059}, {1266, 1059}}}, 4, 17152000, 10, 5, 20, 75},
    {17153, 171530101, 171532004, 9, {{{586, 901}, {836, 901}, {1083, 900}, {1333, 900}}}, 4, 171530000, 100, 5, 20, 74},
    {17154, 171540101, 171541203, 9, {{{1170, 708}, {1420, 708}, {1670, 708}}}, 3, 171540000, 100, 4, 12, 58},
    {17155, 171550101, 171552004, 9, {{{787, 686}, {1037, 686}, {1287, 684}, {1520, 684}}}, 4, 171550000, 100, 5, 20, 67},
    {17156, 171560101, 171562004, 9, {{{678, 738}, {928, 738}, {1178, 738}, {1428, 738}}}, 4, 171560000, 100, 1, 20, 67},
    {17157, 17157011, 17157204, 8, {{{659, 698}, {909, 698}, {1159, 698}, {1409, 698}}}, 4, 17157000, 10, 5, 20, 66},
    {17158, 17158031, 17158103, 8, {{{155, 1155}, {405, 1155}, {655, 1155}}}, 3, 17158000, 10, 3, 10, 67},
    {17158, 17158111, 17158225, 8, {{{483, 826}, {733, 826}, {983, 826}, {1233, 826}, {1483, 826}}}, 5, 17158000, 10,
     5, 20, 67},
};

// The family of slot elements on a map, 0 on other maps.
int32_t SlotFamilyOf(int32_t map) {
  if (map >= 17152 && map <= 17158) return map;
  // Blocks of twenty maps share a family: 17176 to 17195 give 17152, and 17315 gives 17152 + 139 /
  // 20 = 17158.
  if (map >= 17176 && map <= 17315) return 17152 + (map - 17176) / 20;
  return 0;
}

}  // namespace

// ---- timer ------------------------------------------------------------------

uint32_t VRNTime::Tick() { return static_cast<uint32_t>(CurrentClock().MonotonicMs()); }

void VRNTime::Start() {
  // A running interval is left alone, so Start can be called on each draw without pushing the end
  // away.
  if (!Idle) return;
  Mark = Tick();
  Idle = false;
}

bool VRNTime::Passed(uint32_t ms) {
  // The unsigned difference stays right when the 32-bit tick wraps round. Start must have set Mark
  // before.
  if (Tick() - Mark < ms) return false;
  Idle = true;
  return true;
}

// ---- element ----------------------------------------------------------------

TElmHandle::TElmHandle() : Picture(std::make_unique<Tgk_Mem8bit>()) {}
TElmHandle::~TElmHandle() = default;

// A fresh empty picture replaces the old one rather than null, because Draw dereferences Picture
// without a test.
void TElmHandle::ClearPicture() { Picture = std::make_unique<Tgk_Mem8bit>(); }

// The first archive in array order that knows the name wins, and ScenePicArchive is asked last.
// When no archive has it, the present picture stays, so a caller who wants it gone must call
// ClearPicture.
void TElmHandle::LoadPicture(const std::string& name) {
  Tgk_MrgFile* archive = nullptr;
  int32_t index = -1;
  for (auto& a : VRN_SceneHandle::ScenePicArchives) {
    if (a == nullptr) continue;
    index = a->IndexOf(name);
    if (index >= 0) {
      archive = a.get();
      break;
    }
  }
  if (archive == nullptr && VRN_SceneHandle::ScenePicArchive != nullptr) {
    index = VRN_SceneHandle::ScenePicArchive->IndexOf(name);
    if (index >= 0) archive = VRN_SceneHandle::ScenePicArchive.get();
  }
  if (archive == nullptr) return;
  try {
    archive->Seek(index, 0);
    Picture->LoadFromMrg(*archive, index);
  } catch (const std::exception&) {
    // A picture that cannot be read leaves the element as it was.
  }
}

void TElmHandle::Draw(int32_t x, int32_t y) {
  Tgk_Mem8bit& pic = *Picture;
  pic.SetTransparent(1);
  const bool canDraw = ElementFrameReady() && pic.Pixels != nullptr;
  const int32_t w = FrameWidth, h = FrameHeight, p = PartHeight;
  // Mode and tint are not parameters but shared state on SceneMap, so the drawing passes have to
  // set them before each call that depends on them.
  const uint8_t mode = SceneMap != nullptr ? SceneMap->ElementDrawMode : 0;
  const uint8_t tint = SceneMap != nullptr ? SceneMap->ElementTint : 0;
  switch (AnimationMode) {
    case 0: {
      if (mode != 0) {
        Rect r{};
        // Modes 1 to 4 cut one strip of PartHeight rows: with a PartHeight of 50, mode 3 draws
        // rows 100 to 150. Mode 6 takes the first strip and mode 7 the rest of the frame; other
        // modes leave the rectangle empty and draw nothing.
        if (mode >= 1 && mode <= 4)
          r = Rect{0, (mode - 1) * p, w, (mode - 1) * p + p};
        else if (mode == 6)
          r = Rect{0, 0, w, p};
        else if (mode == 7)
          r = Rect{0, p, w, h};
        if (!canDraw || r.Empty()) return;
        if (tint == 0)
          FramePic->DrawRect(x, y, pic, r, 1);
        else if (tint <= 9)
          FramePic->DrawTintedRect(x, y, pic, r, kElementTints[tint]);
        return;
      }
      // State 5 is what ApplyElementStates gives a hidden element.
      if (State == 5 || !canDraw) return;
      const int32_t thousands = ElementOwnMap() / 1000;
      // On these maps the tint is not applied; the picture is drawn plain, shifted by its number.
      // For 2100605 that is 34 pixels right and 6 up.
      if (thousands >= 21 && thousands <= 24) {
        // The house maps place some pictures off their records.
        int64_t n = 0;
        int32_t dx = 0, dy = 0;
        if (ElementNumber(Name, n)) {
          if (n == 2100602) dx = 5, dy = 2;
          else if (n == 2100603 || n == 2100604 || n == 2100606 || n == 2200608) dx = 10;
          else if (n == 2100605) dx = 34, dy = -6;
          else if (n == 2200607) dx = 18;
          else if (n == 2200609) dx = 17, dy = -8;
        }
        FramePic->Draw(x + dx, y + dy, pic, 1);
        return;
      }
      if (tint == 0)
        FramePic->Draw(x, y, pic, 1);
      else if (tint <= 9)
        FramePic->DrawTinted(x, y, pic, kElementTints[tint]);
      return;
    }
    case 1:
    case 2: {
      if (State == 5) return;
      // FrameCount can shrink between draws when a scene is loaded into the same element, so Frame
      // is checked before it is used.
      if (Frame >= FrameCount || Frame < 0) Frame = 0;
      if (AnimationMode == 1) {
        // The width is stored in the element itself. The rectangle below therefore reads
        // FrameWidth and not w, which was taken before this change.
        if (Name == "21031") FrameWidth = 120;
        else if (Name == "21032") FrameWidth = 76;
        else if (Name == "21033" || Name == "21034") FrameWidth = 68;
        else if (Name == "21035" || Name == "21036") FrameWidth = 72;
      }
      // Frames lie below each other in the picture: frame 2 with a height of 80 covers rows 160 to
      // 240.
      const Rect r{0, Frame * h, FrameWidth, Frame * h + h};
      if (canDraw && !r.Empty()) {
        if (AnimationMode == 1)
          FramePic->DrawRect(x, y, pic, r, 1);
        else
          FramePic->DrawAddRect(x, y, pic, r, 1);
      }
      // The timer runs even when nothing could be drawn. One draw moves on by one frame at most,
      // so a long pause skips none. With FrameCount 0, Frame stays 0.
      Timer.Start();
      if (Timer.Passed(Interval)) ++Frame;
      if (Frame >= FrameCount) Frame = 0;
      return;
    }
    default:
      return;
  }
}

// ---- the drawing passes --------------------------------------------------------

std::vector<std::pair<int32_t, int32_t>>& VRN_SceneHandle::DrawGroundLayer(int32_t x0, int32_t y0) {
  // The list is a member that is reused, so the returned reference holds its contents only until
  // the next call.
  depthList_.clear();
  if (Loaded != 0) {
    Background->Draw(x0, y0);
    for (int32_t i = 0; i < LayerCounts[0]; ++i) {
      // Both are reset because an earlier DrawLayer3Element call leaves its own values behind.
      ElementDrawMode = 0;
      ElementTint = 0;
      TElmHandle& e = Element(2, i);
      e.Draw(e.X - x0, e.Y - y0);
    }
  }
  if (SortLayer3 != 0) {
    for (int32_t i = 0; i < LayerCounts[1]; ++i) {
      const TElmHandle& e = Element(3, i);
      // The window is wider on the left and top, since X and Y are the picture's upper left corner
      // and a large picture starting outside can still reach into view.
      if (e.X < x0 - 1000 || e.X > x0 + 810 || e.Y < y0 - 1000 || e.Y > y0 + 610) continue;
      // The depth is the lower edge of the base row in pixels, (BaseRow + 1) * CellSize, paired
      // with the index that DrawLayer3Element takes.
      depthList_.emplace_back(i, e.BaseRow * CellSize + CellSize);
    }
  }
  return depthList_;
}

void VRN_SceneHandle::DrawLayer3Element(int32_t x0, int32_t y0, int32_t index, uint8_t mode, uint8_t tint) {
  ElementDrawMode = mode;
  ElementTint = tint;
  if (index < 0 || index >= LayerSlots) return;
  const int32_t map = ElementOwnMap();
  if ((map >= 17152 && map <= 17158) || (map >= 17176 && map <= 17315)) {
    int64_t n = 0;
    // The test also moves the element to its slot position, so it must run before X and Y are read
    // for the draw. A name that is not a number skips it and is drawn as usual.
    if (ElementNumber(Element(3, index).Name, n) && !IsSlotElementShown(index, n)) return;
  }
  TElmHandle& e = Element(3, index);
  e.Draw(e.X - x0, e.Y - y0);
}

void VRN_SceneHandle::DrawUpperLayers(int32_t x0, int32_t y0) {
  // The draw mode and tint stay as the last layer-2 or layer-3 draw left them.
  for (int32_t layer = SortLayer3 != 0 ? 4 : 5; layer <= 5; ++layer)
    for (int32_t i = 0; i < LayerCounts[static_cast<size_t>(layer - 2)]; ++i) {
      TElmHandle& e = Element(layer, i);
      e.Draw(e.X - x0, e.Y - y0);
    }
}

VRN_SceneHandle::Layer3Info VRN_SceneHandle::GetLayer3Element(int32_t x0, int32_t y0, int32_t index) const {
  Layer3Info info;
  // The count is filled in before the index check, so even an index out of range yields it.
  info.Count = LayerCounts[1];
  if (index < 0 || index >= LayerSlots) return info;
  const TElmHandle& e = *Layers[1][static_cast<size_t>(index)];
  info.OffsetX = e.X - x0;
  info.OffsetY = e.Y - y0;
  info.Name = e.Name.empty() ? "0" : e.Name;
  return info;
}

// The position in the list is the index of the layer 3 element. Values beyond LayerSlots are
// ignored, and elements beyond the end of the list keep their state.
void VRN_SceneHandle::ApplyElementStates(const std::vector<int32_t>& values) {
  const size_t n = std::min<size_t>(values.size(), LayerSlots);
  for (size_t i = 0; i < n; ++i) {
    const int32_t v = values[i];
    TElmHandle& e = Element(3, static_cast<int32_t>(i));
    // A value in this range is itself a picture number and becomes the element's name. Value 2
    // shows the element with the name it has, and the rest hide it.
    if (v >= 21002 && v <= 2200806) {
      // Entry 55 with value 2100608, for example, moves to (250, 1192); without a matching row the
      // position stays.
      for (const StateOverride& o : kStateOverrides)
        if (static_cast<size_t>(o.Entry) == i && o.Value == v) {
          e.X = o.X;
          e.Y = o.Y;
        }
      e.Name = std::to_string(v);
      e.State = 1;
      e.LoadPicture(e.Name);
    } else if (v == 2) {
      e.State = 1;
      e.LoadPicture(e.Name);
    } else {
      e.State = 5;
      e.ClearPicture();
    }
  }
}

// Besides answering, this moves the element and may change its base row. Number 171531002 in
// family 17153 has 2 as its ninth digit and goes to (836, 901); its slot is 1002 / 100 = 10, so
// its base row becomes 10 + 74 = 84 and ContestSlotFlags[10] decides whether it shows.
bool VRN_SceneHandle::IsSlotElementShown(int32_t index, int64_t number) {
  const int32_t family = SlotFamilyOf(ElementOwnMap());
  if (family == 0 || index < 0 || index >= LayerSlots) return true;
  for (const SlotFamily& f : kSlotFamilies) {
    // A number outside the family's ranges matches no row and ends at the final return, which
    // shows it.
    if (f.Family != family || number < f.First || number > f.Last) continue;
    TElmHandle& e = Element(3, index);
    const std::string digits = std::to_string(number);
    if (static_cast<size_t>(f.DigitAt) <= digits.size()) {
      const int32_t variant = digits[static_cast<size_t>(f.DigitAt - 1)] - '0';
      if (variant >= 1 && variant <= f.VariantCount) {
        e.X = f.Variants[static_cast<size_t>(variant - 1)].first;
        e.Y = f.Variants[static_cast<size_t>(variant - 1)].second;
      }
    }
    const int64_t k = (number - f.Base) / f.Divisor;
    // Slots 1 to 22 are the ones LoadScene clears. Without a control bar the element is hidden.
    const bool shown = k >= 1 && k <= 22 && ControlBar != nullptr && ControlBar->ContestSlotFlags[static_cast<size_t>(k)] != 0;
    // DrawGroundLayer reads BaseRow for its depth list, so a change made while drawing counts from
    // the next list on.
    if (k >= f.RowFirst && k <= f.RowLast) e.BaseRow = static_cast<int16_t>(k + f.RowOffset);
    return shown;
  }
  return true;
}
