// The pet that follows a map character. The owner creates it with
// Tgk_Man::ShowPet and frees it with Tgk_Man::HidePet. It walks beside its
// owner a little faster than it, says a line when pressed, glows at night
// for two kinds, goes away on the outings the server starts, and for the
// own character runs the pet's care every two minutes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "chars/map_follower.h"
#include "res/vrn_time.h"

// The mood code of a pet's mood value: 3 angry below 25, 4 sad for 25..49,
// 0 normal for 50..75, 2 happy for 76..100, 0 above.
uint8_t MoodCode(int32_t value);
// The pet's state byte: only 1 is sick.
inline bool IsPetSick(uint8_t state) { return state == 1; }

class Tvy_Pet : public MapFollower {
 public:
  explicit Tvy_Pet(Tgk_Man* owner);
  int32_t SpriteId = 0;
  // Mirrors of the own role's pet values (the role's setters write them
  // for the own character's pet); the care step works on them.
  uint8_t Tameness = 0;
  uint8_t Satiety = 0;
  uint8_t Condition = 0;
  uint8_t Mood = 0;
  uint8_t Fatigue = 0;
  uint8_t SickFlag = 0;
  int32_t Growth = 0;
  int32_t PetSpeed = 0;
  // The levels of the pet's life skills 2..7.
  std::array<int32_t, 6> SkillLevels{};
  // The rest of the own pet's record values, as the role's pet record
  // gives them.
  int32_t Money = 0;
  uint8_t Learning = 0, Strength = 0, Stamina = 0, GrowthPoints = 0;
  // The large-bag flag: set while the pet's bags hold item 58205 (the bag
  // list marks it).
  uint8_t Carries58205 = 0;
  int16_t Speed = 330;
  uint8_t BubbleShown = 0;
  uint32_t BubbleStartTick = 0;
  std::string BubbleText;
  int32_t BubbleOffsetX = -53;
  int32_t BubbleOffsetY = 0;
  uint16_t LabelColour = 0;
  int32_t SideX = 30, SideY = 30, SideZ = 0;
  uint32_t LastCareTick = 0;
  uint32_t CareInterval = 120000;
  VrnTime OutingTimer;
  uint8_t RequestArmed = 1;
  // The six errand flags (errand kinds 1 sell, 2 buy, 3 deposit, 4 repair,
  // 5 deliver, 6 find a player): which of the life skills 2..7 the running
  // outing uses.
  std::array<uint8_t, 6> SkillOutingFlags{};
  // [0] the play flag, [1] the outing flag: a play outing runs while both
  // are set.
  std::array<uint8_t, 2> PlayOutingFlags{};
  // The result of the last errand (1 success): the pet comes back in a good
  // state, which its return face shows.
  uint8_t ReturnMoodGood = 0;
  uint8_t ReturnFaceShown = 0;
  uint32_t ReturnFaceStartTick = 0;
  // Away on an outing, and in training: together they keep the pet from
  // following its owner's walks.
  uint8_t Away = 0;
  uint8_t Returning = 0;
  // The out-of-sight flag.
  uint8_t HiddenAway = 0;
  uint8_t Training = 0;
  // The errand time value of the outing start.
  int32_t OutingOffset = 0;
  // The tick the server started the own pet's outing (0 none).
  static uint32_t OutingStartTick;

  // Stores the kind and applies the kind table with a side drawn at
  // random; a kind outside the table leaves sprite and offsets as they were.
  void SetKind(int32_t kind);
  // The side offsets a kind takes on a scene kind for side r (0 or 1);
  // false outside the table.
  static bool KindPlace(int32_t kind, int32_t sceneKind, int32_t side, int32_t& sprite, int32_t& ox, int32_t& oy,
                        int32_t& oz, int32_t& bubbleY);
  void WalkBehind(int32_t x, int32_t y);
  void Update();
  void Draw(int32_t vx, int32_t vy);
  // The light spot kind the pet stamps now (0 none): the two shining kinds
  // in the night double-hours 10, 11, 0 and 1, by the pet's growth.
  int32_t GlowSpotKind() const;
  void Say(const std::string& text);
  void Talk();
  std::string TalkLine();
  void DrawBubble();
  void DrawLabel();
  // A line of the pet in the chat log, kind 0..2.
  static void PetMessage(const std::string& text, int32_t kind);
  // Whether the outing started at tick t counts as done now; arms the
  // outing timer the first time it does.
  bool OutingDone(uint32_t t);
  // A skill outing's length in ms for skill level plus speed.
  static int32_t SkillOutingMs(int32_t levelPlusSpeed);
  // One round of the care (the two-minute step) and the mood of the
  // condition.
  void CareRound();
  // MoodCode, except that a condition above 100 keeps the mood.
  static int32_t MoodOfCondition(int32_t condition, int32_t mood);

 private:
  bool OwnPet() const;
  void AwayWalk();
};
