// The feature points of a player-made faction (191/1 for the founder with a
// starting template, 191/20; sent back as 161/20) and its fifteen notes
// (191/27; the master's changes go as 161/25 when the window closes).
#include <algorithm>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/orgs/faction_windows_common.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/org_windows.h"
#include "requests/gk_msgsender.h"
#include "res/text_gate.h"
#include "ui/gk_editor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_memo.h"
#include "ui/mir_scrollbar.h"
#include "ui/widget_pics.h"

namespace {

constexpr int32_t kBlackFeature = 0x0000;
constexpr int32_t kRedFeature = 0xF800;
constexpr int32_t kWhiteFeature = 0xFFFF;
constexpr int32_t kHeadingFeature = 0xFFE0;
// The placeholder doubles as the mark of an unused slot: a title equal to it means there is no
// note. The edit and delete buttons and the change list compare against this text, so TitleAnswer
// refuses it as a title typed by the player.
const char* const kNewNoteFeature = "新记事";
// The shared prompt's length limit before the title prompt set its own; the
// answer puts it back.
int32_t SavedPromptLimitFeature = 0;

// Kinds 1 to 5 fill rows 0 to 4 of the left column and kinds 6 to 10 the same rows of the right
// one. Kind 7 gives row 1, which the callers turn into y = 30 + 27 * 1 = 57.
int32_t RowOfFeature(int32_t kind) { return kind <= 5 ? kind - 1 : kind - 6; }
int32_t ColumnXFeature(int32_t kind, int32_t left, int32_t right) { return kind <= 5 ? left : right; }

// The first bytes of the text up to n, never splitting a character.
std::string CutWholeFeature(const std::string& text, size_t n) {
  size_t i = 0;
  while (i < text.size()) {
    // A byte of 0x80 or more starts a two-byte character. With n = 3 and two such characters, the
    // first takes i to 2 and the second would need 4, so the cut falls at 2.
    const size_t step = static_cast<uint8_t>(text[i]) >= 0x80 ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  // If the text ends in a lone lead byte, i has stepped one past the end; the min brings it back.
  return text.substr(0, std::min(i, text.size()));
}

}  // namespace

// One row per starting template, numbered from 1 in SetData, and one column per feature kind in
// the order of FeatureNames. The order of both is part of the meaning: moving a row changes what a
// template number selects.
const std::array<std::array<int16_t, 10>, 12> FactionFeatureTemplates = {{
    {-50, -50, 0, 0, 0, 0, 0, -30, -30, -30},
    {-50, -50, 0, 0, 0, -30, -30, 0, 0, 0},
    {-50, -50, 0, 0, 0, -30, -30, 0, -30, -30},
    {-50, -50, -30, 0, 0, -30, -30, 0, -30, -30},
    {-50, -50, -30, 0, 0, -30, -30, -30, -30, -30},
    {-30, -50, -30, 0, 0, 0, -30, -30, 0, -30},
    {-50, 20, -30, -30, -30, -30, -30, -30, -30, -30},
    {-50, -50, 0, -30, 0, -30, -30, -30, -30, -30},
    {20, -50, -30, -30, -30, -30, -30, -30, -30, -30},
    {-50, -50, 0, -30, 0, -30, 0, -30, 0, -30},
    {-50, -50, 0, 0, 0, -30, -30, -30, 0, -30},
    {-50, -50, 0, 0, 0, 0, 0, 0, 0, 0},
}};

// ---- feature points ------------------------------------------------------------------------

TMir_MyFactionFeature::TMir_MyFactionFeature() { SetBounds(275, 150, 353, 217); }

// Templates 1 to 12 start from the table with 10 points to spend, and 0 reads the state from the
// payload. Another number leaves the received state as it was before the window is shown.
void TMir_MyFactionFeature::SetData(int32_t templateNumber, const std::string& payload) {
  if (templateNumber >= 1 && templateNumber <= 12) {
    ReceivedPoints = 10;
    ReceivedValues = FactionFeatureTemplates[static_cast<size_t>(templateNumber - 1)];
  } else if (templateNumber == 0) {
    ReceivedPoints = static_cast<uint8_t>(LeValue(payload, 0, 1));
    // Byte 0 holds the points and value k two bytes at 1 + 2 * k, so the fourth value (k = 3) is
    // at offset 7. The cast to int16_t restores the sign: 0xFFCE becomes -50.
    for (size_t k = 0; k < 10; ++k) ReceivedValues[k] = static_cast<int16_t>(LeValue(payload, 1 + 2 * k, 2));
  }
  // The player works on copies. The received values stay behind as the floor for lowering and as
  // the state Cancel goes back to.
  Points = ReceivedPoints;
  Values = ReceivedValues;
  Raised.fill(false);
  LowerShown.fill(false);
  RaiseShown.fill(Points > 0);
  ShowModal();
}

// Moves one point from the pool into a value, so the pool plus the ten values keeps the same sum.
// From -50 with 10 points, three presses give -47 and 7 points.
void TMir_MyFactionFeature::RaiseFeature(int32_t kind) {
  if (kind < 1 || kind > 10 || Points == 0) return;
  const size_t k = static_cast<size_t>(kind - 1);
  ++Values[k];
  --Points;
  Raised[k] = true;
  if (Values[k] > ReceivedValues[k]) LowerShown[k] = true;
  // With the pool empty no feature can be raised, so the whole column of raise buttons goes, not
  // just this row's.
  if (Points == 0) RaiseShown.fill(false);
}

// Takes back points given in this sitting and stops at the received value: a feature received at
// -50 and raised to -47 can be lowered three times.
void TMir_MyFactionFeature::LowerFeature(int32_t kind) {
  if (kind < 1 || kind > 10) return;
  const size_t k = static_cast<size_t>(kind - 1);
  if (Values[k] <= ReceivedValues[k]) return;
  --Values[k];
  ++Points;
  // Back at the floor the row loses its red colour and its lower button, as there is nothing left
  // to take back.
  if (Values[k] == ReceivedValues[k]) {
    Raised[k] = false;
    LowerShown[k] = false;
  }
  // A point has just returned to the pool, so the raise buttons RaiseFeature may have hidden at
  // zero are valid again.
  RaiseShown.fill(true);
}

// Builds 21 bytes in the layout SetData reads: the unspent points, then ten values with the low
// byte first.
std::string TMir_MyFactionFeature::Payload() const {
  std::string p(1, static_cast<char>(Points));
  for (int16_t v : Values) {
    // Going through uint16_t makes the negative values split into plain bytes: -30 is 0xFFE2 and
    // goes out as E2 FF.
    p += static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
    p += static_cast<char>(static_cast<uint16_t>(v) >> 8);
  }
  return p;
}

// Sends the whole state, not the differences. CloseWindow has to come last, because it gives this
// window up to be freed; without a sender the window still closes.
void TMir_MyFactionFeature::Confirm() {
  ReceivedValues = Values;
  if (GameSender != nullptr) GameSender->SendFactionCommand(20, Payload());
  CloseWindow();
}

// Undoes the changes of this sitting but leaves the window open and sends nothing; the cross in
// the corner is what closes it.
void TMir_MyFactionFeature::Cancel() {
  Points = ReceivedPoints;
  Values = ReceivedValues;
  // Back to the received values no lower button has anything to take back.
  Raised.fill(false);
  LowerShown.fill(false);
  RaiseShown.fill(Points > 0);
}

void TMir_MyFactionFeature::CloseWindow() {
  // The global pointer owns the window, so it is released only while it still points to this
  // object.
  if (FactionFeatureWindow.get() == this) ReleaseAndFree(FactionFeatureWindow);
}

// The areas are relative to the window and repeat the positions used in Paint, so the two must be
// changed together. Each hit returns at once, since the window may be gone after closing or
// confirming.
void TMir_MyFactionFeature::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (Hit(x, y, 320, 17, 336, 33)) return CloseWindow();
  if (Hit(x, y, 206, 170, 254, 190)) return Confirm();
  if (Hit(x, y, 261, 170, 309, 190)) return Cancel();
  for (int32_t kind = 1; kind <= 10; ++kind) {
    const size_t k = static_cast<size_t>(kind - 1);
    // Kind 8 is in row 2 of the right column: top = 30 + 27 * 2 = 84, with the raise button at x
    // 273 and the lower button at 293. A hidden button takes no click.
    const int32_t top = 30 + 27 * RowOfFeature(kind);
    const int32_t rx = ColumnXFeature(kind, 128, 273), lx = ColumnXFeature(kind, 148, 293);
    if (RaiseShown[k] && Hit(x, y, rx, top, rx + 15, top + 15)) return RaiseFeature(kind);
    if (LowerShown[k] && Hit(x, y, lx, top, lx + 15, top + 15)) return LowerFeature(kind);
  }
}

void TMir_MyFactionFeature::Paint(Surface& target) {
  DrawPicKey(target, "amuse21", 0, 0);
  DrawButtonFace(target, "cls002", Left + 320, Top + 17, 16, 16);
  for (int32_t kind = 1; kind <= 10; ++kind) {
    const size_t k = static_cast<size_t>(kind - 1);
    const int32_t y = 30 + 27 * RowOfFeature(kind);
    Text(target, ColumnXFeature(kind, 28, 173), y, TMir_MyFactionMember::FeatureNames[k], Raised[k] ? kRedFeature : kBlackFeature);
    const std::string v = std::to_string(Values[k]);
    // Numbers are right-aligned by counting 8 pixels per character: "-50" in the left column
    // starts at 110 - 24 = 86 and ends at 110.
    Text(target, ColumnXFeature(kind, 110, 255) - 8 * static_cast<int32_t>(v.size()), y, v, Raised[k] ? kRedFeature : kBlackFeature);
    if (RaiseShown[k]) DrawButtonFace(target, "new005", Left + ColumnXFeature(kind, 128, 273), Top + y, 15, 15);
    if (LowerShown[k]) DrawButtonFace(target, "new006", Left + ColumnXFeature(kind, 148, 293), Top + y, 15, 15);
  }
  Text(target, 28, 172, "点数", kBlackFeature);
  const std::string p = std::to_string(Points);
  Text(target, 110 - 8 * static_cast<int32_t>(p.size()), 172, p, kBlackFeature);
  DrawButtonFace(target, "yes001", Left + 206, Top + 170, 48, 20);
  DrawButtonFace(target, "yes002", Left + 261, Top + 170, 48, 20);
}

// ---- note editor ---------------------------------------------------------------------------

TMir_EditMemo::TMir_EditMemo(uint8_t mode) : Mode(mode) {
  SetBounds(380, 200, 353, 217);
  Memo = new TMir_Memo(this);
  Memo->SetBounds(56, 57, 265, 102);
  // The same figure as the cut in Result and in BuildNoteChanges; raising it here alone would lose
  // the end of a longer note.
  Memo->SetMaxLength(100);
  SetVisible(false);
}

void TMir_EditMemo::SetText(const std::string& text) {
  ShowModal();
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(Memo);
  // The text is split again into memo lines and editing starts on the last one. A new note comes
  // in with empty text, so CutLines has to return at least one line for that too, or back() has
  // nothing to return.
  Memo->Lines = faction_text::CutLines(text, 30, 29);
  Memo->LineIndex = static_cast<int32_t>(Memo->Lines.size()) - 1;
  Memo->TopLine = 0;
  Memo->SetText(Memo->Lines.back());
}

// Joins the memo lines into one string without line breaks. The breaks come from the wrapping and
// are made afresh by CutLines whenever the text is shown.
std::string TMir_EditMemo::Result() const {
  std::vector<std::string> lines = Memo->Lines;
  // The line being edited lives in CurrentText and may differ from its entry in Lines, so it is
  // put in before joining; otherwise the last typing would be lost.
  if (Memo->LineIndex >= 0 && static_cast<size_t>(Memo->LineIndex) < lines.size())
    lines[static_cast<size_t>(Memo->LineIndex)] = Memo->CurrentText;
  std::string joined;
  for (const std::string& l : lines) joined += faction_text::Trim(l);
  return CutWholeFeature(joined, 100);
}

void TMir_EditMemo::Confirm() {
  const std::string text = Result();
  // A refused text leaves the editor open with its contents, so the player can correct it.
  if (!PassesTextGate(text)) {
    FactionNotice("记事含有不当文字");
    return;
  }
  // The editor gives way first, then the notes window takes the text and becomes modal again. The
  // editor object itself is kept for the next note.
  Release();
  if (FactionNotesWindow) {
    FactionNotesWindow->TextEdited(text);
    FactionNotesWindow->ModalAgain();
  }
}

void TMir_EditMemo::Cancel() {
  Release();
  if (FactionNotesWindow) FactionNotesWindow->ModalAgain();
}

void TMir_EditMemo::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (Hit(x, y, 118, 170, 166, 190)) return Confirm();
  if (Hit(x, y, 187, 170, 235, 190)) return Cancel();
  // A press outside the two buttons starts a drag. The offset from the window's corner is kept so
  // the window doesn't jump to the pointer.
  Dragging = true;
  DragX = x - Left;
  DragY = y - Top;
}

void TMir_EditMemo::MouseDrag(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (!Dragging) return;
  Left = x - DragX;
  Top = y - DragY;
}

// A window dropped wholly outside the 800 by 600 area comes back with 20 pixels showing, so it can
// be grabbed again: Left = -400 becomes 20 - 353 = -333. One that is still partly visible stays
// where it is.
void TMir_EditMemo::MouseUp(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {
  if (!Dragging) return;
  Dragging = false;
  if (Left >= 800) Left = 780;
  if (Left <= -Width) Left = 20 - Width;
  if (Top >= 600) Top = 580;
  if (Top <= -Height) Top = 20 - Height;
}

void TMir_EditMemo::Paint(Surface& target) {
  DrawPicKey(target, "amuse21", 0, 0);
  DrawPicKey(target, "amuse22", 46, 50);
  DrawButtonFace(target, "yes001", Left + 118, Top + 170, 48, 20);
  DrawButtonFace(target, "yes002", Left + 187, Top + 170, 48, 20);
}

// ---- notes ---------------------------------------------------------------------------------

TMir_MyFactionRecord::TMir_MyFactionRecord() {
  SetBounds(125, 80, 599, 422);
  TitleBar = TMir_ScrollBar::Create(this);
  TitleBar->SetUpButtonPicture("scr001");
  TitleBar->SetThumbPicture("scr002");
  TitleBar->SetDownButtonPicture("scr003");
  TitleBar->SetTrackPicture("vscrBG1");
  TitleBar->SetBounds(516, 88, 25, 240);
}

TMir_MyFactionRecord::~TMir_MyFactionRecord() {
  // The notes window owns the editor it made in OpenEditor, so the editor is released and deleted
  // with it.
  if (Editor != nullptr) {
    Editor->Release();
    delete Editor;
  }
}

// Slots count from 1 here, while Titles and Texts count from 0; passing 0 would wrap the unsigned
// offset.
std::string TMir_MyFactionRecord::ReceivedLine(size_t n) const {
  return faction_text::ShortString(Received, NoteSize * (n - 1), NoteSize - 1);
}

void TMir_MyFactionRecord::LoadNotes(const std::string& payload, bool hasPayload) {
  // Filling the block with zeros first gives it a fixed size: a short payload leaves the remaining
  // slots blank and a longer one is cut. The block is kept unchanged, as BuildNoteChanges compares
  // against it.
  Received.assign(BlockSize, '\0');
  if (hasPayload) Received.replace(0, std::min(payload.size(), BlockSize), payload.substr(0, BlockSize));
  for (size_t n = 1; n <= 15; ++n) {
    const std::string note = hasPayload ? ReceivedLine(n) : std::string();
    const std::string title = faction_text::Trim(note.substr(0, TitleBytes));
    Titles[n - 1] = title.empty() ? kNewNoteFeature : title;
    // A note is its title in the first TitleBytes bytes followed by the text. A blank title makes
    // the slot unused, and text behind it is dropped.
    Texts[n - 1] = title.empty() || note.size() <= TitleBytes ? std::string() : note.substr(TitleBytes);
  }
  Select(0);
}

void TMir_MyFactionRecord::SetData(const std::string& payload) {
  const int32_t own = OwnRole != nullptr ? OwnRole->GetFactionId() : 0;
  const int32_t ownId = MapCharacters != nullptr ? MapCharacters->OwnId() : 0;
  // Decided once when the data arrives. This flag gates the edit and delete buttons as well as the
  // sending on close.
  Master = FactionTable != nullptr && FactionTable->IsMaster(own, ownId) ? 1 : 0;
  LoadNotes(payload, !payload.empty());
  TitleBar->SetItemCount(15);
  ShowModal();
}

// Also called with the note already selected, to wrap its text again after an edit or a deletion.
void TMir_MyFactionRecord::Select(int32_t note) {
  if (note < 0 || note > 14) return;
  Selected = note;
  ShownLines = faction_text::CutLines(Texts[static_cast<size_t>(note)], 32, 31);
}

void TMir_MyFactionRecord::EditPress() {
  if (!Master) return;
  // A note that has a title goes straight to its text, so giving it another title means deleting
  // it first.
  if (Titles[static_cast<size_t>(Selected)] != kNewNoteFeature) return OpenEditor();
  if (SharedTextPrompt == nullptr) return;
  // The note keeps 16 bytes of title.
  if (SharedTextPrompt->TextEditor != nullptr) {
    // The prompt is shared with other windows, so its limit is borrowed here and given back in
    // TitleAnswer, whatever the answer is.
    SavedPromptLimitFeature = SharedTextPrompt->TextEditor->MaxLength;
    SharedTextPrompt->TextEditor->SetMaxLength(static_cast<int32_t>(TitleBytes));
  }
  SharedTextPrompt->AskText(
      "请输入记事的标题",
      [](DialogContext, bool ok, const std::string& title) {
        // The answer goes through the global pointer, so one that arrives after the notes window
        // has closed does nothing.
        if (FactionNotesWindow) FactionNotesWindow->TitleAnswer(ok, title);
      },
      this);
}

void TMir_MyFactionRecord::DeletePress() {
  if (!Master || Titles[static_cast<size_t>(Selected)] == kNewNoteFeature || SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(
      0, "确定要删除" + Titles[static_cast<size_t>(Selected)] + "标题",
      [](DialogContext, bool ok, int32_t) {
        if (FactionNotesWindow) FactionNotesWindow->DeleteAnswer(ok);
      },
      this);
}

void TMir_MyFactionRecord::TitleAnswer(bool ok, const std::string& title) {
  if (SharedTextPrompt != nullptr && SharedTextPrompt->TextEditor != nullptr)
    SharedTextPrompt->TextEditor->SetMaxLength(SavedPromptLimitFeature);
  const std::string cut = CutWholeFeature(title, TitleBytes);
  // A cancelled, empty or placeholder title returns to the notes, and so does one that Trim would
  // shorten: LoadNotes trims titles, so it would come back different from what was typed.
  if (ok && !cut.empty() && cut != kNewNoteFeature && faction_text::Trim(cut) == cut) {
    if (!PassesTextGate(cut)) {
      FactionNotice("标题含有不当文字");
    } else {
      // The title is stored before the text is written, so cancelling the editor leaves a titled
      // note with empty text. The return skips ModalAgain, because the editor is now in front and
      // restores the notes window itself.
      Titles[static_cast<size_t>(Selected)] = cut;
      return OpenEditor();
    }
  }
  ModalAgain();
}

void TMir_MyFactionRecord::DeleteAnswer(bool ok) {
  if (ok) {
    // The deletion is local until the window closes; BuildNoteChanges then finds the placeholder
    // against a received title.
    Titles[static_cast<size_t>(Selected)] = kNewNoteFeature;
    Texts[static_cast<size_t>(Selected)].clear();
    Select(Selected);
  }
  ModalAgain();
}

void TMir_MyFactionRecord::OpenEditor() {
  // The editor is made and registered at the first use, then reused for later notes.
  if (Editor == nullptr) {
    Editor = new TMir_EditMemo(1);
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(Editor);
  }
  Editor->SetText(Texts[static_cast<size_t>(Selected)]);
}

void TMir_MyFactionRecord::TextEdited(const std::string& text) {
  Texts[static_cast<size_t>(Selected)] = text;
  Select(Selected);
}

// Compares each slot with the received block and lists the differing ones as slot number, length
// and line. A new note in slot 3 with a 5-byte text goes as 3, 21, then 16 bytes of padded title
// and the text; a deleted slot 3 goes as 3, 0.
std::string TMir_MyFactionRecord::BuildNoteChanges() const {
  std::string out;
  for (size_t n = 1; n <= 15; ++n) {
    const std::string received = ReceivedLine(n);
    std::string line;
    if (Titles[n - 1] != kNewNoteFeature)
      line = faction_text::Pad(Titles[n - 1], TitleBytes) + Texts[n - 1].substr(0, 100);
    else if (faction_text::Trim(received.substr(0, TitleBytes)).empty())
      continue;  // an empty slot that stays empty
    // A deleted note goes as an empty note line.
    if (line == received) continue;
    out += static_cast<char>(n);
    // One byte is enough for the length: 16 bytes of title and at most 100 of text make 116.
    out += static_cast<char>(line.size());
    out += line;
  }
  return out;
}

void TMir_MyFactionRecord::CloseWindow() {
  // Edits are gathered while the window is open and go out here as one command, or not at all if
  // nothing differs. This must happen before the release, since the notes belong to this object.
  if (Master) {
    const std::string changes = BuildNoteChanges();
    if (!changes.empty() && GameSender != nullptr) GameSender->SendFactionCommand(25, changes);
  }
  if (FactionNotesWindow.get() == this) ReleaseAndFree(FactionNotesWindow);
}

void TMir_MyFactionRecord::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (Hit(x, y, 560, 27, 576, 43)) return CloseWindow();
  const int32_t first = TitleBar != nullptr ? TitleBar->Position : 0;
  // Limits the rows to the slots left below the scroll position: at position 10 with 12 rows
  // showing, 15 - 10 leaves 5. Paint uses the same sum, so the clicked row is the drawn one.
  const int32_t shown = TitleBar != nullptr ? std::min(TitleBar->RowsShown, 15 - first) : 15;
  for (int32_t k = 0; k < shown; ++k) {
    const std::string& title = Titles[static_cast<size_t>(k + first)];
    // The clickable width follows the title at 8 pixels per byte plus 5: a 10-byte title reaches
    // from 365 to 450.
    if (Hit(x, y, 365, 110 + 20 * k, 370 + 8 * static_cast<int32_t>(title.size()), 126 + 20 * k)) return Select(k + first);
  }
  // Other members can read and pick notes, but the edit and delete areas, which Paint draws for
  // the master alone, don't respond to them.
  if (!Master) return;
  if (Hit(x, y, 363, 355, 427, 371)) return EditPress();
  if (Hit(x, y, 457, 355, 521, 371)) return DeletePress();
}

void TMir_MyFactionRecord::Paint(Surface& target) {
  DrawPicKey(target, "merc02", 0, 0);
  DrawButtonFace(target, "cls002", Left + 560, Top + 27, 16, 16);
  Text(target, 236, 50, "门派记事", kHeadingFeature);
  Text(target, 404, 90, "记事标题", kHeadingFeature);
  const int32_t first = TitleBar != nullptr ? TitleBar->Position : 0;
  const int32_t shown = TitleBar != nullptr ? std::min(TitleBar->RowsShown, 15 - first) : 15;
  for (int32_t k = 0; k < shown; ++k)
    Text(target, 365, 110 + 20 * k, Titles[static_cast<size_t>(k + first)], k + first == Selected ? kHeadingFeature : kWhiteFeature);
  Text(target, 85, 100, "标题_", kHeadingFeature);
  Text(target, 133, 100, Titles[static_cast<size_t>(Selected)]);
  Text(target, 85, 120, "内容_", kHeadingFeature);
  // The panel has room for four lines; wrapped text beyond them is not drawn.
  for (size_t i = 0; i < ShownLines.size() && i < 4; ++i) Text(target, 85, 140 + 20 * static_cast<int32_t>(i), ShownLines[i]);
  if (Master) {
    DrawPicPart(target, "myteam06", 351, 350, 0, 0, 88, 24);
    DrawPicPart(target, "myteam06", 445, 350, 0, 0, 88, 24);
    Text(target, 363, 355, "掌门编辑");
    Text(target, 457, 355, "删除记事");
  }
}
