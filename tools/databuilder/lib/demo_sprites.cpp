#include "demo_tool_exchange.h"
#include "demo_sprites.h"

#include "demo_ground_items.h"
#include "demo_items.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "items.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "widget_pictures.h"
#include "role_sprites.h"
#include "chars/gk_car.h"
#include "features/events/famous_spoils.h"
#include "features/events/vexa_war.h"
#include "vexa_files.h"

namespace fs = std::filesystem;

namespace databuilder {

namespace {

// Palette indexes of the figures.
enum : uint8_t { kSkin = 1, kHair, kUnder, kShade, kEye, kShoe, kHorse, kMane, kRobe, kTrim };
// Palette indexes of the clothing.
enum : uint8_t { kCloth = 1, kCollar, kBelt };

// look 0 is the first body of each sex; the others (the creation window's
// 造型 choices) differ in the hair and the undershirt.
Palette256 FigurePalette(bool female, int look = 0) {
  static constexpr uint16_t kHairs[7] = {Rgb(30, 25, 20),  Rgb(90, 60, 30),  Rgb(20, 20, 60), Rgb(120, 110, 100),
                                         Rgb(110, 40, 20), Rgb(40, 40, 40), Rgb(150, 110, 50)};
  static constexpr uint16_t kUnders[7] = {Rgb(210, 210, 220), Rgb(230, 220, 180), Rgb(190, 220, 230),
                                          Rgb(220, 200, 210), Rgb(200, 230, 190), Rgb(235, 235, 235),
                                          Rgb(230, 200, 170)};
  Palette256 p{};
  p[kSkin] = Rgb(240, 200, 160);
  p[kHair] = female && look == 0 ? Rgb(60, 30, 20) : kHairs[look % 7];
  p[kUnder] = kUnders[look % 7];
  p[kShade] = Rgb(200, 160, 125);
  p[kEye] = Rgb(16, 16, 16);
  p[kShoe] = Rgb(80, 55, 35);
  p[kHorse] = Rgb(150, 95, 50);
  p[kMane] = Rgb(60, 40, 20);
  p[kRobe] = Rgb(120, 60, 140);
  p[kTrim] = Rgb(230, 200, 80);
  return p;
}

Palette256 OnePalette(uint16_t colour) {
  Palette256 p{};
  p[1] = colour;
  return p;
}

// Six colourings of the clothing, chosen by a part code's variant.
std::array<Palette256, 6> ClothPalettes() {
  const uint16_t cloth[6] = {Rgb(110, 120, 140), Rgb(50, 80, 170), Rgb(180, 40, 40),
                             Rgb(40, 130, 60),   Rgb(110, 50, 140), Rgb(190, 150, 40)};
  std::array<Palette256, 6> out{};
  for (int v = 0; v < 6; ++v) {
    out[static_cast<size_t>(v)][kCloth] = cloth[v];
    out[static_cast<size_t>(v)][kCollar] = Rgb(235, 225, 200);
    out[static_cast<size_t>(v)][kBelt] = Rgb(60, 40, 25);
  }
  return out;
}

bool InEllipse(int c, int r, double cx, double cy, double rx, double ry) {
  const double dx = (c + 0.5 - cx) / rx, dy = (r + 0.5 - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// The pose of a figure frame: how far the legs and arms swing and how high the
// arms are raised, by action and frame.
struct Pose {
  int leg = 0;     // horizontal swing of the legs
  int arm = 0;     // vertical swing of the arms
  int raise = 0;   // arms raised above the shoulders
  int reach = 0;   // one arm stretched sideways
  int crouch = 0;  // the whole figure lowered
  bool riding = false;
};

Pose PoseOf(int action, int frame) {
  const int frames = kDemoFigureFrames[action];
  const double phase = std::sin(2.0 * 3.14159265358979 * frame / frames);
  Pose p;
  switch (action) {
    case 1: p.arm = frame % 4 < 2 ? 0 : 1; break;
    case 2: p.leg = static_cast<int>(std::lround(4 * phase)); p.arm = static_cast<int>(std::lround(3 * phase)); break;
    case 3: p.reach = static_cast<int>(std::lround(6 + 6 * phase)); p.leg = 2; break;
    case 4: case 5: case 6: p.raise = static_cast<int>(std::lround(8 + 8 * phase)) + (action - 4) * 2; break;
    case 7: p.crouch = 8; break;
    default: p.riding = true; p.leg = static_cast<int>(std::lround(2 * phase)); break;
  }
  return p;
}

constexpr int kFigW = 40, kFigH = 80;
constexpr int kRideW = 72;

// The eye columns by facing (none facing away).
void EyeColumns(int direction, int& a, int& b) {
  static constexpr int kShift[8] = {0, -3, -4, -3, 0, 3, 4, 3};
  a = b = -100;
  if (direction == 0) return;
  const int s = kShift[direction];
  if (direction == 2) { a = 15; return; }
  if (direction == 6) { b = 25; return; }
  a = 17 + s;
  b = 23 + s;
}

// The body: head, hair, eyes, arms, torso, legs and shoes; the horse in the
// riding actions. Columns are of the 40-pixel figure; riding frames are wider.
uint8_t BodyPixel(int c, int r, bool female, const Pose& p, int direction) {
  const int left = p.riding ? (kRideW - kFigW) / 2 : 0;
  if (p.riding) {
    if (InEllipse(c, r, kRideW / 2.0, 62, 30, 9)) return kHorse;
    if (r >= 66 && r < 80 && (std::abs(c - 14 - p.leg) < 3 || std::abs(c - 58 + p.leg) < 3)) return kHorse;
    if (InEllipse(c, r, direction >= 5 ? 66 : 6, 54, 6, 8)) return kMane;
  }
  c -= left;
  r -= p.crouch;
  if (p.riding) r += 12;
  if (r < 0) return 0;
  // Head.
  if (InEllipse(c, r, 20, 12, 9, 10)) {
    int a, b;
    EyeColumns(direction, a, b);
    if (r >= 12 && r <= 13 && (c == a || c == b)) return kEye;
    if (r < 8 || direction == 0) return kHair;
    return kSkin;
  }
  if (female && r >= 6 && r < 30 && (c == 10 || c == 11 || c == 29 || c == 30) && direction != 4) return kHair;
  if (female && r >= 6 && r < 30 && direction == 0 && c >= 11 && c <= 29) return kHair;
  // Arms.
  const int armTop = 24 - p.raise, armBottom = 46 + p.arm - p.raise;
  if (r >= armTop && r < armBottom && ((c >= 8 && c < 12) || (c >= 28 && c < 32))) return kSkin;
  if (p.reach > 0 && r >= 26 && r < 30 && c >= 32 && c < 32 + p.reach) return kSkin;
  // Neck and torso.
  if (r >= 21 && r < 24 && c >= 17 && c < 23) return kShade;
  if (r >= 24 && r < 42 && c >= 12 && c < 28) return kSkin;
  if (r >= 42 && r < 52 && c >= 12 && c < 28) return kUnder;
  // Legs and shoes.
  if (p.riding) return 0;
  const int l = 13 + p.leg, rr = 22 - p.leg;
  if (r >= 52 && r < 76 && ((c >= l && c < l + 5) || (c >= rr && c < rr + 5))) return kShade;
  if (r >= 76 && r < 80 && ((c >= l - 1 && c < l + 6) || (c >= rr - 1 && c < rr + 6))) return kShoe;
  return 0;
}

// The clothing MA01: a tunic (male) or a long dress (female) with collar and
// belt, following the pose's arms.
uint8_t ClothPixel(int c, int r, bool female, const Pose& p) {
  const int left = p.riding ? (kRideW - kFigW) / 2 : 0;
  c -= left;
  r -= p.crouch;
  if (p.riding) r += 12;
  if (r < 0) return 0;
  if (r >= 22 && r < 25 && c >= 14 && c < 26) return kCollar;
  const int armTop = 24 - p.raise;
  if (r >= armTop && r < armTop + 12 && ((c >= 7 && c < 13) || (c >= 27 && c < 33))) return kCloth;
  if (r >= 40 && r < 43 && c >= 11 && c < 29) return kBelt;
  const int hem = female ? (p.riding ? 60 : 70) : 56;
  if (r >= 24 && r < hem) {
    const int flare = r > 43 ? (r - 43) / (female ? 3 : 5) : 0;
    if (c >= 11 - flare && c < 29 + flare) return kCloth;
  }
  return 0;
}

std::vector<SpriteFrame> FigureFrames(int action, bool riding,
                                      const std::function<uint8_t(int, int, int, const Pose&)>& px) {
  const int w = riding ? kRideW : kFigW;
  std::vector<SpriteFrame> frames;
  for (int d = 0; d < 8; ++d) {
    for (int f = 0; f < kDemoFigureFrames[action]; ++f) {
      const Pose pose = PoseOf(action, f);
      // Feet at the ground point: the figure's draw point lies 56 rows above.
      frames.push_back(ShapeFrame(static_cast<int16_t>(-w / 2), static_cast<int16_t>(56 - kFigH),
                                  static_cast<uint16_t>(w), kFigH,
                                  [&](int c, int r) { return px(c, r, d, pose); }));
    }
  }
  return frames;
}

std::vector<SpriteFrame> ShadowFrames(int action, bool riding) {
  const int w = riding ? kRideW + 8 : kFigW;
  std::vector<SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < kDemoFigureFrames[action]; ++f)
      frames.push_back(ShapeFrame(static_cast<int16_t>(-w / 2), 56 - 6, static_cast<uint16_t>(w), 12,
                                  [&](int c, int r) { return InEllipse(c, r, w / 2.0, 6, w / 2.0, 6) ? 1 : 0; }));
  return frames;
}

// The frames of one sex's figure, built once for all its looks: the looks
// differ only in the body's palette: the same entries, the body's under
// each look's palette.
struct FigureFrameSet {
  std::array<std::vector<uint8_t>, 10> body, shadow, part;
};

FigureFrameSet BuildFigureFrames(bool female) {
  FigureFrameSet set;
  const Palette256 shadow = OnePalette(Rgb(24, 24, 24));
  for (int action = 1; action <= 9; ++action) {
    const bool riding = action >= 8;
    const auto a = static_cast<size_t>(action);
    set.body[a] = BuildSpriteFrameEntry(Palette256{}, FigureFrames(action, riding, [&](int c, int r, int d, const Pose& p) {
                                          return BodyPixel(c, r, female, p, d);
                                        }));
    set.shadow[a] = BuildSpriteFrameEntry(shadow, ShadowFrames(action, riding));
    set.part[a] = BuildSpriteFrameEntry(Palette256{}, FigureFrames(action, riding, [&](int c, int r, int, const Pose& p) {
                                          return ClothPixel(c, r, female, p);
                                        }));
  }
  return set;
}

void WriteFigure(MrgWriter& own, MrgWriter& horse, const FigureFrameSet& set, int look, bool female,
                 const std::string& bodyBase, const std::string& shadowBase, const std::string& partBase) {
  const Palette256 body = FigurePalette(female, look);
  for (int action = 1; action <= 9; ++action) {
    MrgWriter& into = action >= 8 ? horse : own;
    const auto a = static_cast<size_t>(action);
    into.Add(bodyBase + std::to_string(action), WithEntryPalette(set.body[a], body));
    into.Add(shadowBase + std::to_string(action), set.shadow[a]);
    into.Add(partBase + "MA01.cp" + std::to_string(action), set.part[a]);
  }
}

// How far below a pet sprite's frame origin its feet lie, so that they rest
// on the pet's ground point at full size: the engine lifts a pet by 52
// before its frame offset and lowers it by its placement shift (20500..20502);
// 20507, 20508 and 20515 have no shadow frames of their own and are lifted
// as plain sprites, by 68. At 3/4 size the unshifted pets then stand within
// 8 pixels of their point; the shifted ones lower, their shift applied twice.
int PetFootRow(int pet) {
  int shift = 0;
  const SpritePlacement placement;
  for (const SpritePlacement::Row& row : placement.Rows())
    if (row.Id == pet && row.TableNo == SpritePlacement::kShadowFrames) shift = row.Dy;
  const bool ownShadow = pet != 20507 && pet != 20508 && pet != 20515;
  return (ownShadow ? 52 : 68) - shift;
}

// A sprite entry of 8 directions with the given frames each.
template <class F>
std::vector<uint8_t> SpriteEntry(const Palette256& palette, int perDirection, int16_t x, int16_t y, uint16_t w,
                                 uint16_t h, F px) {
  std::vector<SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < perDirection; ++f)
      frames.push_back(ShapeFrame(x, y, w, h, [&](int c, int r) { return px(c, r, d, f); }));
  return BuildSpriteFrameEntry(palette, frames);
}

std::vector<uint8_t> Ellipse(uint16_t w, uint16_t h, int16_t x, int16_t y, uint16_t colour) {
  return SpriteEntry(OnePalette(colour), 1, x, y, w, h,
                     [&](int c, int r, int, int) { return InEllipse(c, r, w / 2.0, h / 2.0, w / 2.0, h / 2.0) ? 1 : 0; });
}

void AddSprites(MrgWriter& npc) {
  // NPC 10001: a robed figure; its feet at the ground point (drawn 52 rows up).
  const Palette256 robe = FigurePalette(false);
  const int npcFrames[4] = {0, 8, 8, 20};
  for (int action = 1; action <= 3; ++action) {
    npc.Add("role\\10001" + std::string(action == 1 ? "w" : action == 2 ? "s" : "a") + ".cp",
            SpriteEntry(robe, npcFrames[action], -20, 52 - 80, 40, 80, [&](int c, int r, int d, int f) -> uint8_t {
              const int poseAction = action == 1 ? 2 : action == 2 ? 1 : 3;
              const uint8_t b = BodyPixel(c, r, false, PoseOf(poseAction, f % kDemoFigureFrames[poseAction]), d);
              if (b == kUnder || (b == kSkin && r >= 24)) return r % 9 == 0 ? kTrim : kRobe;
              return b;
            }));
  }
  // The ten hireable mercenary kinds: the robed figure in a colour of its
  // own, so the one that follows the player is told from the village's
  // people.
  static constexpr uint16_t kMercenaryRobes[10] = {
      Rgb(170, 40, 30), Rgb(40, 60, 130),  Rgb(30, 120, 60), Rgb(150, 110, 20), Rgb(90, 40, 120),
      Rgb(20, 110, 120), Rgb(120, 70, 40), Rgb(60, 60, 60),  Rgb(170, 80, 120), Rgb(100, 120, 30)};
  for (size_t i = 0; i < std::size(kMercenarySprites); ++i) {
    Palette256 fighter = robe;
    fighter[kRobe] = kMercenaryRobes[i];
    for (int action = 1; action <= 2; ++action)
      npc.Add("role\\" + std::to_string(kMercenarySprites[i]) + (action == 1 ? "w" : "s") + ".cp",
              SpriteEntry(fighter, 8, -20, 52 - 80, 40, 80, [&](int c, int r, int d, int f) -> uint8_t {
                const int poseAction = action == 1 ? 2 : 1;
                const uint8_t b = BodyPixel(c, r, false, PoseOf(poseAction, f % kDemoFigureFrames[poseAction]), d);
                if (b == kUnder || (b == kSkin && r >= 24)) return r % 9 == 0 ? kTrim : kRobe;
                return b;
              }));
  }
  // The famous characters of the famous-clan battle's chooser: the robed
  // figure by its sprite number, the robe's colour stepping through the
  // twenty, so the chooser shows the one selected.
  for (size_t i = 0; i < FamousCharacterTable.size(); ++i) {
    Palette256 famous = robe;
    famous[kRobe] = Rgb(static_cast<int>(60 + 9 * i), static_cast<int>(150 - 5 * i), static_cast<int>(40 + 8 * i));
    for (int action = 1; action <= 2; ++action)
      npc.Add("role\\" + std::to_string(FamousCharacterTable[i].Figure) + (action == 1 ? "w" : "s") + ".cp",
              SpriteEntry(famous, 8, -20, 52 - 80, 40, 80, [&](int c, int r, int d, int f) -> uint8_t {
                const int poseAction = action == 1 ? 2 : 1;
                const uint8_t b = BodyPixel(c, r, false, PoseOf(poseAction, f % kDemoFigureFrames[poseAction]), d);
                if (b == kUnder || (b == kSkin && r >= 24)) return r % 9 == 0 ? kTrim : kRobe;
                return b;
              }));
  }
  // The heroes the demo's hero battles put on the field: the robed figure
  // by the hero's sprite number, walking, standing and striking, its robe
  // in the colour its name gives (青衣剑客, 赤衣剑客) so the two camps'
  // heroes are told apart.
  static constexpr uint16_t kHeroRobes[2] = {Rgb(30, 120, 130), Rgb(170, 30, 35)};
  const std::vector<VexaHeroSpec> heroes = DemoVexaHeroes();
  for (size_t i = 0; i < heroes.size(); ++i) {
    Palette256 hero = robe;
    hero[kRobe] = kHeroRobes[i % std::size(kHeroRobes)];
    for (int action = 1; action <= 3; ++action)
      npc.Add("role\\" + std::to_string(HeroFigure(heroes[i].Hero)) + (action == 1 ? "w" : action == 2 ? "s" : "a") +
                  ".cp",
              SpriteEntry(hero, npcFrames[action], -20, 52 - 80, 40, 80, [&](int c, int r, int d, int f) -> uint8_t {
                const int poseAction = action == 1 ? 2 : action == 2 ? 1 : 3;
                const uint8_t b = BodyPixel(c, r, false, PoseOf(poseAction, f % kDemoFigureFrames[poseAction]), d);
                if (b == kUnder || (b == kSkin && r >= 24)) return r % 9 == 0 ? kTrim : kRobe;
                return b;
              }));
  }
  // The children in the nursery's child view, by sprite number: the boy
  // 10589 + stage (10590..10593), the girl 10590 as a baby, else 10592 +
  // stage (10594..10596). Each is the robed figure scaled down, smaller the
  // younger, in blue for a boy and red for a girl, running and standing.
  for (int id = 10590; id <= 10596; ++id) {
    const bool girl = id >= 10594;
    const int stage = girl ? id - 10592 : id - 10589;
    const int h = 36 + 8 * stage, w = h / 2;
    Palette256 child = FigurePalette(girl);
    child[kRobe] = girl ? Rgb(200, 60, 80) : Rgb(50, 100, 190);
    for (int action = 1; action <= 2; ++action)
      npc.Add("role\\" + std::to_string(id) + (action == 1 ? "w" : "s") + ".cp",
              SpriteEntry(child, 8, static_cast<int16_t>(-w / 2), static_cast<int16_t>(52 - h),
                          static_cast<uint16_t>(w), static_cast<uint16_t>(h), [&](int c, int r, int d, int f) -> uint8_t {
                            const int poseAction = action == 1 ? 2 : 1;
                            const int fc = c * kFigW / w, fr = r * kFigH / h;
                            const uint8_t b = BodyPixel(fc, fr, girl, PoseOf(poseAction, f % kDemoFigureFrames[poseAction]), d);
                            if (b == kUnder || (b == kSkin && fr >= 24)) return fr % 9 == 0 ? kTrim : kRobe;
                            return b;
                          }));
  }
  // The ground shadows: the common one, and the three under player figures.
  npc.Add("role\\65005.cp", Ellipse(44, 14, -18, 68 - 7, Rgb(24, 24, 24)));
  for (int i = 0; i < 3; ++i) {
    const uint16_t w = static_cast<uint16_t>(40 + 8 * i);
    npc.Add("role\\" + std::to_string(66002 + i) + ".cp",
            Ellipse(w, 12, static_cast<int16_t>(-w / 2), 65 - 6, Rgb(24 + 30 * i, 24 + 30 * i, 40 + 40 * i)));
  }
  // Mounts 20581..20586 and pets 20500..20518: walking and standing, with
  // shadow frames.
  const Palette256 beasts = FigurePalette(false);
  for (int action : {1, 2}) {
    const char* suffix = action == 1 ? "w" : "s";
    // The six mount kinds (sprites 20581..20586), each horse in a coat of
    // its own: bay, grey, black, chestnut, white and dun.
    static constexpr uint16_t kCoats[6][2] = {{Rgb(150, 95, 50), Rgb(60, 40, 20)},   {Rgb(150, 150, 155), Rgb(80, 80, 85)},
                                              {Rgb(50, 45, 45), Rgb(20, 18, 18)},    {Rgb(170, 80, 30), Rgb(110, 50, 20)},
                                              {Rgb(235, 235, 230), Rgb(180, 180, 175)}, {Rgb(200, 170, 110), Rgb(90, 70, 40)}};
    for (int mount = 0; mount < 6; ++mount) {
      Palette256 coat = beasts;
      coat[kHorse] = kCoats[mount][0];
      coat[kMane] = kCoats[mount][1];
      npc.Add("role\\" + std::to_string(20581 + mount) + std::string(suffix) + ".cp",
              SpriteEntry(coat, 8, -36, 52 - 70, 72, 70, [&](int c, int r, int d, int f) -> uint8_t {
                const int leg = action == 1 ? static_cast<int>(std::lround(4 * std::sin(f * 0.785))) : 0;
                if (InEllipse(c, r, 36, 36, 26, 12)) return kHorse;
                if (InEllipse(c, r, d >= 5 ? 64 : 8, 22, 7, 12)) return kMane;
                if (r >= 44 && ((c >= 16 + leg && c < 21 + leg) || (c >= 50 - leg && c < 55 - leg))) return kHorse;
                return 0;
              }));
    }
    // Every pet kind's sprite (20500..20518) hops alike, in one of four
    // colours by its number, its feet on its ground point; the two that the
    // demo's 小白 are (kinds 52001 and 52009) are white.
    Palette256 white = beasts;
    white[kTrim] = white[kShoe] = Rgb(240, 240, 235);
    for (int pet = 20500; pet <= 20518; ++pet)
      npc.Add("role\\" + std::to_string(pet) + std::string(suffix) + ".cp",
              SpriteEntry(pet == 20504 || pet == 20507 ? white : beasts, 8, -16,
                          static_cast<int16_t>(PetFootRow(pet) - 28), 32, 28, [&](int c, int r, int d, int f) -> uint8_t {
                static constexpr uint8_t kBodies[4] = {kTrim, kMane, kHorse, kShoe};
                const uint8_t body = kBodies[(pet - 20500) % 4];
                const int hop = action == 1 ? (f % 4 < 2 ? 2 : 0) : 0;
                if (InEllipse(c, r + hop, 16, 18, 12, 8)) return body;
                if (InEllipse(c, r + hop, d >= 5 ? 26 : 6, 10, 6, 6)) return body;
                if (r + hop >= 7 && r + hop <= 8 && c == (d >= 5 ? 27 : 5)) return kEye;
                return 0;
              }));
    const char* shadowSuffix = action == 1 ? "w-s" : "s-s";
    for (int mount = 0; mount < 6; ++mount)
      npc.Add("role\\" + std::to_string(20581 + mount) + std::string(shadowSuffix) + ".cp",
              SpriteEntry(OnePalette(Rgb(24, 24, 24)), 8, -30, 52 - 6, 60, 12,
                          [](int c, int r, int, int) { return InEllipse(c, r, 30, 6, 30, 6) ? 1 : 0; }));
    for (int pet = 20500; pet <= 20518; ++pet)
      npc.Add("role\\" + std::to_string(pet) + std::string(shadowSuffix) + ".cp",
              SpriteEntry(OnePalette(Rgb(24, 24, 24)), 8, -14, static_cast<int16_t>(PetFootRow(pet) - 5), 28, 10,
                          [](int c, int r, int, int) { return InEllipse(c, r, 14, 5, 14, 5) ? 1 : 0; }));
  }
  // Cart 42101: a wooden box on two wheels that turn.
  for (int action = 1; action <= 3; ++action) {
    npc.Add("role\\42101" + std::string(action == 1 ? "w" : action == 2 ? "s" : "a") + ".cp",
            SpriteEntry(beasts, 8, -32, 52 - 56, 64, 56, [](int c, int r, int, int f) -> uint8_t {
              if (r >= 8 && r < 36 && c >= 4 && c < 60) return (c + r) % 12 == 0 ? kMane : kHorse;
              for (int wc : {14, 50})
                if (InEllipse(c, r, wc, 44, 10, 10)) return ((c + f) % 5 == 0 || (r + f) % 5 == 0) ? kMane : kShoe;
              return 0;
            }));
  }
  // The wooden dummy 10507 that the own-art preview aims its lights at:
  // a post with a round head and two arms on a crossbar, rocking a little
  // (standing and walking alike).
  for (const char* suffix : {"w", "s"})
    npc.Add("role\\10507" + std::string(suffix) + ".cp",
            SpriteEntry(beasts, 8, -20, 52 - 80, 40, 80, [](int c, int r, int, int f) -> uint8_t {
              const int sway = f % 4 == 1 ? 1 : f % 4 == 3 ? -1 : 0;
              const int x = c - sway * (80 - r) / 40;
              if (InEllipse(x, r, 20, 10, 8, 9)) return r == 9 && (x == 17 || x == 23) ? kEye : kHorse;
              if (r >= 24 && r < 30 && x >= 4 && x < 36) return kMane;
              if (r >= 18 && r < 74 && x >= 16 && x < 24) return (r % 11 == 0) ? kMane : kHorse;
              if (r >= 74 && x >= 8 && x < 32) return kShoe;
              return 0;
            }));
  // Sky lantern 42004: a glowing paper lantern with a flickering flame.
  npc.Add("role\\42004w.cp", SpriteEntry(robe, 6, -14, -40, 28, 40, [](int c, int r, int, int f) -> uint8_t {
            if (InEllipse(c, r, 14, 18, 12, 16)) return (r + f) % 7 == 0 ? kTrim : kHorse;
            if (r >= 34 && c >= 11 && c < 17) return f % 2 ? kTrim : kSkin;
            return 0;
          }));
}

void WriteFileAt(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  WriteFileBytes(path, bytes);
}

}  // namespace

void WriteDemoSprites(const fs::path& dir) {
  // Palettes: the clothing record of each figure with its six colourings. The
  // first boy palette also names figure 2's, which the three required files
  // complete.
  const std::array<Palette256, 6> cloth = ClothPalettes();
  // Every body a new character may choose (the creation window's 造型):
  // men 1..8 and women 128..134, but 5 and 131; each in its own archive,
  // its riding frames in the horse archive for bodies 1..5 and 128..131.
  static constexpr int kBodies[] = {1, 2, 3, 4, 6, 7, 8, 128, 129, 130, 132, 133, 134};
  std::vector<RolePalette> boyPalettes, girlPalettes;
  fs::create_directories(dir / "role");
  MrgWriter horse, npc;
  const FigureFrameSet men = BuildFigureFrames(false), women = BuildFigureFrames(true);
  int look = 0;
  for (int figure : kBodies) {
    const bool female = figure >= 128;
    const int n = female ? figure - 127 : figure;
    if (figure == 128) look = 0;
    const std::string tag = (female ? "g" : "m") + std::to_string(n);
    (female ? girlPalettes : boyPalettes).push_back({(female ? "G" : "M") + std::to_string(n) + "MA01", cloth});
    MrgWriter own;
    const bool ridesInHorseArchive = figure <= 5 || (figure >= 128 && figure <= 131);
    WriteFigure(own, ridesInHorseArchive ? horse : own, female ? women : men, look++, female, "role\\" + tag + "0000.cp",
                std::string("role\\") + (female ? tag : "b" + std::to_string(n)) + "0s.cp", "role\\" + tag);
    char archive[32];
    std::snprintf(archive, sizeof archive, "%s%02d.mrg", female ? "girl" : "boy", n);
    WriteGameArchive(dir, "role\\" + (figure == 128 ? std::string("girl.mrg") : std::string(archive)), own);
  }
  WriteFileAt(dir / "role" / "girl.pal", BuildRolePaletteFile(girlPalettes));
  // The first man's clothing in the first boy file, the others' in the second.
  WriteFileAt(dir / "role" / "boy01.pal", BuildRolePaletteFile({boyPalettes.front()}));
  WriteFileAt(dir / "role" / "boy02.pal",
              BuildRolePaletteFile(std::vector<RolePalette>(boyPalettes.begin() + 1, boyPalettes.end())));
  AddSprites(npc);
  WriteGameArchive(dir, "role\\Horse.mrg", horse);
  WriteGameArchive(dir, "role\\NPC.mrg", npc);
}

void WriteDemoPartItems(const fs::path& dir) {
  struct Item {
    uint16_t id;
    const char* name;
    const char* female;
    const char* male;
  };
  static const Item kItems[] = {
      {2001, "粗布衣", "MA0100", "MA0100"},
      {2002, "蓝布衫", "MA0101", "MA0101"},
      {2003, "红绸衣", "MA0102", "MA0102"},
      // Coded for male figures only: female ones show it too.
      {2004, "青布衫", "", "pb0203"},
  };
  std::vector<ItemRecord> records;
  for (const Item& it : kItems) {
    ItemRecord r;
    r.SetName(it.name);
    r.SetId(it.id);
    r.SetFemalePartCode(it.female);
    r.SetMalePartCode(it.male);
    records.push_back(r);
  }
  for (const ItemRecord& r : DemoItemRecords()) records.push_back(r);
  for (const ItemRecord& r : DemoGroundItemRecords()) records.push_back(r);
  for (const ItemRecord& r : DemoToolRecords()) records.push_back(r);
  WriteItemTableFile(dir, "Dat\\Item3.dat", BuildItem3File(records));
}

void WriteDemoCharacters(const fs::path& dir) {
  WriteDemoSprites(dir);
  WriteDemoPartItems(dir);
}

}  // namespace databuilder
