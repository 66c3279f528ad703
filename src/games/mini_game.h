// The hosted mini-games as the scene controller drives them: one object per
// running game, made by its activity number, with the class it stands for,
// its start values and the results the scene reads when it ends. A game that
// is built derives from TMiniGame and plays in its own update and draw; a
// number whose game is not built yet keeps the plain object of its class
// name, which only keeps what it is given.
//
// The shared parts of the games live here too: the play area and its
// clipping, the picture loaders, the table-server end messages and the
// contest report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"

class Tgk_MrgFile;
class Tgk_Mem8bit;
class Tgk_PlainPic;

// The score the running game writes; the scene evaluates it at the end.
// (Also called GameResult.)
extern int32_t ActivityScore;

class TMiniGame {
 public:
  TMiniGame(std::string className, int32_t argA = 0, int32_t argB = 0)
      : ClassName(std::move(className)), ArgA(argA), ArgB(argB) {}
  virtual ~TMiniGame() = default;
  TMiniGame(const TMiniGame&) = delete;
  TMiniGame& operator=(const TMiniGame&) = delete;

  std::string ClassName;
  int32_t ArgA = 0;
  int32_t ArgB = 0;
  // Results: the fishing game's caught and bonus counts, the fruit count.
  int32_t Caught = 0;
  int32_t Bonus = 0;
  int32_t FruitCount = 0;
  // Set once the game asked the host to end it (End).
  bool EndAsked = false;
  // Updates and input as given (play-area or screen coordinates, by the
  // number's game).
  int32_t Updates = 0;
  int32_t LastX = 0, LastY = 0;
  std::vector<int32_t> Presses;
  std::vector<int32_t> Keys;
  // Once a frame, with the mouse position.
  virtual void Update(int32_t x, int32_t y) {
    ++Updates;
    LastX = x;
    LastY = y;
  }
  // Once a frame into the frame picture, in screen coordinates.
  virtual void Draw(Tgk_PlainPic&) {}
  // After the frame picture is on the back surface (the stone game's life
  // bar, the jigsaw's grid).
  virtual void DrawOverlay(Surface&) {}
  virtual void MouseDown(uint8_t button, int32_t x, int32_t y) {
    Presses.push_back(button);
    LastX = x;
    LastY = y;
  }
  virtual void MouseUp(uint8_t, int32_t x, int32_t y) {
    LastX = x;
    LastY = y;
  }
  virtual void MouseMove(int32_t x, int32_t y) {
    LastX = x;
    LastY = y;
  }
  virtual void KeyDown(uint16_t key, uint8_t) { Keys.push_back(key); }
  virtual void KeyUp(uint16_t, uint8_t) {}
  // Gives back what the game changed outside itself (the mouse pointer);
  // the host calls it when the game ends, before it resumes what the game
  // interrupted, also when the game itself is freed later.
  virtual void ReleaseScreen() {}

 protected:
  // The game's last act in an update or draw: asks the host to end it. The
  // host evaluates at once and frees the game after the pass that called.
  void End();
};

// The play area: the 640 x 480 field at (74, 4) of the screen in which the
// games of the shared module draw their background and play; their
// coordinates are screen x - 74, y - 4.
inline constexpr Rect PlayArea{74, 4, 714, 484};

// Clips a sprite whose source rectangle would be drawn at screen (x, y) to
// the play area: answers the clipped source rectangle and moves (x, y) to
// where it goes; an empty answer (0, 0, 0, 0) leaves x and y and draws
// nothing.
Rect ClipToPlayArea(int32_t& x, int32_t& y, const Rect& source);

// Picture loading of the games: an archive that is absent or damaged, or an
// entry it does not hold, leaves the picture empty (it draws nothing), so a
// game runs without its art.
std::unique_ptr<Tgk_MrgFile> OpenGameArchive(const char* gamePath);
// A palette picture, keyed by colour 0.
void LoadGameSheet(Tgk_MrgFile* archive, const char* entry, Tgk_Mem8bit& out);
// The portrait of a seated character from the roster record's figure code
// (LoadFigurePicture): codes 1..4 "man01".."man04", 11..14 "bman01".., 128..132
// "woman01".., 138..142 "bwoman01"..; other codes, or a character missing
// from the roster, leave the picture as it is and answer false.
std::string FigurePictureName(int32_t id);
bool LoadFigurePicture(Tgk_MrgFile* archive, int32_t id, Tgk_Mem8bit& out);
// A JPEG background of width x height, keyed by colour 0.
void LoadGameBackground(Tgk_MrgFile* archive, const char* entry, int32_t width, int32_t height,
                        Tgk_PlainPic& out);

// A text of the games into the frame picture: 16- or 24-pixel glyphs,
// outlined, on a transparent background.
// Style 0 draws plain, 2 shadowed; back is the outline or shadow colour.
void DrawGameText(Tgk_PlainPic& frame, int32_t x, int32_t y, int32_t color, const std::string& text,
                  bool big = false, int32_t width = 640, int32_t lineHeight = 24, int32_t style = 1,
                  int32_t back = 0);

// The index of the first entry of the own role's inventory page 3 that
// holds the item, -1 for none (the puzzle games use their reward item).
int32_t FindPage3Item(uint16_t itemId);

// The two table messages of a game that reports to the table server itself:
// 152 190 (table number) 3, then 152 22 5 0.
void GameEndMsg();
// The contest report 49 124 a b c w of the contest games (w 0 won, 1 lost),
// queued only while the control bar's contest state is 3; answers whether
// it was queued.
bool SendContestReport(bool won);
