// The demo's nursery keeper: her question's answer runs the midwife's
// services (the scene's service 32), whose list leads to the nursery's.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "demo_wedding.h"

namespace {

TEST(DemoNurseryTest, TheKeepersAnswerOpensTheMidwifesServices) {
  databuilder::EventPackSpec pack;
  std::vector<TTev_Object> objects;
  std::vector<std::pair<int32_t, std::string>> texts;
  databuilder::AddDemoNursery(objects, pack, texts);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].Name, "育婴婆婆");
  ASSERT_GT(pack.Events.size(), static_cast<size_t>(databuilder::kDemoNurseVisitEvent));
  const TTev_Effect& question =
      pack.Effects[static_cast<size_t>(pack.Events[databuilder::kDemoNurseEvent].Effects[0])];
  EXPECT_EQ(question.Type, 9);
  ASSERT_EQ(question.Pairs.size(), 1u);
  EXPECT_EQ(question.Pairs[0].second, databuilder::kDemoNurseVisitEvent);
  const TTev_Effect& services =
      pack.Effects[static_cast<size_t>(pack.Events[databuilder::kDemoNurseVisitEvent].Effects[0])];
  EXPECT_EQ(services.Type, 27);
  EXPECT_EQ(services.Code, databuilder::kDemoMidwifeService);
}

}  // namespace
