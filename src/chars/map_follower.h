// What every follower of a map character shares: its owner, kind, name, its
// place and the target of the owner's walk it follows. The carts, the pet
// and the mount grow their own follow walks on top of it.
#pragma once

#include <cstdint>
#include <string>

class Tgk_Man;

class MapFollower {
 public:
  explicit MapFollower(Tgk_Man* owner) : Owner(owner) {}
  Tgk_Man* Owner;  // not owned
  int32_t Kind = 0;
  std::string Name;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  // 0 standing, 1 following its owner's walk (the mount also has 2 walking
  // to be mounted and 3 ridden).
  uint8_t State = 0;

  void SetName(const std::string& name) { Name = name; }
  void PlaceAt(int32_t x, int32_t y) {
    X = TargetX = x;
    Y = TargetY = y;
  }
  // The owner walks to (x, y): the follower heads there too.
  void WalkBehind(int32_t x, int32_t y) {
    TargetX = x;
    TargetY = y;
    State = 1;
  }
  void StopFollow() {
    TargetX = X;
    TargetY = Y;
    State = 0;
  }
  // The per-frame step.
  void Update() {}
};
