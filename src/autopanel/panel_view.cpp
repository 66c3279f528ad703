/*
 * Copies the panel's controls into a window layout each frame and turns the window's events back
 * into control changes and handler calls. Widgets go out in the order of TForm3::Controls, so the
 * index an event brings back names the same control. Texts become UTF-8 on the way out and return
 * to the platform's code page on the way in. PumpPanelView makes the single view on demand; Pump
 * then creates the window with its callbacks, mirrors the state and runs the toolkit.
 */
#include "autopanel/panel_view.h"

#include <memory>

#include "platform/code_page.h"
#include "text/character_form.h"

namespace {

// The panel's texts are in the platform's code page (LocalizeText).
std::string ToUtf8(const std::string& shown) {
  return SimplifiedLocaleAtStart ? CodePage::GbkToUtf8(shown) : CodePage::Big5ToUtf8(shown);
}
// Inverse of ToUtf8, chosen by the same flag, so typed text is stored in the code page of the
// panel's own captions.
std::string FromUtf8(const std::string& utf8) {
  return SimplifiedLocaleAtStart ? CodePage::Utf8ToGbk(utf8) : CodePage::Utf8ToBig5(utf8);
}

PanelWidgetKind KindOf(PanelKind k) {
  switch (k) {
    case PanelKind::Label: return PanelWidgetKind::Label;
    case PanelKind::Edit: return PanelWidgetKind::Edit;
    case PanelKind::CheckBox: return PanelWidgetKind::CheckBox;
    case PanelKind::Radio: return PanelWidgetKind::Radio;
    case PanelKind::Combo: return PanelWidgetKind::Combo;
    case PanelKind::Button: return PanelWidgetKind::Button;
    case PanelKind::Group: return PanelWidgetKind::Group;
    case PanelKind::Tree: return PanelWidgetKind::Tree;
  }
  // A value without a case above is shown as a plain label.
  return PanelWidgetKind::Label;
}

std::unique_ptr<PanelView> TheView;

}  // namespace

PanelWindowLayout PanelView::Layout() const {
  PanelWindowLayout l;
  l.Caption = ToUtf8(panel_.Caption);
  l.X = panel_.Left;
  l.Y = panel_.Top;
  l.W = panel_.Width;
  l.H = panel_.Height;
  for (int t = 0; t < 6; ++t) {
    l.Tabs.push_back(ToUtf8(panel_.TabCaptions[t]));
    l.TabVisible.push_back(panel_.TabVisible[t]);
  }
  l.ActiveTab = panel_.ActiveTab;
  for (const PanelControl* c : panel_.Controls) {
    PanelWidgetState s;
    s.Kind = KindOf(c->Kind);
    // Controls count their tabs from 1, the window from 0: Tab 3 becomes 2, the index of its
    // caption in Tabs.
    s.Tab = c->Tab - 1;
    s.X = c->Left;
    s.Y = c->Top;
    s.W = c->Width;
    s.H = c->Height;
    s.Text = ToUtf8(c->Text);
    s.Checked = c->Checked;
    s.Visible = c->Visible;
    s.Enabled = c->Enabled;
    s.DigitsOnly = c->DigitsOnly;
    s.Binding = c->Binding;
    s.Red = c->Red;
    for (const std::string& item : c->Items) s.Items.push_back(ToUtf8(item));
    s.ItemIndex = c->ItemIndex;
    for (const PanelTreeNode& n : c->Nodes) s.Nodes.emplace_back(ToUtf8(n.Text), n.Parent);
    l.Widgets.push_back(std::move(s));
  }
  return l;
}

void PanelView::Clicked(int control, bool checked) {
  if (control < 0 || static_cast<size_t>(control) >= panel_.Controls.size()) return;
  PanelControl* c = panel_.Controls[static_cast<size_t>(control)];
  // The new state is stored before the handler runs, so CheckBox14Click already sees it. For other
  // kinds the flag is ignored.
  if (c->Kind == PanelKind::CheckBox || c->Kind == PanelKind::Radio) c->Checked = checked;
  TForm3& p = panel_;
  if (c == &p.Button1) p.Button1Click();
  else if (c == &p.Button2) p.Button2Click();
  else if (c == &p.btn1) p.btn1Click();
  else if (c == &p.btn2) p.btn2Click();
  else if (c == &p.btn3) p.btn3Click();
  else if (c == &p.Button6) p.Button6Click();
  else if (c == &p.CheckBox14) p.CheckBox14Click();
}

void PanelView::Edited(int control, const std::string& utf8) {
  if (control < 0 || static_cast<size_t>(control) >= panel_.Controls.size()) return;
  panel_.Controls[static_cast<size_t>(control)]->Text = FromUtf8(utf8);
}

void PanelView::Chosen(int control, int entry) {
  if (control < 0 || static_cast<size_t>(control) >= panel_.Controls.size()) return;
  PanelControl* c = panel_.Controls[static_cast<size_t>(control)];
  // -1 stands for no selection and is accepted: with 5 entries, -1 to 4 pass and 5 is ignored.
  if (entry < -1 || entry >= static_cast<int>(c->Items.size())) return;
  c->ItemIndex = entry;
  TForm3& p = panel_;
  // The position in this array is the rule number: ComboBox1 is rule 0, ComboBox7 is rule 6.
  PanelControl* rules[7] = {&p.ComboBox1, &p.ComboBox2, &p.ComboBox3, &p.ComboBox4, &p.ComboBox5, &p.ComboBox6, &p.ComboBox7};
  for (int32_t r = 0; r < 7; ++r)
    if (c == rules[r]) p.ItemListChanged(r);
  if (c == &p.cbb1) p.cbb1Change();
  if (c == &p.cbb2) p.cbb2Change();
  if (c == &p.ComboBox16) p.ComboBox16Change();
}

void PanelView::NodeDoubleClicked(int control, int node) {
  if (control < 0 || static_cast<size_t>(control) >= panel_.Controls.size()) return;
  PanelControl* c = panel_.Controls[static_cast<size_t>(control)];
  if (c != &panel_.TreeView1 || !c->Enabled) return;
  // The handler takes no argument, so the node is stored as the selection first.
  c->ItemIndex = node;
  panel_.TreeView1DblClick();
}

void PanelView::KeyDown(int control, uint16_t key, uint8_t shift) {
  if (control < 0 || static_cast<size_t>(control) >= panel_.Controls.size()) return;
  PanelControl* c = panel_.Controls[static_cast<size_t>(control)];
  if (c->Binding) panel_.BindingKeyDown(*c, key, shift);
}

// The panel ends a key binding without asking which box it was, so the index is dropped.
void PanelView::KeyUp(int) { panel_.BindingKeyUp(); }

void PanelView::Pump() {
  if (!window_.Created()) {
    // The window is made when the panel first shows.
    if (!panel_.Visible || noDisplay_) return;
    PanelWindowEvents e;
    e.Clicked = [this](int i, bool checked) { Clicked(i, checked); };
    e.Edited = [this](int i, const std::string& t) { Edited(i, t); };
    e.Chosen = [this](int i, int entry) { Chosen(i, entry); };
    e.NodeDoubleClicked = [this](int i, int node) { NodeDoubleClicked(i, node); };
    e.BindingKeyDown = [this](int i, uint16_t key, uint8_t shift) { KeyDown(i, key, shift); };
    e.BindingKeyUp = [this](int i) { KeyUp(i); };
    e.Closed = [this] { panel_.FormClose(); };
    if (!window_.Create(Layout(), std::move(e))) {
      // Remembered so that creation is tried once; later frames return at the check above.
      noDisplay_ = true;
      return;
    }
  }
  // A hidden window needs no mirroring until it shows again.
  if (panel_.Visible || window_.Shown()) window_.Update(Layout());
  // After the panel hides, the window is still shown for one more Update; this call then hides it.
  window_.Show(panel_.Visible);
  PanelWindow::Pump();
}

void PumpPanelView() {
  if (AutoPanel == nullptr) return;
  // The view keeps a reference to the panel, so FreePanelView must run before AutoPanel is
  // deleted. A later call makes a new view.
  if (!TheView) TheView = std::make_unique<PanelView>(*AutoPanel);
  TheView->Pump();
}

void FreePanelView() { TheView.reset(); }
