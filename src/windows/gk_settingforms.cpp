/*
 * Runs three settings windows: the inner power ratio, the password change and the list of special
 * switches. Each edits its own copy (Choice, the editors, Options) and hands it to the server and
 * the game state in Apply or Submit. The openers create a window on demand and refresh it before
 * it shows, so abandoned edits do not return. The two choice windows share one grid hit test for
 * clicks and for the highlight under the mouse.
 */
#include "windows/gk_settingforms.h"

#include "chars/gk_role.h"
#include "net/request_fields.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/form_render.h"
#include "windows/gk_noteform.h"
#include "windows/list_popups.h"

const char* const InnerPowerRatioNames[10] = {"一成功力", "二成功力", "三成功力", "四成功力", "五成功力",
                                              "六成功力", "七成功力", "八成功力", "九成功力", "十成功力"};
// The display mode last applied. DisplayModeText holds the mode being chosen in the window, and
// Apply compares the two to see whether it changed.
uint8_t FullScreenFlag = 0;
std::string DisplayModeText = Tgk_SpecialForm::WindowText;
// May be empty; Toggle tests it first because calling an empty std::function throws.
std::function<void()> OpenResourceFilter;
Tgk_InpowerForm* InnerPowerWindow = nullptr;
Tgk_ChgPasswdForm* PasswordWindow = nullptr;
Tgk_SpecialForm* SpecialWindow = nullptr;

namespace {

constexpr int32_t kSetText = 0x0841;
constexpr int32_t kClearText = 0xF800;
constexpr int32_t kHotText = 0x001F;
constexpr int32_t kHotBack = 0x07E0;

void SettingNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

Tgk_ModalButton* SettingButton(Tgk_Form* parent, int32_t left, int32_t top, const char* pic) {
  auto* b = new Tgk_ModalButton(parent);
  b->SetBounds(left, top, 48, 20);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

int32_t SettingPic(const char* name) { return WidgetPics != nullptr ? WidgetPics->IndexOfPic(name) : -1; }

void SettingBackground(Surface& target, int32_t pic, int32_t left, int32_t top) {
  if (WidgetPics != nullptr && pic >= 0) WidgetPics->DrawPic(pic, target, left, top, true);
}

std::string SettingUpper(std::string s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<uint8_t>(s[i]);
    // A byte from 0x80 up begins a two-byte character, so the next byte is skipped too. That
    // second byte can have the value of a small letter: in the pair 0x81 0x61 the 0x61 must stay
    // as it is.
    if (b >= 0x80)
      ++i;
    else if (b >= 'a' && b <= 'z')
      s[i] = static_cast<char>(b - 32);
  }
  return s;
}

// Two columns of 110 pixels, rows of 20, each rectangle 96 x 16.
int GridItemAt(int32_t x, int32_t y, int32_t top, int count) {
  for (int n = 1; n <= count; ++n) {
    // Items count from 1, left to right and then down. Item 4 has column 1 and row 1, so with top
    // 45 its rectangle starts at 130, 65. The edges are included, and a point in the gaps between
    // rectangles gives 0.
    const int32_t c = (n - 1) % 2, r = (n - 1) / 2;
    const int32_t ix = 20 + 110 * c, iy = top + 20 * r;
    if (x >= ix && x <= ix + 96 && y >= iy && y <= iy + 16) return n;
  }
  return 0;
}

// Option n sits at index n - 1. Option 23 has no name here; OptionLabel answers it before reaching
// the table, as a std::string cannot be built from a null pointer.
const char* const kSpecialNames[Tgk_SpecialForm::OptionCount] = {
    "切磋叫战", "接受参战", "加入组织", "加入队伍", "显示人名", "尸体漂浮", "情感指令", "安全交易",
    "技能称号", "战斗快捷", "建立默契", "武功光影", "显示天灯", "组织合并", "Q 宝交易", "战斗门技",
    "Q 宝邮件", "点人密频", "Q 宝观摩", "师徒关系", "自动连线", "NPC 特技", nullptr,    "自动天书",
    "脚夫合成", "原料筛选", "讯息开关", "门派并派", "损血显示", "人物置中", "损益效果", "总坛光影"};

// The relogin prompt's answer: the password is kept scrambled, then the
// warning list shows; a cancel clears option 21 again.
void KeepReloginPassword(DialogContext, bool ok, const std::string& text) {
  // The prompt is shared with other callers, so its plain editor comes back on every answer,
  // cancelled or not, before anything else is decided.
  if (SharedTextPrompt != nullptr) {
    SharedTextPrompt->TextEditor->SetVisible(true);
    SharedTextPrompt->PasswordEditor->SetVisible(false);
  }
  if (!ok) {
    if (SpecialWindow != nullptr) SpecialWindow->Options[21] = 0;
    return;
  }
  // The text is put in capitals before it is scrambled, as Submit does with the passwords it
  // sends. The result is limited to 16 bytes and stored before the local string is wiped.
  std::string kept = Tgk_StageCtrl::ScrambleKeptPassword(SettingUpper(text));
  if (kept.size() > 16) kept.resize(16);
  if (GameStage != nullptr) GameStage->KeptLogin.Password = kept;
  request_fields::Wipe(kept);
  ShowListPopupByCode(255, 108, std::string());
}

}  // namespace

// ---- inner power ----

Tgk_InpowerForm::Tgk_InpowerForm() {
  SetBounds(290, 220, 238, 200);
  SetBorderWidth(8);
  UseBorderSet3();
  backgroundPic_ = SettingPic("add003");
  OkButton = SettingButton(this, 50, 155, "yes001");
  OkButton->OnClick = [this] { Apply(); };
  CancelButton = SettingButton(this, 135, 155, "yes002");
}

int Tgk_InpowerForm::ChoiceAt(int32_t x, int32_t y) { return GridItemAt(x, y, 45, 10); }

void Tgk_InpowerForm::LoadRatio() {
  // Without an own role the earlier choice stays as it is.
  if (OwnRole != nullptr) Choice = OwnRole->InnerPowerRatio;
}

void Tgk_InpowerForm::Apply() {
  // An unchanged ratio ends here, so OK without a new choice sends nothing and shows no notice.
  if (OwnRole == nullptr || Choice == OwnRole->InnerPowerRatio) return;
  // The range keeps the name index below within the table: 10 gives index 0 and 100 gives index 9.
  if (Choice < 10 || Choice > 100) return;
  if (GameSender != nullptr) GameSender->SendInnerPowerChoice(Choice);
  SettingNotice(std::string("设定内力为") + InnerPowerRatioNames[Choice / 10 - 1]);
  // The new ratio is taken over at once, without waiting for an answer, and so the same choice is
  // not sent twice.
  OwnRole->InnerPowerRatio = Choice;
}

void Tgk_InpowerForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int n = ChoiceAt(x - Left, y - Top);
  // Item 3 becomes a ratio of 30. A click beside the items leaves the choice alone.
  if (n != 0) Choice = static_cast<uint8_t>(10 * n);
}

void Tgk_InpowerForm::Paint(Surface& target) {
  SettingBackground(target, backgroundPic_, Left, Top);
  DrawWidgetText(target, {0, Left + 20, Top + 25, 0, kSetText, 0, 96, 18, "设定内力成数", true});
  const int hot = ChoiceAt(mouseX_ - Left, mouseY_ - Top);
  for (int n = 1; n <= 10; ++n) {
    const int32_t c = (n - 1) % 2, r = (n - 1) / 2;
    const bool isHot = n == hot;
    // The item under the mouse wins over the chosen one, so the chosen item loses its own colour
    // while the mouse is on it.
    const int32_t colour = isHot ? kHotText : (Choice / 10 == n ? kClearText : kSetText);
    DrawWidgetText(target, {0, Left + 20 + 110 * c, Top + 45 + 20 * r, 0, colour, isHot ? kHotBack : 0, 128, 18,
                            InnerPowerRatioNames[n - 1], !isHot});
  }
}

void Tgk_InpowerForm::Render(Tgk_MenuHandler& h) { RenderUnderMouse(*this, h, mouseX_, mouseY_); }

// ---- password change ----

Tgk_ChgPasswdForm::Tgk_ChgPasswdForm() {
  SetBounds(190, 120, 254, 300);
  SetBorderWidth(8);
  UseBorderSet3();
  backgroundPic_ = SettingPic("add007");
  // The order old, new, repeated and dark password is fixed: Submit reads the editors by index and
  // Paint sets its labels at the same 54 pixel spacing.
  for (int k = 0; k < 4; ++k) {
    auto* e = new Tgk_PasswdEditor(this);
    e->SetBounds(48, 32 + 54 * k, 132, 32);
    e->SetBackPicture("yes003");
    e->SetCaretPicture("crt007");
    e->SetFontSize(0);
    e->SetFontColor(0xFFE0);
    e->SetBackColor(0);
    e->SetMaxLength(10);
    e->Relayout();
    Editors[static_cast<size_t>(k)] = e;
  }
  for (size_t k = 0; k < 3; ++k) {
    Tgk_PasswdEditor* next = Editors[k + 1];
    // The pointer is captured by value because the handler runs long after this loop has ended.
    // Enter and Tab both lead down the first three fields; in the last one Enter submits and Tab
    // returns to the first.
    auto focusNext = [next](uint16_t, uint8_t) {
      if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(next);
    };
    Editors[k]->OnEnter = focusNext;
    Editors[k]->OnTab = focusNext;
  }
  Editors[3]->OnEnter = [this](uint16_t, uint8_t) { Submit(); };
  Tgk_PasswdEditor* first = Editors[0];
  Editors[3]->OnTab = [first](uint16_t, uint8_t) {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(first);
  };
  // OK is a plain button here, not a modal one as in the other two windows. Submit itself decides
  // whether the window stays after a refusal or is freed.
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(35, 242, 48, 20);
  OkButton->SetPicture("yes001");
  OkButton->SetVisible(true);
  OkButton->OnClick = [this] { Submit(); };
  CancelButton = SettingButton(this, 148, 242, "yes002");
}

void Tgk_ChgPasswdForm::Reset() {
  // The fields are wiped before the window shows, so nothing typed earlier is seen when it opens
  // again.
  for (auto* e : Editors) e->Wipe();
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(Editors[0]);
  }
}

void Tgk_ChgPasswdForm::Submit() {
  std::string oldPw = SettingUpper(Editors[0]->Text), newPw = SettingUpper(Editors[1]->Text);
  std::string again = SettingUpper(Editors[2]->Text), dark = SettingUpper(Editors[3]->Text);
  bool printable = true;
  for (char ch : newPw) {
    const auto b = static_cast<uint8_t>(ch);
    // Only bytes 32 to 126 are accepted, and only the new password is tested; the old and the dark
    // one go to the server as typed, apart from the capitals.
    if (b < 32 || b > 126) printable = false;
  }
  // The character test comes first, so a new password that fails both tests is refused for its
  // characters. The comparison is made after the change to capitals, so abc and ABC count as
  // equal.
  const char* refusal = !printable ? "密码请用英文字母或数字" : (newPw != again ? "新密码输入错误" : nullptr);
  if (refusal != nullptr) {
    SettingNotice(refusal);
    // A refusal clears only the two new password fields; the old and the dark password remain and
    // need not be typed again.
    Editors[1]->Wipe();
    Editors[2]->Wipe();
  } else {
    if (GameSender != nullptr) GameSender->SendChangePassword(oldPw, newPw, dark);
    for (auto* e : Editors) e->Wipe();
    if (GameMenuHandler != nullptr) GameMenuHandler->QueueFree(this);
    // The window is only queued for freeing, so the global pointer is dropped at once. Otherwise
    // OpenPasswordWindow would reuse an object that is about to go.
    if (PasswordWindow == this) PasswordWindow = nullptr;
  }
  // Reached after a refusal as well as after sending, so the local copies are wiped on both ways.
  // Only locals are touched here, because the window may already be queued for freeing.
  for (std::string* s : {&oldPw, &newPw, &again, &dark}) request_fields::Wipe(*s);
}

void Tgk_ChgPasswdForm::Paint(Surface& target) {
  SettingBackground(target, backgroundPic_, Left, Top);
  const char* labels[4] = {"输入旧密码", "输入新密码", "确认新密码", "输入暗码"};
  for (int k = 0; k < 4; ++k)
    DrawWidgetText(target, {0, Left + 34, Top + 20 + 54 * k, 0, kSetText, 0, 96, 18, labels[k], true});
}

// ---- special settings ----

Tgk_SpecialForm::Tgk_SpecialForm() {
  SetBounds(280, 50, 300, 400);
  SetBorderWidth(8);
  UseBorderSet3();
  backgroundPic_ = SettingPic("ash004");
  OkButton = SettingButton(this, 60, 350, "yes001");
  OkButton->OnClick = [this] { Apply(); };
  CancelButton = SettingButton(this, 170, 350, "yes002");
}

int Tgk_SpecialForm::OptionAt(int32_t x, int32_t y) { return GridItemAt(x, y, 25, OptionCount); }

std::string Tgk_SpecialForm::OptionLabel(int option, bool set) {
  if (option < 1 || option > OptionCount) return {};
  // Options 23 and 31 choose between two modes and name the mode, where the others add an on or
  // off sign.
  if (option == 23) return set ? FullScreenText : WindowText;
  if (option == 31) return set ? "损益效果 图" : "损益效果 字";
  return std::string(kSpecialNames[option - 1]) + (set ? " 开" : " 关");
}

// Builds twelve pairs of bytes, the server's code and then 1 for on or 2 for off. Option 1
// switched on gives 7, 1, while option 22 switched on gives 14, 2 because of the reversal. Off is
// 2 and not 0, so the text holds no zero byte.
std::string Tgk_SpecialForm::SwitchText() const {
  const struct {
    uint8_t code;
    int option;
  } pairs[] = {{7, 1},   {6, 2},   {3, 3},   {4, 4},   {8, 9},   {10, 16},
               {11, 17}, {12, 19}, {13, 20}, {14, 22}, {15, 25}, {16, 8}};
  std::string text;
  for (const auto& p : pairs) {
    bool set = Options[static_cast<size_t>(p.option)] != 0;
    if (p.code == 14) set = !set;  // the server's switch 14 runs the other way
    text.push_back(static_cast<char>(p.code));
    text.push_back(static_cast<char>(set ? 1 : 2));
  }
  return text;
}

void Tgk_SpecialForm::LoadOptions() {
  if (GameSettings != nullptr) Options = GameSettings->SpecialOptions;
  // Slot 23 is taken from the applied mode instead of the stored options, since StoreOptions never
  // writes the window's value there.
  Options[23] = FullScreenFlag != 0 ? 1 : 0;
  DisplayModeText = FullScreenFlag != 0 ? FullScreenText : WindowText;
}

void Tgk_SpecialForm::StoreOptions() {
  if (GameSettings == nullptr) return;
  // The stored slot 23 is saved around the copy, so a display choice in the window does not reach
  // the settings. Slot 0 is cleared because options count from 1.
  const uint8_t keep23 = GameSettings->SpecialOptions[23];
  GameSettings->SpecialOptions = Options;
  GameSettings->SpecialOptions[23] = keep23;
  GameSettings->SpecialOptions[0] = 0;
}

void Tgk_SpecialForm::Open() {
  // Loading first discards switches that were changed and then cancelled during an earlier
  // opening.
  LoadOptions();
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(OkButton);
    GameMenuHandler->SetModal(true, this);
  }
  Visible = 1;
}

void Tgk_SpecialForm::Toggle(int option) {
  // A click between the items arrives as 0 and ends here.
  if (option < 1 || option > OptionCount) return;
  uint8_t& o = Options[static_cast<size_t>(option)];
  o = o ? 0 : 1;
  // The option is already on while the prompt waits, which is why a cancelled prompt has to clear
  // it again. The prompt's password editor replaces the plain one until KeepReloginPassword swaps
  // them back.
  if (option == 21 && o != 0 && SharedTextPrompt != nullptr) {
    SharedTextPrompt->AskText("请输入密码", KeepReloginPassword, this);
    SharedTextPrompt->TextEditor->SetVisible(false);
    SharedTextPrompt->PasswordEditor->SetVisible(true);
  } else if (option == 26 && o != 0) {
    if (OpenResourceFilter) OpenResourceFilter();
  } else if (option == 23) {
    // Paint and Apply read this text for option 23, not the slot that was flipped above.
    DisplayModeText = DisplayModeText == FullScreenText ? WindowText : FullScreenText;
  }
}

void Tgk_SpecialForm::Apply() {
  const std::string text = SwitchText();
  StoreOptions();
  if (GameSender != nullptr) GameSender->SendSpecialSwitches(text);
  const uint8_t wanted = DisplayModeText == FullScreenText ? 1 : 0;
  // The comparison needs the mode applied before, so the flag changes only afterwards. The message
  // appears only when the mode differs.
  if (wanted != FullScreenFlag && SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(ModeChangeMessage);
  FullScreenFlag = wanted;
}

void Tgk_SpecialForm::MouseDown(uint8_t, int32_t x, int32_t y) { Toggle(OptionAt(x - Left, y - Top)); }

void Tgk_SpecialForm::Paint(Surface& target) {
  SettingBackground(target, backgroundPic_, Left, Top);
  const int hot = OptionAt(mouseX_ - Left, mouseY_ - Top);
  for (int i = 1; i <= OptionCount; ++i) {
    const int32_t c = (i - 1) % 2, r = (i - 1) / 2;
    bool set = Options[static_cast<size_t>(i)] != 0;
    if (i == 23) set = DisplayModeText == FullScreenText;
    // Option 30 reads the other way round on screen.
    const bool shownSet = i == 30 ? !set : set;
    const bool isHot = i == hot;
    // The colour follows the state as shown, so option 30 with a stored 0 is labelled and coloured
    // as on. The colour that marks an option as off here marks the chosen item in the inner power
    // window.
    const int32_t colour = isHot ? kHotText : (shownSet ? kSetText : kClearText);
    DrawWidgetText(target, {0, Left + 40 + 120 * c, Top + 25 + 20 * r, 0, colour, isHot ? kHotBack : 0, 128, 18,
                            OptionLabel(i, shownSet), !isHot});
  }
}

void Tgk_SpecialForm::Render(Tgk_MenuHandler& h) { RenderUnderMouse(*this, h, mouseX_, mouseY_); }

// ---- openers ----

void OpenInnerPowerWindow() {
  if (InnerPowerWindow == nullptr) {
    InnerPowerWindow = new Tgk_InpowerForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(InnerPowerWindow);
  }
  // The window is kept between openings, so the ratio is read again each time; a choice left
  // without OK is replaced by the current value.
  InnerPowerWindow->LoadRatio();
  if (GameMenuHandler != nullptr)
    GameMenuHandler->QueueShow(InnerPowerWindow);
  else
    InnerPowerWindow->Visible = 1;
}

void OpenPasswordWindow() {
  // The pointer is null on the first opening and again after each accepted change, so a new window
  // is built then; after a cancel the old one is reused if it still stands.
  if (PasswordWindow == nullptr) {
    PasswordWindow = new Tgk_ChgPasswdForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PasswordWindow);
  }
  PasswordWindow->Reset();
}

void OpenSpecialWindow() {
  if (SpecialWindow == nullptr) {
    SpecialWindow = new Tgk_SpecialForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SpecialWindow);
  }
  SpecialWindow->Open();
}
