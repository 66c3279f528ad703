// The banker's safe box and the apprenticeship notice on map 1000: the
// banker's question gains the row 保险箱, and the notice spot 拜师帖 south-west
// of the start has an event of its own. Both events ask the server (a
// condition that always holds); the demo server answers the safe box's
// report with its contents, the notice's with 柳青's wish to become the own
// apprentice.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "res/npc_table.h"

namespace databuilder {

inline constexpr int32_t kDemoSafeBoxEvent = 160;
inline constexpr int32_t kDemoApprenticeEvent = 161;
inline constexpr int32_t kDemoApprenticeSlot = 90;
// Off the teleport's landing cell (9, 6), so that landing asks nothing.
inline constexpr int32_t kDemoApprenticeX = 4;
inline constexpr int32_t kDemoApprenticeY = 22;
// The banker's question holds six rows at most and must keep one that
// leaves (a question goes only by its answers): 存钱, 提钱, 寄放物品,
// 领取物品, 更多 and 离开; 更多 asks again with 汇款, 保险箱 and 离开.
inline constexpr int32_t kDemoBankMoreEvent = 162;
inline constexpr int32_t kDemoBankMoreRowText = 139;
inline constexpr int32_t kDemoBankMoreText = 143;
// The banker's row and the notice of the safe-box event.
inline constexpr int32_t kDemoSafeBoxRowText = 136;
inline constexpr int32_t kDemoSafeBoxNoticeText = 137;
inline constexpr int32_t kDemoApprenticeNoticeText = 138;

// Adds the notice spot, both events and the banker's second question
// (padding the event list with switched-off events up to them), their
// effects and the texts; `remitEvent` is the remittance's event.
void AddDemoSafeBox(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                    std::vector<std::pair<int32_t, std::string>>& texts, int32_t remitEvent);

// The teaching elder (传功长老) of a district (NPC pack slot 600, events
// 790-792): he asks what the player wants: "离线练功" opens the logout
// study window (scene service 206), "柳青的拜帖" asks the server, which
// answers with 柳青's invitation to become his apprentice (the offer
// window).
inline constexpr uint16_t kDemoTeachingElderId = 10600;
inline constexpr int32_t kDemoTeachingElderSlot = 600;
inline constexpr int32_t kDemoTeachingElderEvent = 790;
inline constexpr int32_t kDemoMasterInviteEvent = 792;
inline constexpr int32_t kDemoTeachingElderText = 7900;
inline constexpr int32_t kLogoutStudyService = 206;

void AddDemoTeachingElder(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                          std::vector<std::pair<int32_t, std::string>>& texts);
NpcRecord DemoTeachingElderRecord();

}  // namespace databuilder

namespace databuilder {

// The martial master (武学宗师) of a district (NPC pack slot 670, event 900):
// his event asks the server, which answers with the start of an own art's
// creation (0xB6/18, no arts made yet).
inline constexpr uint16_t kDemoArtMasterId = 10670;
inline constexpr int32_t kDemoArtMasterSlot = 670;
inline constexpr int32_t kDemoArtMasterEvent = 900;
inline constexpr int32_t kDemoArtMasterText = 9000;

void AddDemoArtMaster(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                      std::vector<std::pair<int32_t, std::string>>& texts);
NpcRecord DemoArtMasterRecord();

}  // namespace databuilder
