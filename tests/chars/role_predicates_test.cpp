// The shared item, map and art predicates and the small texts.
#include <gtest/gtest.h>

#include "chars/role/role_predicates.h"
#include "features/pets/dov_petbankform.h"
#include "net/gk_commute.h"
#include "platform/random.h"
#include "role_items_fixture.h"
#include "stage/gk_stagectrl.h"
#include "windows/vrn_kfmanager.h"

namespace {

using PredicatesTest = RoleItemsTest;

// Checks id groups at their edges, with neither a fight nor a map set up. Some of these predicates
// depend on more than the id: the special range also asks which server the link is on, and id 0
// makes the uniform check look at what the role wears.
TEST_F(PredicatesTest, ItemGroups) {
  const struct {
    uint16_t id;
    bool normal, second;
  } special[] = {{15903, true, false}, {11179, true, true}, {11180, true, false}, {15901, true, false},
                 {18119, true, true},  {23054, true, true}, {63601, true, true},  {64001, false, false},
                 {11178, false, false}, {11186, true, true}};  // 11186: special kind 2
  for (const auto& c : special) {
    // Both server states are tried for each id, since the group shrinks on the second server:
    // 15903 belongs to it on the first one only, 18119 on both.
    link.OnSecondServer = false;
    EXPECT_EQ(IsSpecialRangeItem(c.id), c.normal) << c.id;
    link.OnSecondServer = true;
    EXPECT_EQ(IsSpecialRangeItem(c.id), c.second) << c.id;
  }
  link.OnSecondServer = false;

  EXPECT_TRUE(IsUniformGear(20086));
  EXPECT_FALSE(IsUniformGear(20087));
  EXPECT_FALSE(IsUniformGear(0));
  // Id 0 was refused just before; with 20086 in worn slot 9 the same call succeeds.
  Wear(9, 20086);
  EXPECT_TRUE(IsUniformGear(0));

  EXPECT_EQ(WornItemRadius(), 0);
  Wear(3, 45307);
  // The radius comes from the worn piece: 0 while just 20086 is on, 6 once 45307 is in slot 3.
  EXPECT_EQ(WornItemRadius(), 6);

  EXPECT_TRUE(IsGlowEquipment(12020));
  EXPECT_TRUE(IsGlowEquipment(11023));
  EXPECT_TRUE(IsGlowEquipment(27125));
  EXPECT_FALSE(IsGlowEquipment(11022));
  EXPECT_FALSE(IsGlowEquipment(0));
}

TEST_F(PredicatesTest, PetBackpackAndPracticeMap) {
  EXPECT_FALSE(PetHasBackpack());
  Tdov_PetBankForm bank;
  PetBankWindow = &bank;
  // An open pet bank is not enough; the bag must hold the item, and here it lies in the fourth
  // cell of row 24.
  EXPECT_FALSE(PetHasBackpack());
  bank.Bag[24][3].ItemId = 58205;
  EXPECT_TRUE(PetHasBackpack());
  // The window is a local object, so the global must let go of it before the test returns.
  PetBankWindow = nullptr;

  EXPECT_TRUE(IsSpecialPracticeMap(10718));
  EXPECT_FALSE(IsSpecialPracticeMap(10719));
  for (int32_t art : {1006, 1025, 1046, 1047, 3704}) EXPECT_TRUE(IsPracticeMapArt(art)) << art;
  // 0x10000 + 1006 would become 1006 if the art number were cut to 16 bits, so it must be refused
  // as a whole number.
  for (int32_t art : {1005, 1026, 1048, 3705, -1, 0x10000 + 1006}) EXPECT_FALSE(IsPracticeMapArt(art)) << art;
}

TEST_F(PredicatesTest, RandomOrderStrings) {
  EXPECT_EQ(RandomOrderString(0, 0), "");
  const std::string one = RandomOrderString(3, 1);
  ASSERT_EQ(one.size(), 6u);
  std::string digits;
  // Mode 1 gives two characters per number, a blank before a single digit.
  for (size_t i = 0; i < 6; i += 2) {
    EXPECT_EQ(one[i], ' ');
    digits += one[i + 1];
  }
  // The order is random, so the digits are sorted before they are compared with 1 to 3.
  std::sort(digits.begin(), digits.end());
  EXPECT_EQ(digits, "123");
  const std::string twelve = RandomOrderString(12, 0);
  // Mode 0 has no padding: nine single digits and three numbers of two digits make 15 characters.
  // With padding it is 12 times 2, or 24.
  EXPECT_EQ(twelve.size(), 9u + 3u * 2u);
  EXPECT_EQ(RandomOrderString(12, 1).size(), 24u);
  EXPECT_EQ(RandomOrderString(3, 2), "");
}

TEST_F(PredicatesTest, WeaponAttributeLines) {
  VRN_KFManager arts;
  KFNameRecord name;
  name.Id = 1203;
  name.Name = "ART";
  arts.Names.push_back(name);
  KFData = &arts;
  auto& r = stage.WeaponAttributes[7];
  r.ArtId = 1203;
  const struct {
    uint8_t kind, value;
    // The kind decides whether a text exists, not the value: kind 4 with value 0 is shown as +0,
    // kind 5 with value 9 counts as unset. The art name appears for kind 11, though ArtId is the
    // same in all rows.
    const char* text;
  } cases[] = {
      {11, 5, "属性:爆 (ART) +5"}, {5, 9, "尚未设定武器属性"}, {1, 3, "属性:视 +3"},
      {4, 0, "属性:唤 +0"},        {12, 7, "属性:回 +7"},     {17, 200, "属性:反 +200"},
      {18, 1, "尚未设定武器属性"}, {0, 1, "尚未设定武器属性"},
  };
  for (const auto& c : cases) {
    // Attribute numbers start at 1, so number 2 reads Pairs[1].
    r.Pairs[1] = {c.kind, c.value};
    EXPECT_EQ(DescribeWeaponAttribute(7, 2), c.text) << int(c.kind);
  }
  r.Pairs[0] = {2, 4};
  EXPECT_EQ(DescribeWeaponAttribute(7, 1), "属性:隐 +4");
  stage.OwnWeaponAttributes[4].Pairs[0] = {3, 1};
  EXPECT_EQ(DescribeOwnWeaponAttribute(4, 1), "属性:召 +1");
  EXPECT_EQ(DescribeOwnWeaponAttribute(5, 1), "尚未设定武器属性");
  EXPECT_EQ(DescribeWeaponAttribute(41, 1), "尚未设定武器属性");
  KFData = nullptr;
}

}  // namespace
