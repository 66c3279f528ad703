// The proxy NPC standing in for a person.
#include <gtest/gtest.h>

#include "battle/rules/rules_proxy.h"
#include "rules_fixture.h"

using namespace battle_rules;

// Checks how a proxy NPC, number 38179, is tied to the person it stands in for, moved along with
// them and let go again. The tie is held at both ends, in MasterSlot on the proxy and LinkedSlot
// on the owner, with -1 for none. The fixture's helper makes an unlinked proxy, so a test that
// needs the tie calls BindProxy next.
class ProxyTest : public RulesTest {
 protected:
  Human& Proxy(TBX_Fight& f, int32_t slot, int32_t owner) {
    Human& p = Npc(slot, 38179, 1);
    p.OwnerId = owner;
    p.MasterSlot = -1;
    return p;
  }
};

TEST_F(ProxyTest, BindingHidesTheOwnFighterOrTheOthersProxy) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Row = 10;
  own.Column = 11;
  own.Range = 4;
  own.ActionDelay = 120;
  own.LinkedSlot = -1;
  Human& p = Proxy(f, 2, kOwnId);
  // The owner is found by OwnerId, and its cell, range and delay are copied onto the proxy, which
  // then takes its place on the field.
  BindProxy(f, 2);
  EXPECT_EQ(p.MasterSlot, 0);
  EXPECT_EQ(own.LinkedSlot, 2);
  EXPECT_EQ(p.Row, 10);
  EXPECT_EQ(p.Column, 11);
  EXPECT_EQ(p.Range, 4);
  EXPECT_EQ(p.ActionDelay, 120);
  EXPECT_EQ(own.Hidden, 1);
  EXPECT_EQ(p.Hidden, 0);

  // Another player's proxy hides, not that player.
  Human& other = Person(1, 900, 1);
  Human& q = Proxy(f, 3, 900);
  BindProxy(f, 3);
  EXPECT_EQ(q.Hidden, 1);
  EXPECT_EQ(other.Hidden, 0);
  EXPECT_EQ(other.LinkedSlot, 3);
  // An owner missing from the people table leaves the proxy unlinked.
  Human& r = Proxy(f, 4, 999);
  // No person has id 999, so there is no slot to link, yet the proxy is hidden all the same.
  BindProxy(f, 4);
  EXPECT_EQ(r.MasterSlot, -1);
  EXPECT_EQ(r.Hidden, 1);
  // Other kinds are not bound.
  Human& n = Npc(5, 1234, 1);
  n.OwnerId = 900;
  n.MasterSlot = -1;
  // The owner id 900 does exist here; the NPC's number alone keeps it from being bound.
  BindProxy(f, 5);
  EXPECT_EQ(n.MasterSlot, -1);
  EXPECT_EQ(n.Hidden, 0);
}

TEST_F(ProxyTest, ReleasingPutsTheOwnFighterOnTheProxy) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  Human& p = Proxy(f, 2, kOwnId);
  BindProxy(f, 2);
  p.Row = 30;
  p.Column = 31;
  p.Direction = 5;
  p.Gauge = 17;
  f.Cell(30, 31).FieldX = 500;
  f.Cell(30, 31).FieldY = 600;
  // Values now flow the other way, from proxy to owner, and both ends of the tie are cleared along
  // with OwnerId.
  ReleaseProxy(f, 2);
  EXPECT_EQ(own.Hidden, 0);
  EXPECT_EQ(p.Hidden, 1);
  EXPECT_EQ(own.Row, 30);
  EXPECT_EQ(own.Column, 31);
  EXPECT_EQ(own.Direction, 5);
  EXPECT_EQ(own.Gauge, 17);
  // The rest point is the cell's field point less (81, 91): 500 - 81 = 419 and 600 - 91 = 509.
  EXPECT_EQ(own.RestX, 419);
  EXPECT_EQ(own.RestY, 509);
  EXPECT_EQ(f.Occupancy(30, 31, 1), 99);
  EXPECT_EQ(own.LinkedSlot, -1);
  EXPECT_EQ(p.MasterSlot, -1);
  EXPECT_EQ(p.OwnerId, 0);
}

TEST_F(ProxyTest, ProxyFollowsItsOwnerAndTheOwnerFollowsTheProxy) {
  TBX_Fight& f = Field(3);
  Human& other = Person(1, 900, 1);
  Human& q = Proxy(f, 3, 900);
  BindProxy(f, 3);
  other.Row = 12;
  other.Column = 13;
  other.Direction = 2;
  q.Arrived = 1;
  // Takes the owner's slot and reaches the proxy through LinkedSlot, whereas PlaceOwnerOnProxy
  // below takes the proxy's slot.
  MoveProxyToOwner(f, 1);
  EXPECT_EQ(q.Row, 12);
  EXPECT_EQ(q.Column, 13);
  EXPECT_EQ(q.Direction, 2);
  EXPECT_EQ(q.ActionCode, 1);
  EXPECT_EQ(q.Arrived, 0);  // it walks to the owner's cell
  EXPECT_EQ(q.DestX, f.Cell(12, 13).CellX - 81 - f.ViewX);
  EXPECT_EQ(q.DestY, f.Cell(12, 13).CellY - 91 - f.ViewY);
  // A linked NPC of another kind does not follow.
  q.Number = 1234;
  other.Row = 40;
  MoveProxyToOwner(f, 1);
  EXPECT_EQ(q.Row, 12);

  Human& p = Proxy(f, 2, kOwnId);
  p.Row = 7;
  p.Column = 8;
  p.Direction = 6;
  PlaceOwnerOnProxy(f, 2);
  EXPECT_EQ(f.Own().Row, 7);
  EXPECT_EQ(f.Own().Column, 8);
  EXPECT_EQ(f.Own().Direction, 6);
}

TEST_F(ProxyTest, AutoFunctionIsCancelledOnlyWhileNotConfused) {
  TBX_Fight& f = Field(3);
  Proxy(f, 2, kOwnId);
  BindProxy(f, 2);
  f.AutoActionOn = 1;
  // A nonzero value here keeps the automatic function on, and the refused call posts no notice.
  f.Own().StatusValues[10] = 2;
  CancelAutoFunction(f);
  EXPECT_EQ(f.AutoActionOn, 1);
  EXPECT_TRUE(log.Notices.empty());
  f.Own().StatusValues[10] = 0;
  CancelAutoFunction(f);
  EXPECT_EQ(f.AutoActionOn, 0);
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, "自动功能取消");
}
