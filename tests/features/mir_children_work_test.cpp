// The own child's work: the tool it must carry for the work kind (and the
// seed for sowing), the tool's reach from the child in screen pixels, the
// request for the zone under the click, and the farm plot's growth cycle.
#include <memory>

#include "children_fixture.h"
#include "features/housing/tev_work.h"
#include "res/item_table.h"
#include "windows/gk_noteform.h"
#include "world/ground/tev_draw.h"

namespace {

class ChildWorkTest : public ChildrenTest {
 protected:
  static constexpr uint16_t kWorkItems[] = {44201, 45001, 45002, 45010, 45014, 45026};
  ChildWorkTest() {
    for (size_t i = 0; i < std::size(kWorkItems); ++i) {
      const uint16_t index = static_cast<uint16_t>(60 + i);
      saved_.push_back(ItemTable[index]);
      ItemTable[index] = ItemRecord{};
      ItemTable[index].SetId(kWorkItems[i]);
      ItemTable[index].SetKind(20);
      ItemIdIndex[kWorkItems[i]] = index;
    }
    log_ = std::make_unique<Tgk_NoteForm>();
    MessageLog = log_.get();
    children.LoadOwnChild(OwnRec(400, 400));
    Drain();
  }
  ~ChildWorkTest() override {
    for (size_t i = 0; i < std::size(kWorkItems); ++i) {
      ItemTable[60 + i] = saved_[i];
      ItemIdIndex[kWorkItems[i]] = 0;
    }
    MessageLog = nullptr;
  }
  // Arms the work mode of the kind with the pointer over a zone and clicks
  // at screen (0, 0): the view starts at (x, y), where the child stands.
  void ClickAt(int32_t kind, int32_t x, int32_t y) {
    view.OriginX = x;
    view.OriginY = y;
    ground.ChildTargeting = 1;
    ground.ChildTargetFound = 1;
    ground.ChildWorkKind = kind;
    children.SendWorkAtClick();
  }
  bool Noticed(const char* text) const { return log_->IsNoticeQueued(text); }

  // The scene controller's own.
  TTev_Work& work = *GatheringWork;

 private:
  std::vector<ItemRecord> saved_;
  std::unique_ptr<Tgk_NoteForm> log_;
};

TEST_F(ChildWorkTest, TheToolAndSeedDecideTheWorkOrItsRefusal) {
  const struct {
    const char* what;
    int32_t kind;
    std::vector<uint16_t> carried;
    const char* notice;
  } cases[] = {
      {"sowing with seeds but no hoe", 4, {44201}, "小孩身上没有此技能的工具"},
      {"sowing with a hoe but no seed", 4, {45026}, "没有种子"},
      {"cutting trees without an axe", 1, {45001}, "小孩身上没有此技能的工具"},
  };
  for (const auto& c : cases) {
    children.ClearCarried();
    for (const uint16_t id : c.carried) children.AddCarriedItem(id, 0, 0);
    ClickAt(c.kind, children.OwnChild->X, children.OwnChild->Y);
    EXPECT_TRUE(Noticed(c.notice)) << c.what;
    EXPECT_EQ(ground.ChildWorkKind, 0) << c.what;
    EXPECT_EQ(ground.ChildTargetFound, 0) << c.what;
    EXPECT_TRUE(Drain().empty()) << c.what;
  }
}

TEST_F(ChildWorkTest, TheRequestNamesTheZoneAndTheTool) {
  // Sowing plot 3 with the second hoe only: the request names 45014.
  children.AddCarriedItem(45026, 0, 0);
  children.AddCarriedItem(44201, 0, 0);
  ground.HoverObjectIndex = 3;
  ClickAt(4, children.OwnChild->X, children.OwnChild->Y);
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\xA4\x10\x04\x03", 4) + W(45014) + W(44201)});
  EXPECT_EQ(children.OwnChild->Plot, 3);
  EXPECT_EQ(static_cast<uint16_t>(children.OwnChild->WorkItem), 44201);

  // Cutting a tree in the first tree zone of map 1000.
  children.AddCarriedItem(45010, 0, 0);
  const TTev_Work::Zone& zone = TTev_Work::TreeZoneTable[1];
  children.OwnChild->PlaceAt(zone.Left + 1, zone.Top + 1, 4);
  ClickAt(1, zone.Left + 1, zone.Top + 1);
  EXPECT_EQ(Drain(), std::vector<std::string>{std::string("\xA4\x10\x01\x01", 4) + W(45010)});

  // Too far from the child: refused.
  ClickAt(1, zone.Left + 1, zone.Top + 200);
  EXPECT_TRUE(Noticed("距离太远，无法工作"));
  EXPECT_EQ(ground.ChildWorkKind, 0) << "a refused click ends the work mode";
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ChildWorkTest, EachToolReachesItsOwnDistanceFromTheChild) {
  view.OriginX = 100;
  view.OriginY = 100;
  children.OwnChild->PlaceAt(100, 100, 4);  // screen (0, 0)
  const struct {
    int32_t item, distance;
    bool reaches;
  } cases[] = {{45002, 230, true}, {45002, 231, false}, {45001, 200, true}, {45001, 201, false},
               {45010, 130, true}, {44201, 110, true},  {44201, 111, false}, {2001, 1, false}};
  for (const auto& c : cases) EXPECT_EQ(children.IsInWorkRange(c.distance, 0, c.item), c.reaches) << c.item << " at " << c.distance;
  // From the child, not the player: the child moved, the reach moves along.
  children.OwnChild->PlaceAt(300, 100, 4);
  EXPECT_TRUE(children.IsInWorkRange(200 + 130, 0, 45010));
  EXPECT_FALSE(children.IsInWorkRange(0, 0, 45010));
}

TEST_F(ChildWorkTest, ASowingChildRunsThePlotCycle) {
  children.LoadChildren(ChildRec(20 + kKid, 0, 500, 500));
  TMir_ChildMan& c = *Child(20 + kKid);
  c.Plot = 4;
  c.WorkItem = 44201;
  c.StartWork();
  EXPECT_EQ(work.Plots[4].Seed, 44201);
  EXPECT_EQ(work.Plots[4].Stage, 1);
  uint32_t t = FrameNow;
  std::vector<int> stages;
  for (int step = 1; step <= 7; ++step) {
    At(t += 3201);
    c.UpdateWork();
    stages.push_back(work.Plots[4].Stage);
  }
  EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 4, 5, 0, 1})) << "another child's plot follows the steps, sown again after 6";
  At(t += 3200);
  c.UpdateWork();
  EXPECT_EQ(c.WorkStep, 0) << "no step before 3.2 s have passed";
  c.StopWork();
  EXPECT_EQ(work.Plots[4].Stage, 0);
}

}  // namespace
