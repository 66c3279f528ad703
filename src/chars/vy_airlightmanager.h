// The sky lanterns players release: each rises a pixel a map frame into
// the night with a short text and its releaser's name, hovers for ten
// seconds, rises again and expires 50 s (ground maps) or 60 s (scene maps)
// after it was placed. They draw only while the light-layer option is on,
// and age whether drawn or not.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Tvy_AirLight {
 public:
  Tvy_AirLight() { Reset(); }
  int32_t Height = 0;
  int32_t LightX = 0, LightY = 0;
  int32_t LanternX = 0, LanternY = 0;
  int32_t BaseX = 0, BaseY = 0;
  int32_t GlowSprite = 0;
  int32_t MapX = 0, MapY = 0;
  uint8_t Phase = 1;
  uint8_t LightKind = 0;
  int32_t BaseOffset = 0;
  int32_t RiseLimit = 250;
  int32_t LanternSprite = 0;
  uint16_t MapNumber = 0;
  uint8_t Alive = 0;
  uint8_t Action = 1, Frame = 0, Direction = 0;
  std::string Text, Name;
  int32_t TextColour = 0, NameColour = 0;
  uint32_t StartTick = 0;
  uint32_t HoverStartTick = 0;
  uint32_t HoverDuration = 10000;
  uint32_t Lifetime = 60000;
  uint32_t FrameTick = 0;
  uint32_t FrameInterval = 80;

  void Reset();
  void Set(int32_t kind, uint16_t map, uint32_t startTick, int32_t x, int32_t y, const std::string& text,
           int32_t textColour, const std::string& name, int32_t nameColour);
  // One map frame: rise, hover, age; draws itself while lightLayer is on.
  void Update(int32_t vx, int32_t vy, bool lightLayer);
  void DrawLantern();
  void StampLight();
  void DrawGlow(int32_t vx, int32_t vy);
  void DrawTexts();
  // Where a text of n bytes starts (x) relative to the lantern: the text
  // (at most 8 bytes) and the name (at most 10).
  static int32_t TextLeft(int32_t lanternX, size_t n);
  static int32_t NameLeft(int32_t lanternX, size_t n);
};

class Tvy_AirLightManager {
 public:
  static constexpr int32_t Capacity = 2000;
  // The high-water mark: slots 0..Count are scanned.
  int32_t Count = 0;
  std::array<std::unique_ptr<Tvy_AirLight>, Capacity> Slots{};

  // Places a lantern in the first empty slot among 0..Count (slot 0 when
  // all hold one); the slot's old lantern is freed.
  void Add(const std::string& name, int32_t kind, uint16_t map, uint32_t startTick, int32_t x, int32_t y,
           const std::string& text);
  // The map frame's step of every lantern; an expired one is freed.
  void UpdateAll(int32_t vx, int32_t vy);
  // The glows before the depth-sorted objects, and the texts in the
  // overlay pass; both only while the light-layer option is on.
  void DrawGlows(int32_t vx, int32_t vy);
  void DrawTexts();
  int32_t LiveCount() const;

  // The lantern message's body after its sub-code: kind (2), map (2), the
  // releaser's character id (4), x (4), y (4), text (8), the releaser's
  // name (rest, blanks trimmed); the releaser's known record gives the name
  // and, riding a carriage, the map. False, with nothing placed, for a body
  // shorter than 24 bytes or a point outside 0..65535.
  bool ReadLanternMessage(std::string_view body);
};

// The sky lanterns; made by the world set-up (or the lantern message when
// missing) and kept until the program ends.
extern Tvy_AirLightManager* SkyLanterns;
// Whether the light-layer option of the per-character settings is on.
bool LightLayerOn();
