#include "ui/b_combobox.h"

#include "text/character_form.h"
#include "text/code_tables.h"
#include "ui/b_image.h"
#include "ui/b_selectform.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_label.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

TB_ChooseForm* SharedChooser = nullptr;

namespace {

void SetUpChooserEditor(Tgk_Editor* e) {
  e->SetFontColor(0xFFE0);
  e->SetMaxLength(16);
  e->SetCaretPicture("crt007");
  e->SetBackPicture("yes003");
}

}  // namespace

TB_ComboBox::TB_ComboBox(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {
  Enabled = 1;
  Visible = 1;
  DropButton = new Tgk_Button(parent);
  DropButton->SetBounds(136, 6, 17, 20);
  DropButton->SetPicture("ivt005");
  DropButton->SetVisible(true);
  Editor = new Tgk_Editor(parent);
  Editor->SetBounds(5, 0, 150, 32);
  SetUpChooserEditor(Editor);
  Editor->SetVisible(true);
  List = new TB_SelectForm();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(List);
  List->SetLeft(0);
  List->SetTop(32);
  List->OnSelect = [this] { Editor->SetText(List->SelectedText); };
  DropButton->OnClick = [this] { ToggleList(); };
}

TB_ComboBox::~TB_ComboBox() {
  // Nobody else frees the list: it goes with the combo (its destructor also
  // makes the window manager forget it, open pop-up included).
  if (List->Visible) List->SetVisible(false);
  delete List;
}

void TB_ComboBox::AddItem(std::string_view text) { List->AddItem(text); }
void TB_ComboBox::ClearItems() { List->Clear(); }
std::string TB_ComboBox::GetItem(int32_t index) const { return List->GetItem(index); }
int32_t TB_ComboBox::IndexOf(std::string_view text) const { return List->IndexOf(text); }
std::string TB_ComboBox::GetText() const { return Editor->Text; }
void TB_ComboBox::SetText(std::string_view text) { Editor->SetText(text); }

void TB_ComboBox::MoveBy(int32_t dx, int32_t dy) {
  DropButton->SetBounds(DropButton->Left + dx, DropButton->Top + dy, DropButton->Width, DropButton->Height);
  Editor->SetBounds(Editor->Left + dx, Editor->Top + dy, Editor->Width, Editor->Height);
  const int32_t pl = Parent != nullptr ? Parent->Left : 0;
  const int32_t pt = Parent != nullptr ? Parent->Top : 0;
  List->SetBounds(List->Left + dx + pl, List->Top + dy + pt, List->Width, List->Height);
}

void TB_ComboBox::SetShown(bool flag) {
  DropButton->SetVisible(flag);
  Editor->SetVisible(flag);
  if (!flag && List->Visible && GameMenuHandler != nullptr) GameMenuHandler->QueueHide(List);
}

void TB_ComboBox::ToggleList() {
  if (List->Visible) {
    if (GameMenuHandler != nullptr) GameMenuHandler->QueueHide(List);
    return;
  }
  Tgk_PopForm::PopupAt(List, Left, Top);
}

void TB_ComboBox::Render(Tgk_MenuHandler& h) {
  if (List->Visible) List->Render(h);
}

TB_ChooseForm::TB_ChooseForm() {
  Enabled = 1;
  SetBounds(300, 170, 254, 240);
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("ash002") : -1;
  Combo = new TB_ComboBox(this);
  Combo->MoveBy(50, 70);
  TitleLabel = new Tgk_Label(this);
  TitleLabel->SetFontColor(0x001F);
  TitleLabel->SetVisible(true);
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(50, 149, 48, 20);
  OkButton->SetPicture("yes001");
  OkButton->SetVisible(true);
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(150, 149, 48, 20);
  CancelButton->SetPicture("yes002");
  CancelButton->SetVisible(true);
  NoteLabel = new Tgk_Label(this);
  NoteLabel->SetFontColor(0xF800);
  NoteLabel->SetBackColor(0x001F);
  NameEditor = new Tgk_Editor(this);
  SetUpChooserEditor(NameEditor);
  NameCaption = new Tgk_Label(this);
  NameCaption->SetFontColor(0x001F);
  OkButton->OnClick = [this] { Answer(1); };
  CancelButton->OnClick = [this] { Answer(0); };
}

void TB_ChooseForm::EnsureCreated() {
  if (SharedChooser != nullptr) return;
  SharedChooser = new TB_ChooseForm();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SharedChooser);
}

void TB_ChooseForm::Ask(std::string_view title, ChooserAnswer callback, int32_t context) {
  EnsureCreated();
  TB_ChooseForm* c = SharedChooser;
  c->Combo->ClearItems();
  c->OnAnswer = std::move(callback);
  c->Context = context;
  c->TitleLabel->SetText(title.empty() ? std::string() : "《" + std::string(title) + "》");
  const int32_t w = 8 * static_cast<int32_t>(title.size()) + 32;
  c->TitleLabel->SetAutoSize(false);
  c->TitleLabel->SetBounds((c->Width - w) / 2, 25, w, 20);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(c, true);
    GameMenuHandler->SetFocus(c);
    GameMenuHandler->SetModal(true, c);
  }
  c->NameEditor->SetVisible(false);
  c->NoteLabel->SetVisible(false);
  c->NameCaption->SetVisible(false);
}

void TB_ChooseForm::AddItem(std::string_view text) {
  if (SharedChooser != nullptr) SharedChooser->Combo->AddItem(text);
}

void TB_ChooseForm::AskRecord(int32_t kind, ChooserPick pick, int32_t context) {
  if (SharedChooser == nullptr) return;
  TB_ChooseForm* c = SharedChooser;
  c->OnPick = std::move(pick);
  c->Context = context;
  TB_SelectForm* list = c->Combo->List;
  list->OnSelect = [c] { c->PickLine(); };
  for (const char* hold : {"第1舱", "第2舱", "第3舱", "第4舱", "第5舱"}) list->AddItem(hold);
  c->TitleLabel->SetTop(5);
  c->NameCaption->SetText("纪录名称");
  c->NameCaption->SetVisible(true);
  const bool nameKind = kind == 1;
  c->Combo->MoveBy(0, nameKind ? -10 : 50);
  list->SetBounds(c->Left + 50, c->Top + (nameKind ? 60 : 120), list->Width, 120);
  list->SetListHeight(106);
  list->Thumb->OnPress = nullptr;
  list->Thumb->OnRelease = nullptr;
  c->NameCaption->SetAutoSize(false);
  c->NameCaption->SetBounds(95, nameKind ? 103 : 63, 256, 24);
  if (nameKind) {
    c->NameEditor->SetBounds(55, 125, 150, 32);
    c->NameEditor->SetVisible(true);
  } else {
    c->NoteLabel->SetAutoSize(false);
    c->NoteLabel->SetBounds(57, 90, 150, 32);
    c->NoteLabel->SetVisible(true);
  }
  list->SelectIndex(0);
  c->OkButton->SetBounds(50, 179, 48, 20);
  c->CancelButton->SetBounds(150, 179, 48, 20);
  c->TitleLabel->SetTop(35);
}

void TB_ChooseForm::PickLine() {
  TB_SelectForm* list = Combo->List;
  if (list->SelectedIndex == -1) return;
  const std::string item = list->GetItem(list->SelectedIndex);
  Combo->SetText(IsSimplifiedChinese(0) ? Big5ToGb(item) : item);
  if (OnPick) OnPick(Context, list->SelectedIndex);
}

void TB_ChooseForm::Answer(int32_t ok) {
  AnswerIndex = Combo->IndexOf(Combo->GetText());
  // The answer may start a new question on this chooser; take the callback first.
  ChooserAnswer answer = OnAnswer;
  const int32_t context = Context;
  Close();
  if (answer) answer(context, ok, AnswerIndex);
}

void TB_ChooseForm::Close() {
  TB_ChooseForm* c = SharedChooser;
  if (c == nullptr) return;
  SharedChooser = nullptr;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, c);
    GameMenuHandler->ShowForm(c, false);
    GameMenuHandler->QueueFree(c);
  }
}

void TB_ChooseForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, true);
}

void TB_ChooseForm::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }
