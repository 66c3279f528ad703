// The demo's pet and home messages over loopback: at entry the pet follows
// the own character and the plot's land-tax warning shows; the pet's care
// requests come back as their notices.
#include <gtest/gtest.h>

#include <string>

#include "chars/gk_manmanager.h"
#include "chars/vy_pet.h"
#include "demo_pet_answers.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform.h"

namespace {

class PetLoopbackTest : public SceneLoopbackTest {
 protected:
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) testserver::DemoAnswerPets(server, r->message);
      return pred();
    });
  }
  static bool NoticeEndsWith(const std::string& tail) {
    if (MessageLog == nullptr) return false;
    for (const NoticeEntry& e : MessageLog->Notices)
      if (e.Text.size() >= tail.size() && e.Text.compare(e.Text.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    return false;
  }
};

TEST_F(PetLoopbackTest, ThePetFollowsAndAnswersItsCare) {
  Enter();
  testserver::SendDemoPet(server);
  const auto pet = [] {
    const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
    return own != nullptr ? own->Pet.get() : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return pet() != nullptr; }));
  EXPECT_EQ(pet()->Kind, testserver::DemoPetKind);
  EXPECT_EQ(pet()->Name, testserver::DemoPetName);
  EXPECT_EQ(OwnRole->GetPetName(), testserver::DemoPetName);
  ASSERT_TRUE(RunUntil([] { return NoticeEndsWith("7 号  此地请赶快缴交地税, 还剩5 天到期"); }));

  ASSERT_TRUE(GameSender->SendRestPet());
  ASSERT_TRUE(Serve([] { return MessageLog->IsNoticeQueued("小白经过一夜的休息,精神饱满,活泼乱跳的"); }));
  ASSERT_TRUE(GameSender->SendPetFeed(40001));
  ASSERT_TRUE(Serve([] { return MessageLog->IsNoticeQueued("小白吃完食物后,一脸满足的样子"); }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
