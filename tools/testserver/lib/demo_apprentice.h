// The demo's master and apprentice and its safe box. On entry the server
// names the own master (白鹤, 185/25). The apprenticeship notice (拜师帖)
// reports its event, answered with the first walker 柳青's wish to become
// the own apprentice (its player record, then 185/16); the answer (153/16)
// is printed. The banker's row 保险箱 reports its event, answered with the
// safe box's three items (185/36); a take (153/38) is answered with the
// item taken (185/38). The own teaching list comes at entry; the teaching
// elder's row 柳青的拜帖 reports its event, answered with 柳青's invitation
// of the player as his apprentice. The teaching requests (153/12,
// 13, 14, 17) are printed; the logout study's choice (31 A8) is answered
// with its result (189/61, 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demo_life.h"

namespace testserver {

class TestServer;

// The arts and levels of the own teaching list the server sends at entry
// (185/12, with 185/27 and the introduction 185/15): 基本内功 and 罗汉拳.
inline constexpr uint16_t DemoTaughtArts[2][2] = {{8006, 15}, {1001, 10}};
std::vector<DemoBeat> DemoMasterBeats();
std::vector<DemoBeat> DemoTeachingBeats();
// 柳青's invitation of the player as his apprentice (64, 185/17, /28, /12,
// /15), in sending order: the answer to the teaching elder's event.
std::vector<DemoBeat> DemoMasterInvitation();
// 柳青's player record (64) and wish (185/16), in sending order.
std::vector<DemoBeat> DemoApprenticeWish();
// The safe box's contents (after the sub-code): item, second key, extra
// byte, count.
std::string DemoSafeBoxContents();
// The answer to a take request (153/38): the record taken, or "" for a
// request that is no take of a listed item.
std::string DemoSafeBoxTaken(const std::string& request);
// Sends and prints the answers of these requests; false when the request
// is none of them or another handler also answers it (event reports).
bool DemoAnswerMaster(TestServer& server, const std::string& request);

}  // namespace testserver
