/*
 * Simulates and draws falling weather elements, such as snow, rain or leaves. SetWeather chooses
 * the archive and Build loads a grid of pictures and scatters the elements; each frame TickAndDraw
 * may switch the seasonal weather, then steps the elements and draws them. Step derives a position
 * from the time since PhaseStart, and Animate turns that time into a dissolve frame. Kind 10 works
 * in screen coordinates and is released by Burst, while the other kinds live in map coordinates
 * and follow the view. The free functions choose by map and hour when SeasonWeather runs, and own
 * both global managers.
 */
#include "world/overlays/b_weathermanager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <numbers>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "platform/clock.h"
#include "platform/data_path.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

TB_WeatherManager* SeasonWeather = nullptr;
TB_WeatherManager* BallDrawWeather = nullptr;
ServerWeatherState ServerWeather;

namespace {

struct Span {
  int32_t first, last;
};

// Both ends of a span count, so {66, 66} matches the single map 66.
bool InSpans(int32_t map, std::initializer_list<Span> spans) {
  for (const Span& s : spans)
    if (map >= s.first && map <= s.last) return true;
  return false;
}

}  // namespace

namespace {

// The tables by set are indexed by PictureSet: an element of set 4 falls 100 pixels per
// FallPeriod, sways by up to 10 and may start dissolving 450 pixels below the view's top.
constexpr int32_t kWeatherFallBySet[5] = {60, 70, 80, 90, 100};
constexpr int32_t kWeatherSwayBySet[5] = {2, 4, 6, 8, 10};
constexpr int32_t kWeatherDepthBySet[5] = {150, 250, 250, 400, 450};
constexpr int32_t kWeatherZodiacBase[5] = {31, 35, 39, 42, 35};

// The nearest integer, halves to the even neighbour: what std::nearbyint
// gives, without its library call (each of the up to 700 elements rounds
// three times a frame). Below 2^51 in size, adding 1.5 x 2^52 gives a sum
// between 2^52 and 2^53, whose last bit is the units: the addition itself
// rounds to an integer, as nearbyint does. Larger sizes, and NaN, take the
// library. The barriers keep the compiler from merging a caller's product
// into the sum or the two steps into one.
int32_t WeatherNear(double v) {
#if defined(__x86_64__)
  constexpr double kShift = 6755399441055744.0;  // 1.5 x 2^52
  asm("" : "+x"(v));
  // The comparison is negated because a NaN fails every "<" and must still reach the library call.
  if (!(std::fabs(v) < 2251799813685248.0)) return static_cast<int32_t>(std::nearbyint(v));  // 2^51
  double r = v + kShift;
  asm("" : "+x"(r));
  return static_cast<int32_t>(r - kShift);
#else
  return static_cast<int32_t>(std::nearbyint(v));
#endif
}

// For these kinds the sway table holds 1.0 throughout, so an element keeps a constant sideways
// offset and falls in a straight line.
bool WeatherFlatSway(uint8_t kind) { return kind == 3 || kind == 7 || kind == 8 || kind == 9; }

const char* WeatherArchive(uint8_t kind) {
  switch (kind) {
    case 1:
    case 2:
      return "pic\\ItemNpc1.mrg";
    case 3:
    case 4:
    case 5:
    case 6:
      return "pic\\ItemNpc3.mrg";
    case 7:
    case 8:
      return "pic\\Twelve2.mrg";
    case 9:
      return "pic\\Twelve.mrg";
    default:
      return "pic\\ItemNpc6.mrg";
  }
}

// The grid must cover every frame Animate can give: 0..5 for kind 10, 0..3 for the others.
void WeatherGrid(uint8_t kind, int32_t& sets, int32_t& frames) {
  sets = kind == 10 ? 7 : 5;
  if (kind <= 3)
    frames = 4;
  else if (kind <= 6 || kind == 10)
    frames = 6;
  else
    frames = 5;
}

int32_t WeatherViewLeft() { return MapView != nullptr ? MapView->OriginX : 0; }
int32_t WeatherViewTop() { return MapView != nullptr ? MapView->OriginY : 0; }

}  // namespace

TB_WeatherManager::~TB_WeatherManager() = default;

// Scales the 32-bit state down to 0..range - 1 by taking the high half of the product: a state of
// 2^31 with range 150 gives 75. The state wraps at 2^32.
uint32_t TB_WeatherManager::Random(uint32_t range) {
  // The platform's generator formula on the weather's own state.
  Seed = Seed * 134775813u + 1u;
  return static_cast<uint32_t>((static_cast<uint64_t>(Seed) * range) >> 32);
}

// Set and frame count from 0. Set 2, frame 3 gives "snow3_4" for kind 1, "leaf33" for kind 4 and
// "Piece0303" for kind 10. For kinds 3, 7 and 8 the sets differ only in frame 0; later frames are
// shared, so frame 3 is "rain13" in each set.
std::string TB_WeatherManager::EntryName(uint8_t kind, int32_t set, int32_t frame) {
  const std::string s1 = std::to_string(set + 1);
  switch (kind) {
    case 1:
    case 2:
      return "snow" + s1 + "_" + std::to_string(frame + 1);
    case 3:
      return "rain" + (frame == 0 ? s1 : std::to_string(frame + 10));
    case 4:
    case 5:
    case 6: {
      const char* base = kind == 4 ? "leaf" : kind == 5 ? "flower" : "maple";
      return base + (frame == 0 ? s1 : std::to_string((set + 1) * 10 + frame));
    }
    case 7:
    case 8:
      return std::string(kind == 7 ? "Ice" : "Flame") + (frame == 0 ? s1 : std::to_string(frame + 10));
    case 9:
      // Here the base is chosen by frame and the set is added to it: set 2, frame 3 gives 2 + 42,
      // "Twelve44".
      return "Twelve" + std::to_string(set + kWeatherZodiacBase[frame < 0 || frame > 4 ? 0 : frame]);
    case 10:
      return "Piece0" + s1 + "0" + std::to_string(frame);
    default:
      return {};
  }
}

// Kind 10 has 200 elements whatever the amount, as Burst addresses them in two groups of 100. A
// result of 0 makes Build return early.
int32_t TB_WeatherManager::ElementCount(uint8_t kind, uint8_t amount) {
  if (kind == 10) return 200;
  if (kind < 1 || kind > 9 || amount < 1 || amount > 3) return 0;
  if (kind == 4 || kind == 5 || kind == 6 || kind == 9) return amount == 1 ? 8 : amount == 2 ? 25 : 50;
  return amount == 1 ? 200 : amount == 2 ? 400 : 700;
}

void TB_WeatherManager::SetWeather(uint8_t kind, uint8_t amount) {
  Kind = kind;
  if (kind == 0) {
    Elements.clear();
    return;
  }
  if (kind > 10) return;
  // Kind and ArchiveName must be set before Build, since LoadPictures reads both.
  ArchiveName = WeatherArchive(kind);
  Build(amount, kind);
}

void TB_WeatherManager::LoadPictures(int32_t sets, int32_t frames) {
  // Both grids get their full size before the archive is opened, so a missing archive or picture
  // leaves empty places that Draw skips.
  Pictures.clear();
  Pictures.resize(static_cast<size_t>(sets));
  for (auto& row : Pictures) row.resize(static_cast<size_t>(frames));
  Kept.clear();
  Kept.resize(static_cast<size_t>(sets));
  for (auto& row : Kept) row.resize(static_cast<size_t>(frames));
  const auto path = DataPath::Find(DataDir, ArchiveName);
  if (!path) return;
  try {
    Tgk_MrgFile archive(path->string());
    for (int32_t s = 0; s < sets; ++s)
      for (int32_t f = 0; f < frames; ++f) {
        const int32_t index = archive.IndexOf(EntryName(Kind, s, f));
        if (index < 0) continue;
        auto pic = std::make_unique<Tgk_Mem8bit>();
        // Caught per picture, so one bad record costs that picture and the rest still load.
        try {
          archive.Seek(index, 0);
          pic->LoadFromMrg(archive, index);
        } catch (const std::exception& e) {
          if (ErrorLog != nullptr) ErrorLog->WriteError("weather picture " + EntryName(Kind, s, f) + ": " + e.what());
          continue;
        }
        if (pic->Pixels == nullptr) continue;
        pic->SetTransparent(1);
        // Drawn keyed by its key colour: the kept runs stand for that only
        // where the key is the kept form's own.
        if (pic->ColorKey == Tsabmem8bit::kTransparent && pic->Width > 0 && pic->Height > 0) {
          KeptPicture& kept = Kept[static_cast<size_t>(s)][static_cast<size_t>(f)];
          kept.Rows.resize(static_cast<size_t>(pic->Height));
          Tsabmem8bit::RowSpans(pic->Pixels, pic->Width, pic->Height, kept.Rows.data());
          // Ties the runs to the pixel buffer they were measured on. Draw uses them only while the
          // serials agree, and takes 0 as no runs kept.
          kept.Serial = pic->BufferSerial;
        }
        Pictures[static_cast<size_t>(s)][static_cast<size_t>(f)] = std::move(pic);
      }
  } catch (const std::exception& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError("weather archive " + ArchiveName + ": " + e.what());
  }
}

void TB_WeatherManager::Build(uint8_t amount, uint8_t kind) {
  const int32_t count = ElementCount(kind, amount);
  if (count == 0) return;
  Amount = amount;
  // One full sine turn in 1001 steps: entry 250 is 1, entries 0 and 1000 are about 0. X is thus
  // back at BaseX when a period ends, and the next one starts without a jump. Entry 1000 is needed
  // because the phase can be exactly 1.
  for (int32_t i = 0; i <= 1000; ++i)
    Sway[static_cast<size_t>(i)] = WeatherFlatSway(kind) ? 1.0 : std::sin(i * 2 * std::numbers::pi / 1000);
  int32_t sets = 0, frames = 0;
  WeatherGrid(kind, sets, frames);
  LoadPictures(sets, frames);
  Seed = static_cast<uint32_t>(CurrentClock().MonotonicMs());
  const int32_t left = WeatherViewLeft(), top = WeatherViewTop();
  Elements.assign(static_cast<size_t>(count), TB_WeatherElement{});
  for (int32_t i = 0; i < count; ++i) {
    TB_WeatherElement& e = Elements[static_cast<size_t>(i)];
    e.Index = i;
    e.Kind = kind;
    e.Amount = amount;
    if (kind == 10) {
      // The first hundred elements start at x 149..298 and the second at 501..650, the two groups
      // Burst counts as 1 and 2.
      e.BaseX = (i < 100 ? 149 : 501) + static_cast<int32_t>(Random(150));
      e.BaseY = 237 - static_cast<int32_t>(Random(70));
    } else {
      // Spreads the elements over 1200 x 800 pixels, reaching 200 past the view's left and top;
      // Step wraps by the same sizes to keep them near a moving view.
      e.BaseX = left + static_cast<int32_t>(Random(1200)) - 200;
      e.BaseY = top + static_cast<int32_t>(Random(800)) - 200;
    }
    e.X = e.BaseX;
    e.Y = e.BaseY;
    e.PhaseStart = FrameNow;
    if (kind == 10) {
      e.PictureSet = static_cast<int32_t>(Random(7));
      e.Amplitude = kWeatherSwayBySet[Random(5)];
      e.FallPerPeriod = 60;
      e.FallPeriod = 600 + static_cast<int32_t>(Random(1000));
      e.DissolveTime = 1500 + static_cast<int32_t>(Random(800));
      continue;
    }
    // The lightest amount draws from the first two sets, which fall slowest and sway least.
    e.PictureSet = static_cast<int32_t>(amount == 1 ? Random(2) : Random(5));
    e.Amplitude = kWeatherSwayBySet[e.PictureSet];
    e.FallPerPeriod = kWeatherFallBySet[e.PictureSet];
    if (kind == 1 || kind == 2) {
      e.FallPeriod = 3000 + static_cast<int32_t>(Random(500));
      e.DissolveTime = 1000 + static_cast<int32_t>(Random(500));
    } else if (kind == 3 || kind == 7 || kind == 8) {
      // Periods are in milliseconds, so a short one means fast: set 0 covers 60 pixels in 50..199
      // ms here, against 3000..3499 ms for kinds 1 and 2.
      e.FallPeriod = 50 + static_cast<int32_t>(Random(150));
      e.DissolveTime = 200 + static_cast<int32_t>(Random(300));
    } else {
      e.FallPeriod = 600 + static_cast<int32_t>(Random(4000));
      e.DissolveTime = 1500 + static_cast<int32_t>(Random(800));
    }
  }
}

void TB_WeatherManager::TickAndDraw() {
  // A forced weather bypasses both switching branches below, and kinds other than 0 and 1 are not
  // switched here at all.
  const uint8_t forced = GameScene != nullptr ? GameScene->ForcedWeather : 0;
  const bool switchOn = GameScene != nullptr && GameScene->WeatherSwitch != 0;
  if (Kind == 0 && forced == 0) {
    // Also guards the next line: switchOn is true only with a GameScene.
    if (!(switchOn && IsWeatherHour() && MapMark == 1)) return;
    SetWeather(1, static_cast<uint8_t>(MapWeatherAmount(GameScene->MapNumber)));
  } else if (Kind == 1 && forced == 0) {
    const bool activity = GameScene != nullptr && GameScene->SceneKind == 3;
    // SceneKind 3 keeps kind 1 running whatever the hour, map mark or switch say. Otherwise the
    // list is emptied, and the step and draw below find nothing to do.
    if ((!switchOn || !IsWeatherHour() || MapMark == 0) && !activity) SetWeather(0, 2);
  }
  StepAll();
  if (FramePic != nullptr && FramePic->Pixels != nullptr) Draw(*FramePic);
}

void TB_WeatherManager::StepAll() {
  for (TB_WeatherElement& e : Elements)
    if (Kind != 10 || e.Active != 0) Step(e);
}

void TB_WeatherManager::Draw(Tgk_PlainPic& target) {
  const int32_t left = WeatherViewLeft(), top = WeatherViewTop();
  for (const TB_WeatherElement& e : Elements) {
    if (Kind == 10 && e.Active == 0) continue;
    const auto s = static_cast<size_t>(e.PictureSet);
    const auto f = static_cast<size_t>(e.Frame);
    if (s >= Pictures.size() || f >= Pictures[s].size() || !Pictures[s][f]) continue;
    const Tgk_Mem8bit& pic = *Pictures[s][f];
    // Kind 10 already holds screen positions; the others are moved from map to screen by the
    // view's origin.
    const int32_t x = Kind == 10 ? e.X : e.X - left, y = Kind == 10 ? e.Y : e.Y - top;
    const KeptPicture* kept = s < Kept.size() && f < Kept[s].size() ? &Kept[s][f] : nullptr;
    // The kept runs replace the colour-key test only if the picture still has the buffer, flag and
    // key they were made for; otherwise the plain keyed draw is used.
    if (kept != nullptr && kept->Serial != 0 && kept->Serial == pic.BufferSerial && pic.Pixels != nullptr &&
        (pic.TransparentFlags & 1) != 0 && pic.ColorKey == Tsabmem8bit::kTransparent && target.Pixels != nullptr)
      Tsabmem8bit::DrawKept(pic.Pixels, kept->Rows.data(), pic.Width, pic.Height, x, y, target, nullptr);
    else
      target.Draw(x, y, pic, 1);
  }
}

// Puts the element 0..199 pixels above the view's top, so it falls into sight. Its period, set and
// amplitude stay as Build chose them.
void TB_WeatherManager::Respawn(TB_WeatherElement& e, int32_t viewLeft, int32_t viewTop) {
  e.BaseX = viewLeft + static_cast<int32_t>(Random(1200)) - 200;
  e.BaseY = viewTop - static_cast<int32_t>(Random(200));
}

void TB_WeatherManager::Step(TB_WeatherElement& e) {
  if (e.Kind < 1 || e.Kind > 10) return;
  // The frame counter wraps; a phase start "in the future" waits.
  if (static_cast<int32_t>(FrameNow - e.PhaseStart) < 0) return;
  // A dissolving element hangs still: X and Y stay while its frames run.
  if (e.Dissolving != 0) {
    Animate(e);
    return;
  }
  // Kind 10 animates while falling, and both share PhaseStart. With a fall period of 900 ms and a
  // dissolve time of 1800, the frame gets to 3 (5.5 rounds to 6, halved), then restarts at 0 with
  // the next period.
  if (e.Kind == 10) Animate(e);
  // This runs every step, but the shortened period stays in the element and is not cut twice:
  // Build gives at most 4599, which becomes 1599, below the limit.
  if (CurrentFight != nullptr && CurrentFight->BattleKind == 3 && CurrentFight->BattleNumber >= 5633 &&
      CurrentFight->BattleNumber <= 5640 && e.FallPeriod > 3000)
    e.FallPeriod -= 3000;
  const int32_t period = e.FallPeriod > 0 ? e.FallPeriod : 1;
  double t = static_cast<double>(FrameNow - e.PhaseStart) / period;
  if (t > 1) {
    e.PhaseStart = FrameNow;
    // The next period continues from the height last reached, so the fall has no jump.
    e.BaseY = e.Y;
    t = 0;
  }
  const int32_t left = WeatherViewLeft(), top = WeatherViewTop();
  if (e.Kind != 10) {
    // With the view's left at 500, a BaseX of 1520 becomes 320. One wrap is made per step, so
    // after a long jump of the view an element may need several.
    if (e.BaseX > left + 1000)
      e.BaseX -= 1200;
    else if (e.BaseX < left - 200)
      e.BaseX += 1200;
    if (e.BaseY < top - 200) e.BaseY += 800;
  }
  // At t = 0.25 this is entry 250, a sway of 1 for the sine kinds: an element of set 4 then stands
  // 10 pixels right of BaseX and 25 below BaseY.
  const int32_t at = std::min(1000, std::max(0, WeatherNear(t * 1000)));
  e.X = e.BaseX + WeatherNear(Sway[static_cast<size_t>(at)] * e.Amplitude);
  e.Y = e.BaseY + WeatherNear(e.FallPerPeriod * t);
  if (e.Kind == 10) {
    if (e.Y > 600) e.Active = 0;
    return;
  }
  // The lightest amount uses one depth for both of its sets.
  const int32_t depth = e.Amount == 1 ? 350 : kWeatherDepthBySet[e.PictureSet < 0 || e.PictureSet > 4 ? 0 : e.PictureSet];
  // Past the depth each step has a chance of 1 in 50, so elements vanish at varying heights.
  // Random comes last and is drawn only for elements deep enough.
  if (e.Dissolving == 0 && e.Y - top > depth && Random(50) == 0) {
    e.Dissolving = 1;
    // Animate measures the dissolve from here; the old start would count the fall as dissolve
    // time.
    e.PhaseStart = FrameNow;
  }
}

void TB_WeatherManager::Animate(TB_WeatherElement& e) {
  const int32_t time = e.DissolveTime > 0 ? e.DissolveTime : 1;
  const double r = static_cast<double>(FrameNow - e.PhaseStart) / time;
  if (r > 1) {
    e.PhaseStart = FrameNow;
    e.Dissolving = 0;
    if (e.Kind == 10)
      e.Active = 0;
    else
      Respawn(e, WeatherViewLeft(), WeatherViewTop());
    // Draw runs after this in the same frame, so the position must move to the new base now.
    e.X = e.BaseX;
    e.Y = e.BaseY;
    e.Frame = 0;
    return;
  }
  if (e.Kind == 10) {
    // Rounding 0..11 and halving gives frames 0..5, matching the six columns of the grid.
    e.Frame = static_cast<uint8_t>(WeatherNear(r * 11) / 2);
    return;
  }
  // The four frames share the dissolve unevenly: a ratio of 0.2 gives frame 0, 0.3 frame 1, 0.6
  // frame 2 and 0.9 frame 3.
  const int32_t n = WeatherNear(r * 10);
  e.Frame = static_cast<uint8_t>(n <= 2 ? 0 : n <= 5 ? 1 : n <= 8 ? 2 : 3);
}

void TB_WeatherManager::Burst(int32_t group, int32_t x, int32_t y) {
  if (Kind != 10) return;
  // Group 1 covers elements 0..99 and group 2 covers 100..199; indices outside the list are
  // skipped. Elements still falling start again, and X and Y follow at the next Step.
  for (int32_t i = (group - 1) * 100; i < group * 100; ++i) {
    if (i < 0 || i >= static_cast<int32_t>(Elements.size())) continue;
    TB_WeatherElement& e = Elements[static_cast<size_t>(i)];
    e.Active = 1;
    e.PhaseStart = FrameNow;
    e.Frame = 0;
    e.BaseX = x + static_cast<int32_t>(Random(150));
    e.BaseY = y - static_cast<int32_t>(Random(70));
  }
}

// The result is the amount for SetWeather: 1, 2 or 3 give 200, 400 or 700 elements of kind 1, and
// 0 means no weather. The first matching list wins.
int32_t MapWeatherAmount(int32_t map) {
  if (InSpans(map, {{66, 66},       {1200, 1200},   {1306, 1308},   {1500, 1500},   {1602, 1603},
                    {1900, 1901},   {1907, 1907},   {2100, 2102},   {2107, 2108},   {2200, 2201},
                    {2203, 2203},   {2300, 2303},   {2400, 2402},   {2500, 2501},   {2806, 2810},
                    {3000, 3000},   {3100, 3100},   {3305, 3306},   {3501, 3501},   {3701, 3701},
                    {4000, 4000},   {4100, 4100},   {4200, 4200},   {4300, 4300},   {4400, 4400},
                    {4500, 4500},   {4600, 4600},   {5100, 5100},   {5200, 5200},   {8000, 8000},
                    {9501, 9522}}))
    return 1;
  if (InSpans(map, {{20, 24},
                    {1000, 1000},
                    {1300, 1305},
                    {2800, 2803},
                    {3300, 3304},
                    {5000, 5000},
                    {6000, 6000},
                    {8100, 8106},
                    {21000, 21007},
                    {22000, 22006}}))
    return 2;
  if (InSpans(map, {{1400, 1401}, {2000, 2000}, {3200, 3201}, {9122, 9122}, {10100, 10102}})) return 3;
  return 0;
}

bool MapHasWeather(int32_t map) { return MapWeatherAmount(map) != 0; }

bool MapShowsWeather(int32_t kind) {
  const int32_t map = GameScene ? GameScene->MapNumber : 0;
  // These maps accept any kind, while those of the longer list refuse kind 2: map 1400 shows it,
  // map 1000 does not. Without a scene the map is 0, which is in neither list.
  if (InSpans(map, {{1400, 1401}, {3200, 3202}, {9122, 9122}, {10100, 10109}})) return true;
  const bool listA = InSpans(
      map, {{66, 66},       {1000, 1000},   {1100, 1100},   {1200, 1200},   {1300, 1305},   {1500, 1502},
            {1510, 1510},   {1600, 1602},   {1700, 1700},   {1900, 1901},   {2000, 2000},   {2100, 2102},
            {2108, 2108},   {2200, 2201},   {2203, 2203},   {2300, 2303},   {2400, 2402},   {2449, 2449},
            {2500, 2501},   {2800, 2803},   {2806, 2810},   {3000, 3000},   {3100, 3100},   {3300, 3304},
            {3400, 3400},   {3404, 3404},   {3500, 3502},   {3701, 3701},   {3706, 3706},   {3800, 3800},
            {3802, 3802},   {3809, 3809},   {4000, 4000},   {4100, 4100},   {4200, 4200},   {4300, 4302},
            {4500, 4501},   {4600, 4600},   {4802, 4802},   {4901, 4901},   {5000, 5000},   {5100, 5100},
            {5200, 5200},   {5301, 5302},   {6000, 6000},   {6100, 6100},   {6200, 6200},   {6301, 6301},
            {6400, 6400},   {6450, 6450},   {7000, 7000},   {7101, 7102},   {7201, 7202},   {7301, 7301},
            {7303, 7303},   {7305, 7305},   {8000, 8000},   {8100, 8106},   {9000, 9000},   {9121, 9121},
            {9123, 9124},   {9501, 9524},   {10200, 10201}, {10300, 10301}, {10307, 10307}, {10309, 10309},
            {10400, 10400}, {10701, 10706}, {21000, 21009}, {22000, 22007}});
  return listA && kind != 2;
}

bool IsWeatherHour() {
  // Without a scene the hour is -1, which matches none of the hours below.
  const int32_t h = GameScene ? GameScene->ClockHour : -1;
  return h == 0 || h == 1 || h == 5 || h == 6 || h == 7 || h == 11;
}

void UpdateSeasonWeather(int32_t map) {
  const bool switchOn = GameScene && GameScene->WeatherSwitch != 0;
  if (IsWeatherHour() && switchOn && MapHasWeather(map)) {
    if (SeasonWeather == nullptr) SeasonWeather = new TB_WeatherManager();
    // Each call rebuilds the elements around the current view, even if the weather was already
    // running.
    SeasonWeather->SetWeather(1, static_cast<uint8_t>(MapWeatherAmount(map)));
    return;
  }
  if (SeasonWeather == nullptr) return;
  // With the switch on, the hour or the map rules the weather out and the manager is deleted. With
  // it off, the manager stays, emptied, and keeps its MapMark.
  if (switchOn) {
    delete SeasonWeather;
    SeasonWeather = nullptr;
  } else {
    SeasonWeather->SetWeather(0, 2);
  }
}

void SwitchOnSeasonWeather() {
  if (GameScene == nullptr) return;
  GameScene->WeatherSwitch = 1;
  if (SeasonWeather == nullptr) SeasonWeather = new TB_WeatherManager();
  // No elements are made here: TickAndDraw reads the mark and starts the weather itself once the
  // hour fits.
  SeasonWeather->MapMark = MapHasWeather(GameScene->MapNumber) ? 1 : 0;
}

void StartBallDrawWeather() {
  if (BallDrawWeather == nullptr) BallDrawWeather = new TB_WeatherManager();
  // The amount has no effect on the count for kind 10. A repeated call rebuilds the elements in
  // the same manager.
  BallDrawWeather->SetWeather(10, 2);
}

void BallDrawn() {
  // Restarts the first hundred elements at x 325..474 and y 218..287 on the screen.
  if (BallDrawWeather != nullptr) BallDrawWeather->Burst(1, 325, 287);
}

void EndBallDrawWeather() {
  // Deleting null does nothing, so this may run without a start; clearing the pointer makes a
  // later BallDrawn do nothing.
  delete BallDrawWeather;
  BallDrawWeather = nullptr;
}
