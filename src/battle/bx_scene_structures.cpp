/*
 * Lists the loaded scene's elements for the structure rules, at the same index as in the scene's
 * layer, so an index names one element on both sides. Name and picture size come from the slot,
 * the position from the battle screen.
 */
#include "battle/bx_scene_structures.h"

#include <algorithm>

#include "battle/bx.h"
#include "world/map/vrn_scenehandle.h"

std::vector<battle_rules::SceneElement> BattleSceneElements(const TBX& screen) {
  std::vector<battle_rules::SceneElement> out;
  if (SceneMap == nullptr) return out;
  const int32_t count = std::min<int32_t>(SceneMap->LayerCounts[1], 201);
  for (int32_t i = 0; i < count; ++i) {
    const auto& slot = SceneMap->Layers[1][static_cast<size_t>(i)];
    // The element's index names its structure: an empty slot keeps its place.
    if (slot == nullptr) {
      out.emplace_back();
      continue;
    }
    const TBX::SceneElementPlace p = screen.SceneElementOnField(i);
    out.push_back({slot->Name, p.X, p.Y, slot->FrameWidth, slot->FrameHeight});
  }
  return out;
}
