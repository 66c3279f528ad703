// Two small animations of the sea map that the ship manager places and
// draws: a fire burning on the deck of the damaged own ship, with a
// flickering glow stamped into the scene's light map, and a five-frame rain
// picture laid over the sea. Both blend additively into FramePic.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class Tgk_Mem8bit;

class TMir_BoatFire {
 public:
  // Kind 1 ("Ammu02", 230 x 210, last frame 12) or 2 ("Ammu03", 250 x 210,
  // last frame 16); another kind throws RangeError. The picture comes from
  // the ship manager's first ship archive; without it nothing is drawn.
  explicit TMir_BoatFire(uint8_t kind);
  ~TMir_BoatFire();

  uint8_t Kind = 0;
  int32_t Serial = 0;
  int32_t X = 0, Y = 0;
  int16_t FrameWidth = 0, FrameHeight = 0;
  uint8_t LastFrame = 0;
  uint8_t Frame = 0;
  uint32_t FrameTick = 0;
  uint8_t Glow = 0;
  uint32_t GlowTick = 0;
  std::unique_ptr<Tgk_Mem8bit> Picture;
  uint8_t Stopped = 0;

  // The first frames play once; the rest loop (from 4 or 8).
  void Step();
  void Draw(int32_t mapX, int32_t mapY);
  // Stamps the glow into the light map; false when none of it is visible.
  bool MergeGlow(int32_t mapX, int32_t mapY);
};

class TMir_SeaRain {
 public:
  TMir_SeaRain();
  ~TMir_SeaRain();

  int32_t X = 0, Y = 0;  // screen pixels
  std::array<std::unique_ptr<Tgk_Mem8bit>, 5> Pictures;
  uint8_t Frame = 0;
  uint8_t LastFrame = 4;
  uint32_t FrameTick = 0;

  void Step();
  void Draw();
};
