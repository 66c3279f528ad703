// The pet that follows a map character. The owner creates and frees it; its
// follow walk, care values, outings and glow are grown by the pets' feature.
#pragma once

#include <cstdint>
#include <string>

class Tgk_Man;

class Tvy_Pet {
 public:
  explicit Tvy_Pet(Tgk_Man* owner) : Owner(owner) {}
  Tgk_Man* Owner;  // not owned
  int32_t Kind = 0;
  std::string Name;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  // Away on an outing, and in training: together they keep the pet from
  // following its owner's walks.
  uint8_t Away = 0;
  uint8_t Training = 0;
  uint8_t State = 0;

  void SetKind(int32_t kind) { Kind = kind; }
  void SetName(const std::string& name) { Name = name; }
  void PlaceAt(int32_t x, int32_t y) {
    X = TargetX = x;
    Y = TargetY = y;
  }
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
  void Update() {}
};
