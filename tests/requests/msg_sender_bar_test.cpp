// Command-bar, diplomacy, marriage and firework requests.
#include "msg_sender_families_fixture.h"

namespace {

// Builds single requests through the shared sender and compares the queued bytes, from friends
// chat to fireworks. The friends chat joins three sources: the friend names and marks in the
// settings, the player roster that turns a name into an id, and the links held by the control bar.
// AddFriend prepares the first two, so a test must call it before it sends. Layout and refusal
// tables run through the fixture helpers, while tests that need a loop or a special roster call
// the sender and Drain themselves.
class BarRequestTest : public FamilySenderTest {
 protected:
  // Names and marks are parallel lists, so both get one entry per call, with an empty mark for an
  // unmarked friend. The id is used just for an online friend; otherwise it is dropped and the
  // roster has no player of that name.
  void AddFriend(const std::string& name, bool marked, int32_t id, bool online) {
    settings.FriendNames.push_back(name);
    settings.FriendMarks.push_back(marked ? FriendChatMark : "");
    if (online) players.GetByIndex(players.AddPlayer(id))->SetName(name);
  }
};

}  // namespace

// Multi-byte numbers go out low byte first, so 0x1234 is expected as 0x34, 0x12. In the flower
// gift the second argument takes two bytes and the third one byte, which gives 0, 0, 200.
TEST_F(BarRequestTest, Layouts) {
  // One five-byte link makes the chat carry a 1 and then the five bytes before the text.
  bar.ChatLinks = {"\x01\x02\x03\x04\x05"};
  AddFriend("Ann", true, 0x0102, true);
  AddFriend("bob", false, 7, true);    // not marked
  AddFriend("Cy", true, 9, false);     // not online
  AddFriend("dee", true, 0x0A0B, true);
  // The third id must not show up: with a count of 2 the request ends after 0x0056.
  const std::vector<int64_t> ids = {0x1234, 0x0056, 7};
  // Org money kind 1 ends after its second argument and drops the amount 99. Kind 2 adds the
  // amount as eight bytes, so 1000 (0x3E8) starts with 0xE8, 3 and -2 becomes 0xFE followed by
  // seven 0xFF.
  RunLayouts({
      {"friends chat: marked and known, in list order",
       [](auto& s) { return s.SendFriendsChat("hi"); },
       [](auto&) { return B({4, 255, 2}) + I(0x0102) + I(0x0A0B) + B({1, 1, 2, 3, 4, 5}) + "hi"; }},
      {"org mail start", [](auto& s) { return s.SendOrgMailStart(); }, [](auto&) { return B({84}); }},
      {"org mail", [](auto& s) { return s.SendOrgMail("m"); }, [](auto&) { return B({85}) + "m"; }},
      {"data sums", [](auto& s) { return s.SendDataSums(2, "dat"); }, [](auto&) { return B({116, 2}) + "dat"; }},
      {"on/off switch", [](auto& s) { return s.SendOnOffSwitch(3); }, [](auto&) { return B({118, 3}); }},
      {"bar request 119", [](auto& s) { return s.SendBarRequest119(); }, [](auto&) { return B({119}); }},
      {"world map", [](auto& s) { return s.SendWorldMapOpen(); }, [](auto&) { return B({122}); }},
      {"flower gift", [](auto& s) { return s.SendFlowerGift(0x0203, 0, 200, 0x01020304); },
       [](auto&) { return B({128, 3, 2, 0, 0, 200, 4, 3, 2, 1}); }},
      {"creature action 130, two of three", [&](auto& s) { return s.SendCreatureAction130(2, ids); },
       [](auto&) { return B({130, 0x34, 0x12, 0x56, 0}); }},
      {"creature action 130, none: the type alone", [&](auto& s) { return s.SendCreatureAction130(0, ids); },
       [](auto&) { return B({130}); }},
      {"creature action 131", [&](auto& s) { return s.SendCreatureAction131(1, ids); },
       [](auto&) { return B({131, 0x34, 0x12}); }},
      {"diplomacy", [](auto& s) { return s.SendOrgDiplomacy(4, "org"); }, [](auto&) { return B({136, 4}) + "org"; }},
      {"diplomacy answer", [](auto& s) { return s.SendOrgDiplomacyAnswer(1, 2, "org"); },
       [](auto&) { return B({137, 1, 2}) + "org"; }},
      {"marriage command", [](auto& s) { return s.SendMarriageCommand(B({9, 1})); }, [](auto&) { return B({138, 9, 1}); }},
      {"marriage sub 18 without data", [](auto& s) { return s.SendMarriageSub(18, ""); }, [](auto&) { return B({138, 18}); }},
      {"propose", [](auto& s) { return s.SendProposeMarriage(5); }, [](auto&) { return B({138, 6, 5, 0, 0, 0}); }},
      {"marriage item use", [](auto& s) { return s.SendMarriageItemUse(0x0102, 3, 4); },
       [](auto&) { return B({138, 10, 2, 1, 3, 0, 4}); }},
      {"marriage 11", [](auto& s) { return s.SendMarriageRequest11(6); }, [](auto&) { return B({138, 11, 6, 0, 0, 0}); }},
      {"marriage answer", [](auto& s) { return s.SendMarriageAnswer(6, 2); },
       [](auto&) { return B({138, 12, 6, 0, 0, 0, 2}); }},
      {"marriage 14", [](auto& s) { return s.SendMarriageRequest14(6); }, [](auto&) { return B({138, 14, 6, 0, 0, 0}); }},
      {"org request 140", [](auto& s) { return s.SendOrgRequest140(); }, [](auto&) { return B({140}); }},
      {"npc 143", [](auto& s) { return s.SendNpcRequest143(40000); }, [](auto&) { return B({143}) + I(40000); }},
      {"org money kind 1", [](auto& s) { return s.SendOrgMoneyCommand(1, 3, 99); }, [](auto&) { return B({146, 1, 3}); }},
      {"org money kind 2, 1000", [](auto& s) { return s.SendOrgMoneyCommand(2, 4, 1000); },
       [](auto&) { return B({146, 2, 4, 0xE8, 3, 0, 0, 0, 0, 0, 0}); }},
      {"org money kind 2, negative sign-extended", [](auto& s) { return s.SendOrgMoneyCommand(2, 4, -2); },
       [](auto&) { return B({146, 2, 4, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}); }},
      {"npc 154", [](auto& s) { return s.SendNpcRequest154(12); }, [](auto&) { return B({154, 12, 0, 0, 0}); }},
  });
}

// Having nobody to send to returns false and is not a RangeError, so this case can't move to the
// refusal table.
TEST_F(BarRequestTest, FriendsChatStopsAt255AndNeedsAKnownMarkedFriend) {
  EXPECT_FALSE(sender->SendFriendsChat("x"));  // empty list
  AddFriend("off", true, 1, false);
  AddFriend("unmarked", false, 2, true);
  EXPECT_FALSE(sender->SendFriendsChat("x"));
  EXPECT_EQ(QueuedCount(), 0u);
  // The two unusable friends stay at the head of the lists, followed by 300 usable ones with ids
  // 1000 to 1299.
  for (int i = 0; i < 300; ++i) AddFriend("f" + std::to_string(i), true, 1000 + i, true);
  ASSERT_TRUE(sender->SendFriendsChat("x"));
  const auto got = Drain();
  ASSERT_EQ(got.size(), 1u);
  // The cast is needed because plain char may be signed, and the byte 255 would then compare as
  // -1.
  EXPECT_EQ(static_cast<uint8_t>(got[0][2]), 255);
  // 3 + 1020 + 1 + 1 makes 1025 bytes. The 45 friends past the limit are left out and get no
  // second message.
  EXPECT_EQ(got[0].size(), 3u + 255 * 4 + 1 + 1);  // count, ids, empty link block, text
  // Id 1000 in the first slot shows that skipped friends use up no place.
  EXPECT_EQ(got[0].substr(3, 4), I(1000));
  // The 255th id starts at offset 1019 and is 1000 + 254.
  EXPECT_EQ(got[0].substr(3 + 254 * 4, 4), I(1254));
}

TEST_F(BarRequestTest, FriendsChatFindsNamesWithoutRegardToCase) {
  // The friend is added as offline so that the next line can enter the player under a different
  // spelling; AddFriend would use the same one for both.
  AddFriend("ANN", true, 5, false);
  players.GetByIndex(players.AddPlayer(5))->SetName("ann");
  ASSERT_TRUE(sender->SendFriendsChat(""));
  // After the id comes a single 0 for no links, and the empty text adds nothing.
  EXPECT_EQ(Drain()[0], B({4, 255, 1, 5, 0, 0, 0, 0}));
}

// The shape is not an argument: the sender works it out. Kind 5 gives shape 2 for item 37014 but 1
// for 37013, so the kind alone does not settle it.
TEST_F(BarRequestTest, FireworkShapesCheckAndIds) {
  struct Case {
    uint8_t kind;
    int64_t item;
    uint8_t rnd;
    uint8_t shape;
    const char* text;
  } cases[] = {{5, 37014, 3, 2, ""}, {1, 37006, 1, 0, ""}, {2, 37012, 6, 6, "text"}, {5, 37013, 5, 1, ""}};
  // The count passed below is 2, so 13 must stay out of the message.
  const std::vector<int64_t> ids = {11, 12, 13};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(sender->SendFirework(c.kind, c.item, 7, 2, 1000, 70000, c.rnd, ids, 2, c.text));
    const auto got = Drain();
    ASSERT_EQ(got.size(), 1u);
    // The message carries rnd before shape, but the check byte is computed over shape before rnd.
    // Swapping either pair changes the expected bytes.
    const std::string expected = B({142, c.kind}) + W(static_cast<uint16_t>(c.item)) + W(7) + Bt(2) + I(1000) +
                                 I(70000) + Bt(c.rnd) + Bt(c.shape) + Check(142, {1000, 70000, c.shape, c.rnd}) +
                                 Bt(2) + I(11) + I(12) + c.text;
    EXPECT_EQ(got[0], expected);
  }
}

TEST_F(BarRequestTest, Refusals) {
  // 256 ids are one more than a one-byte count can hold.
  const std::vector<int64_t> ids(256, 1);
  // This one-element list serves two purposes: its value does not fit in two bytes, and a count of
  // 2 asks for more than it has. Firework ids take four bytes, so there the count is what gets
  // refused.
  const std::vector<int64_t> bad = {70000};
  RunRefusals({
      {"org money kind 3 builds nothing", [](auto& s) { return s.SendOrgMoneyCommand(3, 1, 1); }},
      {"flower id negative", [](auto& s) { return s.SendFlowerGift(1, 0, 200, -1); }},
      {"flower above 65535", [](auto& s) { return s.SendFlowerGift(65536, 0, 200, 1); }},
      {"creature id above 65535", [&](auto& s) { return s.SendCreatureAction130(1, bad); }},
      {"creature count past the list", [&](auto& s) { return s.SendCreatureAction131(2, bad); }},
      {"creature count negative", [&](auto& s) { return s.SendCreatureAction131(-1, bad); }},
      {"propose negative id", [](auto& s) { return s.SendProposeMarriage(-5); }},
      {"firework 256 ids", [&](auto& s) { return s.SendFirework(1, 37006, 1, 1, 0, 0, 1, ids, 256, ""); }},
      {"firework more ids than given", [&](auto& s) { return s.SendFirework(1, 37006, 1, 1, 0, 0, 1, bad, 2, ""); }},
      {"firework negative x", [&](auto& s) { return s.SendFirework(1, 37006, 1, 1, -1, 0, 1, ids, 0, ""); }},
      {"npc 143 negative", [](auto& s) { return s.SendNpcRequest143(-1); }},
  });
}
