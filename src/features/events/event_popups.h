// The famous-clan battle's match chooser, its match list (a press goes to
// the list while it is the open pop-up) and the lobby with its three camp
// buttons; and a riddle lantern on the map.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "res/hover_slot.h"
#include "ui/gk_button.h"
#include "ui/gk_form.h"

// One of the ten matches of the famous-clan battle as the match chooser
// knows it. A match is open while its opener is named (the opener was on
// the map when the list came).
struct FamousMatch {
  uint32_t OpenerId = 0;
  std::string OpenerName;
  uint8_t Players = 0;
  uint8_t Started = 0;
  bool Open() const { return !OpenerName.empty(); }
};

// The match chooser: open a new famous-clan battle (31 16) or join the
// selected match (31 17 m); the list button pops up the match list.
class Tdov_SelFamousFight_Num : public Tgk_Form {
 public:
  static constexpr int32_t MatchCount = 10;
  // 254 x 240 at (300, 160), border 8, background "ash002".
  Tdov_SelFamousFight_Num();
  uint8_t SelectedMatch = 1;
  // Matches 1..10 at indexes 0..9.
  std::array<FamousMatch, MatchCount> Matches{};
  // Records of 9 bytes from payload[at]: match, opener id, three camp
  // counts, started. A later record of a match replaces an earlier one. A
  // match outside 1..10, an opener id with the top bit set or a record cut
  // short ends the reading; what was read before stays. False then.
  bool LoadMatches(const std::string& payload, size_t at);
  // The option (1 open, 2 join) under a screen point; 0 none.
  int32_t OptionAt(int32_t x, int32_t y) const;
  void OpenMatchList();
  static void CloseWindow();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The match list, a pop-up of the match chooser: the ten matches with
// their state; a press on a number selects that match.
class Tdov_RankPop : public Tgk_PopForm {
 public:
  // 40 x 220 at (310, 266), picture "new011".
  Tdov_RankPop();
  int32_t Presses = 0;
  // The match number (1..10) under a screen point; 0 none.
  int32_t NumberAt(int32_t x, int32_t y) const;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

struct FamousCampSlot {
  int32_t Id = 0;
  std::string Name;
};

// The famous-clan battle lobby: three camps of eight, the countdown and the
// battlefield. The opener starts, cancels and picks the battlefield; a
// member chooses a camp, joins and leaves. Modal while it exists.
class Tdov_FamousFight : public Tgk_Form {
 public:
  static constexpr int32_t CampSize = 8;
  // At (0, 0), 500 x 400 (it draws an 800 x 500 area).
  Tdov_FamousFight();
  uint8_t Match = 0;
  // 1 三叉林 (1750), 2 冰 原 (1751).
  uint8_t Battlefield = 1;
  int32_t OpenerId = 0;
  int32_t SecondsLeft = 0;
  uint32_t LastTick = 0;
  uint32_t BlinkTick = 0;
  // 1..3 while a camp is chosen (0 none).
  uint8_t ChosenCamp = 0;
  // Camps 1..3 at indexes 0..2; a slot is free while its id is 0.
  std::array<std::array<FamousCampSlot, CampSize>, 3> Camps{};
  // The buttons of camps 1, 2 and 3.
  std::array<Tgk_Button*, 3> CampButtons{};
  Tgk_Button* Marker = nullptr;
  Tgk_Button* JoinButton = nullptr;
  Tgk_Button* LeaveButton = nullptr;
  Tgk_Button* StartButton = nullptr;
  std::array<Tgk_Button*, 2> FieldButtons{};

  bool OwnIsOpener() const;
  // The first free slot of camp 1..3 takes the member; false when the camp
  // is full or out of range (nothing stored).
  bool AddMember(uint8_t camp, int32_t id, const std::string& name);
  void ChooseCamp(uint8_t camp);
  // 31 18 m c.
  void Join();
  void Leave();
  // The opener only: 31 1B m 02 and closed when camp 2 or 3 has a member,
  // else the notice "其他阵营人数不足".
  void Start();
  // The opener only, for a battlefield not shown yet: 31 1A m v.
  void ChooseBattlefield(uint16_t field);
  // The opener cancels (31 1B m 01), a member with a camp leaves (31 19 m);
  // then the lobby closes.
  static void CloseLobby();
  void HoldFocus();
  // The own buttons of a member who joined camp c: only camp c's stays.
  void HideOtherCamps(uint8_t camp);
  // One second at most per call, once more than 1,000 ms have passed.
  void StepCountdown(uint32_t now);
  static std::string CountdownText(int32_t seconds);
  // Blue on green from 60 seconds, white on red below.
  static uint16_t CountdownColour(int32_t seconds) { return seconds >= 60 ? 0x001F : 0xFFFF; }
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t, int32_t, int32_t) override {}

 private:
  void PlaceButtonsByRole();
};

// One of the twenty lanterns of the lantern-riddle event (map pixels, five
// 95 x 204 frames stacked in its picture). It glows while it holds a riddle
// that can be asked for; its label shows the riddle, and once solved the
// answer, the winner and the prize.
class TMir_GuessLight : public HoverObject {
 public:
  static constexpr int32_t BoxWidth = 95;
  static constexpr int32_t BoxHeight = 204;
  static constexpr uint32_t StepMs = 250;
  int32_t Blink = 0;
  int32_t Frame = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Index = 0;
  int32_t Picture = -1;
  uint32_t StepMark = 0;
  uint8_t Available = 0;
  std::string RiddleText;
  std::string AnswerText;
  std::string WinnerName;
  std::string PrizeName;
  int32_t QuestionNumber = 0;
  // Presses that reached the lantern (whatever they did).
  int32_t Clicks = 0;
  // Animates and draws the lantern into FramePic at its place less the view
  // origin, stamps its light while available, and becomes the hovered object
  // when the mouse is on an opaque pixel of its box.
  void DrawAndHitTest(int32_t originX, int32_t originY);
  // A press: nothing while a riddle is open or the lantern holds none;
  // otherwise it becomes the current lantern and its riddle is asked for
  // (148/15 with the index).
  virtual void Click();
  // The label of the hovered lantern on the back surface.
  void DrawLabel(Surface& target, int32_t originX, int32_t originY) const;
};

// The windows; null while not made.
inline Tdov_SelFamousFight_Num* FamousMatchChooser = nullptr;
inline Tdov_RankPop* RankPopup = nullptr;
inline Tdov_FamousFight* FamousFightWindow = nullptr;

// Frees the famous-clan battle's windows at once (the stage's teardown).
void DropFamousLobbyWindows();
