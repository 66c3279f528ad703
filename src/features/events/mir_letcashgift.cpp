/*
 * Turns a packed list of item ids and map points into a shower of falling gifts. Start decodes the
 * records and gives each gift a start above a shuffled record's point. From then on Tick derives
 * every position from FrameNow and the stored start values, taking a gift from Falling to Landed,
 * with Bouncing in between for kinds 4 to 6. A landed gift is handed to GroundItems and freed.
 * Drawing uses the cell and position the last tick left, so ticks come first.
 */
#include "features/events/mir_letcashgift.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chars/gk_man.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "world/map/gk_gditemmanager.h"

TMir_LetCashGift* CashGifts = nullptr;

namespace {

struct GiftKindRow {
  const char* picture;
  int32_t width, height, speed;
};
// Kind 7 draws its whole picture.
constexpr GiftKindRow kGiftKinds[7] = {
    {"rmo001", 35, 25, 70}, {"rmo003", 75, 30, 70},  {"rmo002", 100, 65, 70}, {"wpa001", 20, 24, 300},
    {"wpa002", 23, 20, 300}, {"wpa003", 23, 20, 300}, {"ThreeF", 0, 0, 150},
};
constexpr double kScreenScale = 3.7418;
constexpr double kHeightScale = 3.94;

const GiftKindRow& GiftKindOf(int32_t kind) { return kGiftKinds[kind >= 1 && kind <= 7 ? kind - 1 : 0]; }

int32_t GiftPicture(const char* name) { return MenuPicCache != nullptr ? MenuPicCache->IndexOfPic(name) : -1; }

int32_t GiftNearest(double v) { return static_cast<int32_t>(std::lround(v)); }

// Needs at + 1 inside the view, which Start ensures by counting whole records only. The uint8_t
// casts keep a negative char from spreading its sign into the other byte.
uint16_t GiftWord(std::string_view s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

uint16_t GroundCoordinate(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); }

}  // namespace

int32_t TMir_CashGift::CellWidth(int32_t kind) { return GiftKindOf(kind).width; }
int32_t TMir_CashGift::CellHeight(int32_t kind) { return GiftKindOf(kind).height; }

TMir_CashGift::TMir_CashGift(int32_t kind) {
  Kind = static_cast<uint8_t>(kind >= 1 && kind <= 7 ? kind : 1);
  const GiftKindRow& row = GiftKindOf(Kind);
  PictureId = GiftPicture(row.picture);
  // Kind 1 gets 70 to 119, so 35 to 59.5 pixels a second, and gifts of one kind drift apart.
  DropSpeed = row.speed + static_cast<int32_t>(RandomBelow(50));
  LandedPicture = GiftPicture("rmo001");
  const double angle = static_cast<double>(RandomBelow(360)) * std::numbers::pi / 180.0;
  VX = 0.01 * std::cos(angle);
  VY = 0.01 * std::sin(angle);
  VZ = LiftPerMs;
}

void TMir_CashGift::BounceShift(double vx, double vy, int32_t& dx, int32_t& dy) {
  const double t = 2.0 * LiftPerMs / FallPerMs2;
  dx = GiftNearest(kScreenScale * (vx * t - vy * t));
  dy = GiftNearest(kScreenScale * (vx * t + vy * t));
}

// The position is recomputed from the start point and the elapsed time, not summed per frame, so
// the frame rate does not change the path. DropSpeed 100 covers 100 * 1000 / 2000 = 50 pixels in
// 1000 ms; on a path of 200 pixels k is then 0.25.
void TMir_CashGift::Fall() {
  const int64_t dx = int64_t{DropX} - StartX;
  const int64_t dy = int64_t{DropY} - StartY;
  // Keeps d from being 0 in the division below. A gift already at its drop point lands at once,
  // even one of a bouncing kind.
  if (dx == 0 && dy == 0) {
    State = Landed;
    return;
  }
  const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  const double k = DropSpeed * static_cast<double>(FrameNow - DropStart) / (d * 2000.0);
  auto x = static_cast<int64_t>(std::trunc(StartX + static_cast<double>(dx) * k));
  auto y = static_cast<int64_t>(std::trunc(StartY + static_cast<double>(dy) * k));
  // Keeps x + y even in flight. The clamps must follow, so that a drop point with an odd sum is
  // still met exactly and the arrival test succeeds.
  if ((x + y) % 2 != 0) ++x;
  if (dx >= 0 ? x >= DropX : x <= DropX) x = DropX;
  if (dy >= 0 ? y >= DropY : y <= DropY) y = DropY;
  X = static_cast<int32_t>(x);
  Y = static_cast<int32_t>(y);
  if (X != DropX || Y != DropY) return;
  if (Kind >= 4 && Kind <= 6) {
    State = Bouncing;
    BounceStart = FrameNow;
  } else {
    State = Landed;
  }
}

// The height is back at 0 after 0.05 / 0.00003, about 1667 ms; halfway it peaks near 20.8, drawn
// as 82 pixels.
void TMir_CashGift::Bounce() {
  const double t = static_cast<double>(FrameNow - BounceStart);
  const double z = VZ * t - FallPerMs2 * t * t;
  if (z < 0) {
    State = Landed;
    X = FinalX;
    Y = FinalY;
    return;
  }
  X = DropX + GiftNearest(kScreenScale * (VX * t - VY * t));
  Y = DropY + GiftNearest(kScreenScale * (VX * t + VY * t) - kHeightScale * z);
}

void TMir_CashGift::Tick() {
  if (State == Falling)
    Fall();
  else if (State == Bouncing)
    Bounce();
  // Near the ground the money kinds turn into the small purse.
  if (Kind >= 1 && Kind <= 3 && DropY - Y < 100) {
    // Kind and picture must change together and before the cell is cut: kind 2 would still cut
    // cells 75 pixels wide from a strip made of 35 pixel ones.
    Kind = 1;
    PictureId = LandedPicture;
  }
  if (FrameNow - FrameMark > FrameTime) {
    FrameMark = FrameNow;
    Frame = static_cast<uint8_t>((Frame + 1) % FrameCount);
  }
  const GiftKindRow& row = GiftKindOf(Kind);
  SourceCell = Kind == 7 ? Rect{} : Rect{Frame * row.width, 0, (Frame + 1) * row.width, row.height};
}

void TMir_CashGift::Draw(Surface& back, int32_t originX, int32_t originY) const {
  if (MenuPicCache == nullptr) return;
  if (Kind == 7)
    MenuPicCache->DrawPic(PictureId, back, X - originX, Y - originY, true);
  else if (!SourceCell.Empty())
    MenuPicCache->DrawPicRect(PictureId, back, X - originX, Y - originY, SourceCell, true);
}

void TMir_LetCashGift::Start(uint8_t mode, std::string_view records) {
  const size_t n = records.size() / RecordBytes;
  struct Record {
    uint16_t id, x, y;
  };
  std::vector<Record> list;
  list.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = i * RecordBytes;
    list.push_back({GiftWord(records, at), GiftWord(records, at + 2), GiftWord(records, at + 4)});
  }
  Count = static_cast<int32_t>(n);
  Finished = 0;
  Gifts.clear();
  Gifts.resize(n);
  std::vector<size_t> sigma(n);
  for (size_t i = 0; i < n; ++i) sigma[i] = i;
  // A full shuffle, so each record's point serves as a start exactly once; a gift may also draw
  // its own.
  for (size_t i = n; i > 1; --i) std::swap(sigma[i - 1], sigma[RandomBelow(static_cast<uint32_t>(i))]);
  const int32_t m = mode >= 1 && mode <= 3 ? mode : 1;
  const uint32_t now = FrameNow;
  for (size_t i = 0; i < n; ++i) {
    const int32_t kind = m == 1 ? 1 + static_cast<int32_t>(i % 3) : m == 2 ? 4 + static_cast<int32_t>(i % 3) : 7;
    auto g = std::make_unique<TMir_CashGift>(kind);
    g->Index = static_cast<int32_t>(i);
    const Record& from = list[sigma[i]];
    const Record& own = list[i];
    g->X = from.x;
    g->Y = std::max(0, from.y - FallHeight);
    g->ItemId = own.id;
    g->FinalX = own.x;
    g->FinalY = own.y;
    g->DropX = own.x;
    g->DropY = own.y;
    if (m == 2) {
      int32_t dx = 0, dy = 0;
      TMir_CashGift::BounceShift(g->VX, g->VY, dx, dy);
      // Only the drop point moves; FinalX and FinalY keep the record's point, where the bounce
      // ends.
      g->DropX -= dx;
      g->DropY -= dy;
    }
    g->StartX = g->X;
    g->StartY = g->Y;
    g->FrameMark = g->DropStart = now;
    Gifts[i] = std::move(g);
  }
}

void TMir_LetCashGift::Tick() {
  bool left = false;
  for (auto& g : Gifts) {
    if (!g) continue;
    g->Tick();
    if (g->State != TMir_CashGift::Landed) {
      left = true;
      continue;
    }
    if (GroundItems != nullptr)
      GroundItems->AllocItem(g->ItemId, 0, GroundCoordinate(g->X), GroundCoordinate(g->Y), GroundKind);
    g.reset();
  }
  // An empty record list or an earlier ClearAll also gets past this, and the shower finishes on
  // its next tick.
  if (left) return;
  ClearAll();
  Finished = 1;
}

void TMir_LetCashGift::DrawAll(int32_t originX, int32_t originY) const {
  Surface* back = Tgk_Man::OverlaySurface;
  if (back == nullptr) return;
  for (const auto& g : Gifts)
    if (g) g->Draw(*back, originX, originY);
}

void TMir_LetCashGift::ClearAll() {
  // The slots remain as null pointers, which Tick and DrawAll skip.
  for (auto& g : Gifts) g.reset();
}
