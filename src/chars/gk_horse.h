// The mount of a map character. The owner creates it with Tgk_Man::Mount and
// frees it with Tgk_Man::Dismount. Led, it follows its owner at the end of
// the follower line; pressed, the own mount checks the riding rules, walks
// to its rider and asks the server to be mounted; ridden, it stands under
// its rider. It is drawn on ground maps only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "chars/map_follower.h"

struct MountRecord {
  const char* Name;
  int32_t Life;  // game ticks
  uint16_t FoodMax;
  uint16_t TableSpeed;
  uint16_t SpriteId;
  int32_t LastValue;
};
// Indexed by the mount kind 0..5.
extern const std::array<MountRecord, 6> MountTable;

class Tgk_Horse : public MapFollower {
 public:
  explicit Tgk_Horse(Tgk_Man* owner);
  uint8_t RideRequestSent = 0;
  uint16_t NameColour = 0xFFFF;
  int32_t SpriteId = 0;
  int32_t Food = 0;
  int32_t FoodMax = 0;
  // Carried with the horse across a scene change; not used by the mount.
  int32_t SecondValue = 0;
  int32_t TableSpeed = 330;

  // Takes the kind's row of MountTable; a kind outside 0..5 keeps the
  // horse as it was.
  void SetKind(int32_t kind);
  void StartRidden() {
    State = 3;
    RideRequestSent = 0;
  }
  // The owner's new walk target: the last place of the follower line.
  void WalkBehind(int32_t x, int32_t y);
  // The press on the own mount: the riding rules.
  void RequestRide();
  void WalkToOwner();
  // The right press on a mount: the own mount's rename-and-discard window.
  void OpenNameWindow();
  void SendDismount();
  void Update();
  // Whether the mount is drawn this frame (ground maps only).
  bool Shown() const;
  void Draw(int32_t vx, int32_t vy);
  // The name, and for the own mount attack, life and food.
  void DrawLabel();
  // The life bar's width for the own role's horse kind number (kind + 1)
  // and life value: 50 for kind number 5; 0 for a kind number outside 1..6.
  static int32_t LifeBarWidth(int32_t kindNumber, int32_t life);
};
