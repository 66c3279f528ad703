// An NPC of the current map: a merchant, guard, quest giver, statue or event
// figure placed by the map designers. It animates in place, strolls around
// its home point or patrols between two points, shows a speech line and the
// shouts of its list, and is drawn with its numbered sprite. Whether it shows
// at all follows the visibility rules by NPC id, map and game time; a hidden
// NPC stays in the list but is neither moved, drawn, hovered nor clicked.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "res/hover_slot.h"
#include "text/kept_text_handle.h"

// The NPC is a hover object: its sprite's opaque pixels and its name label
// make it the object under the mouse, which the click routing reads.
class Tgk_NPC : public HoverObject {
 public:
  // The slot of the map object that stands for the NPC: the key of the
  // look-ups by number.
  uint16_t ObjectIndex = 0;
  // The NPC kind: key of NpcTable and of every id rule.
  uint16_t NpcId = 0;
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Direction = 4;
  uint8_t Shown = 0;
  // 0 stands; 1 patrols between home and the second point; 2..5 strolls
  // around home (the radius grows with the mode).
  uint8_t MoveMode = 0;
  int32_t HomeX = 0, HomeY = 0;
  int32_t Point2X = 0, Point2Y = 0;
  // The fourth byte of each is the first and the last hour of the NPC's
  // hour window.
  std::array<uint8_t, 5> Looks1{};
  std::array<uint8_t, 5> Looks2{};
  uint8_t Walking = 0;
  int32_t SpeechOffsetX = 0, SpeechOffsetY = 0;
  uint8_t Speaking = 0;
  uint32_t SpeechTick = 0;
  std::string SpeechText;
  int32_t TargetX = 0, TargetY = 0;
  int32_t Speed = 150;
  // The idle animation clock; while walking, the walk's start tick.
  uint32_t FrameTick = 0;
  uint32_t WalkFrameTick = 0;
  uint32_t IdleSince = 0;
  // The pause before the next stroll: 2600 + 0..599 ms, drawn at creation.
  int32_t IdleWait = 2600;
  uint32_t SelectTick = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Frame = 0;
  uint16_t FrameInterval = 120;
  // 0, or the place 1..24 of a training stake.
  uint8_t StakeSlot = 0;
  // The event value the contest messages give the NPC (169/101, 104).
  uint8_t EventByte = 0;
  uint8_t InBattle = 0;
  std::string Name;
  // From the NPC's catalogue record.
  uint16_t Sprite = 0;
  uint8_t SectTitle = 0;
  // The jail kind: the sect code of the record's byte 82 (a jail keeper
  // guards the jail of its sect).
  uint8_t JailKind() const { return SectTitle; }
  int16_t Standing = 0;
  int32_t ShoutTextNo = 0;
  std::string Shout;
  // The kept forms of the shout and of the first label lines.
  KeptTextHandle ShoutText;
  std::array<KeptTextHandle, 4> LabelTexts;
  uint32_t ShoutTick = 0;
  std::array<std::string, 10> ShoutTexts;
  // The sprite of the event-count contest: Sprite, or a disguise.
  uint16_t DisplaySprite = 0;

  // ---- per frame ----
  void Update();
  // The next walk target by the move mode.
  void PickWalkTarget();
  // Stops where it stands.
  void Halt();
  // Shows again from now / hides and stops (the hour rules' show and hide).
  void Restart();
  void ShowNow();
  void HideNow();

  // ---- drawing ----
  void Draw(int32_t vx, int32_t vy);
  void DrawSpeech();
  void DrawShout();
  void DrawLabel();
  // One line of the name label, in the overlay's screen points.
  struct LabelLine {
    int32_t X = 0, Y = 0;
    uint16_t Colour = 0;
    int32_t Width = 200, LineHeight = 15;
    std::string Text;
  };
  // The label's lines in drawing order into lines (what it held is
  // replaced; the room of its texts is used again, as the label is drawn
  // every frame), and the top of the name row whose rectangle hovers the NPC.
  void LabelLines(int32_t& nameY, std::vector<LabelLine>& lines) const;
  // The name colour by standing.
  static uint16_t NameColour(int32_t standing);
  // Shows a speech line for 2000 ms.
  void Say(const std::string& text);
  void SetShown(uint8_t flag);

  // ---- visibility rules ----
  void ApplyVisibilityRules();
  bool ApplyLinkedRules(uint16_t npcId);
  void ApplyHiddenKinds();
  void AssignStakeSlot();
  // Whether the hour lies in the NPC's window (first..last, wrapping past
  // 11; equal ends hold every hour).
  bool HourInWindow(int32_t hour) const;

  // ---- selection ----
  // One left click on the NPC.
  // On map 2800 the winners' statue (NPC 41288 with a statue sprite) opens
  // the prize window of its place.
  void ShowStatuePrize();
  void DoSelect();
};
