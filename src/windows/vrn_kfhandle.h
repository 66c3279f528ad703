// One loaded martial-art move animation: the move script (pages of pictures
// with offsets, a frame time and two sounds) read from a move-script archive
// entry or built for a self-made art, its pictures resolved in the
// move-picture archives, and the play state of the two phases: a lead-in at
// the attacker, then a flight of the move's kind towards the target.
//
// Move-script entry (little-endian, read field by field from its start):
//   bytes A, B, C; lead-in count D; kind; last page (pages - 1);
//   per page: picture count n, layer count l, l layer records (77 bytes:
//     i16, i16, u8, 61-byte short string, i16, u8, i32, i32), n picture
//     references (75 bytes: dx i16, dy i16, flag u8, name 51-byte short
//     string, picture index u16, u8, source rectangle 4 x i32);
//   frame time i16; sound block 128 bytes: two 61-byte short names, sound 1
//   frame i16, sound 2 frame i16, 2 unused bytes.
// A short string is a length byte and a fixed field; a length past the field
// is cut to it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "res/vrn_time.h"
#include "windows/gk_cachepictures.h"

class Tgk_MrgFile;

struct MoveLayerRecord {
  static constexpr size_t Size = 77;
  int16_t A = 0, B = 0;
  uint8_t C = 0;
  std::string Name;
  int16_t D = 0;
  uint8_t E = 0;
  int32_t F = 0, G = 0;
};

struct MovePictureRef {
  static constexpr size_t Size = 75;
  int16_t Dx = 0, Dy = 0;
  uint8_t Flag = 0;
  std::string Name;
  uint16_t Index = 0;
  uint8_t Extra = 0;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct MovePage {
  std::vector<MoveLayerRecord> Layers;
  std::vector<MovePictureRef> Pictures;
  int32_t ResolveCounter = 0;
};

// The parts of a move script that playback uses, and its reader. ReadError
// names the entry for a script cut short.
struct MoveScript {
  uint8_t A = 0, B = 0, C = 0;
  uint8_t LeadIn = 0;  // D: frames 0..D are the lead-in
  uint8_t Kind = 0;
  uint8_t LastPage = 0;
  std::vector<MovePage> Pages;
  int16_t FrameTime = 15;
  std::string Sound1, Sound2;
  int16_t Sound1Frame = -1, Sound2Frame = -1;
};
MoveScript ReadMoveScript(const uint8_t* data, size_t size, const std::string& entryName);
// The bytes of a script (the writer the data builder and the tests share).
std::vector<uint8_t> WriteMoveScript(const MoveScript& script);

// The moves whose pictures show even with move effects off.
bool IsAlwaysShownMove(const std::string& entryName);

class VRN_KFHandle {
 public:
  MoveScript Script;
  int32_t FrameSum = 0;  // self-made arts: the frames of the four parts
  uint8_t SelfMade = 0;
  uint8_t AlwaysShown = 0;
  std::array<std::pair<int32_t, int32_t>, 100> PictureKeys{};
  int32_t PictureKeyPos = 0;
  std::vector<MovePictureRecord> PictureList;

  // Play state.
  int32_t Frame = 0;
  uint8_t LeadIn = 1;
  uint8_t BuildPath = 1;
  uint8_t Sound1Done = 0;
  uint8_t SoundDone = 0;
  VrnTime FrameTimer;
  int32_t SourceX = 0, SourceY = 0;
  int32_t CurX = 0, CurY = 0;
  int32_t PointIndex = 0;
  int32_t StepCount = 0;
  int32_t ZigzagPhase = 0;
  float Distance = 0;
  int32_t TruncDistance = 0;
  std::vector<int32_t> PathX, PathY;
  uint8_t Visible = 1;

  // Reads the script entry; a script cut short leaves an empty animation
  // (no pages) and raises ReadError.
  void LoadScript(Tgk_MrgFile& archive, int32_t entry, const std::string& entryName);
  // A self-made art's animation from its four picture names and its sound
  // number (1..120).
  void BuildSelfMade(const std::array<std::string, 4>& names, int32_t soundNumber);
  // Resolves the picture names in the archives, searched in the given order
  // (null archives skipped). Skipped with move effects off unless the move
  // shows anyway.
  void LoadPictures(const std::vector<Tgk_MrgFile*>& searchOrder, bool moveEffects);

  // One frame step with the speed factor e; true when a pass of the loop
  // part completed.
  bool AdvanceFrame(int32_t e);
  // Draws the current frame's pictures at (x, y) additively into FramePic
  // and plays its sounds; then the frame step.
  bool DrawFrame(int32_t x, int32_t y, int32_t lightX, int32_t lightY, int32_t e, bool moveEffects);
  bool DrawFrameOnMap(int32_t x, int32_t y, int32_t e, bool moveEffects);
  void StepPath(int32_t tx, int32_t ty);
  void BuildFlightPath(int32_t sx, int32_t sy, int32_t tx, int32_t ty, bool onMap, bool battleMoveRule);
  void SpreadPath();
  // One call of the battle play; true when the animation ended.
  bool Fly(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t e, bool moveEffects, bool battleMoveRule);
  bool FlyOnMap(int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t e, bool moveEffects);
  // Back to the start: frame 0, lead-in and path build pending.
  void Rewind();

  int32_t PageCount() const { return static_cast<int32_t>(Script.Pages.size()); }
  // The current page, null past the pages.
  const MovePage* CurrentPage() const;
  // The current page's first picture name, empty when it has none.
  std::string FirstPictureName() const;

  // Plays an effect sound; tests replace it.
  static std::function<void(const std::string&)> PlaySound;

 private:
  bool PlayFrame(int32_t x, int32_t y, int32_t e, bool moveEffects, bool onMap);
  bool DrawAt(int32_t x, int32_t y, int32_t lx, int32_t ly, int32_t e, bool moveEffects, bool& passDone);
};
