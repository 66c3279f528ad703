// The inner-power, password-change and special-settings windows, and the
// shared password and dark-code confirmation: what each sends, refuses and
// keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat_fixture.h"
#include "features/family/family_windows.h"
#include "ui/gk_editor.h"
#include "ui/gk_messageform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/widget_text.h"
#include "windows/gk_deleteroleform.h"
#include "windows/gk_settingforms.h"
#include "windows/vrn_delskillform.h"

namespace {

// Drives the settings, password and confirmation windows by filling editors or clicking at
// computed coordinates, then compares the request bytes and notices with literal values. The
// constructor points the global prompt, message box and option list at the fixture's own members,
// so whatever a window opens through them can be inspected here. A password or confirmation window
// that has finished clears its global pointer and waits in the handler's free queue. Tests
// therefore keep a local pointer for later checks, and FreeQueued must run before that pointer
// goes out of use for good.
class SettingsWindowsTest : public ChatWorld {
 protected:
  SettingsWindowsTest() {
    SharedTextPrompt = &prompt;
    SharedMessageBox = &message;
    OptionListForm = &list;
    FullScreenFlag = 0;
    DisplayModeText = Tgk_SpecialForm::WindowText;
  }
  ~SettingsWindowsTest() override {
    // The queue goes first. A window that has sent its request sits there with its global pointer
    // already null, so the loop below deletes just those still open and none twice.
    FreeQueued();
    for (Tgk_Form* f : {static_cast<Tgk_Form*>(ConfirmWindow), static_cast<Tgk_Form*>(PasswordWindow)}) {
      if (f == nullptr) continue;
      handler.RemoveForm(f);
      delete f;
    }
    ConfirmWindow = nullptr;
    PasswordWindow = nullptr;
    delete DeleteSkillWindow;
    DeleteSkillWindow = nullptr;
    // Tests point this at a form on their own stack, which is gone by now, so the pointer is reset
    // and not deleted.
    SpecialWindow = nullptr;
    SharedTextPrompt = nullptr;
    SharedMessageBox = nullptr;
    OptionListForm = nullptr;
    FullScreenFlag = 0;
    DisplayModeText = Tgk_SpecialForm::WindowText;
  }
  // What the window manager does at the next frame.
  void FreeQueued() {
    std::vector<Tgk_Form*> frees;
    // Swapping empties the handler's queue before the first delete, so a form that queues another
    // while being destroyed cannot disturb this loop.
    frees.swap(handler.FreeQueue);
    for (Tgk_Form* f : frees) {
      handler.RemoveForm(f);
      delete f;
    }
  }
  static std::string Hex(const std::string& s) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes from 0x80 up from becoming negative indexes: 0x9B splits into
    // 9 and 11 and prints as 9B. With the separators, byte n starts at character 3 * n.
    for (unsigned char c : s) {
      if (!out.empty()) out += ' ';
      out += d[c >> 4];
      out += d[c & 15];
    }
    return out;
  }

  Tgk_TextInputForm prompt;
  Tgk_MessageForm message;
  TMir_Form list;
};

TEST_F(SettingsWindowsTest, InnerPowerSendsOnlyAChangedRatio) {
  Tgk_InpowerForm w;
  role.InnerPowerRatio = 50;
  // Loading makes the role's 50 the window's choice, so the first Apply finds no difference to
  // send.
  w.LoadRatio();
  w.Apply();
  EXPECT_TRUE(Sent().empty()) << "the ratio in force sends nothing";
  EXPECT_TRUE(Notices().empty());
  // Choice 8 lies in the right column, fourth row.
  EXPECT_EQ(Tgk_InpowerForm::ChoiceAt(20 + 110 + 5, 45 + 60 + 5), 8);
  EXPECT_EQ(Tgk_InpowerForm::ChoiceAt(5, 5), 0);
  // The same point as in the hit test above, now relative to the window: 20 + 110 + 5 = 135 and 45
  // + 60 + 5 = 110. Choice 8 is kept as the ratio 80.
  w.MouseDown(0, w.Left + 135, w.Top + 110);
  EXPECT_EQ(w.Choice, 80);
  w.Apply();
  // Byte 0x53 followed by the ratio itself, 0x50 = 80.
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x53\x50", 2)});
  EXPECT_EQ(Notices(), std::vector<std::string>{"设定内力为八成功力"});
  EXPECT_EQ(role.InnerPowerRatio, 80);
}

TEST_F(SettingsWindowsTest, PasswordChangeRefusalsAndSending) {
  OpenPasswordWindow();
  ASSERT_NE(PasswordWindow, nullptr);
  // The first two rows repeat the new password exactly, so the character check alone can refuse
  // them; the third uses plain letters, so the comparison must.
  const struct {
    const char* what;
    const char* newPw;
    const char* again;
    const char* notice;
  } refusals[] = {
      {"a Chinese character", "ab中", "ab中", "密码请用英文字母或数字"},
      {"a control byte", "ab\x01", "ab\x01", "密码请用英文字母或数字"},
      {"not repeated", "abc", "abd", "新密码输入错误"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.what);
    // All four editors are refilled on each pass because a refusal empties the two for the new
    // password.
    PasswordWindow->Editors[0]->SetText("old");
    PasswordWindow->Editors[1]->SetText(r.newPw);
    PasswordWindow->Editors[2]->SetText(r.again);
    PasswordWindow->Editors[3]->SetText("dark");
    PasswordWindow->Submit();
    EXPECT_EQ(Notices(), std::vector<std::string>{r.notice});
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(PasswordWindow->Editors[1]->Text, "");
    EXPECT_EQ(PasswordWindow->Editors[2]->Text, "");
    EXPECT_EQ(PasswordWindow->Editors[0]->Text, "old") << "the old password stays";
  }
  // Lower and upper case match; the request carries the texts lower-cased.
  PasswordWindow->Editors[1]->SetText("abc1");
  PasswordWindow->Editors[2]->SetText("ABC1");
  // Submit nulls the global pointer, so the address is kept to find the form in the free queue.
  // The old password and dark code are still those of the last refused pass.
  Tgk_ChgPasswdForm* w = PasswordWindow;
  w->Submit();
  EXPECT_EQ(PasswordWindow, nullptr) << "freed after sending";
  EXPECT_EQ(handler.FreeQueue, std::vector<Tgk_Form*>{w});
  // Each text follows a two-byte length, low byte first: 1 + (2 + 3) + (2 + 4) + (2 + 4) = 18
  // bytes. The length is given explicitly because the literal contains zero bytes, and the literal
  // is split so that the letters of abc1 and dark are not read as part of the hex escape.
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x14\x03\x00old\x04\x00" "abc1\x04\x00" "dark", 18)});
}

TEST_F(SettingsWindowsTest, SpecialOptionsSwitchesAndDisplayMode) {
  Tgk_SpecialForm w;
  SpecialWindow = &w;
  settings.SpecialOptions.fill(0);
  settings.SpecialOptions[1] = 1;
  settings.SpecialOptions[22] = 1;
  w.Open();
  EXPECT_EQ(DisplayModeText, "视窗模式");
  EXPECT_EQ(Hex(w.SwitchText()), "07 01 06 02 03 02 04 02 08 02 0A 02 0B 02 0C 02 0D 02 0E 02 0F 02 10 02")
      << "option 22 set sends (14, 2)";
  // This changes the window's own copy; the stored settings follow at Apply.
  w.Options[22] = 0;
  w.Options[25] = 1;
  // Character 54 is byte 18, the start of the tenth pair. Pair 14 runs opposite to the others:
  // option 22 cleared gives 1, while option 25 set gives 1 in pair 15.
  EXPECT_EQ(Hex(w.SwitchText()).substr(54), "0E 01 0F 01 10 02");
  // Option 23 toggled: the message shows on the first OK only.
  w.MouseDown(0, w.Left + 25, w.Top + 25 + 20 * 11 + 4);  // option 23: left column, row 11
  EXPECT_EQ(DisplayModeText, "全萤幕模式");
  w.Apply();
  EXPECT_EQ(message.Caption, Tgk_SpecialForm::ModeChangeMessage);
  EXPECT_EQ(FullScreenFlag, 1);
  // Emptied so that a second message would be noticed after the next Apply.
  message.SetCaption("");
  w.Apply();
  EXPECT_EQ(message.Caption, "");
  const auto sent = Sent();
  // Each OK sends the switches, even the second one with nothing changed: one leading byte and
  // twelve pairs make 25 bytes.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].size(), 25u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 36);
  EXPECT_EQ(settings.SpecialOptions[25], 1) << "stored on OK";
  EXPECT_EQ(settings.SpecialOptions[23], 0) << "option 23 lives in the start file only";
}

TEST_F(SettingsWindowsTest, SpecialOptionLabelsAndColours) {
  Tgk_SpecialForm w;
  // Option 30 is shown the other way round: set to 1 it must read as off below, whereas option 1
  // set to 1 reads as on.
  w.Options[30] = 1;
  w.Options[1] = 1;
  std::vector<WidgetTextDraw> drawn;
  // The observer is global and captures a local vector by reference, so it has to be removed
  // before this test returns.
  WidgetTextObserver = [&](const WidgetTextDraw& d) { drawn.push_back(d); };
  Surface target(800, 600);
  w.Paint(target);
  WidgetTextObserver = nullptr;
  // One text per option in option order puts option n at index n - 1, so 23 is drawn[22]. A
  // shorter list must stop the test here, before the indexing below.
  ASSERT_EQ(drawn.size(), 32u);
  const struct {
    int option;
    const char* label;
    int32_t colour;
  } cases[] = {{1, "切磋叫战 开", 0x0841}, {2, "接受参战 关", 0xF800}, {30, "人物置中 关", 0xF800},
               {23, "视窗模式", 0xF800},   {31, "损益效果 字", 0xF800}};
  for (const auto& c : cases) {
    EXPECT_EQ(drawn[static_cast<size_t>(c.option - 1)].Text, c.label) << c.option;
    EXPECT_EQ(drawn[static_cast<size_t>(c.option - 1)].TextColor, c.colour) << c.option;
  }
}

TEST_F(SettingsWindowsTest, ReloginPasswordKeptOrOptionCleared) {
  Tgk_SpecialForm w;
  SpecialWindow = &w;
  w.Toggle(21);
  EXPECT_FALSE(prompt.TextEditor->Visible);
  EXPECT_TRUE(prompt.PasswordEditor->Visible);
  // Cancelling the password takes back the tick that opened the prompt.
  prompt.CancelClick();
  EXPECT_EQ(w.Options[21], 0);
  EXPECT_EQ(Tgk_SpecialForm::OptionLabel(21, w.Options[21] != 0), "自动连线 关");
  EXPECT_TRUE(prompt.TextEditor->Visible) << "the plain editor comes back";
  w.Toggle(21);
  prompt.PasswordEditor->SetText("secret");
  prompt.OkClick();
  EXPECT_EQ(w.Options[21], 1);
  // The kept value is not compared directly; passed through this function it yields the typed
  // password in upper case.
  EXPECT_EQ(Tgk_StageCtrl::ScrambleKeptPassword(stage->KeptLogin.Password), "SECRET");
}

// The client-side options take effect where they apply once the window's OK
// stores them.
TEST_F(SettingsWindowsTest, TheClientSideOptionsTakeEffectOnOk) {
  using Read = uint8_t (Tgk_GameSet::*)() const;
  const struct {
    int option;
    Read read;
  } cases[] = {{8, &Tgk_GameSet::TradeSwitch},        {9, &Tgk_GameSet::LifeSkillTitles},
               {14, &Tgk_GameSet::OrgMergeQuestions}, {15, &Tgk_GameSet::PetTradeSwitch},
               {18, &Tgk_GameSet::ClickToWhisper},    {24, &Tgk_GameSet::AutoLearningItems},
               {27, &Tgk_GameSet::MessageSwitch},     {29, &Tgk_GameSet::ShowBattleNumbers}};
  Tgk_SpecialForm w;
  SpecialWindow = &w;
  for (const auto& c : cases) {
    // Opening reloads the options from the settings, so each toggle starts from the stored value.
    w.Open();
    const uint8_t before = (settings.*c.read)();
    w.Toggle(c.option);
    EXPECT_EQ((settings.*c.read)(), before) << c.option << ": not before OK";
    w.Apply();
    // The expectation is relative to the earlier reading, so the test holds whichever default an
    // option has: 0 becomes 1, anything else becomes 0.
    EXPECT_EQ((settings.*c.read)(), before ? 0 : 1) << c.option;
  }
}

TEST_F(SettingsWindowsTest, SettingTheMaterialFilterOpensTheGatheringFilterPage) {
  Tgk_SpecialForm w;
  w.Toggle(26);
  ASSERT_TRUE(ChildMenuWindow);
  EXPECT_EQ(ChildMenuWindow->Mode, 9);
  const TMir_ChildMenu* first = ChildMenuWindow.get();
  w.Toggle(26);  // cleared: nothing opens
  w.Toggle(26);  // set again while the menu exists: no second one
  EXPECT_EQ(ChildMenuWindow.get(), first);
  // The handler must forget the menu before the owning pointer destroys it, or it would keep a
  // dangling entry.
  handler.RemoveForm(ChildMenuWindow.get());
  ChildMenuWindow.reset();
}

TEST_F(SettingsWindowsTest, ConfirmationRequestsByKind) {
  // Typed in lower case, the texts go out in upper case behind a length byte. Kinds 1 and 7 leave
  // out the length of the dark code, which ends their request.
  const std::string pw = "\x03" "ABC", dc = "\x02" "XY";
  const struct {
    int32_t kind;
    std::string sent;
  } cases[] = {
      {1, std::string("\x33\x01", 2) + pw + "XY"},
      {4, std::string("\x98\x0D", 2) + pw + dc},
      {5, std::string("\x99\x13", 2) + pw + dc},
      {6, std::string("\xA3\x10", 2) + pw + dc},
      {7, std::string("\xA4\x05", 2) + pw + "XY"},
      {8, std::string("\x31\x49", 2) + pw + dc + "server 2"},
      {0, ""},
      {10, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    list.PendingText = "server 2";
    AskPasswordConfirm(c.kind);
    ASSERT_NE(ConfirmWindow, nullptr);
    // ConfirmClick clears the global but leaves the form alive in the free queue, so its
    // overwritten editors can still be read until FreeQueued.
    Tgk_DeleteRoleForm* w = ConfirmWindow;
    EXPECT_EQ(w->Password->Text, "");
    w->Password->SetText("abc");
    w->DarkCode->SetText("xy");
    w->ConfirmClick();
    EXPECT_EQ(ConfirmWindow, nullptr);
    EXPECT_EQ(w->Password->Text, Tgk_DeleteRoleForm::PasswordFiller);
    EXPECT_EQ(w->DarkCode->Text, Tgk_DeleteRoleForm::DarkCodeFiller);
    const auto sent = Sent();
    if (c.sent.empty()) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(Hex(sent[0]), Hex(c.sent));
    }
    if (c.kind == 8) { EXPECT_EQ(list.PendingText, ""); }
    FreeQueued();
  }
  // The move to another server goes out also without a chosen entry.
  list.PendingText.clear();
  AskPasswordConfirm(8);
  ConfirmWindow->Password->SetText("abc");
  ConfirmWindow->DarkCode->SetText("xy");
  ConfirmWindow->ConfirmClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x31\x49", 2) + pw + dc});
  FreeQueued();
}

TEST_F(SettingsWindowsTest, ConfirmationLayoutAndLeavingTheSect) {
  AskPasswordConfirm(1);
  Tgk_DeleteRoleForm* w = ConfirmWindow;
  // Taken under the long prompt of kind 1. The form stays open and is reused by the later calls,
  // so its layout can be compared through the same pointer.
  const int32_t longTop = w->Password->Top;
  EXPECT_EQ(w->Prompt, "！！！删除角色将丧失所有资料(含物流中心物品)");
  AskPasswordConfirm(99);
  EXPECT_EQ(w->Prompt, "！！！删除角色将丧失所有资料(含物流中心物品)") << "an unknown kind keeps the prompt";
  AskPasswordConfirm(2);
  EXPECT_EQ(longTop - w->Password->Top, 25) << "the longer prompt moves the editors down";
  EXPECT_EQ(w->Prompt, "你确定要背叛师门？");
  // Kinds 2 and 9 differ in the serial only.
  std::vector<std::string> bodies;
  for (int32_t kind : {2, 9}) {
    AskPasswordConfirm(kind);
    ConfirmWindow->Password->SetText("pw");
    ConfirmWindow->DarkCode->SetText("dc");
    ConfirmWindow->ConfirmClick();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 103);
    // Dropping the first five bytes removes the part that holds the serial; what remains is the
    // password and dark code with their lengths.
    bodies.push_back(sent[0].substr(5));
    FreeQueued();
  }
  EXPECT_EQ(bodies[0], bodies[1]);
  EXPECT_EQ(bodies[0], std::string("\x02PW\x02" "DC"));
}

TEST_F(SettingsWindowsTest, SkillDeletionSendsTheExtraLinesAndFreesItsWindow) {
  // Created directly, without the opening call, so that the held lines can be set by hand;
  // confirming clears the global.
  DeleteSkillWindow = new VRN_DelSKillForm();
  DeleteSkillWindow->Page = 2;
  DeleteSkillWindow->HeldAdvanced = {"L1", "L2"};
  AskPasswordConfirm(3);
  ConfirmWindow->Password->SetText("p");
  ConfirmWindow->DarkCode->SetText("d");
  ConfirmWindow->ConfirmClick();
  EXPECT_EQ(DeleteSkillWindow, nullptr);
  // Six bytes shared by both requests: two leading bytes, then P and D with a length byte each.
  // Every held line gets its own request behind this head.
  const std::string head = std::string("\xA0\x05\x01P\x01" "D", 6);
  EXPECT_EQ(Sent(), (std::vector<std::string>{head + "L1", head + "L2"})) << "empty request data sends no 106";
}

}  // namespace
