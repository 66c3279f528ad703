// The flower and sky-lantern gift windows: the phrase and wish texts, the
// requests and chat lines they send, the echo in the own chat log and the
// receivers by click and by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat_fixture.h"
#include "res/const_texts.h"
#include "res/text_helpers.h"
#include "ui/vy_textinputform.h"
#include "windows/vy_airlightform.h"
#include "windows/vy_giveflowerform.h"

namespace {

// The ids travel low byte first, so 7000 (0x1B58) appears in the requests as 58 1B 00 00, kFlower
// as 70 9D and kLantern as 31 9E.
constexpr int32_t kFriendId = 7000;
constexpr uint16_t kFlower = 40304;
constexpr uint16_t kLantern = 40497;

// Builds the byte through a counted string so that a zero byte stays in the expected message; a
// plain literal would end there. GiftW and GiftI stack on this, lower half first.
std::string GiftB(int v) { return std::string(1, static_cast<char>(v)); }
std::string GiftW(uint16_t v) { return GiftB(v & 0xFF) + GiftB(v >> 8); }
std::string GiftI(uint32_t v) { return GiftW(v & 0xFFFF) + GiftW(v >> 16); }

class GiftWindowTest : public ChatWorld {
 protected:
  // Hooks the fixture's own cursor and name prompt into the globals and copies the three text
  // tables, because some tests overwrite their entries.
  GiftWindowTest() {
    GameCursor = &cursor;
    NameEntryPrompt = &names;
    friendMan = AddPlayer(kFriendId, "Rose", true);
    savedPhrases = FlowerPhrases;
    savedSubjects = LanternSubjects;
    savedWishes = LanternWishes;
  }
  // Puts the text tables back for later tests, then lets go of the windows while the cursor and
  // prompt members still exist. The lantern's lists go before the lantern itself, and
  // ApplyDeferred carries out the queued frees here.
  ~GiftWindowTest() override {
    FlowerPhrases = savedPhrases;
    LanternSubjects = savedSubjects;
    LanternWishes = savedWishes;
    GameHover.hovered = nullptr;
    if (FlowerWindow != nullptr) FlowerWindow->Close();
    if (LanternWindow != nullptr) {
      LanternWindow->CloseLists();
      handler.QueueFree(LanternWindow);
      LanternWindow = nullptr;
    }
    handler.ApplyDeferred();
    NameEntryPrompt = nullptr;
  }
  // The messages of a type, whole.
  std::vector<std::string> SentOf(uint8_t type) {
    // Sent() hands over the queued messages and empties the queue, so messages of other types are
    // dropped as well. Ask for one type after an action: SentOf(128) followed by SentOf(2) would
    // find no chat line.
    std::vector<std::string> out;
    for (const std::string& m : Sent())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == type) out.push_back(m);
    return out;
  }
  // The chat line of a channel message without its type, channel and
  // (empty) link payload.
  static std::string ChatText(const std::string& m) { return m.substr(3); }
  std::string LastLog() { return log->RawLines.empty() ? std::string() : log->RawLines.back(); }
  // Plays a click through the action that GiveByClick or SendByClick armed. The receiver comes
  // from the hover, not from the zero coordinates; null stands for a press beside every character.
  void PressOn(HoverObject* target) {
    GameHover.hovered = target;
    cursor.FireClickAction(0, 0, 0, 0);
    GameHover.hovered = nullptr;
  }
  // Answers the prompt by calling its stored callback directly. The callback stays set, so a test
  // may answer twice, and a failed ASSERT leaves only this helper, not the calling test.
  void Answer(bool ok, const std::string& name) {
    ASSERT_TRUE(names.Callback);
    names.Callback(names.Owner, ok, name);
  }

  Tgk_Cursor cursor;
  Tvy_TextInputForm names;
  Tgk_Man* friendMan = nullptr;
  decltype(FlowerPhrases) savedPhrases;
  decltype(LanternSubjects) savedSubjects;
  decltype(LanternWishes) savedWishes;
};

// ---- flowers ----

TEST_F(GiftWindowTest, TheFlowerGoesOutAsTenBytesAndThePhraseOnChannelEleven) {
  OpenFlowerWindow(kFlower);
  FlowerWindow->PhraseBox->SetText("I love you ");
  FlowerWindow->GiveByName();
  Answer(true, "rose");
  const std::vector<std::string> flower = SentOf(128);
  ASSERT_EQ(flower.size(), 1u);
  // One type byte, two for the flower, a zero word, the byte 200 and four for the receiver: 1 + 2
  // + 2 + 1 + 4 = 10, here 80 70 9D 00 00 C8 58 1B 00 00.
  EXPECT_EQ(flower[0], GiftB(128) + GiftW(kFlower) + GiftW(0) + GiftB(200) + GiftI(kFriendId));
  EXPECT_EQ(flower[0].size(), 10u);
  // The name lookup ignores case, yet the echo repeats the name as typed: rose, not Rose.
  EXPECT_EQ(LastLog(), "<情>Me: rose,I love you ");
}

TEST_F(GiftWindowTest, ThePhraseIsEveryBoxLineTrimmedWithOneBlank) {
  struct Case {
    std::vector<std::string> lines;
    std::string phrase;
  };
  // Each line loses its outer blanks and, if anything is left, gains one blank at its end: the
  // second case gives "a " and "b ", together "a b ".
  const Case cases[] = {
      {{"\r"}, ""},                      // an empty box
      {{"a \r", " b\r"}, "a b "},        // the last blank stays
      {{"  one  \r"}, "one "},
      {{"x\r", "   \r", "y\r"}, "x y "},  // a blank line adds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phrase);
    OpenFlowerWindow(kFlower);
    FlowerWindow->PhraseBox->Lines = c.lines;
    FlowerWindow->GiveByName();
    Answer(true, "Rose");
    std::string chat;
    // ChatText drops the first three bytes, so the receiver's four id bytes lead what remains.
    for (const std::string& m : SentOf(2)) chat = ChatText(m);
    EXPECT_EQ(chat, GiftI(kFriendId) + c.phrase);
    EXPECT_EQ(LastLog(), "<情>Me: Rose," + c.phrase);
  }
}

TEST_F(GiftWindowTest, TheTwentiethPhraseAfterScrollingSeventeenFillsTheBox) {
  for (size_t i = 0; i < FlowerPhrases.size(); ++i) FlowerPhrases[i] = "phrase " + std::to_string(i);
  // Sixty letters exceed the 52 that the label keeps, so the cut caption can be told from the full
  // text in the box.
  const std::string longPhrase(60, 'p');
  FlowerPhrases[19] = longPhrase;
  OpenFlowerWindow(kFlower);
  FlowerWindow->ToggleList();
  handler.ApplyDeferred();
  Tvy_ListBoxForm& list = *FlowerWindow->PhraseList;
  for (int i = 0; i < 17; ++i) list.ScrollDown();
  ASSERT_EQ(list.List->FirstLine, 17);
  const WidgetPoint at = list.List->ScreenPos();
  list.List->MouseDown(0, at.x + 21, at.y + 10 + 18 * 2 + 1);  // the third row: line 19
  EXPECT_EQ(FlowerWindow->PhraseLabel->Caption, longPhrase.substr(0, 52));
  // The whole phrase and one blank, cut into the box's lines.
  ASSERT_FALSE(FlowerWindow->PhraseBox->Lines.empty());
  EXPECT_EQ(FlowerWindow->PhraseBox->Lines.back().back(), ' ');
  std::string joined;
  for (const std::string& l : FlowerWindow->PhraseBox->Lines) joined += TrimBlanks(l);
  EXPECT_EQ(joined, longPhrase);
  EXPECT_EQ(FlowerWindow->ListOpen, 0);
  // A press beside every row applies the picked phrase again.
  FlowerWindow->PhraseBox->Clear();
  // The box was emptied just before, so a phrase found now must come from this press.
  list.List->MouseDown(0, at.x + 1000, at.y + 5);
  EXPECT_FALSE(FlowerWindow->BuildPhrase().empty());
}

TEST_F(GiftWindowTest, GivingByClickTakesTheCharacterUnderThePress) {
  OpenFlowerWindow(kFlower);
  FlowerWindow->GiveByClick();
  EXPECT_EQ(cursor.Mode, 7);
  // A miss only shows the notice. The click action stays armed, which is why the next press works
  // without another GiveByClick.
  PressOn(nullptr);
  EXPECT_EQ(Notices().back(), "欲送花请点选玩家!");
  EXPECT_TRUE(SentOf(128).empty());
  // The own character is a receiver like any other.
  PressOn(&men.OwnCharacter());
  const std::vector<std::string> flower = SentOf(128);
  ASSERT_EQ(flower.size(), 1u);
  // Skips the type, the flower, the zero word and the 200 byte (1 + 2 + 2 + 1 = 6), leaving the
  // receiver's id.
  EXPECT_EQ(flower[0].substr(6), GiftI(kOwnId));
  EXPECT_EQ(LastLog(), "<情>Me: Me,");
}

TEST_F(GiftWindowTest, NoFlowerForAnUnknownNameACancelOrAStaleCallback) {
  OpenFlowerWindow(kFlower);
  FlowerWindow->GiveByName();
  Answer(true, "Nobody");
  EXPECT_EQ(Notices().back(), "无此玩家或玩家未上线，所以无法送花");
  // A cancel wins over a valid name: Rose is online, but ok is false, so neither a gift nor a chat
  // line goes out.
  Answer(false, "Rose");
  EXPECT_TRUE(Sent().empty());
  // A click action left from a click-giving does nothing in name mode.
  FlowerWindow->FlowerClickSender(friendMan);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GiftWindowTest, TheCloseButtonFreesTheWindowAndItsList) {
  OpenFlowerWindow(kFlower);
  FlowerWindow->ToggleList();
  handler.ApplyDeferred();
  FlowerWindow->Close();
  // Close clears the global pointer at once while the free waits for ApplyDeferred, so the null
  // check in the fixture's destructor skips a window closed here.
  EXPECT_EQ(FlowerWindow, nullptr);
  handler.ApplyDeferred();  // frees both without a fault
}

// ---- sky lanterns ----

TEST_F(GiftWindowTest, TheLanternSubjectIsPaddedToEightBytes) {
  struct Case {
    std::string subject;
    std::string sent;
  };
  const Case cases[] = {{"ab", "ab      "}, {"abcdefg", "abcdefg "}, {"abcdefgh", "abcdefgh"}, {"", "        "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    OpenLanternWindow(kLantern);
    LanternWindow->SubjectEditor->SetText(c.subject);
    LanternWindow->SendByName();
    Answer(true, "Rose");
    const std::vector<std::string> lantern = SentOf(152);
    ASSERT_EQ(lantern.size(), 1u);
    // Unlike in the flower request, the receiver comes before the item. With the padded subject
    // that makes 1 + 1 + 4 + 2 + 8 = 16 bytes in each case, even for an empty subject.
    EXPECT_EQ(lantern[0], GiftB(152) + GiftB(1) + GiftI(kFriendId) + GiftW(kLantern) + c.sent);
  }
}

TEST_F(GiftWindowTest, TheWishIsItsLinesTrimmedAndJoined) {
  OpenLanternWindow(kLantern);
  LanternWindow->WishBox->Lines = {"x  \r", "  y\r"};
  // The two lines shrink to x and y with one blank between them; unlike the flower phrase, the
  // wish ends without a blank.
  EXPECT_EQ(LanternWindow->BuildWish(), "x y");
  LanternWindow->SendByName();
  Answer(true, "Rose");
  std::string chat;
  for (const std::string& m : SentOf(2)) {
    EXPECT_EQ(static_cast<uint8_t>(m[1]), 13);
    chat = ChatText(m);
  }
  EXPECT_EQ(chat, GiftI(kFriendId) + "x y");
  EXPECT_EQ(LastLog(), "<愿>Me: Rose,x y");
}

TEST_F(GiftWindowTest, AnEmptyWishIsASilentLantern) {
  struct Case {
    HoverObject* target;
    int32_t id;
    std::string echo;
  };
  OpenLanternWindow(kLantern);
  // The echo calls the own character 自己 and another one by name. Both texts replace the usual form
  // with sender and colon, though a chat message still goes out.
  const Case cases[] = {{&men.OwnCharacter(), kOwnId, "<愿>你默然不语地送了一个天灯给自己"},
                        {friendMan, kFriendId, "<愿>你默然不语地送了一个天灯给Rose"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.echo);
    LanternWindow->SendByClick();
    PressOn(c.target);
    std::string chat;
    for (const std::string& m : SentOf(2)) chat = ChatText(m);
    EXPECT_EQ(chat, GiftI(static_cast<uint32_t>(c.id))) << "only the receiver's id";
    EXPECT_EQ(LastLog(), c.echo);
  }
}

TEST_F(GiftWindowTest, AClickBesideEveryCharacterOrAnUnknownNameSendsNoLantern) {
  OpenLanternWindow(kLantern);
  LanternWindow->SendByClick();
  PressOn(nullptr);
  EXPECT_EQ(Notices().back(), "赠送天灯请点选玩家");
  LanternWindow->SendByName();
  Answer(true, "Nobody");
  EXPECT_EQ(Notices().back(), "无此玩家或玩家未上线，所以无法送天灯");
  Answer(false, "Rose");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GiftWindowTest, ASubjectListPickFillsTheEditorAndTheListsFreeOnClose) {
  // Changed before the window and its list are made; the fixture's destructor restores the table.
  LanternSubjects[2] = "Hello";
  OpenLanternWindow(kLantern);
  EXPECT_EQ(handler.ModalForm, LanternWindow);
  LanternWindow->ToggleSubjects();
  EXPECT_EQ(handler.ModalForm, nullptr) << "the list takes presses";
  ASSERT_NE(LanternWindow->SubjectList, nullptr);
  ASSERT_TRUE(LanternWindow->SubjectList->OnPick);
  // Calls the pick handler directly instead of pressing a row; index 2 is the entry changed above.
  LanternWindow->SubjectList->OnPick(0, 2);
  EXPECT_EQ(LanternWindow->SubjectEditor->Text, "Hello");
  EXPECT_EQ(LanternWindow->SubjectListOpen, 0);
  LanternWindow->CloseLists();
  EXPECT_EQ(LanternWindow->SubjectList, nullptr);
  handler.ApplyDeferred();
}

}  // namespace
