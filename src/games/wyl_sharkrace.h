// The shark race (activity 59): the sharks of a race room swim a race that
// the server runs. The server sends the field, the speeds, every racer's
// progress, bites, retirements and the result (message 172); the client
// only animates what it is told and sends nothing. The own shark swims in
// from the right and then holds the middle of the screen while the others
// are placed relative to it; the water scrolls, the start gate opens,
// branches drift by, and at the end the sharks swim past the finish
// markers under the result table.
//
// Every record of a message is length-checked: a field of at most 5
// racers, progress entries of 15 bytes, result entries of 8. An id that
// is negative, or that is no racer's, stops the handling of that message
// (and only of it).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "games/mini_game.h"
#include "games/wyl_gameunit.h"
#include "games/wyl_kit.h"

class TWyl_Ani;

struct SharkRacer {
  uint8_t Stage = 0;  // 1..3
  std::string Name;   // the shark's name from the room window
  uint8_t Lane = 0;
  int32_t Id = 0;      // the player's character id
  int32_t Colour = 0;  // 1..4
  double Speed = 0;
  int32_t Distance = 0;  // within the stage
  uint8_t GaveUp = 0;
  uint8_t Rank = 0;
};

class TWyl_SharkRace : public TMiniGame {
 public:
  static constexpr int32_t kOriginX = 85, kOriginY = 0, kWidth = 630, kHeight = 470;
  static constexpr size_t kMaxRacers = 5;

  TWyl_SharkRace();
  ~TWyl_SharkRace() override;

  GameUnitOwner Owner{GameUnitOwner::Race, Rect{97, 12, 703, 458}};
  std::unique_ptr<Tgk_Mem8bit> FramePicture;
  std::unique_ptr<Tgk_Mem8bit> AttackPicture;
  std::vector<SharkRacer> Racers;
  // The scene shown in stages 1, 2 and 3.
  std::array<uint8_t, 3> SceneTable{};
  std::unique_ptr<TWyl_GameUnit> Gate;
  std::array<std::unique_ptr<TWyl_GameUnit>, 4> Markers;
  std::vector<std::unique_ptr<TWyl_GameUnit>> RacerSprites;
  std::vector<std::unique_ptr<TWyl_Ani>> HitAnims;
  std::vector<std::string> ResultLines;
  std::unique_ptr<TWyl_Ani> AttackAnim;
  // 0 the threshold, 1 and 2 deep water, 3 the shoal, 4 the destination.
  std::array<std::unique_ptr<TWyl_GameUnit>, 5> Scenes;
  std::array<std::unique_ptr<TWyl_GameUnit>, 5> Branches;
  uint8_t Scene = 0;
  uint8_t OwnIndex = 0;
  TWyl_Num Countdown{0};
  // 1 countdown, 2 start, 3 race, 4 result.
  uint8_t Phase = 1;
  int32_t DistanceLeft = 0;
  uint8_t OwnRank = 0;
  uint32_t ResultTick = 0;
  uint8_t FinishReached = 0;
  // The racer whose bite animation is pending, -1 none.
  int32_t AttackedIndex = -1;

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  // Sub-codes 28, 31, 32, 33, 36, 37 with the payload after the sub-code.
  void HandleMessage(uint8_t sub, std::string_view data);
  int32_t IndexOfRacer(int32_t id) const;
  // The countdown's end: the sharks start swimming out.
  void StartSwimming();
  void HaltRacers();
  // The y of a lane for the racer count and the phase.
  int32_t LaneY(uint8_t lane) const;
  // The distance shown for the own stage and distance: always a multiple
  // of 500 above what is left.
  static int32_t DistanceShown(uint8_t ownStage, int32_t ownDistance);
  // 1 + the racers still in the race that are ahead of racer i.
  uint8_t RankOf(size_t i) const;

 private:
  void NewField(std::string_view data);
  void Progress(std::string_view data);
  void Result(std::string_view data);
  void SwimOut();
  void RaceStep(int32_t x, int32_t y);
  void LaunchBranches();
  void Relaunch(size_t i, int32_t x);
  void DrawRacersAndRanks(Tgk_PlainPic& frame, bool withRanks, bool skipRetired);
  TWyl_GameUnit* OwnSprite() const;
};
