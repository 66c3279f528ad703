// The hospital game (hosted game 16): four patients lie in a row and lose
// health steadily while angels descend on them. The player carries the
// medicine jar (heals a patient) or the needle (drives an angel back, and
// kills a patient it is used on); the right button switches. An angel that
// reaches its patient kills it. Won when 60 seconds pass with a patient
// alive, lost when all four are dead. The game draws the tool in place of
// the pointer. Screen coordinates for the mouse.
#pragma once

#include <array>
#include <cstdint>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

class TTev_Hos : public TMiniGame {
 public:
  TTev_Hos();
  ~TTev_Hos() override;

  struct Patient {
    int32_t Kind = 0, Health = 200, Frame = 0;
    uint32_t Timer = 0;
    int32_t X = 0, Y = 0;
  };
  struct Angel {
    int32_t X = 0, Y = 0, Frame = 0, State = 2, Column = 0;
  };
  enum { Descending = 0, Waiting = 2 };
  enum { Needle = 0, Jar = 1 };
  static constexpr std::array<std::array<int32_t, 3>, 4> PatientTable{{{0, 44, 231}, {1, 212, 228}, {1, 352, 227}, {2, 506, 229}}};

  int32_t Level = 1;
  bool Over = false, Lost = false;
  bool FirstUpdate = true;
  uint32_t LastUpdate = 0, StartTime = 0, EndTime = 0;
  Tgk_PlainPic Background;
  int32_t Tool = Jar;
  int32_t ToolFrame = 0;
  std::array<Patient, 4> Patients{};
  std::array<Angel, 20> Angels{};
  int32_t DescendingCount = 0;
  std::array<Tgk_Mem8bit, 3> PatientPics;  // PMLeft, PMMid, PMMRight
  std::array<Tgk_Mem8bit, 3> DeadPics;     // SKL, SKM, SKR
  Tgk_Mem8bit AngelPic, JarPic, NeedlePic, GhostPic, LifeBar, UDFrame, LRFrame;
  int32_t MouseX = 0, MouseY = 0;

  void Finish();
  void DrawPatients(Tgk_PlainPic& frame);
  void DrawAngels(Tgk_PlainPic& frame);
  void DrawLifeBars(Tgk_PlainPic& frame);
  void DrawTool(Tgk_PlainPic& frame);

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void ReleaseScreen() override;

 private:
  bool released_ = false;
};
