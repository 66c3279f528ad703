/*
 * Runs one reusable modal prompt for numbers, texts and passwords. Each Ask method sets up the
 * editor and the callbacks and then calls Open, which empties both editors and shows the plain
 * one. OkClick and CancelClick tell numbers from texts by the plain editor's InputKind, which
 * therefore has to stay as the Ask method set it until the answer. The tagged and untagged
 * callbacks have separate members and contexts, and each Ask method clears the other callback of
 * its kind.
 */
#include "ui/gk_textinputform.h"

#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

Tgk_TextInputForm* SharedTextPrompt = nullptr;

namespace {

// A decimal number that fits 32 bits, or -1.
int32_t ReadNumber(const std::string& t) {
  if (t.empty()) return -1;
  int64_t v = 0;
  size_t i = 0;
  const bool negative = t[0] == '-';
  if (negative || t[0] == '+') i = 1;
  if (i >= t.size()) return -1;
  // The limit is checked after each digit, so the 64-bit value cannot overflow however long the
  // text is. "-5" gives -5, while "12a", "-" and "2147483648" give -1. The check comes before the
  // sign is applied, so "-2147483648" gives -1 too.
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return -1;
    v = v * 10 + (t[i] - '0');
    if (v > INT32_MAX) return -1;
  }
  return static_cast<int32_t>(negative ? -v : v);
}

// clear() alone would leave the characters in the buffer. The volatile pointer keeps the compiler
// from dropping writes that nothing reads afterwards.
void Overwrite(std::string& s) {
  volatile char* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}

}  // namespace

Tgk_TextInputForm::Tgk_TextInputForm() {
  SetBounds(300, 200, 194, 195);
  SetBorderWidth(8);
  UseBorderSet3();
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("add001") : -1;
  Enabled = 1;
  // The password editor is the first child, so it is drawn over the text editor.
  PasswordEditor = new Tgk_PasswdEditor(this);
  PasswordEditor->SetFontSize(2);
  PasswordEditor->SetBounds(20, 107, 140, 26);
  PasswordEditor->SetMaxLength(10);
  PasswordEditor->SetBackPicture("yes003");
  PasswordEditor->SetCaretPicture("crt007");
  PasswordEditor->SetFontColor(0xFFE0);
  PasswordEditor->SetBackColor(0);
  // Enter acts as a press on OK. OkButton is created further down, which works because the lambda
  // reads the member when it runs, not here.
  PasswordEditor->OnEnter = [this](uint16_t, uint8_t) { OkButton->MouseDown(0, 0, 0); };
  TextEditor = new Tgk_Editor(this);
  TextEditor->SetBounds(20, 107, 140, 32);
  TextEditor->SetFontColor(0xFFE0);
  TextEditor->SetCaretPicture("crt007");
  TextEditor->SetMaxLength(16);
  TextEditor->SetBackPicture("yes003");
  TextEditor->OnEnter = [this](uint16_t, uint8_t) { OkButton->MouseDown(0, 0, 0); };
  OkButton = new Tgk_ModalButton(this);
  OkButton->SetBounds(30, 149, 48, 20);
  OkButton->SetFontColor(0xFFE0);
  OkButton->SetPicture("yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = new Tgk_ModalButton(this);
  CancelButton->SetBounds(112, 149, 48, 20);
  CancelButton->SetFontColor(0xFFE0);
  CancelButton->SetPicture("yes002");
  CancelButton->OnClick = [this] { CancelClick(); };
  SetVisible(false);
}

void Tgk_TextInputForm::Open(std::string_view prompt) {
  TextEditor->Clear();
  // Both editors are emptied whichever kind is asked, so nothing typed for an earlier prompt
  // carries over.
  PasswordEditor->Wipe();
  // Focusing the editor shows the prompt; without a window manager it is
  // shown here, as any modal window is, so that OK reads the plain editor.
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(TextEditor);
    GameMenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
  // A password prompt before hid the plain editor: each prompt starts plain.
  PasswordMode = false;
  // Comes after the focus call, which shows both editors; set earlier, the password editor would
  // end up visible over the plain one.
  TextEditor->SetVisible(true);
  PasswordEditor->SetVisible(false);
  Prompt = prompt;
  TextPlace = LayoutDialogText(Prompt, LineChars);
  OkButton->Pressed = 0;
}

void Tgk_TextInputForm::AskNumber(std::string_view prompt, int32_t maximum, NumberAnswer callback,
                                  DialogContext context) {
  TextEditor->SetAlignment(2);
  TextEditor->SetInputKind(1);
  TextEditor->Max = maximum;
  NumberCallback = std::move(callback);
  Context = context;
  // OkClick calls both callbacks of a kind if both are set, so one left from a tagged prompt would
  // answer as well.
  TaggedNumberCallback = nullptr;
  Open(prompt);
}

void Tgk_TextInputForm::AskText(std::string_view prompt, TextAnswer callback, DialogContext context) {
  TextEditor->SetAlignment(0);
  TextEditor->SetInputKind(0);
  TextCallback = std::move(callback);
  Context = context;
  TaggedTextCallback = nullptr;
  Open(prompt);
}

// Builds on AskText, so the answer goes through TextCallback. PasswordMode is set after that call
// because Open resets it to false.
void Tgk_TextInputForm::AskPassword(std::string_view prompt, TextAnswer callback, DialogContext context) {
  AskText(prompt, std::move(callback), context);
  PasswordMode = true;
  // Focusing shows the whole prompt (both editors): the plain one is hidden
  // after it.
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(PasswordEditor);
  TextEditor->SetVisible(false);
  PasswordEditor->SetVisible(true);
}

void Tgk_TextInputForm::AskTextWithTag(int32_t tag, std::string_view prompt, TaggedTextAnswer callback,
                                      DialogContext context) {
  // Cleared so that an earlier AskText owner is not answered together with this one.
  TextCallback = nullptr;
  TaggedTextCallback = std::move(callback);
  TaggedContext = context;
  PromptTag = tag;
  TextEditor->SetAlignment(0);
  TextEditor->SetInputKind(0);
  Open(prompt);
}

void Tgk_TextInputForm::AskNumberWithTag(int32_t tag, std::string_view prompt, int32_t minimum, int32_t maximum,
                                        TaggedNumberAnswer callback, DialogContext context) {
  NumberCallback = nullptr;
  TaggedNumberCallback = std::move(callback);
  TaggedContext = context;
  PromptTag = tag;
  // The tagged prompts open left-aligned, the digits as well.
  TextEditor->SetAlignment(0);
  TextEditor->SetInputKind(1);
  TextEditor->Min = minimum;
  TextEditor->Max = maximum;
  Open(prompt);
}

// Ends the modal state first, so that a callback may open the next prompt without having it closed
// here.
void Tgk_TextInputForm::OkClick() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  // PasswordMode counts besides visibility: the plain editor may be shown again during a password
  // prompt, and its text must not be taken for the password.
  Tgk_Editor* editor = TextEditor->Visible && !PasswordMode ? TextEditor : static_cast<Tgk_Editor*>(PasswordEditor);
  // A copy, since a callback that opens the prompt again empties the editor.
  std::string t = editor->Text;
  // Copies: a callback may open the prompt again.
  if (TextEditor->InputKind == 1) {
    // Nothing typed, or no number, still answers OK: with -1, which each
    // owner judges by its own range.
    const int32_t n = ReadNumber(t);
    NumberAnswer cb = NumberCallback;
    TaggedNumberAnswer tagged = TaggedNumberCallback;
    const DialogContext ctx = Context, tctx = TaggedContext;
    const int32_t tag = PromptTag;
    // The callback, context and tag come from locals, so a new prompt opened by the callback
    // cannot change what the tagged call below receives.
    if (cb) cb(ctx, true, n);
    if (tagged) tagged(tctx, true, n, tag);
  } else {
    TextAnswer cb = TextCallback;
    TaggedTextAnswer tagged = TaggedTextCallback;
    const DialogContext ctx = Context, tctx = TaggedContext;
    const int32_t tag = PromptTag;
    if (cb) cb(ctx, true, t);
    if (tagged) tagged(tctx, true, t, tag);
  }
  // The local copy has to be zeroed separately, as WipePassword reaches just the editor. The
  // editor pointer was chosen before the callbacks, so a prompt opened meanwhile does not alter
  // this test.
  if (editor == PasswordEditor) Overwrite(t);
  WipePassword();
}

// Whatever was typed is not handed over: a number prompt answers -1 and a text prompt an empty
// string.
void Tgk_TextInputForm::CancelClick() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  if (TextEditor->InputKind == 1) {
    NumberAnswer cb = NumberCallback;
    if (cb) cb(Context, false, -1);
  } else {
    TextAnswer cb = TextCallback;
    if (cb) cb(Context, false, std::string());
  }
  WipePassword();
}

void Tgk_TextInputForm::WipePassword() { PasswordEditor->Wipe(); }

// The hiding is queued before CancelClick runs the owner's callback.
void Tgk_TextInputForm::ModalReplaced() {
  if (GameMenuHandler != nullptr) GameMenuHandler->QueueHide(this);
  CancelClick();
}

void Tgk_TextInputForm::Paint(Surface& target) {
  DrawDialogBack(target, *this);
  DrawDialogText(target, *this, TextPlace, Prompt, LineChars, PromptColor, PromptBackColor);
}
