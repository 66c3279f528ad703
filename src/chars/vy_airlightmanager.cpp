/*
 * Keeps the released lanterns in slots, moves them and draws them in separate passes.
 * ReadLanternMessage turns a message body into a call of Add, and UpdateAll then steps each
 * lantern, draws it with its light and frees it once expired. DrawTexts uses the screen position
 * the latest Update stored, so UpdateAll has to run first with the current view. Drawing is
 * limited to lanterns whose map number equals that of the own character, while ageing goes on for
 * all.
 */
#include "chars/vy_airlightmanager.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/mainrole.h"
#include "chars/map_follower.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage/gk_gameset.h"
#include "text/gk_tpu_chin.h"
#include "world/gk_scenectrl.h"

Tvy_AirLightManager* SkyLanterns = nullptr;

namespace {

constexpr int kLanternLightOption = 13;

// With no scene the result is -1, which is neither the ground kind nor a scene map, so DrawLantern
// draws nothing.
int32_t LanternSceneKind() { return GameScene != nullptr ? GameScene->SceneKind : -1; }
bool LanternSceneMap(int32_t k) { return k == 1 || k == 6 || k == 8; }

int32_t LanternOwnMap() {
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  // -1 cannot equal a lantern's 16-bit map number, so without an own character the drawing methods
  // return early.
  return own != nullptr ? own->MapNumber : -1;
}

int32_t LanternI32(std::string_view b, size_t at) {
  // Each byte passes through uint8_t first: where char is signed, a byte of 0x80 or more would
  // otherwise extend its sign over the higher bytes. The caller must have checked that four bytes
  // remain.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
                              static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
                              static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}

uint16_t LanternU16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// Blanks and zero bytes go from both ends, but stay inside the text. A field of nothing else gives
// an empty string, which DrawTexts skips.
std::string LanternTrim(std::string_view s) {
  size_t a = 0, e = s.size();
  while (a < e && (s[a] == ' ' || s[a] == '\0')) ++a;
  while (e > a && (s[e - 1] == ' ' || s[e - 1] == '\0')) --e;
  return std::string(s.substr(a, e - a));
}

}  // namespace

bool LightLayerOn() { return GameSettings != nullptr && GameSettings->SpecialOptions[kLanternLightOption] != 0; }

void Tvy_AirLight::Reset() {
  Alive = 0;
  Text.clear();
  Phase = 1;
  Action = 1;
  Direction = 0;
  Frame = 0;
  StartTick = HoverStartTick = FrameTick = 0;
  FrameInterval = 80;
  Lifetime = 60000;
  HoverDuration = 10000;
  LanternSprite = 0;
  LanternX = LanternY = 0;
  RiseLimit = 250;
}

// Height is not put back to 0 here or in Reset; a lantern starts at the ground because Add makes a
// new object for every release.
void Tvy_AirLight::Set(int32_t kind, uint16_t map, uint32_t startTick, int32_t x, int32_t y, const std::string& text,
                       int32_t textColour, const std::string& name, int32_t nameColour) {
  MapX = x;
  MapY = y;
  Alive = 1;
  Text = text;
  TextColour = textColour;
  Name = name;
  NameColour = nameColour;
  Phase = 1;
  Action = 1;
  Direction = 0;
  Frame = 0;
  StartTick = startTick;
  FrameTick = FrameNow;
  HoverStartTick = 0;
  HoverDuration = 10000;
  const int32_t k = LanternSceneKind();
  // Other scene kinds keep the values that Reset gave: a lifetime of 60000 and a frame interval of
  // 80.
  if (k == 0) {
    Lifetime = 50000;
    FrameInterval = 160;
  } else if (LanternSceneMap(k)) {
    Lifetime = 60000;
    FrameInterval = 160;
  }
  if (kind == 40497) LanternSprite = 42006;
  if (kind == 40498) LanternSprite = 42005;
  if (kind == 40499) LanternSprite = 42004;
  MapNumber = map;
  BaseOffset = 90;
  RiseLimit = 250;
  LightKind = 1;
}

void Tvy_AirLight::Update(int32_t vx, int32_t vy, bool lightLayer) {
  if (Alive == 0) return;
  if (Phase == 1) {
    ++Height;
    // With a limit of 250 the climb stops at 251, the first height above it, and the hover time
    // counts from that frame.
    if (Height > RiseLimit) {
      Phase = 2;
      HoverStartTick = FrameNow;
    }
  } else if (Phase == 2) {
    if (FrameNow - HoverStartTick > HoverDuration) Phase = 3;
  } else {
    ++Height;
  }
  // The hover height 251 still belongs to the middle range, so the third glow appears only when
  // the lantern rises again after hovering.
  GlowSprite = Height < 150 ? 66002 : Height <= 251 ? 66003 : 66004;
  LanternX = MapX - vx;
  LanternY = MapY - vy - Height;
  // The base point leaves Height out, so the glow stays at the ground while the lantern climbs.
  BaseX = MapX - vx;
  BaseY = MapY - vy + BaseOffset;
  LightX = LanternX;
  LightY = LanternY - (LanternSprite == 42005 ? 86 : 70);
  if (lightLayer) {
    DrawLantern();
    StampLight();
  }
  // The age test comes after the drawing, so an expiring lantern is still drawn this frame;
  // UpdateAll frees it when it sees Alive at 0.
  if (FrameNow - StartTick > Lifetime) {
    Alive = 0;
    return;
  }
  if (FrameNow - FrameTick > FrameInterval) {
    // Frames run 0..6 and advance by at most one per call, however long ago the last call was.
    if (++Frame > 6) Frame = 0;
    FrameTick = FrameNow;
  }
}

void Tvy_AirLight::DrawLantern() {
  if (LanternOwnMap() != MapNumber || SpriteEngine == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr)
    return;
  const int32_t k = LanternSceneKind();
  // Ground maps use the reduced sprite and scene maps the full one; in other scene kinds no
  // lantern is drawn.
  if (k == 0)
    SpriteEngine->DrawSpriteSmall(LanternX, LanternY, 0, 0, 1, 1, 0, 0, *FramePic, Frame, Direction, Action,
                                  LanternSprite, nullptr);
  else if (LanternSceneMap(k))
    SpriteEngine->DrawSprite(LanternX, LanternY, 0, 0, 1, 1, 0, 0, *FramePic, Frame, Direction, Action, LanternSprite,
                             nullptr);
}

void Tvy_AirLight::StampLight() {
  if (LanternOwnMap() != MapNumber || LightKind < 1 || LightKind > 4) return;
  MapFollower::StampLightSpot(LightKind, Frame, LightX, LightY, false);
}

void Tvy_AirLight::DrawGlow(int32_t vx, int32_t vy) {
  // The base is worked out again from the view given here, so this pass does not depend on the
  // view Update had. GlowSprite does come from the latest Update.
  BaseX = MapX - vx;
  BaseY = MapY - vy + BaseOffset;
  if (LanternOwnMap() != MapNumber || SpriteEngine == nullptr || FramePic == nullptr || FramePic->Pixels == nullptr)
    return;
  SpriteEngine->DrawSprite(BaseX, BaseY, 0, 0, 1, 1, 0, 0, *FramePic, Frame, Direction, Action, GlowSprite, nullptr);
}

// Centres the text at 6 pixels a byte in a field of 8 bytes: 4 bytes start at lanternX - 30 + 12 =
// lanternX - 18. Longer texts all start at lanternX - 30.
int32_t Tvy_AirLight::TextLeft(int32_t lanternX, size_t n) {
  const auto k = static_cast<int32_t>(std::min<size_t>(n, 8));
  return lanternX - 30 + (8 - k) * 6 / 2;
}

int32_t Tvy_AirLight::NameLeft(int32_t lanternX, size_t n) {
  const auto k = static_cast<int32_t>(std::min<size_t>(n, 10));
  return lanternX - 35 + (10 - k) * 6 / 2;
}

void Tvy_AirLight::DrawTexts() {
  Surface* back = Tgk_Man::OverlaySurface;
  if (Alive == 0 || LanternOwnMap() != MapNumber || back == nullptr || GameFont == nullptr) return;
  const bool ground = LanternSceneKind() == 0;
  if (!Text.empty()) {
    // d is how far above the lantern point the text starts; it depends on the sprite and on
    // whether the lantern is drawn reduced or full.
    int32_t d = 0;
    if (ground)
      d = LanternSprite == 42004 ? 100 : LanternSprite == 42005 ? 113 : 108;
    else
      d = LanternSprite == 42005 || LanternSprite == 42006 ? 128 : 118;
    GameFont->DrawText(TextLeft(LanternX, Text.size()), LanternY - d, 1, TextColour, 0, 128, 18, Text, *back, true);
  }
  if (!Name.empty()) {
    const int32_t e = LanternSprite == 42005 || LanternSprite == 42006 ? 23 : 33;
    GameFont->DrawText(NameLeft(LanternX, Name.size()), LanternY - e, 1, NameColour, 0, 128, 18, Name, *back, true);
  }
}

void Tvy_AirLightManager::Add(const std::string& name, int32_t kind, uint16_t map, uint32_t startTick, int32_t x,
                              int32_t y, const std::string& text) {
  // Slot 0 is the fallback when the scan finds no empty slot, so a full table loses the lantern
  // there.
  int32_t slot = 0;
  const int32_t last = std::min(Count, Capacity - 1);
  for (int32_t i = 0; i <= last; ++i)
    if (!Slots[static_cast<size_t>(i)]) {
      slot = i;
      break;
    }
  slot = std::min(slot, Capacity - 1);
  auto& s = Slots[static_cast<size_t>(slot)];
  s = std::make_unique<Tvy_AirLight>();
  s->Set(kind, map, startTick, x, y, text, 0xF800, name, 0xFFE0);
  // Count stays one above the highest slot used, so the scan meets a free slot until the table is
  // full. The first lantern takes slot 0 and makes Count 1; a freed lower slot is reused without
  // raising it. Count stops at 1999, the last index.
  if (Count < Capacity - 1 && slot == Count) ++Count;
}

void Tvy_AirLightManager::UpdateAll(int32_t vx, int32_t vy) {
  const bool on = LightLayerOn();
  const int32_t last = std::min(Count, Capacity - 1);
  for (int32_t i = 0; i <= last; ++i) {
    auto& s = Slots[static_cast<size_t>(i)];
    if (!s) continue;
    s->Update(vx, vy, on);
    if (s->Alive == 0) s.reset();
  }
}

// The light-layer option is not read here or in DrawTexts, so the caller has to test it.
void Tvy_AirLightManager::DrawGlows(int32_t vx, int32_t vy) {
  const int32_t last = std::min(Count, Capacity - 1);
  for (int32_t i = 0; i <= last; ++i)
    if (const auto& s = Slots[static_cast<size_t>(i)]) s->DrawGlow(vx, vy);
}

void Tvy_AirLightManager::DrawTexts() {
  const int32_t last = std::min(Count, Capacity - 1);
  for (int32_t i = 0; i <= last; ++i)
    if (const auto& s = Slots[static_cast<size_t>(i)]) s->DrawTexts();
}

int32_t Tvy_AirLightManager::LiveCount() const {
  int32_t n = 0;
  for (const auto& s : Slots) n += s ? 1 : 0;
  return n;
}

bool Tvy_AirLightManager::ReadLanternMessage(std::string_view body) {
  // The fixed fields take 2 + 2 + 4 + 4 + 4 + 8 = 24 bytes. A body of exactly 24 is valid and has
  // an empty name; a shorter one would make the reads below run past its end.
  if (body.size() < 24) return false;
  const int32_t kind = LanternU16(body, 0);
  uint16_t map = LanternU16(body, 2);
  const int32_t id = LanternI32(body, 4);
  int32_t x = LanternI32(body, 8);
  int32_t y = LanternI32(body, 12);
  // Map points are 16-bit; anything else would overflow the drawing sums.
  if (x < 0 || x > 65535 || y < 0 || y > 65535) return false;
  const std::string text = LanternTrim(body.substr(16, 8));
  std::string name = LanternTrim(body.substr(24));
  const int known = PlayerRoster != nullptr ? PlayerRoster->IndexOfId(id) : -1;
  if (known >= 0) {
    // A missing record leaves the name from the body in place.
    if (const Tgk_Player* p = PlayerRoster->GetByIndex(known)) name = p->GetName();
    const Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
    if (m != nullptr && m->CarriageId != 0) {
      // The carriage stands where its passenger is drawn.
      map = m->MapNumber;
      x = m->X;
      y = m->Y;
    }
  }
  // Lifetime counts from the frame in which the message is read, since the body carries no time.
  Add(name, kind, map, FrameNow, x, y, text);
  return true;
}
