// A follower of a map character: an escort carriage, a bodyguard or a
// mercenary cart. The owner creates, places and frees it; the follow walk,
// its drawing and its talk are grown by the carts' own feature.
#pragma once

#include <cstdint>
#include <string>

class Tgk_Man;

class Tgk_Car {
 public:
  explicit Tgk_Car(Tgk_Man* owner) : Owner(owner) {}
  Tgk_Man* Owner;  // not owned
  int32_t Kind = 0;
  std::string Name;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  // 0 standing, 1 following its owner's walk.
  uint8_t State = 0;

  void SetKind(int32_t kind) { Kind = kind; }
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
