// The horse sub-codes of message 172 on the characters of the map and the
// own role: names, riding, mounting from a list, stamina notices, the own
// horse record and the stable notices; short records and other sub-codes.
#include <string>
#include <vector>

#include "chars/gk_horse.h"
#include "chars/gk_role.h"
#include "chars/horse_messages.h"
#include "chars_fixture.h"
#include "features/pets/gk_horseforms.h"
#include "platform/errors.h"

namespace {

// The low byte goes first, so 60 becomes the bytes 3C 00.
std::string U16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// Shifting the unsigned value keeps the byte order the same for negative ids; 20 becomes 14 00 00
// 00.
std::string I32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}
// The text handed to ApplyHorseMessage begins at the sub-code; the message number 172 is not part
// of it.
std::string Sub(uint8_t code, const std::string& body) { return std::string(1, static_cast<char>(code)) + body; }

class HorseMessageTest : public CharsTest {
 protected:
  // Reading the notices also empties the log, so each check sees only what was logged since the
  // previous call.
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const auto& n : log.Notices) out.push_back(n.Text);
    log.Notices.clear();
    return out;
  }
  // A 17-byte horse list record.
  static std::string ListRecord(int32_t id, uint8_t riding, uint8_t kindByte, const std::string& name) {
    // Id, riding, kind and name length take 7 bytes, which leaves 10 for the name. A longer name
    // would be cut by the resize while its length byte kept the full size.
    std::string r = I32(id) + static_cast<char>(riding) + static_cast<char>(kindByte) +
                    static_cast<char>(name.size()) + name;
    r.resize(17, '\0');
    return r;
  }
};

TEST_F(HorseMessageTest, MountsNamesAndRidingFollowTheMessages) {
  Tgk_Man& m = Man(20);
  m.PlaceAt(100, 100, 4);
  // Here the name is the whole rest of the body after the kind byte, with no length in front,
  // unlike in a list record.
  EXPECT_TRUE(ApplyHorseMessage(Sub(6, I32(20) + std::string(1, 3) + "Red")));
  ASSERT_TRUE(m.Horse);
  EXPECT_EQ(m.Horse->Name, "Red");
  EXPECT_TRUE(ApplyHorseMessage(Sub(2, I32(20) + "Blue")));
  EXPECT_EQ(m.Horse->Name, "Blue");
  EXPECT_TRUE(ApplyHorseMessage(Sub(3, I32(20) + std::string(1, 1))));
  EXPECT_EQ(m.Riding, 1);
  // An unknown riding value still answers true: the result tells that the sub-code was handled,
  // not that anything changed.
  EXPECT_TRUE(ApplyHorseMessage(Sub(3, I32(20) + std::string(1, 7))));
  EXPECT_EQ(m.Riding, 1) << "other riding values change nothing";
  EXPECT_TRUE(ApplyHorseMessage(Sub(5, I32(20))));
  EXPECT_FALSE(m.Horse);
  EXPECT_EQ(m.Riding, 0);
  EXPECT_EQ(m.GetSpeed(), 260) << "a rider gets off at speed value 20";
  // Ids not on the map are skipped.
  EXPECT_TRUE(ApplyHorseMessage(Sub(6, I32(99) + std::string(1, 2) + "x")));
  // Kind 0 means no mount, so the message is accepted and the character stays on foot.
  EXPECT_TRUE(ApplyHorseMessage(Sub(6, I32(20) + std::string(1, 0))));
  EXPECT_FALSE(m.Horse);
}

TEST_F(HorseMessageTest, AListMountsEachCharacterThenAppliesItsRidingByte) {
  Man(20);
  Man(21).Mount(1);
  // The three records cover mounting and riding, kind 0 taking away the mount that 21 already has,
  // and an id that is not on the map.
  const std::string list = ListRecord(20, 1, 2, "Red") + ListRecord(21, 0, 0, "") + ListRecord(77, 1, 2, "Gone");
  EXPECT_TRUE(ApplyHorseMessage(Sub(7, list)));
  ASSERT_TRUE(Man(20).Horse);
  EXPECT_EQ(Man(20).Horse->Name, "Red");
  EXPECT_EQ(Man(20).Riding, 1);
  EXPECT_FALSE(Man(21).Horse);
  // A cut record ends the message after the whole records before it.
  Man(20).Dismount();
  // The body is 17 + 3 bytes: the first record is applied before the 3 left over throw, so Ash is
  // mounted although the call fails.
  EXPECT_THROW(ApplyHorseMessage(Sub(7, ListRecord(20, 0, 3, "Ash") + std::string(3, '\x15'))), RangeError);
  ASSERT_TRUE(Man(20).Horse);
  EXPECT_EQ(Man(20).Horse->Name, "Ash");
}

TEST_F(HorseMessageTest, TheOwnHorsesStaminaWarnsAndEndsTheRide) {
  role.MountKind = 2;
  role.MountValue3 = 100;
  role.ShowMount();
  ASSERT_TRUE(Own().Horse);
  const struct {
    uint16_t stamina;
    // The warning has its edge between 9 and 10, while the value is stored in the horse and the
    // role in every case.
    std::vector<std::string> notices;
  } cases[] = {{9, {"马儿快饿死了"}}, {10, {}}, {80, {}}};
  for (const auto& c : cases) {
    ApplyHorseMessage(Sub(4, U16(c.stamina)));
    EXPECT_EQ(Notices(), c.notices) << c.stamina;
    EXPECT_EQ(Own().Horse->Food, c.stamina);
    EXPECT_EQ(role.MountValue2, c.stamina);
  }
  // Stamina 0 takes the horse away and the notice depends on role.MountKind: kind 2 dies, kind 5
  // goes back to the stable. The second message finds no horse on the character and still gives
  // its notice.
  ApplyHorseMessage(Sub(4, U16(0)));
  EXPECT_FALSE(Own().Horse);
  EXPECT_EQ(Notices(), std::vector<std::string>{"马儿死亡"});
  role.MountKind = 5;
  ApplyHorseMessage(Sub(4, U16(0)));
  EXPECT_EQ(Notices(), std::vector<std::string>{"马儿回马厩"});
}

TEST_F(HorseMessageTest, TheOwnHorseRecordPutsTheOwnCharacterOnItsMount) {
  // The name's length is at offset 2 and its text from 3, stamina at 17 and its maximum at 19. All
  // 22 bytes are needed: one fewer throws.
  std::string rec(22, '\0');
  rec[1] = 3;  // kind 2
  rec[2] = 4;
  rec.replace(3, 4, "Star");
  rec.replace(13, 2, U16(7));
  rec.replace(17, 2, U16(60));
  rec.replace(19, 2, U16(90));
  EXPECT_TRUE(ApplyHorseMessage(Sub(9, rec)));
  EXPECT_EQ(role.MountKind, 3);
  EXPECT_EQ(role.MountName, "Star");
  ASSERT_TRUE(Own().Horse);
  EXPECT_EQ(Own().Horse->Name, "Star");
  EXPECT_EQ(Own().Horse->Food, 60);
  EXPECT_EQ(Own().Horse->FoodMax, 90);
  EXPECT_THROW(ApplyHorseMessage(Sub(9, rec.substr(0, 21))), RangeError);
}

TEST_F(HorseMessageTest, StableNoticesAndTheRideToATarget) {
  // Sub-code 8 with an empty body gives the notice that there is no horse to fetch; with records
  // it fills the stable window instead.
  ApplyHorseMessage(Sub(8, ""));
  ApplyHorseMessage(Sub(10, "Star"));
  ApplyHorseMessage(Sub(12, std::string(1, 30)));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"没有马匹可领", "马厩中的马儿 Star 老死", "马儿正在休息，需30秒才能领"}));
  Tgk_Man& m = Man(20);
  m.PlaceAt(100, 100, 4);
  // After the id come the starting point (100, 100), the target (300, 100) and a four-byte number.
  ApplyHorseMessage(Sub(11, I32(20) + U16(100) + U16(100) + U16(300) + U16(100) + I32(5)));
  EXPECT_EQ(m.Action, 1);
  EXPECT_EQ(m.TargetX, 300);
  // Standing at the target changes nothing.
  Own().PlaceAt(50, 50, 4);
  ApplyHorseMessage(Sub(11, I32(kOwnId) + U16(50) + U16(50) + U16(50) + U16(50) + I32(5)));
  EXPECT_EQ(Own().Action, 0);
  // False is kept for sub-codes that are not handled here.
  EXPECT_FALSE(ApplyHorseMessage(Sub(14, std::string(74, '\0')))) << "fish records are not horse messages";
  EXPECT_FALSE(ApplyHorseMessage(Sub(1, "")));
}

// The stable list fills the stable window with its whole records (a cut
// record at the end is left out); the right press on a mount opens the
// rename window for the own mount only.
TEST_F(HorseMessageTest, TheStableListOpensTheStableAndTheOwnMountItsNameWindow) {
  // A stable record is 22 bytes: slot, kind, name length and name padded to 17, then stamina, a
  // second 16-bit value and the tameness byte.
  const auto record = [](uint8_t slot, uint8_t kind, const std::string& name, uint16_t stamina) {
    std::string r = std::string(1, static_cast<char>(slot)) + static_cast<char>(kind) +
                    static_cast<char>(name.size()) + name;
    r.resize(17, '\0');
    return r + U16(stamina) + U16(500) + std::string(1, 9);
  };
  // The three bytes of "cut" are dropped without an exception, unlike the cut record of sub-code
  // 7.
  EXPECT_TRUE(ApplyHorseMessage(Sub(8, record(3, 2, "Red", 120) + record(5, 6, "Blue", 80) + "cut")));
  ASSERT_NE(HorseStableWindow, nullptr);
  EXPECT_TRUE(HorseStableWindow->Visible);
  EXPECT_EQ(HorseStableWindow->Count, 2);
  EXPECT_EQ(HorseStableWindow->LastIndex, 1);
  EXPECT_EQ(HorseStableWindow->Records[1].Slot, 5);
  EXPECT_EQ(HorseStableWindow->Records[1].Name, "Blue");
  EXPECT_EQ(HorseStableWindow->Records[0].Stamina, 120);
  EXPECT_EQ(HorseStableWindow->Records[0].Tameness, 9);
  EXPECT_EQ(HorseStableWindow->Fees[0], 1000);
  EXPECT_TRUE(Notices().empty());

  Tgk_Man& other = Man(20);
  other.PlaceAt(100, 100, 4);
  ApplyHorseMessage(Sub(6, I32(20) + std::string(1, 3) + "Red"));
  ASSERT_TRUE(other.Horse);
  // This has to come before the own mount's turn, as the window pointer must still be null to show
  // that nothing was opened.
  other.Horse->OpenNameWindow();
  EXPECT_EQ(HorseNameWindow, nullptr) << "another character's horse opens nothing";
  ApplyHorseMessage(Sub(6, I32(kOwnId) + std::string(1, 3) + "Mine"));
  ASSERT_TRUE(Own().Horse);
  Own().Horse->OpenNameWindow();
  ASSERT_NE(HorseNameWindow, nullptr);
  EXPECT_TRUE(HorseNameWindow->Visible);
  EXPECT_EQ(HorseNameWindow->Left, 290);
  // The windows hang on global pointers that outlive the test, so they are freed here.
  FreeHorseWindows();
  EXPECT_EQ(HorseStableWindow, nullptr);
}

}  // namespace
