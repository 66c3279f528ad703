#include "chars/gk_horse.h"

const std::array<MountRecord, 6> MountTable = {{
    {"汗血宝马", 34560, 1400, 55, 20581, 1000},
    {"流云马", 51840, 800, 50, 20582, 1000},
    {"乌孙马", 69120, 1000, 45, 20583, 1000},
    {"黄鬃马", 86400, 1200, 35, 20584, 1000},
    {"飞影马", 20000000, 1400, 40, 20585, 1000},
    {"大宛马", 103680, 1600, 30, 20586, 1000},
}};

void Tgk_Horse::SetKind(int32_t kind) {
  if (kind < 0 || kind >= static_cast<int32_t>(MountTable.size())) return;
  const MountRecord& r = MountTable[static_cast<size_t>(kind)];
  Kind = kind;
  NameColour = 0xFFFF;
  SpriteId = r.SpriteId;
  Food = FoodMax = r.FoodMax;
  TableSpeed = r.TableSpeed;
}
