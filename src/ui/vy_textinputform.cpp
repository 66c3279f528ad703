/*
 * Asks for a name and hands the answer to the caller's callback. ShowInput resets the form, makes
 * it modal and stores the callback; ToggleDropDown opens a list filled from the organisation hook
 * or from the player's friend file; NamePicked copies a chosen line into the editor. Confirm and
 * Cancel both give up the modal state, call the callback and hide the list. The list is created at
 * its first opening, so methods that can run before that test DropDown for null.
 */
#include "ui/vy_textinputform.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/data_path.h"
#include "res/gk_file.h"
#include "text/character_form.h"
#include "text/code_tables.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

Tvy_TextInputForm* NameEntryPrompt = nullptr;
NameEntrySeams NameEntryHooks;

namespace {

constexpr size_t kFriendRecordBytes = 45;
constexpr size_t kFriendNameMax = 16;
// A friend file is small; anything larger is not read past this.
constexpr size_t kFriendFileMaxBytes = 2 + 65535 * kFriendRecordBytes;

std::string TrimFriendLine(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

// The friend file under the game folder's prlfile folder, or without the
// folder part when there is none.
std::optional<std::filesystem::path> FindFriendFile(int32_t ownId, const char* extension) {
  // The id is padded with zeros to eleven digits: 1234 with ".frd" gives "qz00000001234.frd".
  char name[48];
  std::snprintf(name, sizeof name, "qz%011d%s", ownId, extension);
  const std::filesystem::path root = DataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(DataDir);
  // Once a prlfile folder is found its answer is final: a file missing there is not looked for in
  // the root.
  if (DataPath::Find(root, "prlfile")) return DataPath::Find(root, std::string("prlfile\\") + name);
  return DataPath::Find(root, name);
}

}  // namespace

// Appends to names without clearing it, so entries the caller already holds stay.
bool ReadFriendRecords(std::string_view bytes, std::vector<std::string>& names) {
  if (bytes.size() < 2) return false;
  // The count is little-endian: bytes 0x2C 0x01 give 300. The uint8_t casts keep bytes from 0x80
  // up from being widened as negative numbers.
  const size_t count = static_cast<uint8_t>(bytes[0]) | static_cast<size_t>(static_cast<uint8_t>(bytes[1])) << 8;
  for (size_t i = 0; i < count; ++i) {
    // Record 2 starts at 2 + 2 * 45 = 92, with its length byte at 95 and its name from 96.
    const size_t at = 2 + i * kFriendRecordBytes;
    if (at + kFriendRecordBytes > bytes.size()) return false;
    const size_t length = static_cast<uint8_t>(bytes[at + 3]);
    // A length outside 1..16 drops this record alone; the next is still found because the records
    // have a fixed size.
    if (length < 1 || length > kFriendNameMax) continue;
    names.emplace_back(bytes.substr(at + 4, length));
  }
  return true;
}

Tvy_TextInputForm::Tvy_TextInputForm() {
  Enabled = 1;
  SetBounds(300, 200, 194, 195);
  SetBorderWidth(8);
  UseBorderSet3();
  Background = WidgetPicIndex("add001");
  Editor = new Tgk_Editor(this);
  Editor->SetBounds(20, 107, 140, 32);
  Editor->SetBackPicture("yes003");
  Editor->SetCaretPicture("crt007");
  Editor->SetFontColor(0xFFE0);
  Editor->SetMaxLength(16);
  Editor->OnEnter = [this](uint16_t, uint8_t) { EnterPressed(); };
  OkButton = new Tgk_ModalButton(this);
  OkButton->SetBounds(30, 149, 48, 20);
  OkButton->SetFontColor(0xFFE0);
  OkButton->SetPicture("yes001");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = new Tgk_ModalButton(this);
  CancelButton->SetBounds(112, 149, 48, 20);
  CancelButton->SetFontColor(0xFFE0);
  CancelButton->SetPicture("yes002");
  CancelButton->OnClick = [this] { Cancel(); };
  DropButton = new Tgk_Button(this);
  DropButton->SetBounds(161, 114, 16, 20);
  DropButton->SetPicture("lvr006");
  DropButton->OnClick = [this] { ToggleDropDown(); };
  SetVisible(false);
}

void Tvy_TextInputForm::ResetDropDown() {
  DropOpen = 0;
  if (DropDown == nullptr) return;
  DropDown->SelectedLine = 0;
  DropDown->FirstLine = 0;
  DropDown->PlaceThumb();
}

void Tvy_TextInputForm::ShowInput(std::string_view prompt, uint8_t mode, NameEntryAnswer callback, void* owner) {
  ResetDropDown();
  Editor->SetAlignment(0);
  Editor->SetInputKind(0);
  Editor->Clear();
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(Editor);
    GameMenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
  Callback = std::move(callback);
  Owner = owner;
  Prompt = prompt;
  const int32_t length = static_cast<int32_t>(Prompt.size());
  // Centres the prompt in PromptWidth cells of 8 pixels: each unused cell moves it right by half a
  // cell. With 20 cells, a prompt of 8 bytes starts at 18 + 12 * 4 = 66; one that fills the width
  // or exceeds it starts at 18.
  PromptX = length < PromptWidth ? 18 + (PromptWidth - length) * 4 : 18;
  PromptY = 24;
  OkButton->Pressed = 0;
  Editor->Left = 12;
  DropButton->SetVisible(true);
  Mode = mode;
}

void Tvy_TextInputForm::ToggleDropDown() {
  const bool wasOpen = DropOpen != 0;
  DropOpen = wasOpen ? 0 : 1;
  if (wasOpen) {
    if (DropDown != nullptr) DropDown->Hide();
    return;
  }
  // The list is built and registered once; later openings reuse it and load its lines again.
  if (DropDown == nullptr) {
    DropDown = new Tvy_AirLightList("add007");
    DropDown->OnPick = [this](uint8_t mode, int32_t line) {
      if (mode == 3) NamePicked(line);
    };
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(DropDown);
  }
  // Placed anew at each opening, so the list follows the form: a form at (300, 200) puts it at
  // (500, 100).
  DropDown->Left = Left + 200;
  DropDown->Top = Top - 100;
  DropDown->VisibleRows = 16;
  if (Mode == 2) {
    LoadOrgNames();
  } else {
    if (NameEntryHooks.LoadFriendWindow) NameEntryHooks.LoadFriendWindow();
    LoadFriendNames();
    DropDown->SecondShown = 1;
  }
  DropDown->ShowList(3);
}

void Tvy_TextInputForm::LoadOrgNames() {
  DropDown->Lines.clear();
  DropDown->Second.clear();
  if (!NameEntryHooks.OrgNames) return;
  for (const std::string& name : NameEntryHooks.OrgNames()) {
    DropDown->Lines.push_back(name);
    // The empty entry keeps Second as long as Lines, so that one index fits both.
    DropDown->Second.emplace_back();
  }
}

// Reads the ".frd" file when there is one, even a damaged one, and turns to the ".txt" file only
// when it is absent.
void Tvy_TextInputForm::LoadFriendNames() {
  DropDown->Lines.clear();
  DropDown->Second.clear();
  const int32_t ownId = NameEntryHooks.OwnId ? NameEntryHooks.OwnId() : 0;
  const auto add = [this](const std::string& name) {
    // The roster id decides how a name is listed: below 0 it goes in plain, above 300 it gets the
    // online mark, and from 0 to 300 it is left out. Without the RosterId hook every name counts
    // as unknown and is listed plain.
    const int32_t id = NameEntryHooks.RosterId ? NameEntryHooks.RosterId(name) : -1;
    if (id < 0) {
      DropDown->Lines.push_back(name);
      DropDown->Second.emplace_back();
    } else if (id > 300) {
      DropDown->Lines.push_back(name);
      DropDown->Second.emplace_back("[上线中]");
    }
  };
  if (const auto frd = FindFriendFile(ownId, ".frd")) {
    std::ifstream in(*frd, std::ios::binary);
    std::string bytes(kFriendFileMaxBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cuts the buffer to the bytes really read; otherwise the zero filling would pass for records
    // and hide a truncated file.
    bytes.resize(static_cast<size_t>(in.gcount()));
    std::vector<std::string> names;
    // A damaged file (a count past its records) keeps the names before the
    // damage and says so, as the older text form does.
    const bool whole = ReadFriendRecords(bytes, names);
    for (const std::string& n : names) add(n);
    if (!whole && NameEntryHooks.Notice) NameEntryHooks.Notice("读档不完整");
    return;
  }
  if (const auto txt = FindFriendFile(ownId, ".txt")) {
    std::ifstream in(*txt, std::ios::binary);
    std::string line;
    int32_t lines = 0;
    while (lines++ < 4096 && std::getline(in, line)) {
      // The stream is binary and getline removes just the line feed. The carriage return has to go
      // before the length test, or a 16-byte name in a CRLF file would count as 17 and be skipped.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line.size() > kFriendNameMax) continue;
      const std::string name = TrimFriendLine(line.substr(0, kFriendNameMax));
      if (!name.empty()) add(name);
    }
    if (in.bad() && NameEntryHooks.Notice) NameEntryHooks.Notice("读档不完整");
  }
}

void Tvy_TextInputForm::NamePicked(int32_t line) {
  if (DropDown == nullptr || line < 0 || line >= static_cast<int32_t>(DropDown->Lines.size())) return;
  const std::string& name = DropDown->Lines[static_cast<size_t>(line)];
  PickedName.clear();
  // In simplified mode the editor shows the converted name while PickedName keeps the list's own
  // spelling, which Confirm hands on. In the other mode PickedName stays empty and the editor's
  // text is the answer.
  if (IsSimplifiedChinese(0)) {
    Editor->SetText(Big5ToGb(name));
    PickedName = name;
  } else {
    Editor->SetText(name);
  }
  // The flag must fall together with the list; left at 1, the next press of the drop button would
  // close a hidden list instead of opening it.
  DropOpen = 0;
  DropDown->Hide();
}

void Tvy_TextInputForm::Confirm() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  std::string name;
  if (IsSimplifiedChinese(0) && !PickedName.empty()) {
    name = PickedName;
    PickedName.clear();
  } else {
    name = Editor->Text;
  }
  // Called through a copy, because the callback may ask the next question with ShowInput, which
  // replaces Callback while the old function is still running. The modal state is released
  // beforehand for the same reason: released later, it would undo that of the new question.
  const NameEntryAnswer cb = Callback;
  if (cb) cb(Owner, true, name);
  if (DropDown != nullptr) DropDown->Hide();
}

void Tvy_TextInputForm::Cancel() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  const NameEntryAnswer cb = Callback;
  if (cb) cb(Owner, false, std::string());
  if (DropDown != nullptr) DropDown->Hide();
}

// Enter goes through the OK button's own press handling rather than calling Confirm directly.
void Tvy_TextInputForm::EnterPressed() { OkButton->MouseDown(0, 0, 0); }

void Tvy_TextInputForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
  DrawWidgetText(target, {0, Left + PromptX, Top + PromptY, 0, PromptColor, PromptBackColor, 8 * PromptWidth, 18,
                          Prompt, true});
}

void Tvy_TextInputForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}
