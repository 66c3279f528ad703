// The mirror of the timed item effects: slots with holes, the once-a-second
// countdown, the online-time conditions with their notices and the flag
// word.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chars/gk_role.h"
#include "platform/record_bytes.h"
#include "scene_fixture.h"
#include "world/effectmanager.h"

namespace {

EffectRecord MakeEffectRecord(int32_t id, int32_t group, const std::string& conditions) {
  EffectRecord r;
  std::memcpy(r.Bytes.data() + EffectRecord::kIdOffset, &id, 4);
  std::memcpy(r.Bytes.data() + EffectRecord::kTypeOffset, &group, 4);
  recbytes::PutText(r.Bytes.data() + EffectRecord::kEffectTextOffsets[0], EffectRecord::kEffectTextFields[0] - 1,
                    conditions);
  TEffectTBManager::ParseEffectTexts(r);
  return r;
}

class EffectManagerTest : public SceneTest {
 protected:
  EffectManagerTest() {
    saved = ItemEffects;
    ItemEffects = &effects;
  }
  ~EffectManagerTest() override { ItemEffects = saved; }
  std::string LastNotice() const { return log.Notices.empty() ? std::string() : log.Notices.back().Text; }

  TEffectManager* saved = nullptr;
  TEffectManager effects;
};

TEST_F(EffectManagerTest, StartFillsHolesRestartsInPlaceAndRefusesWhenFull) {
  EXPECT_EQ(effects.Start(0, 0, 1000), 0);
  for (int32_t id = 101; id <= 105; ++id) EXPECT_EQ(effects.Start(id, 0, 5000), id - 100);
  // A restart keeps its slot and takes the new time.
  EXPECT_EQ(effects.Start(102, 0, 9000), 2);
  EXPECT_EQ(effects.SlotAt(2)->RemainingMs(), 9000);
  EXPECT_TRUE(effects.Remove(103));
  EXPECT_FALSE(effects.Remove(103));
  EXPECT_FALSE(effects.Remove(0));
  EXPECT_EQ(effects.Count(), 5);
  EXPECT_EQ(effects.Start(200, 0, 1000), 3);
  EXPECT_EQ(effects.Count(), 5);
  EXPECT_EQ(effects.FindById(200)->SlotId(), 3);
  EXPECT_EQ(effects.SlotAt(0), nullptr);
  EXPECT_EQ(effects.SlotAt(51), nullptr);

  for (int32_t id = 1000; effects.Count() < TEffectManager::kSlots; ++id) effects.Start(id, 0, 1000);
  EXPECT_EQ(effects.Start(7, 0, 1000), 0);
  EXPECT_EQ(effects.FindById(7), nullptr);
  EXPECT_NE(effects.FindById(101), nullptr);
  effects.Remove(104);
  EXPECT_EQ(effects.Start(7, 0, 1000), 4);
}

TEST_F(EffectManagerTest, TickCountsOneSecondPerSecondAndStopsAtAHole) {
  for (int32_t id = 1; id <= 3; ++id) effects.Start(id, 0, 5000);
  effects.Start(4, 0, 0);
  effects.Remove(2);
  effects.Tick();
  EXPECT_EQ(effects.SlotAt(1)->RemainingMs(), 4000);
  EXPECT_EQ(effects.SlotAt(3)->RemainingMs(), 5000);  // behind the hole
  // Within the same second nothing more is counted.
  effects.Tick();
  clock.Advance(999);
  effects.Tick();
  EXPECT_EQ(effects.SlotAt(1)->RemainingMs(), 4000);
  // A stalled client counts one second, however long it stalled.
  clock.Advance(60000);
  effects.Tick();
  EXPECT_EQ(effects.SlotAt(1)->RemainingMs(), 3000);

  // Without the hole the walk reaches an effect started with no time: gone.
  effects.Start(9, 0, 1000);  // fills slot 2
  clock.Advance(1000);
  effects.Tick();
  EXPECT_EQ(effects.FindById(9), nullptr);  // 1000 ms counted to 0
  EXPECT_EQ(effects.SlotAt(3)->RemainingMs(), 4000);
  EXPECT_EQ(effects.FindById(4), nullptr);
  EXPECT_EQ(effects.Count(), 4);
}

TEST_F(EffectManagerTest, UseConditionsCheckOnlineHoursWithTheirNotices) {
  const struct {
    const char* conditions;
    int32_t units;
    bool passes;
    const char* notice;  // empty: none
  } cases[] = {
      {"", 0, true, ""},
      {"CheckPlayTime:10", 479, false, "上线时间不足，需要10小时"},
      {"CheckPlayTime:10", 480, true, ""},
      {"CheckPlayTime:0", 0, true, ""},
      {"CheckPlayTimeLowTo:5", 240, true, ""},
      {"CheckPlayTimeLowTo:5", 241, false, "上线时间高于5小时,不可使用"},
      // The first failing condition ends the check with its own notice.
      {"CheckPlayTimeLowTo:5;CheckPlayTime:10", 241, false, "上线时间高于5小时,不可使用"},
      // A keyword the table does not know can never be used, silently.
      {"NoSuchWord:1", 10000, false, ""},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    stage.OnlineTime = c.units;
    const EffectRecord r = MakeEffectRecord(1, 0, c.conditions);
    EXPECT_EQ(effects.CheckUseConditions(&r), c.passes) << c.conditions << " " << c.units;
    EXPECT_EQ(LastNotice(), std::string(c.notice)) << c.conditions << " " << c.units;
    EXPECT_LE(log.Notices.size(), 1u);
  }
  EXPECT_TRUE(effects.CheckUseConditions(nullptr));

  const struct {
    int32_t kind, value;
    const char* notice;
  } refusals[] = {
      {27, 0, "上线时间不足"}, {28, -1, "上线时间过高"}, {27, 3, "上线时间不足，需要3小时"}, {5, 3, ""}};
  for (const auto& c : refusals) {
    log.Notices.clear();
    TEffectManager::ShowRefusal(c.kind, c.value);
    EXPECT_EQ(LastNotice(), std::string(c.notice)) << c.kind << " " << c.value;
  }
}

TEST_F(EffectManagerTest, GroupsAndTheFlagWord) {
  const EffectRecord pill = MakeEffectRecord(300, 14, "");
  effects.Start(299, 0, 1000);  // not in any table: no record, no group
  effects.Start(300, 1, 1000, {}, &pill);
  EXPECT_EQ(effects.FindByGroup(14)->EffectId(), 300);
  EXPECT_EQ(effects.FindByGroup(0), nullptr);
  EXPECT_EQ(effects.FindByGroup(15), nullptr);
  EffectState state;
  effects.SlotAt(2)->GetState(state);
  EXPECT_EQ(state.EffectId, 300);
  EXPECT_EQ(state.Starter.Byte, 1);

  effects.SetFlagWord(1, 0x80);
  EXPECT_EQ(OwnRole->EffectFlags, 0x80u);
  EXPECT_TRUE(effects.TestFlag(1, 7));
  EXPECT_FALSE(effects.TestFlag(1, 6));
  EXPECT_FALSE(effects.TestFlag(2, 7));
  effects.SetFlagWord(2, 0);
  EXPECT_EQ(OwnRole->EffectFlags, 0x80u);
}

}  // namespace
