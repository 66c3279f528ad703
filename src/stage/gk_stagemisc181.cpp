// The rest of message 181: paired practice (1..4), the rest cursors (5, 7),
// the quiz and the lantern-riddle event (15, 17..23, 25) and the auction's
// item query lists (32).
#include <string>

#include "chars/gk_player.h"
#include "features/events/mir_guesslighthandler.h"
#include "features/events/mir_stitchqa.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_drillwugon.h"
#include "windows/vrn_sellshandle.h"
#include "world/gk_scenectrl.h"

namespace {

// Carries out the sub codes of message 181 that HandleMiscSubCode181 passes on: paired practice,
// the quiz, the lantern riddles and the auction lists. Sub code 17 creates LanternRiddles, and the
// other lantern sub codes have no effect on it before that. A practice request only opens a
// question; the player's answer returns through AnswerPairedPractice, with the partner's id as the
// tag.
void PracticeMiscNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Gives an empty name for an unknown id, so callers test the roster before building a sentence
// with it.
std::string PracticePartnerName(int32_t id) {
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  return p != nullptr ? p->GetName() : std::string();
}

// A cursor mode armed with its shape, and the timed cursor action started.
void StartTimedCursor(int32_t shape, const char* file) {
  if (GameCursor != nullptr) {
    GameCursor->LoadShapeFromFile(shape, shape, file);
    GameCursor->SetArmed(true);
  }
  if (GameScene != nullptr) {
    GameScene->WorkStart = FrameNow;
    GameScene->WorkRunning = 1;
  }
}

// A name left-aligned in n bytes (cut without splitting a character) or a
// number right-aligned in n.
std::string LeftIn(const std::string& s, size_t n) {
  std::string t;
  for (size_t i = 0; i < s.size();) {
    // A byte from 0x81 up takes the next one with it as one character. With n = 3 and two such
    // characters, the first fits, the second would make 4 and stops the loop, and one space fills
    // the rest.
    const size_t w = static_cast<uint8_t>(s[i]) >= 0x81 && i + 1 < s.size() ? 2 : 1;
    if (t.size() + w > n) break;
    t.append(s, i, w);
    i += w;
  }
  return t + std::string(n - t.size(), ' ');
}

// A text longer than n is returned uncut, so it can widen its column.
std::string RightIn(const std::string& s, size_t n) { return s.size() >= n ? s : std::string(n - s.size(), ' ') + s; }

}  // namespace

void Tgk_StageCtrl::AnswerPairedPractice(void*, bool ok, int32_t partner) {
  // The server gets 1 for consent and 2 for refusal.
  if (GameSender != nullptr) GameSender->SendNpcCommand(2, partner, std::string(), ok ? 1 : 2);
}

void Tgk_StageCtrl::HandleMisc181Features(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 1: {
      // The answer names the partner by this id: a negative one cannot be sent.
      const int32_t partner = r.Id();
      // A request from someone not on the roster is dropped without an answer.
      if (PlayerRoster == nullptr || PlayerRoster->GetById(partner) == nullptr) return;
      if (CommandBar != nullptr) CommandBar->TargetId = partner;
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(partner, PracticePartnerName(partner) + "想与你一起练习合击武功，是否现在开始？",
                                     AnswerPairedPractice, nullptr);
      return;
    }
    case 2: StartTimedCursor(78, "cursor\\cur31_02.ani"); return;
    case 3: {
      const int32_t partner = r.I32();
      if (PlayerRoster != nullptr && PlayerRoster->GetById(partner) != nullptr)
        PracticeMiscNotice(PracticePartnerName(partner) + "不愿意与你一起练习合击武功");
      return;
    }
    case 4:
      if (DrillWugonForm != nullptr) DrillWugonForm->CloseButtonClick();
      return;
    case 15:
      OpenStitchQuiz(1, r.Rest());
      return;
    case 17:
      // A repeated start keeps the existing object and its lanterns.
      if (LanternRiddles == nullptr) LanternRiddles = new TMir_GuessLightHandler();
      return;
    case 18:
      if (StitchQuizWindow != nullptr) StitchQuizWindow->CloseQuiz();
      if (LanternRiddles != nullptr) LanternRiddles->ClearLights();
      return;
    case 19:
    case 25:
      if (LanternRiddles != nullptr) LanternRiddles->SetLanterns(r.Rest());
      return;
    case 20:
      while (!r.AtEnd()) {
        // Read outside the null test on purpose: the loop ends only when the reader reaches the
        // end, so each pass must consume a byte.
        const uint8_t lantern = r.U8();
        if (LanternRiddles != nullptr) LanternRiddles->TakeLantern(lantern);
      }
      return;
    case 21: {
      const uint8_t lantern = r.U8();
      const uint16_t number = r.U16();
      if (LanternRiddles != nullptr) LanternRiddles->RearmLantern(lantern, number);
      return;
    }
    case 22: {
      const uint8_t owner = r.U8();
      // Opens only for the lantern now being worked on, and never over a quiz already open.
      if (StitchQuizWindow == nullptr && LanternRiddles != nullptr && owner == LanternRiddles->CurrentLantern)
        OpenStitchQuiz(2, r.Rest());
      return;
    }
    case 23:
      if (LanternRiddles != nullptr) LanternRiddles->LanternSolved(r.Rest());
      return;
    case 32: {
      // With the window hidden the message is dropped and the old lists stay.
      if (AuctionWindow == nullptr || !AuctionWindow->Visible) return;
      for (auto& list : AuctionWindow->OwnSales) list.clear();
      AuctionWindow->DisplayList.clear();
      // A record is four bytes: list, item id in two, count. A shorter remainder is ignored.
      while (r.Has(4)) {
        const uint8_t list = r.U8();
        const uint16_t item = r.U16();
        const uint8_t count = r.U8();
        const uint16_t index = ItemIdIndex[item];
        // The record is already read in full, so skipping a bad list number or an unknown item
        // goes straight to the next one.
        if (list < 1 || list > 4 || index == 0) continue;
        // Lists 1..4 become indexes 0..3. The count is at most 255, so it fits its three columns
        // and the line is 25 bytes wide.
        AuctionWindow->OwnSales[list - 1u].push_back(LeftIn(ItemTable[index].Name(), 22) +
                                                     RightIn(std::to_string(count), 3));
      }
      return;
    }
    default: return;
  }
}
