// The cut-scene window: plays one of two fixed sequences of 240 x 180 JPEG
// frames (archive pic\smlanti.mrg) over the background "antibg", holding set
// frames longer, then calls its owner back and closes. Modal while it plays.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "res/gk_memsur.h"
#include "res/ijl_jpgtobmp.h"
#include "ui/gk_form.h"

class Tgk_MrgFile;

class TB_JPGAnim : public Tgk_Form {
 public:
  static constexpr int32_t kFrameWidth = 240;
  static constexpr int32_t kFrameHeight = 180;
  static constexpr size_t kBufferBytes = 172810;

  struct DelayChange {
    int32_t Index;
    int32_t DelayMs;
  };
  // The frame names of a sequence (0 or 1) in the given character mode.
  static std::vector<std::string> FrameNames(uint8_t sequence, bool simplified);
  static int32_t FirstDelay(uint8_t sequence);
  static const std::vector<DelayChange>& DelayChanges(uint8_t sequence);

  explicit TB_JPGAnim(uint8_t sequence);
  ~TB_JPGAnim() override;

  std::vector<uint8_t> DecodeBuffer;
  Tgk_PlainPic FramePicture;
  TIJL_JpgToBmp Decoder;
  std::unique_ptr<Tgk_MrgFile> Frames;
  std::vector<int32_t> FrameList;
  Tgk_Mem8bit Background;
  bool BackgroundLoaded = false;
  uint8_t FrameIndex = 0;
  uint32_t FrameStart = 0;
  int32_t FrameDelay = 0;
  uint8_t Sequence = 0;
  // Called once after the last frame's time; empty until the caller sets it.
  std::function<void()> OnFinish;
  // How often the window was drawn: once a frame, by the window manager
  // (the scene's draw passes leave it, so that it is neither drawn under
  // the light map nor twice).
  uint32_t Paints = 0;

  // Plays the sequence, or refocuses the cut-scene already playing.
  static TB_JPGAnim* Play(uint8_t sequence);
  // Ends the running cut-scene (freed at the window manager's next step).
  static void Close();
  // The frame step: the next frame once the current one's time is over.
  void Advance();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  void LoadSequence();
  void DecodeFrame();
};

// The cut-scene while it plays, else null.
extern TB_JPGAnim* CutScene;
