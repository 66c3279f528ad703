// The demo's matchmaker 月老 of a district: her question offers the wedding
// table, a proposal by 柳青 and a wedding card; each answer's event asks the
// server (a condition that always holds), which answers with the marriage
// messages. The wedding windows' and the kids menu's pictures and the
// invitation card item (three carried).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo_items.h"
#include "event_files.h"
#include "items.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr uint16_t kDemoMatchmakerId = 10140;
inline constexpr int32_t kDemoMatchmakerSlot = 160;
// The question, then one event per answer.
inline constexpr int32_t kDemoMatchmakerEvent = 270;
inline constexpr int32_t kDemoWeddingTableEvent = 271;
inline constexpr int32_t kDemoProposalEvent = 272;
inline constexpr int32_t kDemoWeddingCardEvent = 273;
inline constexpr int32_t kDemoMatchmakerText = 2700;
inline constexpr uint16_t kDemoInvitationCard = 40386;

// The nursery's keeper 育婴婆婆 (slot 450): her question
// offers the midwife's services (产婆功能, the scene's service 32); its
// 育婴中心 lists the nursery's choices, whose 探视未成年小孩 and 接回小孩 ask the
// server (164/6), which sends the children list (191/67) and the parents'
// last visits (191/84), and the child view opens.
inline constexpr int32_t kDemoNurseSlot = 450;
inline constexpr int32_t kDemoNurseEvent = 570;
inline constexpr int32_t kDemoNurseVisitEvent = 571;
inline constexpr int32_t kDemoNurseText = 5700;
inline constexpr int32_t kDemoMidwifeService = 32;
void AddDemoNursery(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                    std::vector<std::pair<int32_t, std::string>>& texts);

void AddDemoMatchmaker(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts);
void AddWeddingItems(std::vector<ItemRecord>& items);
void AddWeddingCarried(std::vector<DemoCarried>& carried);
// The booking table "mag002", the gift window "mag001" with its tabs, the
// proposal "mag008", the card "mag011", the invitation window "ash002", the
// list window "add010", the colour window "add011" and the colour chart
// "clr001" with its buttons.
void AddWeddingWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
