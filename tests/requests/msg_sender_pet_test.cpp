// Pet, mercenary and imp requests.
#include "msg_sender_families_fixture.h"

using PetRequestTest = FamilySenderTest;

// Message bytes are written out by hand, so a change of field order, width or sub-code breaks a
// row here. Each expected message starts with 151 and a sub-code byte. Numbers wider than a byte
// go lowest byte first: feed 0x0102 becomes 2, 1, and trade amount 300 (0x012C) becomes 0x2C, 1,
// 0, 0.
TEST_F(PetRequestTest, Layouts) {
  // Several requests take more arguments than they send, and the kind or form decides which go
  // out. List choice form 0 sends the word and the text but drops the 9, while form 1 sends just
  // the 9 under sub-code 6. Store kind 2 drops the 4 that kind 1 sends. Life skill 1 drops the
  // number, 5 sends number and text, 6 drops the text, and of imp commands 44, 45 and 46 only 45
  // carries its arguments.
  RunLayouts({
      {"hire", [](auto& s) { return s.SendHireMercenary(3, "n"); }, [](auto&) { return B({151, 1, 3}) + "n"; }},
      {"2", [](auto& s) { return s.SendPetRequest2(); }, [](auto&) { return B({151, 2}); }},
      {"3", [](auto& s) { return s.SendPetRequest3(); }, [](auto&) { return B({151, 3}); }},
      {"collect mercenary", [](auto& s) { return s.SendCollectMercenary(2); }, [](auto&) { return B({151, 4, 2}); }},
      {"list choice form 0", [](auto& s) { return s.SendPetListChoice(0, 0x0102, 9, "d"); },
       [](auto&) { return B({151, 4, 2, 2, 1}) + "d"; }},
      {"list choice form 1", [](auto& s) { return s.SendPetListChoice(1, 0x0102, 9, "d"); },
       [](auto&) { return B({151, 6, 9}); }},
      {"dismiss", [](auto& s) { return s.SendDismissMercenary(1); }, [](auto&) { return B({151, 5, 1}); }},
      {"store kind 1", [](auto& s) { return s.SendPetStore(1, 4); }, [](auto&) { return B({151, 7, 1, 4}); }},
      {"store kind 2", [](auto& s) { return s.SendPetStore(2, 4); }, [](auto&) { return B({151, 7, 2}); }},
      {"rename", [](auto& s) { return s.SendRenamePet("n"); }, [](auto&) { return B({151, 8}) + "n"; }},
      {"take out", [](auto& s) { return s.SendTakeOutPet(); }, [](auto&) { return B({151, 9}); }},
      {"deposit", [](auto& s) { return s.SendDepositPet(); }, [](auto&) { return B({151, 10}); }},
      {"collect", [](auto& s) { return s.SendCollectPet(2); }, [](auto&) { return B({151, 11, 2}); }},
      {"abandon", [](auto& s) { return s.SendAbandonPet(2); }, [](auto&) { return B({151, 12, 2}); }},
      {"feed", [](auto& s) { return s.SendPetFeed(0x0102); }, [](auto&) { return B({151, 13, 2, 1}); }},
      {"14", [](auto& s) { return s.SendPetItemUse14(); }, [](auto&) { return B({151, 14}); }},
      {"15", [](auto& s) { return s.SendPetItemUse15(5); }, [](auto&) { return B({151, 15, 5, 0}); }},
      {"punish", [](auto& s) { return s.SendPunishPet(); }, [](auto&) { return B({151, 16}); }},
      {"scold", [](auto& s) { return s.SendScoldPet(); }, [](auto&) { return B({151, 17}); }},
      {"points", [](auto& s) { return s.SendPetPoints("d"); }, [](auto&) { return B({151, 18}) + "d"; }},
      {"heal", [](auto& s) { return s.SendHealPet(); }, [](auto&) { return B({151, 19}); }},
      {"rest", [](auto& s) { return s.SendRestPet(); }, [](auto&) { return B({151, 20}); }},
      {"21", [](auto& s) { return s.SendPetRequest21(7); }, [](auto&) { return B({151, 21, 7, 0, 0, 0}); }},
      {"22", [](auto& s) { return s.SendPetRequest22(2); }, [](auto&) { return B({151, 22, 2}); }},
      {"trade", [](auto& s) { return s.SendPetTrade(1, "d"); }, [](auto&) { return B({151, 23, 1}) + "d"; }},
      {"trade amount", [](auto& s) { return s.SendPetTradeAmount(300); }, [](auto&) { return B({151, 24, 0x2C, 1, 0, 0}); }},
      {"25", [](auto& s) { return s.SendPetRequest25(); }, [](auto&) { return B({151, 25}); }},
      {"mercenary list", [](auto& s) { return s.SendMercenaryListRequest(); }, [](auto&) { return B({151, 26}); }},
      {"skill develop from a scene effect", [](auto& s) { return s.SendPetSkillDevelop(B({0})); },
       [](auto&) { return B({151, 27, 0}); }},
      {"bank 31", [](auto& s) { return s.SendPetBankCommand(31, "d", 5); }, [](auto&) { return B({151, 31, 5, 0, 0, 0}); }},
      {"bank 32", [](auto& s) { return s.SendPetBankCommand(32, "d", 5); }, [](auto&) { return B({151, 32, 5, 0, 0, 0}); }},
      {"life skill 1", [](auto& s) { return s.SendPetLifeSkill(1, 5, "d"); }, [](auto&) { return B({151, 30, 1}) + "d"; }},
      {"life skill 5", [](auto& s) { return s.SendPetLifeSkill(5, 5, "d"); },
       [](auto&) { return B({151, 30, 5, 5, 0, 0, 0}) + "d"; }},
      {"life skill 6", [](auto& s) { return s.SendPetLifeSkill(6, 5, "d"); }, [](auto&) { return B({151, 30, 6, 5, 0, 0, 0}); }},
      {"33", [](auto& s) { return s.SendPetRequest33(); }, [](auto&) { return B({151, 33}); }},
      {"34", [](auto& s) { return s.SendPetRequest34(); }, [](auto&) { return B({151, 34}); }},
      {"35", [](auto& s) { return s.SendPetRequest35(); }, [](auto&) { return B({151, 35}); }},
      {"imp name", [](auto& s) { return s.SendImpName(42, "n"); }, [](auto&) { return B({151, 42}) + "n"; }},
      {"imp release", [](auto& s) { return s.SendImpRelease(41); }, [](auto&) { return B({151, 41}); }},
      {"imp feed", [](auto& s) { return s.SendImpFeed(0x0102, 3, 1); }, [](auto&) { return B({151, 43, 2, 1, 3, 0, 1}); }},
      {"imp 44", [](auto& s) { return s.SendImpCommand(44, "d", 1, 2); }, [](auto&) { return B({151, 44}); }},
      {"imp 46", [](auto& s) { return s.SendImpCommand(46, "d", 1, 2); }, [](auto&) { return B({151, 46}); }},
      {"imp 45 ends with b and c", [](auto& s) { return s.SendImpCommand(45, "d", 9, 7); },
       [](auto&) { return B({151, 45}) + "d" + B({9, 7}); }},
  });
}

// Some bank and life skill requests also leave their text on the stage. The rows share one sender
// and one stage and run in order, so each row lists the state built up by the rows before it;
// moving or inserting a row changes what the later ones must expect.
TEST_F(PetRequestTest, PendingTexts) {
  struct Case {
    const char* name;
    Op op;
    // The three texts expected after the call, whether or not that call wrote them. Bank 29 stores
    // "b" in its own slot and must leave the "a" of bank 28 in place, so its row reads "a", "b",
    // "".
    std::string bank28, bank29, skill;
  } cases[] = {
      {"bank 28", [](auto& s) { return s.SendPetBankCommand(28, "a", 0); }, "a", "", ""},
      {"bank 29", [](auto& s) { return s.SendPetBankCommand(29, "b", 0); }, "a", "b", ""},
      {"life skill 4", [](auto& s) { return s.SendPetLifeSkill(4, 0, "c"); }, "a", "b", "c"},
      {"life skill 5", [](auto& s) { return s.SendPetLifeSkill(5, 1, "d"); }, "a", "b", "d"},
      {"life skill 6 keeps the text", [](auto& s) { return s.SendPetLifeSkill(6, 1, "e"); }, "a", "b", "d"},
      {"bank 31 keeps both", [](auto& s) { return s.SendPetBankCommand(31, "f", 1); }, "a", "b", "d"},
  };
  // Life skill 4 and 5 write the same slot, so "c" gives way to "d". Life skill 6 and bank 31 are
  // sent too, yet their "e" and "f" must not turn up in any slot.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An assertion that stops the test, because the rows after a failed request would compare
    // against texts that were never stored.
    ASSERT_TRUE(c.op(*sender));
    EXPECT_EQ(stage.PendingPutList, c.bank28);
    EXPECT_EQ(stage.PendingTakeList, c.bank29);
    EXPECT_EQ(stage.PetLifeSkillText, c.skill);
  }
}

// A refused request must not leave a trace on the stage. A sender that stored the text first and
// checked its arguments afterwards would pass the layout rows but fail here.
TEST_F(PetRequestTest, RefusalsKeepThePendingTexts) {
  // The slots start with values that no refused call passes, so an overwrite with "x" and a
  // clearing to empty both show up.
  stage.PendingPutList = "old28";
  stage.PendingTakeList = "old29";
  stage.PetLifeSkillText = "oldSkill";
  // The rows sit just outside what is accepted: bank kinds 27 and 30 around the accepted 28, 29,
  // 31 and 32, life skill 0 and 7, store kind 3, list choice form 2, and 65536 where a word ends
  // at 65535. Imp 43 is refused here because that sub-code belongs to SendImpFeed, which sends it
  // with fields of its own.
  RunRefusals({
      {"bank 30", [](auto& s) { return s.SendPetBankCommand(30, "x", 1); }},
      {"bank 27", [](auto& s) { return s.SendPetBankCommand(27, "x", 1); }},
      {"bank 31 negative", [](auto& s) { return s.SendPetBankCommand(31, "x", -1); }},
      {"life skill 0", [](auto& s) { return s.SendPetLifeSkill(0, 1, "x"); }},
      {"life skill 7", [](auto& s) { return s.SendPetLifeSkill(7, 1, "x"); }},
      {"life skill 5 negative", [](auto& s) { return s.SendPetLifeSkill(5, -1, "x"); }},
      {"store kind 3", [](auto& s) { return s.SendPetStore(3, 1); }},
      {"list choice form 2", [](auto& s) { return s.SendPetListChoice(2, 1, 1, ""); }},
      {"list choice value above 65535", [](auto& s) { return s.SendPetListChoice(0, 65536, 1, ""); }},
      {"imp 43 through the command", [](auto& s) { return s.SendImpCommand(43, "", 1, 1); }},
      {"feed above 65535", [](auto& s) { return s.SendPetFeed(65536); }},
      {"trade amount negative", [](auto& s) { return s.SendPetTradeAmount(-1); }},
  });
  // One check after the whole batch is enough, since none of these calls may write a slot and a
  // single stray write would remain visible.
  EXPECT_EQ(stage.PendingPutList, "old28");
  EXPECT_EQ(stage.PendingTakeList, "old29");
  EXPECT_EQ(stage.PetLifeSkillText, "oldSkill");
}
