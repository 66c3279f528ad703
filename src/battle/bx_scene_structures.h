// The structures of a battle scene (battle kind 8): the scene's layer-3
// elements as the structure rules read them.
#pragma once

#include <vector>

#include "battle/rules/rules_structures.h"

class TBX;

// Each layer-3 element of the loaded scene (at most 201): its name, its
// point on the battle screen and its picture size; empty without a scene.
std::vector<battle_rules::SceneElement> BattleSceneElements(const TBX& screen);
