// The roster's shared pictures and the timed states it puts on characters:
// hit and mark effects, the couple's circling flight, and the jump range of
// the own character.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/man_utils.h"
#include "platform/data_path.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"
#include "world/ground/tev_draw.h"

namespace {

// Loads shared pictures on first use, starts and ends timed effects on characters, and works out,
// draws and uses the own character's jump range. Circling runs from StartCircle, which lays an
// eight-point ring, through PairCircle, which puts a second character on that ring, to EndCouple,
// which prepares the landing or clears both characters through EndCircling. Effects are started by
// setting a bit and the timing fields; nothing here advances them. JumpRange carries the reach
// from DrawJumpRange to JumpTo, and zero there means it has to be worked out again.
struct SharedPicSource {
  const char* Archive;
  const char* Entry;
};
// In the order of Tgk_ManManager::SharedPic.
constexpr SharedPicSource kSharedPicSources[] = {
    {"pic\\king.mrg", "king"},       {"pic\\king.mrg", "kings"},      {"pic\\Tenth.mrg", "3"},
    {"pic\\Tenth.mrg", "6"},         {"pic\\Tenth.mrg", "2"},         {"pic\\Tenth.mrg", "5"},
    {"pic\\Tenth.mrg", "1"},         {"pic\\Tenth.mrg", "4"},         {"pic\\KongFu.mrg", "076"},
    {"pic\\KongFu.mrg", "029"},      {"pic\\KongFu.mrg", "086"},      {"pic\\KongFu3.mrg", "217"},
    {"pic\\KongFu3.mrg", "187"},     {"pic\\KongFu3.mrg", "184"},     {"pic\\KongFu3.mrg", "199"},
    {"pic\\ItemNpc1.mrg", "year9201"}, {"pic\\ItemNpc1.mrg", "year9202"}, {"pic\\ItemNpc1.mrg", "mLheart2"},
    {"pic\\ItemNpc1.mrg", "mLheart1"},
    {"pic\\KongFu3.mrg", "195"},     {"pic\\KongFu3.mrg", "185"},     {"pic\\KongFu3.mrg", "169"},
    {"pic\\KongFu3.mrg", "176"},     {"pic\\KongFu3.mrg", "207"},     {"pic\\KongFu3.mrg", "218"},
    {"pic\\KongFu3.mrg", "238"},
};
// Catches a SharedPic added without a table row, or the reverse. The order is not checked, so a
// misplaced row would give the wrong picture.
static_assert(std::size(kSharedPicSources) == static_cast<size_t>(Tgk_ManManager::SharedPic::Count));

constexpr const char* kInterfacePics[9] = {"fgt001", "anm001", "anm014", "anm008", "anm012",
                                           "anm021", "seaf68", "anm022", "org1st"};

bool FemaleFigure(const Tgk_Man& m) { return m.GetFigure() >= 128; }

// Whole-number division: 1000 gives 20 and 49 gives 0. Without OwnRole the duration is 0.
int32_t OwnCirclingBudget(const Tgk_Man& m) {
  if (OwnRole == nullptr) return 0;
  // Spirit (attribute 26) for a female figure, essence (22) otherwise: the
  // same values the landing sets to 0.
  return (FemaleFigure(m) ? OwnRole->Spirit : OwnRole->Essence) / 50;
}

// Where a character enters its ring: on point Point, flying towards the
// next point, with the circle's frame, frame time, facing and heart picture.
struct RingEntry {
  uint8_t Point, Frame, FrameTime, Direction, PictureShown;
};

// Reads the target from CircleX and CircleY, so they must be filled first. The remainder closes
// the ring: point 6 aims at 7, and point 7 would aim at 0. Position and CirclingDuration are left
// to the caller.
void EnterRing(Tgk_Man& m, const RingEntry& e) {
  const size_t next = (e.Point + 1u) % 8u;
  m.TargetX = m.CircleX[next];
  m.TargetY = m.CircleY[next];
  m.SetAction(6, 0, 100, 8);
  m.CirclingFrame = e.Frame;
  m.CirclingStartTick = FrameNow;
  m.CirclingFrameTime = e.FrameTime;
  m.CirclingStep = static_cast<uint8_t>(next);
  m.Direction = e.Direction;
  m.CirclingHeight = 0;
  m.CirclingSpeed = 255;
  m.CirclingPictureShown = e.PictureShown;
}

}  // namespace

// ---- shared pictures -------------------------------------------------------------------------

const Tgk_Mem8bit* Tgk_ManManager::SharedPicture(SharedPic which) {
  const auto i = static_cast<size_t>(which);
  if (i >= sharedPics_.size()) return nullptr;
  if (!sharedTried_[i]) {
    // Set before the load, so a missing archive or entry or a failed read is tried once and gives
    // null from then on.
    sharedTried_[i] = true;
    const SharedPicSource& src = kSharedPicSources[i];
    if (const auto path = DataPath::Find(DataDir, src.Archive)) {
      try {
        Tgk_MrgFile archive(path->string());
        const int32_t index = archive.IndexOf(src.Entry);
        if (index >= 0) {
          auto pic = std::make_unique<Tgk_Mem8bit>();
          archive.Seek(index, 0);
          pic->LoadFromMrg(archive, index);
          if (pic->Pixels != nullptr) sharedPics_[i] = std::move(pic);
        }
      } catch (const std::exception&) {
        // A broken entry is a missing picture: nothing is drawn with it.
      }
    }
  }
  return sharedPics_[i].get();
}

int32_t Tgk_ManManager::InterfacePicId(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(interfaceIds_.size())) return -1;
  const auto i = static_cast<size_t>(index);
  // The tried mark waits for MenuPicCache: a call before the cache exists returns -1, and a later
  // one still does the lookup.
  if (!interfaceTried_[i] && MenuPicCache != nullptr) {
    interfaceTried_[i] = true;
    interfaceIds_[i] = MenuPicCache->IndexOfPic(kInterfacePics[i]);
  }
  return interfaceTried_[i] ? interfaceIds_[i] : -1;
}

const Tgk_PlainPic& Tgk_ManManager::JumpHighlight() {
  if (!jumpHighlight_) {
    jumpHighlight_ = std::make_unique<Tgk_PlainPic>();
    jumpHighlight_->SetSize(16, 16);
    // Rows are reached through Pitch in bytes, since a row may take more memory than its 16
    // pixels.
    for (int32_t r = 0; r < 16; ++r)
      for (int32_t c = 0; c < 16; ++c)
        reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(jumpHighlight_->Pixels) + r * jumpHighlight_->Pitch)[c] =
            0x0208;
  }
  return *jumpHighlight_;
}

// ---- timed effects ---------------------------------------------------------------------------------

namespace {
// Keeps the other effect bits, but there is only one set of timing fields, so the effect started
// last overwrites the timing of one already running.
void StartEffect(Tgk_Man& m, uint8_t bit, int32_t variant, uint8_t first, uint8_t frameTime) {
  m.EffectBits = static_cast<uint8_t>(m.EffectBits | bit);
  m.EffectFrame = 0;
  m.EffectKind = static_cast<uint8_t>(variant);
  m.EffectStartTick = FrameNow;
  m.EffectFrameCounter = 0;
  m.EffectValue = first;
  m.EffectFrameTime = frameTime;
}
}  // namespace

void Tgk_ManManager::StartHitEffectA(int index) {
  if (Tgk_Man* m = GetByIndex(index))
    StartEffect(*m, 1, HitEffectVariant, HitEffectVariant == 1 ? 125 : 100, HitEffectVariant == 1 ? 250 : 180);
}

void Tgk_ManManager::StartHitEffectB(int index) {
  Tgk_Man* m = GetByIndex(index);
  if (m == nullptr) return;
  // For a variant outside 1 to 4 the character's present EffectValue and EffectFrameTime are
  // passed back in, so these two stay unchanged while the rest is reset.
  const bool known = HitEffectVariant >= 1 && HitEffectVariant <= 4;
  StartEffect(*m, 16, HitEffectVariant, known ? 0 : m->EffectValue, known ? 80 : m->EffectFrameTime);
}

void Tgk_ManManager::StartMarkEffect(int32_t id) {
  if (Tgk_Man* m = GetById(id)) StartEffect(*m, 4, HitEffectVariant, 0, 180);
}

void Tgk_ManManager::ClearMarkEffect(int index) {
  if (Tgk_Man* m = GetByIndex(index)) m->EffectBits = static_cast<uint8_t>(m->EffectBits & ~4);
}

// ---- circling ---------------------------------------------------------------------------------------

bool Tgk_ManManager::SetRingPoints(int index, int32_t cx, int32_t cy) {
  Tgk_Man* m = GetByIndex(index);
  if (m == nullptr) return false;
  // Local arrays take the points first, so when EllipsePoints throws, the character keeps its
  // former ring.
  std::array<int32_t, 8> xs{}, ys{};
  try {
    EllipsePoints(cx, cy, 30, xs, ys);
  } catch (const RangeError&) {
    return false;
  }
  for (size_t k = 0; k < 8; ++k) {
    m->CircleX[k] = static_cast<uint16_t>(xs[k]);
    m->CircleY[k] = static_cast<uint16_t>(ys[k]);
  }
  return true;
}

void Tgk_ManManager::StartCircle(int index) {
  Tgk_Man* m = GetByIndex(index);
  if (m == nullptr) return;
  // References, so the later assignments to px and py move the character itself.
  int32_t& px = m->ShipId != 0 ? m->DeckX : m->X;
  int32_t& py = m->ShipId != 0 ? m->DeckY : m->Y;
  // A ring that would leave the map's 16-bit points is not started.
  if (!SetRingPoints(index, px - 30, py)) return;
  m->EffectBits = static_cast<uint8_t>(m->EffectBits | 2);
  // The old position must be saved before px and py take ring point 6. From 500, 300 the ring's
  // centre is 470, 300, while SavedX and SavedY keep 500, 300.
  m->MoveStartX = m->SavedX = px;
  m->MoveStartY = m->SavedY = py;
  px = m->CircleX[6];
  py = m->CircleY[6];
  const uint32_t now = FrameNow;
  EnterRing(*m, {6, 0, 100, 2, 1});
  m->CirclingDuration = m == OwnMan ? OwnCirclingBudget(*m) : 10000;
  m->Landing = 0;
  // Stays 0 for a lone flyer and becomes 1 when PairCircle joins a partner; EndCouple reads it to
  // decide whether the own attribute is spent.
  m->Circling = 0;
  m->EffectStartTick = now;
  m->MoveStart = now;
}

// Makes first the one already flying and lets the other join its ring. With neither flying, the
// swap leaves b as first, so b starts the ring and a joins it.
void Tgk_ManManager::PairCircle(int32_t a, int32_t b) {
  Tgk_Man* first = GetById(a);
  Tgk_Man* second = GetById(b);
  if (first == nullptr || second == nullptr) return;
  const auto circles = [](const Tgk_Man* m) { return (m->EffectBits & 2) != 0; };
  if (circles(first) && circles(second)) return;
  if (!circles(first)) std::swap(first, second);
  if (!circles(first)) {
    StartCircle(IndexOfId(first->Id));
    if (!circles(first)) return;
  }
  const uint32_t now = FrameNow;
  second->CircleX = first->CircleX;
  second->CircleY = first->CircleY;
  // The copied ring is in the coordinates first uses, so first's AboardShip decides which pair of
  // second's is set.
  int32_t& px = first->AboardShip != 0 ? second->DeckX : second->X;
  int32_t& py = first->AboardShip != 0 ? second->DeckY : second->Y;
  // Point 2 is four of the eight points away from point 6, where StartCircle puts a character, so
  // a newly started pair begins half the ring's points apart.
  px = second->MoveStartX = second->SavedX = second->CircleX[2];
  py = second->MoveStartY = second->SavedY = second->CircleY[2];
  EnterRing(*second, {2, 3, 60, 7, 0});
  if (second == OwnMan) {
    second->CirclingDuration = OwnCirclingBudget(*second);
    if (GameCursor != nullptr) GameCursor->LoadShapeFromFile(54, 54, "cursor\\Cur25_02.ani");
  } else if (first == OwnMan) {
    second->CirclingDuration = first->CirclingDuration;
  } else {
    second->CirclingDuration = 10000;
  }
  // The shorter duration counts for both: an own budget of 40 against 10000 gives 40 each.
  const int32_t budget = std::min(first->CirclingDuration, second->CirclingDuration);
  first->CirclingDuration = second->CirclingDuration = budget;
  second->Landing = 0;
  second->EffectBits = static_cast<uint8_t>(second->EffectBits | 2);
  second->EffectStartTick = now;
  second->MoveStart = now;
  second->Circling = 1;
  // Restarts first's frame clock as the partner joins. Its target and step stay, so a flight under
  // way goes on from where it is.
  first->CirclingStartTick = now;
  first->CirclingFrame = 0;
  first->EffectStartTick = now;
  first->Circling = 1;
}

void Tgk_ManManager::EndCouple(int32_t a, int32_t b) {
  Tgk_Man* pair[2] = {GetById(a), GetById(b)};
  int circling = 0;
  for (Tgk_Man* m : pair) {
    if (m == nullptr || (m->EffectBits & 2) == 0) continue;
    ++circling;
    const int32_t x = m->AboardShip != 0 ? m->DeckX : m->X;
    const int32_t y = m->AboardShip != 0 ? m->DeckY : m->Y;
    m->MoveStartX = x;
    m->MoveStartY = y;
    // The landing target keeps the column and adds the flying height: from y 300 with a height of
    // 40 it is 340.
    m->TargetX = x;
    m->TargetY = y + m->CirclingHeight;
    m->CirclingSpeed = 101;
    m->Landing = 1;
  }
  // With both in flight the landing just prepared stays. Otherwise both are cleared at once, which
  // also undoes any Landing set above.
  if (circling == 2) return;
  for (Tgk_Man* m : pair) {
    if (m == nullptr) continue;
    if (m == OwnMan) {
      // Must come before EndCircling, which zeroes Circling.
      if (m->Circling != 0 && OwnRole != nullptr) OwnRole->SetAttribute(FemaleFigure(*m) ? 26 : 22, 0);
      if (GameCursor != nullptr) GameCursor->CancelHeld();
    }
    EndCircling(m->Id);
  }
}

// Leaves the other effect bits set. SavedX and SavedY are zeroed without being used, so a caller
// that wants the old position must read it first.
void Tgk_ManManager::EndCircling(int32_t id) {
  Tgk_Man* m = GetById(id);
  if (m == nullptr) return;
  m->EffectBits = static_cast<uint8_t>(m->EffectBits & ~2);
  m->SavedX = m->SavedY = 0;
  m->CirclingFrame = 0;
  m->CirclingStartTick = 0;
  m->CirclingFrameTime = 0;
  m->CirclingStep = 0;
  m->CirclingHeight = 0;
  m->CirclingSpeed = 0;
  m->CirclingDuration = 0;
  m->Landing = 0;
  m->Circling = 0;
  m->EffectStartTick = 0;
  m->CirclingPictureShown = 0;
}

// ---- jump --------------------------------------------------------------------------------------------

int32_t Tgk_ManManager::JumpValue(int32_t artClass, int32_t level) {
  struct Band {
    int32_t From, Value;
  };
  // Each class: the first level of each band and its value; every band
  // ends where the next begins, the last at 600.
  static const std::vector<Band> kClasses[6] = {
      {{31, 2}, {61, 4}, {91, 6}, {121, 7}, {151, 8}, {181, 9}},
      {{26, 2}, {51, 4}, {76, 6}, {101, 7}, {131, 8}, {161, 9}, {191, 10}},
      {{1, 2}, {31, 4}, {61, 6}, {91, 8}, {121, 10}, {151, 12}, {181, 13}},
      {{1, 2}, {26, 4}, {51, 6}, {76, 8}, {101, 10}, {126, 12}, {151, 14}, {176, 16}},
      {{1, 2}, {21, 4}, {41, 6}, {61, 8}, {81, 10}, {101, 12}, {121, 14}, {141, 16}, {161, 18}, {181, 20}},
      {{1, 3}, {21, 6}, {41, 9}, {61, 11}, {81, 13}, {100, 15}},
  };
  if (artClass < 0 || artClass > 5 || level > 600) return 0;
  int32_t value = 0;
  // Later bands overwrite earlier ones, so each list must ascend. Class 0 at level 95 passes 31,
  // 61 and 91 and gives 6; level 30 passes none and gives 0.
  for (const Band& b : kClasses[artClass])
    if (level >= b.From) value = b.Value;
  return value;
}

int32_t Tgk_ManManager::JumpRangeFromArt() {
  int32_t value = 0;
  if (OwnRole != nullptr && OwnRole->LightFootArt != 0) {
    const uint16_t art = OwnRole->LightFootArt;
    int32_t artClass = -1;
    // Art numbers above 9998 skip the table and count as class 1. An art the table does not know
    // leaves -1, for which JumpValue gives 0 and the notice appears.
    if (art > 9998) {
      artClass = 1;
    } else if (KFData != nullptr) {
      const int i = KFData->FindKFAtr(art);
      if (i >= 0) artClass = static_cast<int32_t>(std::lround(KFData->Records[static_cast<size_t>(i)].GrowthA));
    }
    value = JumpValue(artClass, OwnRole->GetMartialArtLevel(art));
  }
  if (value == 0) LogNotice("轻功等级不足");
  return value;
}

namespace {
// The same two worn pieces that let Alt+J turn the jump mode on: 45307 in the
// third worn slot, 26099 in the ninth (the shoes).
bool HasWorn(int index, uint16_t item) { return OwnRole != nullptr && OwnRole->WornSlots[index].ItemId == item; }
}  // namespace

void Tgk_ManManager::DrawJumpRange(int32_t vx, int32_t vy) {
  // Worked out only while zero, so later draws reuse the value. A worn piece is tested first and
  // replaces the art's reach; an art value of 6 gives 12 cells.
  if (JumpRange == 0) {
    int32_t range = 0;
    if (HasWorn(2, 45307))
      range = 12;
    else if (HasWorn(8, 26099))
      range = 10;
    else
      range = 2 * JumpRangeFromArt();
    JumpRange = static_cast<uint8_t>(std::clamp(range, 0, 255));
  }
  if (JumpRange == 0) {
    JumpMode = 0;
    return;
  }
  if (OwnMan == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  const int32_t cx = OwnMan->X / 16, cy = OwnMan->Y / 16, d = JumpRange;
  const Tgk_PlainPic& mark = JumpHighlight();
  for (int32_t i = 0; i <= 2 * d; ++i) {
    for (int32_t j = 0; j <= 2 * d; ++j) {
      // Counting columns plus rows makes the area a diamond: a range of 2 marks up to 12 cells.
      // The own cell, at distance 0, is left out, and JumpTo refuses it too.
      const int32_t dist = std::abs(i - d) + std::abs(j - d);
      if (dist < 1 || dist > d) continue;
      const int32_t col = cx - d + i, row = cy - d + j;
      if (GroundMap == nullptr || GroundMap->IsBlocked(col, row)) continue;
      FramePic->DrawAdd(col * 16 - vx, row * 16 - vy, mark, 0);
    }
  }
}

void Tgk_ManManager::JumpTo(int32_t x, int32_t y) {
  // The mode ends whatever the outcome. A blocked target or the own cell keeps JumpRange; other
  // targets clear it below, so the next draw picks up changed gear or art level.
  JumpMode = 0;
  if (JumpRange == 0 || OwnMan == nullptr) return;
  const int32_t tc = x / 16, tr = y / 16, oc = OwnMan->X / 16, orow = OwnMan->Y / 16;
  if ((GroundMap != nullptr && GroundMap->IsBlocked(tc, tr)) || (tc == oc && tr == orow)) return;
  // The same count as in DrawJumpRange: with a range of 12, 7 columns and 5 rows pass, 7 and 6 do
  // not. The point is sent as given, not moved to its cell's centre.
  if (std::abs(tc - oc) + std::abs(tr - orow) <= JumpRange && GameSender != nullptr)
    GameSender->SendJump(OwnMan->X, OwnMan->Y, x, y);
  JumpRange = 0;
}
