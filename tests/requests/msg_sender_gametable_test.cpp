// Game-table, board-game and lottery requests.
#include "msg_sender_families_fixture.h"

using GameTableRequestTest = FamilySenderTest;

// Runs the general table command over all 256 values of a kind byte. Some refused kinds have a
// method of their own that sends them, such as 1 (sky lantern), 13 (password), 41 (mahjong), 170
// (study) and 176 (baby), so a refusal here does not mean that the kind is unused.
TEST_F(GameTableRequestTest, AcceptedAndRefusedKinds) {
  // The ranges must join without a gap or overlap from 0 to 255, or a kind would go untested or be
  // tested against two rules. When a kind changes its rule, split its range and keep the
  // neighbours touching.
  struct Range {
    int first, last;
    // Data kinds send the caller's text after the kind, Bare kinds accept the call but drop the
    // text, and Refused kinds throw.
    enum { Data, Bare, Refused } form;
  } ranges[] = {{0, 1, Range::Refused},    {2, 3, Range::Data},       {4, 6, Range::Bare},
                {7, 7, Range::Refused},    {8, 12, Range::Data},      {13, 13, Range::Refused},
                {14, 29, Range::Data},     {30, 89, Range::Refused},  {90, 163, Range::Data},
                {164, 170, Range::Refused}, {171, 175, Range::Data},  {176, 176, Range::Refused},
                {177, 193, Range::Data},   {194, 255, Range::Refused}};
  for (const Range& r : ranges) {
    // An int counter lets the last range end: a one-byte counter would wrap from 255 to 0 and
    // never pass the limit.
    for (int kind = r.first; kind <= r.last; ++kind) {
      SCOPED_TRACE(kind);
      // Clears anything left by the kind before, so that one wrongly queued message does not also
      // fail the next refused kind.
      Drain();
      if (r.form == Range::Refused) {
        EXPECT_THROW(sender->SendGameTableCommand(kind, "d"), RangeError);
        EXPECT_EQ(QueuedCount(), 0u);
        continue;
      }
      ASSERT_TRUE(sender->SendGameTableCommand(kind, "d"));
      // Comparing whole lists checks the number of messages along with the bytes. Kind 2 must give
      // 152, 2, "d", while kind 5 gives 152, 5 alone.
      EXPECT_EQ(Drain(), std::vector<std::string>{B({152, kind}) + (r.form == Range::Data ? "d" : "")});
    }
  }
}

TEST_F(GameTableRequestTest, Layouts) {
  // Both values must be in the role before the table runs, since the catching result is built from
  // them.
  role.CatchValueA = 1000;
  role.CatchValueB = 77;
  // The key is worked out from the same two numbers as the role holds, and the lambda below keeps
  // a copy of it. Change the numbers in both places together.
  const uint8_t key = protocol_profile::CatchKey(1000, 77);
  // The lantern text is filled to eight bytes with trailing spaces, so seven characters get one
  // space and eight get none. Each password string follows its own length byte, which leaves a
  // lone 0 for the empty one. Mahjong 41 drops its data, while 43 and 53 append it. Lottery 5 ends
  // in 2 for form 0 and in 1 for form 1, and form 3 has no last byte. The catching count has the
  // key added before the mask is applied, and the order matters because the two steps do not
  // commute.
  RunLayouts({
      {"kind 5 ignores its data", [](auto& s) { return s.SendGameTableCommand(5, "data"); },
       [](auto&) { return B({0x98, 0x05}); }},
      {"sky lantern 7 bytes: one space", [](auto& s) { return s.SendSkyLantern(9, 0x0102, "1234567"); },
       [](auto&) { return B({152, 1, 9, 0, 0, 0, 2, 1}) + "1234567 "; }},
      {"sky lantern empty: 8 spaces", [](auto& s) { return s.SendSkyLantern(9, 1, ""); },
       [](auto&) { return B({152, 1, 9, 0, 0, 0, 1, 0}) + "        "; }},
      {"sky lantern 8 bytes", [](auto& s) { return s.SendSkyLantern(9, 1, "abcdefgh"); },
       [](auto&) { return B({152, 1, 9, 0, 0, 0, 1, 0}) + "abcdefgh"; }},
      {"password confirm", [](auto& s) { return s.SendPasswordConfirm152("PW", ""); },
       [](auto&) { return B({152, 13, 2}) + "PW" + B({0}); }},
      {"mahjong 41", [](auto& s) { return s.SendMahjongCommand(41, 7, "d"); }, [](auto&) { return B({152, 41, 3, 7}); }},
      {"mahjong 43", [](auto& s) { return s.SendMahjongCommand(43, 7, "d"); }, [](auto&) { return B({152, 43, 3, 7}) + "d"; }},
      {"mahjong 53", [](auto& s) { return s.SendMahjongCommand(53, 7, "d"); }, [](auto&) { return B({152, 53, 3, 7}) + "d"; }},
      {"chess 60", [](auto& s) { return s.SendChessRequest60("d"); }, [](auto&) { return B({152, 60}) + "d"; }},
      {"chess 61", [](auto& s) { return s.SendChessRequest61("d"); }, [](auto&) { return B({152, 61}) + "d"; }},
      {"chess 62", [](auto& s) { return s.SendChessRequest62("d"); }, [](auto&) { return B({152, 62}) + "d"; }},
      {"chess 63", [](auto& s) { return s.SendChessRequest63("d"); }, [](auto&) { return B({152, 63}) + "d"; }},
      {"chess 65", [](auto& s) { return s.SendChessRequest65("d"); }, [](auto&) { return B({152, 65}) + "d"; }},
      {"chess 66", [](auto& s) { return s.SendChessRequest66("d"); }, [](auto&) { return B({152, 66}) + "d"; }},
      {"go move", [](auto& s) { return s.SendGoMove(1, 2, 1, 18, 0); }, [](auto&) { return B({152, 80, 1, 2, 1, 18, 0}); }},
      {"go 81", [](auto& s) { return s.SendGoRequest81(1, 2); }, [](auto&) { return B({152, 81, 1, 2}); }},
      {"go 82", [](auto& s) { return s.SendGoRequest82(1, 2, 4, 0); }, [](auto&) { return B({152, 82, 1, 2, 4, 0}); }},
      {"go answer", [](auto& s) { return s.SendGoAnswer(1, 2); }, [](auto&) { return B({152, 83, 1, 2}); }},
      {"five move", [](auto& s) { return s.SendGoBangMove(1, 2, 2, 3, 4); }, [](auto&) { return B({152, 110, 1, 2, 2, 3, 4}); }},
      {"five 111", [](auto& s) { return s.SendGoBangRequest111(1, 2, 3, 0); }, [](auto&) { return B({152, 111, 1, 2, 3, 0}); }},
      {"five answer", [](auto& s) { return s.SendGoBangAnswer(1, 1); }, [](auto&) { return B({152, 112, 1, 1}); }},
      {"five line", [](auto& s) { return s.SendGoBangRequest113(1, 2, 1, 5, 3, 4); },
       [](auto&) { return B({152, 113, 1, 2, 1, 5, 3, 4}); }},
      {"item effect", [](auto& s) { return s.SendItemEffectCommand("d"); }, [](auto&) { return B({152, 150}) + "d"; }},
      {"catching result", [](auto& s) { return s.SendCatchingGameResult(300); },
       [key](auto&) { return B({152, 163, key}) + W(static_cast<uint16_t>((300 + key) ^ protocol_profile::CatchCountMask)); }},
      {"study 170", [](auto& s) { return s.SendStudyRequest170(); }, [](auto&) { return B({152, 170}); }},
      {"baby", [](auto& s) { return s.SendBabyCommand("d"); }, [](auto&) { return B({152, 176}) + "d"; }},
      {"lottery kind", [](auto& s) { return s.SendLotteryKind(8); }, [](auto&) { return B({162, 8}); }},
      {"lottery card", [](auto& s) { return s.SendLotteryCardRequest(); }, [](auto&) { return B({162, 1}); }},
      {"lottery 2", [](auto& s) { return s.SendLotteryRequest2("d"); }, [](auto&) { return B({162, 2}) + "d"; }},
      {"lottery word", [](auto& s) { return s.SendLotteryWordChoice(3); }, [](auto&) { return B({162, 3, 3}); }},
      {"lottery 5 form 0", [](auto& s) { return s.SendLotteryRequest5(0, 7); }, [](auto&) { return B({162, 5, 7, 0, 0, 0, 2}); }},
      {"lottery 5 form 1", [](auto& s) { return s.SendLotteryRequest5(1, 7); }, [](auto&) { return B({162, 5, 7, 0, 0, 0, 1}); }},
      {"lottery 5 form 3 ends after the value", [](auto& s) { return s.SendLotteryRequest5(3, 7); },
       [](auto&) { return B({162, 5, 7, 0, 0, 0}); }},
      {"lottery 6", [](auto& s) { return s.SendLotteryRequest6("d"); }, [](auto&) { return B({162, 6}) + "d"; }},
      {"lottery number", [](auto& s) { return s.SendLotteryNumber(9); }, [](auto&) { return B({162, 11, 9, 0, 0, 0}); }},
      {"lottery 21", [](auto& s) { return s.SendLotteryRequest21("d"); }, [](auto&) { return B({162, 21}) + "d"; }},
      {"lottery 22", [](auto& s) { return s.SendLotteryRequest22(9); }, [](auto&) { return B({162, 22, 9, 0}); }},
      {"lottery 23", [](auto& s) { return s.SendLotteryRequest23("d"); }, [](auto&) { return B({162, 23}) + "d"; }},
      {"lottery 24", [](auto& s) { return s.SendLotteryRequest24("d"); }, [](auto&) { return B({162, 24}) + "d"; }},
      {"lottery 25", [](auto& s) { return s.SendLotteryRequest25("d"); }, [](auto&) { return B({162, 25}) + "d"; }},
      {"lottery range", [](auto& s) { return s.SendLotteryRange(1, 2); }, [](auto&) { return B({162, 26, 1, 0, 2, 0}); }},
      {"lottery period", [](auto& s) { return s.SendLotteryPeriod(3); }, [](auto&) { return B({162, 27, 3, 0}); }},
      {"lottery 29", [](auto& s) { return s.SendLotteryRequest29(300); }, [](auto&) { return B({162, 29, 0x2C, 1}); }},
  });
  // The last table row, lottery 29 with 300, also stores its value in the control bar. A later row
  // that sends 29 with another number would change what is expected here.
  EXPECT_EQ(bar.LotteryValue, 300);
}

// The limits come from the width of each field: 65536 is the first value too big for two bytes,
// and 256 the first length too big for one. Nine lantern bytes are refused, not cut to eight.
// Mahjong 42 and 54 lie right beside the accepted 41, 43 and 53.
TEST_F(GameTableRequestTest, Refusals) {
  RunRefusals({
      {"table kind 41", [](auto& s) { return s.SendGameTableCommand(41, ""); }},
      {"mahjong 42", [](auto& s) { return s.SendMahjongCommand(42, 1, ""); }},
      {"mahjong 54", [](auto& s) { return s.SendMahjongCommand(54, 1, ""); }},
      {"sky lantern 9 bytes", [](auto& s) { return s.SendSkyLantern(1, 1, "123456789"); }},
      {"sky lantern negative id", [](auto& s) { return s.SendSkyLantern(-1, 1, ""); }},
      {"sky lantern value above 65535", [](auto& s) { return s.SendSkyLantern(1, 65536, ""); }},
      {"password of 256 bytes", [](auto& s) { return s.SendPasswordConfirm152(std::string(256, 'p'), ""); }},
      {"dark code of 256 bytes", [](auto& s) { return s.SendPasswordConfirm152("", std::string(256, 'd')); }},
      {"lottery 5 negative", [](auto& s) { return s.SendLotteryRequest5(0, -1); }},
      {"lottery period above 65535", [](auto& s) { return s.SendLotteryPeriod(65536); }},
      {"catching count negative", [](auto& s) { return s.SendCatchingGameResult(-1); }},
  });
  // A known value is set first so that a change made by the refused call would show.
  bar.LotteryValue = 5;
  // This call stands outside the table because RunRefusals checks the queue and the serial but not
  // the control bar.
  EXPECT_THROW(sender->SendLotteryRequest29(70000), RangeError);
  // Still 5, so the number must pass its range check before it is stored.
  EXPECT_EQ(bar.LotteryValue, 5);
}
