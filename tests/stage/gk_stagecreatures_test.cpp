// The creature messages on a built map: a chase (161) names its character
// by the whole 32-bit id, and 162 sets creatures on the own character.
#include <gtest/gtest.h>

#include "chars/gk_huntermanager.h"
#include "platform/errors.h"
#include "world_message_fixture.h"

namespace {

class CreatureMessageTest : public WorldMessageTest {
 protected:
  CreatureMessageTest() {
    CreatureList->Clear();
    CreatureList->Add(3, 6, 20001);
    CreatureList->Add(4, 6, 20001);
    for (int32_t i = 0; i < 2; ++i) CreatureList->GetByIndex(i)->SetState(0, 0);
  }
  static std::string Rec161(uint16_t creature, uint8_t state, uint32_t character) {
    return W(creature) + Byte(state) + Tgk_MsgSender::IntToBytes(character);
  }
  Tgk_Hunter& Creature(int32_t slot) { return *CreatureList->GetByIndex(slot); }
};

TEST_F(CreatureMessageTest, ChaseRecordsCarryTheWholeCharacterId) {
  Tgk_Man& far = AddOther(65536 + 5, "far", 420, 420);
  AddOther(5, "near", 430, 430);
  // An absent creature is skipped; the next record still counts.
  Send(161, Rec161(99, 1, 5) + Rec161(3, 1, 65536 + 5));
  EXPECT_EQ(Creature(0).State, Tgk_Hunter::Chasing);
  EXPECT_EQ(Creature(0).Target, &far);
  EXPECT_THROW(Send(161, Rec161(4, 1, 5).substr(0, 5)), RangeError);
  EXPECT_NE(Creature(1).State, Tgk_Hunter::Chasing);
  Send(162, W(4));
  EXPECT_EQ(Creature(1).State, Tgk_Hunter::Chasing);
  EXPECT_EQ(Creature(1).Target, &Own());
}

}  // namespace
