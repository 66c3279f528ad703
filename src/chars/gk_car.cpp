// The carts and followers: their kinds, their place in the owner's line,
// the walk there, the drawing by type, and the talk of passengers and
// mercenaries.
#include "chars/gk_car.h"

#include <algorithm>

#include "chars/follower_texts.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "res/npc_table.h"
#include "requests/gk_msgsender.h"
#include "text/gk_tpu_chin.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "windows/vy_mercenaryform.h"

// Queued values are used up before the random engine is asked; n of 0 or less gives 0 and leaves
// the queue alone.
int32_t FollowerDice::Roll(int32_t n) {
  if (n <= 0) return 0;
  if (!Queued.empty()) {
    const int32_t v = Queued.front();
    Queued.erase(Queued.begin());
    // Brings a negative value into 0..n-1 too: -1 with n = 9 gives 8.
    return ((v % n) + n) % n;
  }
  return static_cast<int32_t>(engine_() % static_cast<uint32_t>(n));
}

FollowerDice& FollowerRandom() {
  static FollowerDice dice;
  return dice;
}

namespace {

// Series F: destination of route r (origin r div 3).
constexpr int8_t kSeriesF[12] = {1, 2, 3, 0, 2, 3, 1, 0, 3, 1, 0, 2};
constexpr int8_t kSeriesC[4] = {2, 3, 0, 1};
// Pairs of origin and destination, indexed by the kind's distance from 51204; the next table does
// the same from 51283.
constexpr int8_t kValuableCarriage[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {1, 0}};
constexpr int8_t kValuableCapital[14][2] = {{4, 2}, {4, 3}, {4, 0}, {4, 1}, {2, 4}, {3, 4}, {0, 4},
                                            {1, 4}, {2, 0}, {2, 1}, {2, 3}, {3, 0}, {3, 1}, {3, 2}};
constexpr int32_t kMasterKinds[11] = {10119, 27018, 38041, 38050, 38083, 38374, 38458, 38554, 56011, 56323, 56410};
constexpr int32_t kFarTown = 5;

bool CarInRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool CarOwnerIsOwn(const Tgk_Man* owner) {
  return owner != nullptr && MapCharacters != nullptr && MapCharacters->OwnMan == owner;
}

int32_t CarOwnMap() {
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  return own != nullptr ? own->MapNumber : -1;
}

int32_t CarCurrentMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

const std::string& CarText(int32_t table, int32_t index) { return GameFollowerTexts().Text(table, index); }

int32_t CarEscortCondition(int32_t kind) { return OwnRole != nullptr ? OwnRole->GetEscortCondition(kind) : -1; }

}  // namespace

Tgk_Car::Tgk_Car(Tgk_Man* owner) : MapFollower(owner) {
  Frame = 0;
  FrameCount = 8;
  FrameDuration = 120;
  Speed = 330;
  State = 0;
}

// The type settles name table, sprite, place in the line, drawing and talk. Types 0..2 take escort
// names, 3..6 are passengers, 7 mercenaries, and 8 and 9 use the NPC table. A changed range must
// also fit the index sums in SetKind and PassengerRoute.
int32_t Tgk_Car::CartTypeOf(int32_t k) {
  if (std::find(std::begin(kMasterKinds), std::end(kMasterKinds), k) != std::end(kMasterKinds)) return 8;
  if (CarInRange(k, 43001, 43010)) return 7;
  if (CarInRange(k, 47037, 47060) || CarInRange(k, 47115, 47130)) return 1;
  if (CarInRange(k, 47061, 47072) || CarInRange(k, 47131, 47138) || k == 47161) return 2;
  if (CarInRange(k, 47085, 47090) || CarInRange(k, 47147, 47160)) return 0;
  if (CarInRange(k, 51019, 51030) || CarInRange(k, 51313, 51320)) return 3;
  if (CarInRange(k, 51031, 51042) || CarInRange(k, 51305, 51312)) return 4;
  if (CarInRange(k, 51043, 51054) || CarInRange(k, 51297, 51304) || k == 51501) return 5;
  if (CarInRange(k, 51204, 51209) || CarInRange(k, 51283, 51296)) return 6;
  if (CarInRange(k, 59000, 59100)) return 9;
  return -1;
}

void Tgk_Car::SetKind(int32_t kind) {
  NameColour = 0xFFFF;
  Kind = kind;
  const int32_t type = CartTypeOf(kind);
  if (type < 0) return;
  Type = type;
  switch (type) {
    case 8:
    case 9: {
      const NpcRecord& r = NpcTable[FindNpcIndex(static_cast<uint16_t>(kind))];
      Name = r.Name();
      SpriteId = r.Figure();
      return;
    }
    case 7:
      SpriteId = kMercenarySprites[kind - 43001];
      return;
    case 1:
    case 2:
      SpriteId = type == 1 ? 42101 : 42102;
      // Kinds from 47115 on index the series C names, so 47131 gives 16; 47161 lies outside that
      // run and shares name 21. Lower kinds count from 47037 across both types, so 47061, the
      // first of type 2, gives 24.
      if (kind >= 47115)
        Name = CarText(FollowerTexts::EscortNamesC, kind == 47161 ? 21 : kind - 47115);
      else
        Name = CarText(FollowerTexts::EscortNamesB, kind - 47037);
      return;
    case 0:
      SpriteId = 42101;
      Name = CarText(FollowerTexts::EscortNamesA, kind <= 47090 ? kind - 47085 : kind - 47147 + 6);
      return;
    default: {
      static constexpr int32_t kCarriageSprites[4] = {10517, 10382, 10398, 10398};
      SpriteId = kCarriageSprites[type - 3];
      Name = CarText(FollowerTexts::PassengerTitles, type - 3);
      return;
    }
  }
}

// Wider than types 0 and 6: 47161 has type 2 and 51051 type 5, yet both count as valuable.
bool Tgk_Car::IsValuableEscort() const {
  return CarInRange(Kind, 47085, 47090) || CarInRange(Kind, 47147, 47161) || Kind == 51051 || CarInRange(Kind, 51283, 51296);
}

int32_t Tgk_Car::GetOwnerTargetId() const { return Owner != nullptr ? Owner->GetTargetId() : 0; }

// Works out a passenger's towns from the kind alone; on false the outputs are untouched. For
// 51035, r is 16 % 12 = 4, so the origin is 4 / 3 = 1 and the destination kSeriesF[4] = 2. For
// 51302, r is 5, so it runs from kSeriesC[1] = 3 to 4.
bool Tgk_Car::PassengerRoute(int32_t kind, int32_t& origin, int32_t& destination) {
  if (CarInRange(kind, 51019, 51054)) {
    const int32_t r = (kind - 51019) % 12;
    origin = r / 3;
    destination = kSeriesF[r];
  } else if (CarInRange(kind, 51297, 51320)) {
    const int32_t r = (kind - 51297) % 8;
    origin = r < 4 ? 4 : kSeriesC[r - 4];
    destination = r < 4 ? kSeriesC[r] : 4;
  } else if (CarInRange(kind, 51204, 51209)) {
    origin = kValuableCarriage[kind - 51204][0];
    destination = kValuableCarriage[kind - 51204][1];
  } else if (CarInRange(kind, 51283, 51296)) {
    origin = kValuableCapital[kind - 51283][0];
    destination = kValuableCapital[kind - 51283][1];
  } else if (kind == 51501) {
    origin = kFarTown;
    destination = 4;
  } else {
    return false;
  }
  return true;
}

void Tgk_Car::WalkBehind(int32_t x, int32_t y) {
  if (Owner == nullptr) return;
  int32_t count = 0, place = 0;
  switch (Type) {
    case 7: Owner->LinePlaceAfterCart(count, place); break;
    case 8: Owner->LinePlaceAfterEscort(count, place); break;
    case 9: Owner->LinePlaceAfterThird(count, place); break;
    default: Owner->LinePlaceFirst(count, place); break;
  }
  int32_t dx = 0, dy = 0;
  LineOffset(SceneKindNow(), Owner->Direction, count, place, dx, dy);
  int32_t tx = std::clamp(x + dx, 0, 65535), ty = std::clamp(y + dy, 0, 65535);
  ReachableTarget(tx, ty, false);
  StartWalk(tx, ty);
}

void Tgk_Car::Update() {
  // A follower's speed is the owner's plus 20; without an owner it is 280, and a walking frame
  // then lasts 26000 / 280 = 92 ms.
  const int32_t s = (Owner != nullptr ? Owner->GetWalkSpeed() : 260) + 20;
  // While walking, any result but Moved ends the update here, so neither the frame nor the
  // bubble's age is looked at.
  if (State == 1 && WalkFrame(s, true) != WalkStep::Moved) return;
  // A speed of 0 or less has no frame rate: the standing one.
  StepFrame(State == 1 && s > 0 ? static_cast<uint32_t>(26000 / s) : FrameDuration);
  if (BubbleShown != 0 && FrameNow - BubbleStartTick > 2000) {
    BubbleShown = 0;
    BubbleText.clear();
  }
}

// Tests the reasons to hide the follower first, then the scene kind: kind 0 draws small, and kinds
// 1, 6 and 8 show only types 3 and up.
int32_t Tgk_Car::DrawStyle() const {
  if (Owner == nullptr) return DrawNone;
  // A follower of anyone but the own man stays hidden until 2000 ms after the owner's HoldOffTick
  // while HoldOff is 1.
  if (!CarOwnerIsOwn(Owner) && Owner->HoldOff == 1 && FrameNow < Owner->HoldOffTick + 2000) return DrawNone;
  if (CarInRange(CarOwnMap(), 17011, 17090)) return DrawNone;
  if ((Owner->StatusCode & 0x3F) == 10) return DrawNone;
  if (Type == 7 && Owner->CarriageId != 0) return DrawNone;
  if (Type == 9 && (Owner->CarriageId != 0 || Owner->ShipId != 0)) return DrawNone;
  const int32_t kind = SceneKindNow();
  if (kind == 0) {
    if (Type <= 2 && CarCurrentMap() >= 9000) return DrawNone;
    bool seeThrough = Type == 1 || Type == 2;
    // The valuable ones blink: solid in odd seconds, see-through in even.
    if (Type == 0 || Type == 6) seeThrough = (FrameNow / 1000) % 2 == 0;
    return seeThrough ? DrawSmallSeeThrough : DrawSmall;
  }
  if ((kind != 1 && kind != 6 && kind != 8) || Type < 3) return DrawNone;
  return CarInRange(CarCurrentMap(), 21000, 22999) ? DrawSmall : DrawFull;
}

void Tgk_Car::Draw(int32_t vx, int32_t vy) {
  const int32_t style = DrawStyle();
  if (style == DrawNone || SpriteEngine == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr) return;
  const int32_t sx = X - vx, sy = Y - vy;
  const int32_t action = State == 1 ? 1 : 2;
  const int32_t tint = Kind == 56322 ? 10 : 0;
  HoverObject* owner = static_cast<HoverObject*>(this);
  if (style == DrawSmallSeeThrough)
    SpriteEngine->DrawSpriteSmallSimple(sx, sy, 1, 1, 0, *FramePic, Frame, Direction, action, SpriteId, owner);
  else if (style == DrawSmall)
    SpriteEngine->DrawSpriteSmall(sx, sy, 0, 0, 1, 1, 0, tint, *FramePic, Frame, Direction, action, SpriteId, owner);
  else
    SpriteEngine->DrawSprite(sx, sy, 0, 0, 1, 1, 0, tint, *FramePic, Frame, Direction, action, SpriteId, owner);
}

// Replaces any bubble still open and restarts its time; Update removes it after more than 2000 ms.
void Tgk_Car::Say(const std::string& text) {
  BubbleOffsetX = -83;
  BubbleOffsetY = -118;
  BubbleShown = 1;
  BubbleStartTick = FrameNow;
  BubbleText = text;
}

// Out of nine rolls, 0..2 speak of the destination, 3 of the origin, 4..7 pick a common remark,
// and 8 gives the last remark, or silence under rule 0. An empty string means nothing is said.
std::string Tgk_Car::PassengerLine(int32_t rule) {
  // rule 0 four towns, 1 the capital, 2 valuable.
  int32_t o = 0, t = 0;
  if (!PassengerRoute(Kind, o, t)) return std::string();
  const int32_t r = FollowerRandom().Roll(9);
  const bool own = CarOwnerIsOwn(Owner);
  const bool far = Kind == 51501;
  const auto line = [](int32_t i) { return CarText(FollowerTexts::PassengerLines, i); };
  if (r <= 2) {
    if (rule == 1 && far && own) return CarText(FollowerTexts::HomeTownLine, 0);
    // Followers of others use row 1; the own ones take rows 2..4 by escort condition 0..2. With
    // condition 1 and destination 3 the index is 5 * 3 + 3 = 18.
    if (!own) return line(5 + t);
    const int32_t c = CarEscortCondition(Kind);
    if (c < 0) return std::string();
    return line(5 * (c + 2) + t);
  }
  // The far origin is 5, which would fall into the next row of lines, so it has its own text.
  if (r == 3) return rule == 1 && far ? CarText(FollowerTexts::HomeTownLine, 0) : line(o);
  if (r <= 7) return line(25 + (r - 4));
  return rule == 0 ? std::string() : line(29);
}

std::string Tgk_Car::MercenaryLine() {
  FollowerDice& dice = FollowerRandom();
  const bool own = CarOwnerIsOwn(Owner);
  // The own mercenary never rolls 7 or 8, which lead to the last line naming the owner.
  const int32_t r = dice.Roll(own ? 7 : 9);
  const int32_t month = GameScene != nullptr ? GameScene->ClockMonth : 0;
  const int32_t day = GameScene != nullptr ? GameScene->ClockDay : 0;
  const int32_t season = month / 3;
  const auto seasonLine = [](int32_t i) { return CarText(FollowerTexts::SeasonLines, i); };
  const auto festival = [](int32_t i) { return CarText(FollowerTexts::FestivalLines, i); };
  if (r <= 2) return seasonLine(4 * season + dice.Roll(4));
  if (r <= 4) {
    // Rolled before the month is looked at, so a queued value is used up even in branches that
    // ignore it; the default branch then rolls again.
    const int32_t i = dice.Roll(3);
    switch (month) {
      case 0:
        if (day == 0) return seasonLine(i);
        if (day == 1) return festival(1);
        if (day <= 8) return festival(2);
        if (day <= 14) return festival(3);
        if (day == 15) return festival(4);
        return festival(5);
      case 3:
        return day >= 6 ? festival(6) : seasonLine(4 + i);
      case 4:
        if (day <= 3) return festival(6);
        if (day == 4) return festival(7);
        return festival(8);
      case 7:
        if (day <= 13) return festival(9);
        if (day == 14) return festival(10);
        return festival(11);
      case 11:
        return festival(0);
      default: {
        const int32_t j = dice.Roll(5);
        // One roll in five leaves the season for the first common remark of the passengers.
        if (j == 4) return CarText(FollowerTexts::PassengerLines, 25);
        return seasonLine(4 * season + j);
      }
    }
  }
  if (r <= 6) return CarText(FollowerTexts::LoreLines, dice.Roll(4));
  return std::string("我是") + (Owner != nullptr ? Owner->GetName() : std::string()) + "的" + "保镖";
}

// Types 0..2, 8 and 9 have nothing to say, and neither has a mercenary whose owner has a
// CarriageId; Talk then leaves the current bubble as it is.
std::string Tgk_Car::TalkLine() {
  if (Type == 7 && Owner != nullptr && Owner->CarriageId != 0) return std::string();
  if (Type >= 3 && Type <= 5) return PassengerLine(CarInRange(Kind, 51019, 51054) ? 0 : 1);
  if (Type == 6) return PassengerLine(2);
  if (Type == 7) return MercenaryLine();
  return std::string();
}

void Tgk_Car::Talk() {
  const std::string line = TalkLine();
  if (!line.empty()) Say(line);
}

void Tgk_Car::OpenMercenaryCommand() {
  // CarOwnerIsOwn is false for a null owner, so Owner may be read after it.
  if (Type != 7 || !CarOwnerIsOwn(Owner) || Owner->CarriageId != 0) return;
  if (OwnRole == nullptr || OwnRole->MercenaryKind == 0) {
    LogNotice("目前无佣兵跟随,无法使用此指令");
    return;
  }
  OpenOwnMercenaryWindow();
}

void Tgk_Car::DrawBubble() {
  Surface* back = Tgk_Man::OverlaySurface;
  // BubbleText alone decides, which works because Update empties it together with BubbleShown.
  if (BubbleText.empty() || back == nullptr || GameFont == nullptr) return;
  const int32_t vx = MapView != nullptr ? MapView->OriginX : 0, vy = MapView != nullptr ? MapView->OriginY : 0;
  const int32_t ox = X + BubbleOffsetX - vx, oy = Y + BubbleOffsetY - vy;
  GameFont->DrawText(ox + 10, oy + 8, 1, 0x07FF, 0, 128, 18, Name, *back, true);
  GameFont->DrawText(ox + 6, oy + 26, 1, 0xFFFF, 0, 168, 18, BubbleText, *back, true);
}

void Tgk_Car::DrawLabel() {
  if (Type <= 2) {
    static constexpr uint16_t kConditionColours[3] = {0x07E0, 0xFFE0, 0xF800};
    // Condition 0 is green, 1 yellow and 2 red in RGB565; any other value, such as -1 without an
    // own role, leaves the colour as it was.
    const int32_t c = CarEscortCondition(Kind);
    if (c >= 0 && c <= 2) NameColour = kConditionColours[c];
  }
  Surface* back = Tgk_Man::OverlaySurface;
  if (back == nullptr || GameFont == nullptr) return;
  const int32_t vx = MapView != nullptr ? MapView->OriginX : 0, vy = MapView != nullptr ? MapView->OriginY : 0;
  // Centres the name on X at 4 pixels a byte to each side: 6 bytes start 24 pixels to the left.
  GameFont->DrawText(X - vx - 4 * static_cast<int32_t>(Name.size()), Y - vy - 118, 1, NameColour, 0, 200, 15, Name,
                     *back, true);
}
