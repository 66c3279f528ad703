// A follower of a map character: the carts and convoys of an escort job,
// the carriage of a passenger, the mercenary and the NPC followers. The
// owner creates, places and frees it; it walks behind its owner in line,
// talks when pressed and is drawn by its type.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "chars/map_follower.h"
#include "platform/surface.h"

// The talk's own dice, so that a follower's lines never disturb the shared
// random numbers. Tests queue the numbers to come.
class FollowerDice {
 public:
  // A uniform number 0..n-1 (0 for n <= 0): the next queued one (reduced
  // mod n) while any are queued.
  int32_t Roll(int32_t n);
  std::vector<int32_t> Queued;

 private:
  std::mt19937 engine_{20261214u};
};
FollowerDice& FollowerRandom();

// The sprite of each hireable mercenary kind, 43001..43010 in order.
inline constexpr int32_t kMercenarySprites[10] = {10136, 10020, 10215, 10317, 10320,
                                                  10238, 10291, 10078, 10386, 10058};

class Tgk_Car : public MapFollower {
 public:
  explicit Tgk_Car(Tgk_Man* owner);
  // The tick a newly arrived escort cart was first seen (0: not new).
  uint32_t ArrivedTick = 0;
  int32_t BubbleOffsetX = 0;
  int32_t BubbleOffsetY = 0;
  uint8_t BubbleShown = 0;
  uint32_t BubbleStartTick = 0;
  std::string BubbleText;
  uint16_t NameColour = 0;
  // CartType 0..9.
  int32_t Type = 0;
  int32_t SpriteId = 0;
  int32_t Speed = 0;

  // The type, sprite and name of a kind; a kind outside the table keeps
  // them as they were.
  void SetKind(int32_t kind);
  // The CartType of a kind, -1 outside the table.
  static int32_t CartTypeOf(int32_t kind);
  bool IsValuableEscort() const;
  int32_t GetOwnerTargetId() const;
  // The owner's new walk target: this follower's place in the owner's line.
  void WalkBehind(int32_t x, int32_t y);
  void Update();
  void Draw(int32_t vx, int32_t vy);
  // How the follower is drawn this frame.
  enum DrawStyleKind : int32_t { DrawNone, DrawSmall, DrawSmallSeeThrough, DrawFull };
  int32_t DrawStyle() const;
  void Say(const std::string& text);
  // A press on the follower: passengers and mercenaries say a line.
  void Talk();
  // The line a press would say now; empty for none.
  std::string TalkLine();
  void OpenMercenaryCommand();
  // The overlay pass and the hovered label, onto the overlay surface.
  void DrawBubble();
  void DrawLabel();

  // A passenger's route (origin, destination town); false for kinds that
  // carry no passenger.
  static bool PassengerRoute(int32_t kind, int32_t& origin, int32_t& destination);

 private:
  std::string PassengerLine(int32_t rule);
  std::string MercenaryLine();
};
