// Cases of the champion-king registration and prize box, and of the slot
// machines: refusals, prompt limits, scrolling bounds and request bytes.
#include <gtest/gtest.h>

#include <algorithm>

#include "features/events/qz_kingbox.h"
#include "features/events/qz_kingform.h"
#include "features/orgs/gk_group.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "windows/chat_fixture.h"

namespace {

std::string PmWord(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A team record: password length byte + 8 bytes, then ten names of a length
// byte + 16 bytes.
std::string PmTeam(bool password, std::initializer_list<std::string> names) {
  std::string r(179, '\0');
  if (password) {
    r.replace(0, 3, "\x02pw");
  }
  size_t m = 0;
  for (const std::string& n : names) {
    r[9 + 17 * m] = static_cast<char>(n.size());
    r.replace(10 + 17 * m, n.size(), n);
    ++m;
  }
  return r;
}

class PrizeMachinesCases : public ChatWorld {
 protected:
  PrizeMachinesCases() {
    SharedTextPrompt = &prompt;
    SharedConfirmBox = &confirm;
    handler.AddForm(&prompt);
    handler.AddForm(&confirm);
  }
  ~PrizeMachinesCases() override {
    men.OwnCharacter().Group = nullptr;
    TQZ_KingBox::CloseBox();
    if (KingTeamWindow != nullptr) {
      KingTeamWindow->CloseForm();
    }
    handler.ApplyDeferred();
    handler.RemoveForm(&prompt);
    handler.RemoveForm(&confirm);
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
  }
  void Answer(const std::string& text) {
    prompt.TextEditor->Text = text;
    prompt.OkClick();
  }
  // Every place gets `fill` unless listed.
  void Teams(std::initializer_list<std::pair<int, std::string>> places, const std::string& fill = PmTeam(false, {})) {
    std::string m(1, static_cast<char>(170));
    for (int p = 1; p <= 20; ++p) {
      std::string rec = fill;
      for (const auto& [place, r] : places) {
        if (place == p) {
          rec = r;
        }
      }
      m += rec;
    }
    stage->DispatchMessage(169, m);
  }
  void LeadPartyOf(int members) {
    party.LeaderId = kOwnId;
    party.Members.clear();
    for (int i = 1; i < members; ++i) {
      party.Members.push_back(7000 + i);
    }
    men.OwnCharacter().Group = &party;
    men.OwnCharacter().GroupLeader = 1;
  }
  Tgk_TextInputForm prompt;
  Tgk_OKCancelForm confirm;
  Tgk_Group party;
};

TEST_F(PrizeMachinesCases, RegistrationRefusals) {
  // All twenty places in use: refused before the party is looked at.
  Teams({}, PmTeam(false, {"Someone"}));
  ASSERT_NE(KingTeamWindow, nullptr);
  KingTeamWindow->FormTeam();
  EXPECT_EQ(Notices(), std::vector<std::string>{"队伍已满"});
  EXPECT_NE(handler.ModalForm, &prompt);

  // A party member who is not the leader: nothing at all.
  Teams({{7, PmTeam(false, {"Me"})}});
  LeadPartyOf(4);
  men.OwnCharacter().GroupLeader = 0;
  KingTeamWindow->FormTeam();
  EXPECT_TRUE(Notices().empty());
  EXPECT_NE(handler.ModalForm, &prompt);
  EXPECT_TRUE(Sent().empty());

  // The leader already captains place 7.
  men.OwnCharacter().GroupLeader = 1;
  KingTeamWindow->FormTeam();
  EXPECT_EQ(Notices(), std::vector<std::string>{"已报名过.."});
  EXPECT_NE(handler.ModalForm, &prompt);
}

TEST_F(PrizeMachinesCases, RegistrationPasswordLimitsAndCancel) {
  Teams({{1, PmTeam(false, {"Cap"})}});
  LeadPartyOf(4);
  TQZ_KingForm& w = *KingTeamWindow;
  w.FormTeam();
  ASSERT_EQ(handler.ModalForm, &prompt);
  EXPECT_EQ(prompt.Prompt, "请输入密码,(空白将不设定密码)");
  EXPECT_EQ(prompt.TextEditor->MaxLength, 8);
  Answer("123456789");  // nine bytes: dropped silently
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
  EXPECT_NE(handler.ModalForm, &confirm);
  EXPECT_EQ(prompt.TextEditor->MaxLength, 16) << "restored after the prompt";

  // Exactly eight bytes asks for confirmation; cancelling sends nothing and
  // shows the window again.
  w.FormTeam();
  Answer("12345678");
  EXPECT_EQ(confirm.Question, "确定将密码设定为: 「12345678」？");
  EXPECT_EQ(w.Visible, 0) << "hidden while confirming";
  confirm.CancelClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(w.Visible, 1);
  w.FormTeam();
  Answer("12345678");
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{"1f12345678"});
  EXPECT_EQ(w.Visible, 1);
}

TEST_F(PrizeMachinesCases, JoinPromptsAndLimits) {
  Teams({{4, PmTeam(true, {"Cap", "x"})}, {9, PmTeam(false, {"Solo"})}});
  TQZ_KingForm& w = *KingTeamWindow;
  w.JoinTeam(4);
  ASSERT_EQ(handler.ModalForm, &prompt);
  EXPECT_EQ(prompt.Prompt, "请输入密码");
  EXPECT_EQ(prompt.TextEditor->MaxLength, 8);
  Answer("123456789");
  EXPECT_TRUE(Sent().empty()) << "a nine-byte password is dropped";
  w.JoinTeam(4);
  Answer("12345678");
  EXPECT_EQ(Sent(), std::vector<std::string>{"1g\x04" "12345678"});
  // No password: joined at once, without a prompt.
  w.JoinTeam(9);
  EXPECT_EQ(Sent(), std::vector<std::string>{"1g\x09"});
  // By captain's name: a 16-byte prompt; a team with a password still asks.
  w.JoinTeam(0);
  ASSERT_EQ(handler.ModalForm, &prompt);
  EXPECT_EQ(prompt.Prompt, "请输入队长名称");
  EXPECT_EQ(prompt.TextEditor->MaxLength, 16);
  Answer("Cap");
  EXPECT_EQ(prompt.Prompt, "请输入密码");
  Answer("pw");
  EXPECT_EQ(Sent(), std::vector<std::string>{"1g\x04pw"});
  // Names compare byte for byte.
  w.JoinTeam(0);
  Answer("cap");
  EXPECT_EQ(Notices(), std::vector<std::string>{"无此队伍,请输入正确的队长名称"});
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PrizeMachinesCases, RegistrationScrollBounds) {
  Teams({});
  TQZ_KingForm& w = *KingTeamWindow;
  EXPECT_EQ(w.Places, 20);
  EXPECT_EQ(w.RowsShown, 14);
  w.ScrollUp();
  EXPECT_EQ(w.Offset, 0);
  EXPECT_EQ(w.Thumb->Top, 42);
  w.ScrollDown();
  EXPECT_EQ(w.Offset, 1);
  EXPECT_EQ(w.Thumb->Top, 42 + 303 * 1 / 6);
  for (int i = 0; i < 10; ++i) {
    w.ScrollDown();
  }
  EXPECT_EQ(w.Offset, 6);
  EXPECT_EQ(w.Thumb->Top, 345);
}

TEST_F(PrizeMachinesCases, ClearedPlaceIsNoLongerATeam) {
  Teams({{4, PmTeam(true, {"Cap", "Me"})}});
  std::string clear{static_cast<char>(172), '\x04'};
  stage->DispatchMessage(169, clear);
  EXPECT_EQ(stage->ChampionKingTeams[4].HasPassword, 0);
  EXPECT_TRUE(stage->ChampionKingTeams[4].Members[0].empty());
  EXPECT_TRUE(stage->ChampionKingTeams[4].Members[1].empty());
  KingTeamWindow->LeaveTeam();
  EXPECT_TRUE(Sent().empty());
  KingTeamWindow->JoinTeam(4);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PrizeMachinesCases, PrizeBoxPromptAndShortLists) {
  // An empty list opens nothing.
  stage->DispatchMessage(169, std::string(1, static_cast<char>(175)));
  EXPECT_EQ(KingPrizeBox, nullptr);

  const struct {
    int entries;
    int rowsShown;
    int maxOffset;
  } cases[] = {{3, 3, 0}, {10, 10, 0}, {12, 10, 2}};
  for (const auto& c : cases) {
    std::string m(1, static_cast<char>(175));
    for (int i = 0; i < c.entries; ++i) {
      m += PmWord(static_cast<uint16_t>(2000 + i)) + PmWord(5);
    }
    stage->DispatchMessage(169, m);
    ASSERT_NE(KingPrizeBox, nullptr) << c.entries;
    TQZ_KingBox& box = *KingPrizeBox;
    EXPECT_EQ(box.PrizeCount, c.entries);
    EXPECT_EQ(box.RowsShown, c.rowsShown) << c.entries;
    for (int i = 0; i < 5; ++i) {
      box.ScrollDown();
    }
    EXPECT_EQ(box.Offset, c.maxOffset) << c.entries;
    EXPECT_EQ(box.Thumb->Top, c.maxOffset == 0 ? 42 : 264) << c.entries;
    box.RowClick(0);
    EXPECT_EQ(box.ChosenItem, 2000 + c.maxOffset) << c.entries;
    EXPECT_EQ(prompt.Prompt, "  请输入数量 1..5") << c.entries;
    box.QuantityAnswer(true, 5);
    EXPECT_EQ(Sent(), std::vector<std::string>{"1j\x01" + PmWord(static_cast<uint16_t>(2000 + c.maxOffset)) + PmWord(5)});
    TQZ_KingBox::CloseBox();
    handler.ApplyDeferred();
  }
}

}  // namespace
