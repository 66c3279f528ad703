// The furniture and building groups: runs of template keys that are variants
// of one piece (rotations, colours). The layout engines own the tables with
// every Available at 0; the work windows fill and spend Available.
#pragma once

#include <array>
#include <cstdint>
#include <span>

struct TemplateGroup {
  uint16_t FirstKey = 0;
  // Keys FirstKey .. FirstKey + KeyCount - 1 belong to the group.
  uint16_t KeyCount = 0;
  // How many the player may still place.
  int16_t Available = 0;
  // What the lists show (GBK); empty for unused rows.
  const char* Name = "";
  bool Holds(int32_t key) const { return FirstKey != 0 && key >= FirstKey && key < FirstKey + KeyCount; }
};

using FurnitureGroupTable = std::array<TemplateGroup, 22>;
using OuterGroupTable = std::array<TemplateGroup, 11>;
using AltarGroupTable = std::array<TemplateGroup, 9>;
using InnerGroupTable = std::array<TemplateGroup, 42>;

// The tables as the engines fill them at creation.
FurnitureGroupTable MakeFurnitureGroups();
OuterGroupTable MakeOuterGroups();
AltarGroupTable MakeAltarGroups();
InnerGroupTable MakeInnerGroups();

// The index of the first group holding the key, -1 none.
int32_t GroupIndexOf(std::span<const TemplateGroup> groups, int32_t key);
