// The real-name registration window: its length and number tests, the age
// rule, the message it sends and that it forgets what was typed.
#include <gtest/gtest.h>

#include <string>

#include "chat_fixture.h"
#include "platform/clock.h"
#include "ui/gk_editor.h"
#include "ui/gk_messageform.h"
#include "windows/gk_monthcardform3.h"

namespace {

// A valid number of a holder born on 1 January 1980.
constexpr const char* kAdultNumber = "110105198001010016";

// Appends the check character to 17 digits: the weighted sum modulo 11 picks it from the table.
// For 11010519800101001 the sum is 116, 116 % 11 = 6, and position 6 holds '6', which gives
// kAdultNumber. The argument must hold at least 17 characters, all digits.
std::string RealNameCheckDigit(const std::string& first17) {
  static constexpr int kW[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  int sum = 0;
  for (size_t i = 0; i < 17; ++i) sum += (first17[i] - '0') * kW[i];
  return first17 + std::string(1, "10X98765432"[sum % 11]);
}

class RealNameWindowTest : public ChatWorld {
 protected:
  // The date is fixed at 6 May 2024, so the age cases do not depend on the day the test runs. The
  // message box is installed before the window is shown.
  RealNameWindowTest() : clock(0, {2024, 5, 6, 12, 0, 0, 0}), scoped(clock) {
    SharedMessageBox = &message;
    ShowRealNameForm();
    window = RealNameWindow;
  }
  ~RealNameWindowTest() override {
    // The destructor body runs before the members go, so the shared pointer is cleared while the
    // box it points to still exists.
    SharedMessageBox = nullptr;
    if (RealNameWindow != nullptr) {
      handler.RemoveForm(RealNameWindow);
      delete RealNameWindow;
      RealNameWindow = nullptr;
    }
  }
  // Types both texts, submits and returns what was sent. Both editors are filled on each call
  // because a submit empties them, after a refusal as well as after a success.
  std::vector<std::string> Submit(const std::string& name, const std::string& number) {
    window->NameEditor->SetText(name);
    window->NumberEditor->SetText(number);
    window->Submit();
    return Sent();
  }

  FakeClock clock;
  // Declared after clock, which it refers to: members are built in this order and destroyed in
  // reverse, so the clock outlives its scope.
  ScopedClock scoped;
  Tgk_MessageForm message;
  Tgk_MonthCardForm3* window = nullptr;
};

TEST_F(RealNameWindowTest, LengthsAreTestedBeforeTheNumber) {
  struct Case {
    std::string name, number;
    bool sent;
  } cases[] = {
      {"\xD5\xC5\xC8\xFD", kAdultNumber, true},  // two double-byte characters: 4 bytes
      {"\xD5\xC5", kAdultNumber, false},          // one: refused
      {"abc", kAdultNumber, false},
      {"Zhang San", std::string(kAdultNumber).substr(0, 17), false},
      {"Zhang San", std::string(kAdultNumber) + "1", false},
      {"Zhang San", "110105198013010016", false},  // month 13
  };
  for (const Case& c : cases) {
    // Clears the refusal of the previous case, which would otherwise still be in the caption when
    // an accepted entry is checked.
    message.SetCaption("");
    const auto sent = Submit(c.name, c.number);
    EXPECT_EQ(sent.size(), c.sent ? 1u : 0u) << c.number;
    EXPECT_EQ(message.Caption, c.sent ? "" : Tgk_MonthCardForm3::BadEntryText) << c.number;
    // Nothing typed stays in the window.
    EXPECT_TRUE(window->NameEditor->Text.empty());
    EXPECT_TRUE(window->NumberEditor->Text.empty());
  }
}

TEST_F(RealNameWindowTest, TheMessageCarriesBothTextsWithoutBlanksAndLowerCased) {
  // The weighted sum is 134 and 134 % 11 = 2, which picks 'X'. The number is then typed with a
  // small x, which must be accepted as the same check character.
  const std::string number = RealNameCheckDigit("11010519800101018");
  ASSERT_EQ(number.back(), 'X');
  std::string typed = number;
  typed.back() = 'x';
  const auto sent = Submit("Li Si", typed);
  ASSERT_EQ(sent.size(), 1u);
  std::string lowered = number;
  lowered.back() = 'x';
  // Each text follows its own length, low byte first: 4 for "lisi", counted after the blank is
  // dropped, and 0x12 = 18 for the number. The explicit sizes keep the zero bytes, where a plain
  // literal would end.
  EXPECT_EQ(sent[0], std::string("\x01\x01\x04\x00", 4) + "lisi" + std::string("\x12\x00", 2) + lowered);
  EXPECT_EQ(sent[0], RealNameMessage("Li Si", typed));
}

TEST_F(RealNameWindowTest, An18thBirthdayTodayIsStillUnder18) {
  // Born on 6 May 2006, this holder turns 18 on the clock's date and is refused; a birth one day
  // earlier passes.
  const auto sent = Submit("Wang Wu", RealNameCheckDigit("11010520060506001"));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(message.Caption, Tgk_MonthCardForm3::MinorText);
  EXPECT_EQ(Submit("Wang Wu", RealNameCheckDigit("11010520060505001")).size(), 1u);
}

TEST_F(RealNameWindowTest, ShowingAndHidingEmptyTheEditorsAndTheModalState) {
  EXPECT_TRUE(window->Visible);
  EXPECT_EQ(handler.ModalForm, window);
  window->NameEditor->SetText("x");
  // Hiding does not destroy the window, so its editors can still be read afterwards.
  window->HideForm();
  EXPECT_FALSE(window->Visible);
  EXPECT_TRUE(window->NameEditor->Text.empty());
  // Enter in the number editor does nothing.
  EXPECT_FALSE(window->NumberEditor->OnEnter);
}

}  // namespace
