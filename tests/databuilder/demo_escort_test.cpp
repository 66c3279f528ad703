// The escort agency's demo data as its windows read it: the fee question
// shows the portrait of the boss's NPC record, and the goods list names each
// parcel's item from the item table beside its sender.
#include "demo_escort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo_escort_answers.h"
#include "demo_items.h"
#include "demo_npcs.h"

namespace {

TEST(DemoEscort, TheFeeQuestionsBossAndEveryParcelsGoodsAreInTheTables) {
  const std::vector<NpcRecord> npcs = databuilder::DemoNpcRecords();
  const auto boss = std::find_if(npcs.begin(), npcs.end(),
                                 [](const NpcRecord& r) { return r.Id() == databuilder::kDemoEscortBossNpc; });
  ASSERT_NE(boss, npcs.end()) << "the fee question's portrait has no NPC record";
  EXPECT_EQ(boss->Name(), "镖局老板");
  EXPECT_NE(boss->Figure(), 0);

  // The goods message: [name length][sender][item id][second key][extra].
  const auto answers = testserver::DemoEscortMailAnswer(std::string(1, '\x3E'));
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_EQ(answers[0].first, 73);
  const std::string& m = answers[0].second;
  const std::vector<ItemRecord> items = databuilder::DemoItemRecords();
  std::vector<std::string> senders;
  for (size_t at = 0; at < m.size();) {
    const size_t n = static_cast<uint8_t>(m[at]);
    ASSERT_LE(at + 1 + n + 5, m.size());
    senders.push_back(m.substr(at + 1, n));
    const auto id = static_cast<uint16_t>(static_cast<uint8_t>(m[at + 1 + n]) | static_cast<uint8_t>(m[at + 2 + n]) << 8);
    const auto named = std::find_if(items.begin(), items.end(), [&](const ItemRecord& r) { return r.Id() == id; });
    ASSERT_NE(named, items.end()) << senders.back() << " sends item " << id << ", which the item table lacks";
    EXPECT_FALSE(named->Name().empty()) << id;
    at += 1 + n + 5;
  }
  EXPECT_EQ(senders, (std::vector<std::string>{"柳青", "石磊"}));
}

}  // namespace
