// The data of an own art's preview: the scene picture, the four light
// pictures and the step counter that plays them one after another on two
// layers (light 1 and 3 on layer A, 2 and 4 on layer B, one step of overlap
// at each hand-over).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "res/gk_memsur.h"
#include "res/vrn_time.h"

// The picture entry of preview light n: "1" and at least three digits.
std::string PreviewLightEntryName(int32_t n);
// The frames of preview light n: 6 up to 80, else 12.
int32_t PreviewLightFrames(int32_t n);

class TDOV_EditLight {
 public:
  static constexpr int32_t kLightSize = 350;
  // Makes the scene picture, saves the scene mode and sets mode 10, opens
  // the preview window when none exists, hides the HUD's system buttons and
  // the important-notice window.
  TDOV_EditLight();
  ~TDOV_EditLight();
  TDOV_EditLight(const TDOV_EditLight&) = delete;
  TDOV_EditLight& operator=(const TDOV_EditLight&) = delete;

  Tgk_PlainPic ScenePic;
  std::vector<uint8_t> SceneBuffer;
  std::array<std::unique_ptr<Tgk_Mem8bit>, 4> LightPics;
  std::array<int32_t, 4> LightEnds{};
  Tgk_Mem8bit BarPic;
  std::unique_ptr<DOVTime> StepTimer;
  int32_t Action = 5;
  int32_t FigureFrame = 0;
  int32_t Direction = 2;
  int32_t SceneX = -300;
  int32_t BarPhase = 0;
  int32_t LightX = 200;
  int32_t LightY = 50;
  int32_t FirstId = 0;
  int32_t SecondId = 0;
  std::string SoundKey;
  Rect RectA{};
  Rect RectB{};
  uint8_t LayerA = 5;
  uint8_t LayerB = 5;
  uint8_t FrameA = 0;
  uint8_t FrameB = 0;
  int32_t Step = 0;

  // restart 1: a first start; 2: new lights on the existing pictures.
  void Start(int32_t firstId, int32_t secondId, const std::array<int32_t, 4>& lights, const std::string& soundKey,
             int32_t restart);
  // The milliseconds between two steps: 10 when the lights pass 24 frames.
  int32_t StepInterval() const { return LightEnds[3] > 24 ? 10 : 50; }
  // One light step (the part of Tick after the timer said so).
  void LightStep();
  void Tick();
  // The scene picture, the participants' figures with their bars, the three
  // target creatures and the light layers. Pictures go to `frame`, figures
  // and creatures through the character blitter (onto the frame picture,
  // which is what the scene passes).
  void Draw(Tgk_PlainPic& frame);
  // The width of the own value bar for maximum m and current value c.
  static int32_t OwnBarWidth(int32_t m, int32_t c);
};

// The preview data; null while no preview runs.
extern TDOV_EditLight* LightPreviewData;
// Starts the preview of lights with a sound (first start or restart).
void StartLightPreview(int32_t firstId, int32_t secondId, const std::array<int32_t, 4>& lights,
                       const std::string& soundKey);
