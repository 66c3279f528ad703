// The proxy NPC (kind 38179) that stands in for a person, its owner. On the
// owner's client the own fighter hides and follows the proxy; elsewhere the
// proxy hides. Under the rules' names: LinkSlot is the proxy's MasterSlot,
// LinkedNpc the person's LinkedSlot, GaugeInterval ActionDelay, MovePoints
// Range, the rest point RestX/RestY, AutoFunction the fight's AutoActionOn.
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

namespace battle_rules {

// Other names used for these: BindProxy LinkGuardianToOwner, ReleaseProxy
// ReleaseGuardianLink, MoveProxyToOwner GuardianFollowsOwner,
// CancelAutoFunction CancelAutoAction.
void BindProxy(TBX_Fight& f, int32_t npcSlot);
void ReleaseProxy(TBX_Fight& f, int32_t npcSlot);
void MoveProxyToOwner(TBX_Fight& f, int32_t peopleSlot);
void PlaceOwnerOnProxy(TBX_Fight& f, int32_t npcSlot);
void CancelAutoFunction(TBX_Fight& f);

}  // namespace battle_rules
