// The light of a combined attack and the state show of battle fighters.
//
// TDOV_CooperateLight: a strip of frames from a move picture archive, drawn
// additively each game frame at the point the running move animation gives
// it; kinds 0 and 1 free themselves after their last frame, kind 2 loops.
//
// TDOV_PureShow: an 18-frame picture with a blinking state name above a
// fighter in one of the special-art or inner-force states. Its table of
// 500 fighter keys lives in the martial-arts data (StateShowEntries).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "res/vrn_time.h"
#include "platform/surface.h"

class Tgk_Mem8bit;

class TDOV_CooperateLight {
 public:
  TDOV_CooperateLight();
  ~TDOV_CooperateLight();

  std::unique_ptr<Tgk_Mem8bit> Picture;
  std::unique_ptr<VrnTime> Timer;
  uint8_t Counter = 0;
  Rect Source{};
  uint8_t Running = 0;
  int32_t X = 0, Y = 0;
  uint8_t Kind = 0;

  // Frame height and frame count of a kind.
  static int32_t FrameHeight(uint8_t kind) { return kind == 1 ? 80 : 180; }
  static int32_t FrameCount(uint8_t kind) { return kind == 1 ? 8 : 17; }

  // Reads the kind's picture (pic\KongFu6.mrg "383" for kinds 0 and 2,
  // pic\KongFu7.mrg "399" for kind 1) and runs. A missing picture leaves it
  // not running.
  void Start(uint8_t kind);
  // One game frame: steps every 50 ms and draws; false when the light is
  // done (the caller frees it).
  bool Step();
};

// At most one light; null when none.
extern TDOV_CooperateLight* CooperationLight;
// Creates and starts a light of the kind when none exists.
void StartCooperationLight(uint8_t kind);
// The scene's per-frame draw: steps and draws the light, freeing it after
// its last frame (and at once when it never started).
void DrawCooperationLight();

// A picture found by name in the open move-picture archives (KongFu2, 9, 8,
// 7, 6, 5, 4, 3, then KongFu); null picture when none holds it.
class TMyImage1 {
 public:
  explicit TMyImage1(const std::string& name);
  ~TMyImage1();
  Rect Source{};
  std::unique_ptr<Tgk_Mem8bit> Picture;
};

// The state bytes of a battle fighter the show reads and clears.
struct StateShowFighter {
  uint8_t* A = nullptr;  // special-art state
  uint8_t* B = nullptr;  // second special-art state
  uint8_t* C = nullptr;  // inner-force state
  int32_t Key = 0;       // state-show key
};

class TDOV_PureShow {
 public:
  TDOV_PureShow();
  ~TDOV_PureShow();
  std::unique_ptr<VrnTime> Timer;
  std::unique_ptr<TMyImage1> Image;

  // Mode 2 the special-art states, 3 the inner-force states; (x, y) the
  // fighter's screen point.
  void Draw(uint8_t mode, int32_t x, int32_t y, StateShowFighter fighter);
  // The name of a special-art state (empty for none) and of an inner-force
  // state.
  static std::string GetStateText(uint8_t specialState);
  static std::string GetInnerStateText(uint8_t innerState);
  // The colour of the name on a frame: 0 (unseen) on frames 1, 5, 9, 13, 17.
  static uint16_t NameColor(uint8_t mode, int32_t frame);
  // The entry (0..499) holding the key, -1 when none (0 is never found).
  static int32_t IsListed(int32_t key);
  // Puts the key into the first free entry; false when the table is full.
  static bool AddListed(int32_t key);
  // One step of an entry's frame counter: +1 every 20 ms.
  void Step(int32_t entry);
  // Frees the show (battle end).
  static void FreeShow();
};

extern TDOV_PureShow* StateShow;

// The state names of the setting.
extern const std::array<const char*, 21> SpecialArtStateNames;
extern const std::array<const char*, 12> InnerForceStateNames;
