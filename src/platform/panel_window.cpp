/*
 * Shows a tabbed panel of FLTK widgets made from a layout and keeps it in step with later layouts.
 * Create builds the widgets once; Update hands each new state to Impl::Apply, which touches only
 * what differs from the state in Shown. User actions go the other way, from widget callbacks to
 * the handlers in PanelWindowEvents, with changed values noted in Shown first. Widgets, Shown and
 * the list storage share one index, the widget's place in the layout. Show needs repeated calls
 * until the window is viewable, as only then can it take the keyboard.
 */
#include "platform/panel_window.h"

#include "platform/toolkit_display.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Tree.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <cstdint>

namespace {

// Height of the tab strip in pixels: the pages start below it, and the panel's own close box fits
// inside it.
constexpr int kTabBar = 24;
constexpr int kFontSize = 12;

// A menu entry's text underlines the character after '&'.
std::string MenuText(const std::string& text) {
  // Doubling the '&' makes the menu draw it as a plain character, and tabs are left out: "A&B"
  // becomes "A&&B".
  std::string out;
  for (char c : text) {
    if (c == '&') out += '&';
    if (c == '\t') continue;
    out += c;
  }
  return out;
}

// Line breaks of the program's texts are single carriage returns.
std::string LabelText(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '\r') c = '\n';
  return out;
}

// The Windows virtual-key code and shift bits of the key event being handled.
uint16_t VirtualKeyNow() {
  // FLTK names a letter key by its lower-case character, while Windows uses the upper-case one. F5
  // is FL_F + 5 and gives 111 + 5 = 116. Keys outside these groups, such as Tab or Enter, give 0,
  // which BindingInput does not report.
  const int k = Fl::event_key();
  if (k >= 'a' && k <= 'z') return static_cast<uint16_t>(k - 'a' + 'A');
  if (k >= '0' && k <= '9') return static_cast<uint16_t>(k);
  if (k > FL_F && k <= FL_F + 12) return static_cast<uint16_t>(111 + (k - FL_F));
  if (k == FL_Shift_L || k == FL_Shift_R) return 16;
  if (k == FL_Control_L || k == FL_Control_R) return 17;
  if (k == FL_Alt_L || k == FL_Alt_R) return 18;
  return 0;
}
// X reports the modifiers as they stood before the event, so a press of Shift would not yet show
// its own bit. Testing the key as well covers this: Shift pressed alone gives key 16 with bits 1.
uint8_t ShiftBitsNow(uint16_t key) {
  const int s = Fl::event_state();
  uint8_t bits = 0;
  if ((s & FL_SHIFT) != 0 || key == 16) bits |= 1;
  if ((s & FL_ALT) != 0 || key == 18) bits |= 2;
  if ((s & FL_CTRL) != 0 || key == 17) bits |= 4;
  return bits;
}

// An edit field that filters typed characters down to digits. A key whose text starts with
// anything else is swallowed before Fl_Input sees it, while the editing keys and Ctrl combinations
// pass through.
class DigitInput : public Fl_Input {
 public:
  using Fl_Input::Fl_Input;
  int handle(int event) override {
    if (event == FL_KEYBOARD) {
      const char* t = Fl::event_text();
      const int k = Fl::event_key();
      const bool editing = k == FL_BackSpace || k == FL_Delete || k == FL_Left || k == FL_Right || k == FL_Home ||
                           k == FL_End || k == FL_Tab || (Fl::event_state() & FL_CTRL) != 0;
      if (!editing && t != nullptr && *t != '\0' && (*t < '0' || *t > '9')) return 1;  // dropped
    }
    return Fl_Input::handle(event);
  }
};

// A field that reports key presses instead of typing them. Every key press and release is answered
// with 1, even one that has no code here, so FLTK does not go on to use Tab for moving the focus
// or Escape for closing the window.
class BindingInput : public Fl_Input {
 public:
  // Read-only, so that the shown text changes only through Apply and not by pasting with the
  // mouse.
  BindingInput(int x, int y, int w, int h) : Fl_Input(x, y, w, h) { readonly(1); }
  std::function<void(uint16_t, uint8_t)> Down;
  std::function<void()> Up;
  int handle(int event) override {
    if (event == FL_KEYBOARD) {
      const uint16_t key = VirtualKeyNow();
      if (Down && key != 0) Down(key, ShiftBitsNow(key));
      return 1;
    }
    if (event == FL_KEYUP) {
      if (Up) Up();
      return 1;
    }
    return Fl_Input::handle(event);
  }
};

// A tree that reports a double click with the node number that Apply stored in the item's user
// data.
class NodeTree : public Fl_Tree {
 public:
  using Fl_Tree::Fl_Tree;
  std::function<void(int)> DoubleClicked;
  int handle(int event) override {
    const bool twice = event == FL_PUSH && Fl::event_clicks() > 0;
    // The item is looked up before the base class handles the press, since that may open or close
    // a branch and shift the rows under the mouse. The handler is called only afterwards.
    Fl_Tree_Item* item = twice ? find_clicked() : nullptr;
    const int r = Fl_Tree::handle(event);
    if (item != nullptr && DoubleClicked) DoubleClicked(static_cast<int>(reinterpret_cast<intptr_t>(item->user_data())));
    return r;
  }
};

}  // namespace

struct PanelWindow::Impl {
  // A drop-down list's entries, one per item of its state in the same order
  // (the toolkit's own adding merges entries of the same text and drops
  // empty ones, which would part the shown entry from the chosen item):
  // their texts and the menu made of them, kept while the list shows them
  // (declared first, so they outlive the window's lists).
  std::vector<std::vector<std::string>> ListTexts;
  std::vector<std::vector<Fl_Menu_Item>> ListMenus;
  // Owns the widgets, because FLTK groups delete their children; the pointers in Widgets and
  // OwnClose are only borrowed.
  std::unique_ptr<Fl_Double_Window> Window;
  std::vector<Fl_Widget*> Widgets;  // null for widgets of hidden tabs
  // The state each widget last had, from Apply or from the user. Apply compares against it, so a
  // callback that changes a value has to note it here too.
  std::vector<PanelWidgetState> Shown;
  PanelWindowEvents Events;
  // The close box drawn when no window manager gives the window a title
  // bar; null otherwise.
  Fl_Button* OwnClose = nullptr;
  // Shown but not yet given the keyboard (not yet on screen).
  bool FocusPending = false;
  // The window that had the keyboard before the panel took it (the game's),
  // given it back when the panel hides; 0 when none.
  unsigned long FocusBefore = 0;

  void Apply(size_t i, const PanelWidgetState& s, bool first);
};

namespace {

// Keeps the window above the others (the window manager's "above" state).
void KeepAbove(Fl_Window* w) {
  // A window has no X id before it is shown, so there is nothing to send a message about until
  // then.
  if (fl_display == nullptr || !w->shown()) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = fl_xid(w);
  e.xclient.message_type = XInternAtom(fl_display, "_NET_WM_STATE", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;  // add
  e.xclient.data.l[1] = static_cast<long>(XInternAtom(fl_display, "_NET_WM_STATE_ABOVE", False));
  e.xclient.data.l[3] = 1;
  // The state change is a request to the window manager, which listens on the root window for
  // events sent with these two masks. Without a window manager it has no effect.
  XSendEvent(fl_display, DefaultRootWindow(fl_display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(fl_display);
}

// Gives the window the keyboard: asks the window manager to activate it and,
// once the window is on screen, sets the input focus on it (without a window
// manager nothing else would, and the game's window keeps the keys).
// False while the window is not yet viewable.
bool TakeKeyboard(Fl_Window* w, unsigned long* before = nullptr) {
  if (fl_display == nullptr || !w->shown()) return false;
  const Window xid = fl_xid(w);
  XWindowAttributes a{};
  // X answers XSetInputFocus on a window that is not viewable with a BadMatch error, so the caller
  // has to try again later.
  if (XGetWindowAttributes(fl_display, xid, &a) == 0 || a.map_state != IsViewable) return false;
  if (before != nullptr) {
    Window focus = 0;
    int revert = 0;
    // Read before the focus moves, or the panel itself would be remembered. The panel's own id and
    // PointerRoot are stored as 0, since neither is a window to hand the keyboard back to.
    XGetInputFocus(fl_display, &focus, &revert);
    *before = focus != xid && focus != PointerRoot ? focus : 0;
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = xid;
  e.xclient.message_type = XInternAtom(fl_display, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;  // from an application
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(fl_display, DefaultRootWindow(fl_display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSetInputFocus(fl_display, xid, RevertToPointerRoot, CurrentTime);
  XFlush(fl_display);
  // X now sends the keys to this window; this call also makes it the holder of FLTK's own focus,
  // which picks the widget that receives them.
  w->take_focus();
  return true;
}

// Whether a window manager runs on the display (it names its check window
// on the root window).
bool WindowManagerRuns() {
  if (fl_display == nullptr) return false;
  // With True the atom is looked up but not created. If it does not exist, no program on this
  // display has ever used the name, so no window manager has set the property.
  const Atom check = XInternAtom(fl_display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int got = XGetWindowProperty(fl_display, DefaultRootWindow(fl_display), check, 0, 1, False, XA_WINDOW, &type,
                                     &format, &count, &after, &data);
  const bool runs = got == Success && type == XA_WINDOW && count == 1;
  // Xlib may hand out a buffer even when the property has the wrong type or is empty, so freeing
  // it does not depend on the outcome.
  if (data != nullptr) XFree(data);
  return runs;
}

// Asks the X server rather than FLTK, whose idea of the focus covers only its own windows.
bool HoldsKeyboard(Fl_Window* w) {
  if (fl_display == nullptr || !w->shown()) return false;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(fl_display, &focus, &revert);
  return focus == fl_xid(w);
}

}  // namespace

PanelWindow::PanelWindow() : impl_(std::make_unique<Impl>()) {}
PanelWindow::~PanelWindow() {
  if (impl_->Window) impl_->Window->hide();
}

bool PanelWindow::Created() const { return impl_->Window != nullptr; }

bool PanelWindow::Create(const PanelWindowLayout& layout, PanelWindowEvents events) {
  // A second call keeps the existing window and ignores the new layout and handlers.
  if (impl_->Window) return true;
  if (!OpenToolkitDisplay()) return false;
  Impl& m = *impl_;
  m.Events = std::move(events);
  m.Window = std::make_unique<Fl_Double_Window>(layout.X, layout.Y, layout.W, layout.H);
  m.Window->copy_label(layout.Caption.c_str());
  m.Window->size_range(layout.W, layout.H, layout.W, layout.H);  // no resizing, no maximise
  // FLTK takes a plain function and a data pointer, so the lambdas capture nothing and get the
  // Impl as data. Its address is stable because impl_ holds it on the heap. The callback replaces
  // FLTK's default of hiding the window: closing is left to the handler.
  m.Window->callback([](Fl_Widget*, void* data) {
    auto* impl = static_cast<Impl*>(data);
    if (impl->Events.Closed) impl->Events.Closed();
  }, &m);
  // A new FLTK group becomes the current one and collects the widgets created after it until its
  // end() is called. The pages therefore land inside tabs, and tabs inside the window.
  auto* tabs = new Fl_Tabs(0, 0, layout.W, layout.H);
  std::vector<Fl_Group*> pages(layout.Tabs.size(), nullptr);
  Fl_Group* active = nullptr;
  for (size_t t = 0; t < layout.Tabs.size(); ++t) {
    // A hidden tab gets no page but keeps its null slot, so the tab numbers in the widgets still
    // match. A tab without an entry in TabVisible counts as hidden.
    if (t >= layout.TabVisible.size() || !layout.TabVisible[t]) continue;
    auto* page = new Fl_Group(0, kTabBar, layout.W, layout.H - kTabBar);
    page->copy_label(layout.Tabs[t].c_str());
    page->labelsize(kFontSize);
    page->end();
    pages[t] = page;
    if (static_cast<int>(t) == layout.ActiveTab) active = page;
  }
  tabs->end();
  if (active != nullptr) tabs->value(active);
  m.Widgets.assign(layout.Widgets.size(), nullptr);
  m.ListTexts.assign(layout.Widgets.size(), {});
  m.ListMenus.assign(layout.Widgets.size(), {});
  for (size_t i = 0; i < layout.Widgets.size(); ++i) {
    const PanelWidgetState& s = layout.Widgets[i];
    // Widgets of hidden or unknown tabs are not created; their null entry in Widgets makes Apply
    // and the list queries pass over them.
    if (s.Tab < 0 || static_cast<size_t>(s.Tab) >= pages.size() || pages[s.Tab] == nullptr) continue;
    pages[s.Tab]->begin();
    const int index = static_cast<int>(i);
    Fl_Widget* w = nullptr;
    switch (s.Kind) {
      case PanelWidgetKind::Label: {
        auto* b = new Fl_Box(s.X, s.Y, s.W, s.H);
        b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
        w = b;
        break;
      }
      case PanelWidgetKind::Group: {
        auto* b = new Fl_Box(FL_ENGRAVED_FRAME, s.X, s.Y, s.W, s.H, nullptr);
        b->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
        w = b;
        break;
      }
      case PanelWidgetKind::Edit: {
        Fl_Input* in = nullptr;
        if (s.Binding) {
          auto* b = new BindingInput(s.X, s.Y, s.W, s.H);
          // This field gets no edit callback: its presses go out as events, and the text to show
          // comes back through Update.
          b->Down = [&m, index](uint16_t key, uint8_t shift) {
            if (m.Events.BindingKeyDown) m.Events.BindingKeyDown(index, key, shift);
          };
          b->Up = [&m, index] {
            if (m.Events.BindingKeyUp) m.Events.BindingKeyUp(index);
          };
          in = b;
        } else {
          in = s.DigitsOnly ? new DigitInput(s.X, s.Y, s.W, s.H) : new Fl_Input(s.X, s.Y, s.W, s.H);
          in->when(FL_WHEN_CHANGED);
          in->callback([](Fl_Widget* wd, void* data) {
            auto* impl = static_cast<Impl*>(data);
            for (size_t k = 0; k < impl->Widgets.size(); ++k)
              if (impl->Widgets[k] == wd && impl->Events.Edited) {
                // Noted before the handler runs. When the program takes over the same text, the
                // next Update finds no difference and does not set the field again, which would
                // disturb the cursor while the user types.
                impl->Shown[k].Text = static_cast<Fl_Input*>(wd)->value();
                impl->Events.Edited(static_cast<int>(k), impl->Shown[k].Text);
              }
          }, &m);
        }
        in->textsize(kFontSize);
        w = in;
        break;
      }
      case PanelWidgetKind::CheckBox:
      case PanelWidgetKind::Radio: {
        Fl_Button* b = s.Kind == PanelWidgetKind::CheckBox ? static_cast<Fl_Button*>(new Fl_Check_Button(s.X, s.Y, s.W, s.H))
                                                             : new Fl_Round_Button(s.X, s.Y, s.W, s.H);
        // Radio buttons are plain toggles to FLTK here, not a linked group. A click reports only
        // the clicked button, and the others go out when the program's next Update says so. If a
        // click switches off a radio that the program keeps on, Update sees the difference from
        // Shown and switches it on again.
        b->callback([](Fl_Widget* wd, void* data) {
          auto* impl = static_cast<Impl*>(data);
          for (size_t k = 0; k < impl->Widgets.size(); ++k)
            if (impl->Widgets[k] == wd && impl->Events.Clicked) {
              impl->Shown[k].Checked = static_cast<Fl_Button*>(wd)->value() != 0;
              impl->Events.Clicked(static_cast<int>(k), impl->Shown[k].Checked);
            }
        }, &m);
        w = b;
        break;
      }
      case PanelWidgetKind::Button: {
        auto* b = new Fl_Button(s.X, s.Y, s.W, s.H);
        b->callback([](Fl_Widget* wd, void* data) {
          auto* impl = static_cast<Impl*>(data);
          for (size_t k = 0; k < impl->Widgets.size(); ++k)
            if (impl->Widgets[k] == wd && impl->Events.Clicked) impl->Events.Clicked(static_cast<int>(k), false);
        }, &m);
        w = b;
        break;
      }
      case PanelWidgetKind::Combo: {
        auto* c = new Fl_Choice(s.X, s.Y, s.W, s.H);
        c->textsize(kFontSize);
        c->callback([](Fl_Widget* wd, void* data) {
          auto* impl = static_cast<Impl*>(data);
          for (size_t k = 0; k < impl->Widgets.size(); ++k)
            if (impl->Widgets[k] == wd && impl->Events.Chosen) {
              impl->Shown[k].ItemIndex = static_cast<Fl_Choice*>(wd)->value();
              impl->Events.Chosen(static_cast<int>(k), impl->Shown[k].ItemIndex);
            }
        }, &m);
        w = c;
        break;
      }
      case PanelWidgetKind::Tree: {
        auto* t = new NodeTree(s.X, s.Y, s.W, s.H);
        // The nodes hang under a root item that exists only to hold them, so it is not drawn.
        t->showroot(0);
        t->selectmode(FL_TREE_SELECT_SINGLE);
        t->DoubleClicked = [&m, index](int node) {
          if (m.Events.NodeDoubleClicked) m.Events.NodeDoubleClicked(index, node);
        };
        w = t;
        break;
      }
    }
    w->labelsize(kFontSize);
    pages[s.Tab]->end();
    m.Widgets[i] = w;
  }
  // Without a window manager nothing else would close the window: a close
  // box of its own at the tab bar's right end, on top of the tabs.
  if (!WindowManagerRuns()) {
    // After the last page's end() the current group is tabs, where a new button would become a tab
    // page of its own, so the window is made current again. In a layout 400 wide the box is at x =
    // 376 and y = 1, 22 pixels square.
    m.Window->begin();
    m.OwnClose = new Fl_Button(layout.W - kTabBar, 1, kTabBar - 2, kTabBar - 2, "X");
    m.OwnClose->labelsize(kFontSize);
    m.OwnClose->callback([](Fl_Widget*, void* data) {
      auto* impl = static_cast<Impl*>(data);
      if (impl->Events.Closed) impl->Events.Closed();
    }, &m);
  }
  m.Window->end();
  // Shown starts with default states that do not describe the new widgets, so this first pass
  // applies every property without comparing.
  m.Shown.assign(layout.Widgets.size(), PanelWidgetState{});
  for (size_t i = 0; i < layout.Widgets.size(); ++i) m.Apply(i, layout.Widgets[i], true);
  return true;
}

// Brings one widget to the state s and remembers it. Only content, colour, enabling and visibility
// are applied; a changed position or size in s does not move the widget.
void PanelWindow::Impl::Apply(size_t i, const PanelWidgetState& s, bool first) {
  Fl_Widget* w = Widgets[i];
  PanelWidgetState& was = Shown[i];
  if (w == nullptr || (!first && was == s)) return;
  if (first || was.Text != s.Text) {
    switch (s.Kind) {
      case PanelWidgetKind::Edit:
        static_cast<Fl_Input*>(w)->value(s.Text.c_str());
        break;
      case PanelWidgetKind::Combo:
      case PanelWidgetKind::Tree:
        break;
      default:
        // The label is copied by FLTK because the converted string is gone after this statement.
        w->copy_label(LabelText(s.Text).c_str());
        break;
    }
  }
  if ((first || was.Checked != s.Checked) && (s.Kind == PanelWidgetKind::CheckBox || s.Kind == PanelWidgetKind::Radio))
    static_cast<Fl_Button*>(w)->value(s.Checked ? 1 : 0);
  if (first || was.Items != s.Items) {
    if (s.Kind == PanelWidgetKind::Combo) {
      std::vector<std::string> texts;
      for (const std::string& item : s.Items) texts.push_back(MenuText(item));
      // The extra zeroed entry at the end has a null text, which is how FLTK finds the end of a
      // menu. The array is filled directly rather than through add(), so a '/' in an item opens no
      // submenu.
      std::vector<Fl_Menu_Item> menu(texts.size() + 1, Fl_Menu_Item{});
      for (size_t k = 0; k < texts.size(); ++k) menu[k].text = texts[k].c_str();
      // The list uses this array in place. It is pointed at the new one before the assignments
      // below release the old storage.
      static_cast<Fl_Choice*>(w)->menu(menu.data());
      // Moving keeps the texts' and the entries' storage where the list
      // points.
      ListTexts[i] = std::move(texts);
      ListMenus[i] = std::move(menu);
    }
  }
  // Setting a new menu also resets the choice, so the index is set again whenever the items
  // changed, even if it is the same number.
  if ((first || was.ItemIndex != s.ItemIndex || was.Items != s.Items) && s.Kind == PanelWidgetKind::Combo)
    static_cast<Fl_Choice*>(w)->value(s.ItemIndex);
  if ((first || was.Nodes != s.Nodes) && s.Kind == PanelWidgetKind::Tree) {
    auto* t = static_cast<Fl_Tree*>(w);
    // The root stays (clear() would remove it too); only the nodes go.
    if (t->root() != nullptr) t->clear_children(t->root());
    std::vector<Fl_Tree_Item*> items(s.Nodes.size(), nullptr);
    for (size_t n = 0; n < s.Nodes.size(); ++n) {
      const int parent = s.Nodes[n].second;
      // A parent has to come earlier in the list than its children; any other parent number puts
      // the node under the root. With parents -1, 0 and 5, the second node goes under the first
      // and the third becomes a top-level node.
      Fl_Tree_Item* under = parent >= 0 && static_cast<size_t>(parent) < n && items[parent] != nullptr ? items[parent] : t->root();
      if (under == nullptr) break;
      items[n] = t->add(under, s.Nodes[n].first.c_str());
      // The node's number travels as a pointer-sized integer and is read back by NodeTree on a
      // double click.
      if (items[n] != nullptr) items[n]->user_data(reinterpret_cast<void*>(static_cast<intptr_t>(n)));
    }
  }
  if (first || was.Red != s.Red) w->labelcolor(s.Red ? FL_RED : FL_FOREGROUND_COLOR);
  if (first || was.Enabled != s.Enabled) {
    if (s.Enabled)
      w->activate();
    else
      w->deactivate();
  }
  if (first || was.Visible != s.Visible) {
    if (s.Visible)
      w->show();
    else
      w->hide();
  }
  w->redraw();
  was = s;
}

// The layout has to list the widgets in the order given to Create, as they are matched by index
// alone. Captions, tabs and surplus widgets are ignored.
void PanelWindow::Update(const PanelWindowLayout& layout) {
  Impl& m = *impl_;
  if (!m.Window) return;
  const size_t n = std::min(layout.Widgets.size(), m.Widgets.size());
  for (size_t i = 0; i < n; ++i) m.Apply(i, layout.Widgets[i], false);
}

void PanelWindow::Show(bool visible) {
  Impl& m = *impl_;
  if (!m.Window) return;
  if (visible && !m.Window->shown()) {
    m.Window->show();
    // Handles waiting events at once, so the window may already be viewable when the keyboard is
    // asked for. Widget handlers can run in here.
    Fl::check();
    KeepAbove(m.Window.get());
    m.FocusPending = !TakeKeyboard(m.Window.get(), &m.FocusBefore);
  } else if (!visible && m.Window->shown()) {
    // Has to be asked before hiding, because a hidden window never counts as holding the keyboard.
    // If the user has moved to another window meanwhile, the focus is left where it is.
    const bool held = HoldsKeyboard(m.Window.get());
    m.Window->hide();
    m.FocusPending = false;
    // Without a window manager the keys would go to whatever lies under the
    // mouse; the game's window had them before.
    if (held && m.FocusBefore != 0 && fl_display != nullptr) {
      XSetInputFocus(fl_display, m.FocusBefore, RevertToPointerRoot, CurrentTime);
      XFlush(fl_display);
    }
    // Forgotten in either case, so that a later Show cannot hand the keyboard to an outdated
    // window.
    m.FocusBefore = 0;
  } else if (visible && m.FocusPending) {
    // The window manager maps the window a few frames after it is shown.
    m.FocusPending = !TakeKeyboard(m.Window.get(), &m.FocusBefore);
  }
}

bool PanelWindow::HasKeyboard() const { return impl_->Window && HoldsKeyboard(impl_->Window.get()); }

// Gives the box in window coordinates. When there is none, the four outputs are left as they were.
bool PanelWindow::OwnCloseBox(int& x, int& y, int& w, int& h) const {
  const Fl_Button* b = impl_->OwnClose;
  if (b == nullptr) return false;
  x = b->x(), y = b->y(), w = b->w(), h = b->h();
  return true;
}

bool PanelWindow::Shown() const { return impl_->Window && impl_->Window->shown(); }

// The texts come back as the menu holds them, with '&' doubled and tabs removed. A number out of
// range, a widget on a hidden tab or one that is not a list gives an empty result.
std::vector<std::string> PanelWindow::ListEntries(int widget) const {
  const Impl& m = *impl_;
  std::vector<std::string> entries;
  if (widget < 0 || static_cast<size_t>(widget) >= m.Widgets.size() || m.Widgets[widget] == nullptr ||
      m.Shown[widget].Kind != PanelWidgetKind::Combo)
    return entries;
  const auto* c = static_cast<const Fl_Choice*>(m.Widgets[widget]);
  const Fl_Menu_Item* menu = c->menu();
  // size() counts the closing null entry too, so a list of 3 items has size 4 and the loop stops
  // after k = 2.
  for (int k = 0; menu != nullptr && k + 1 < c->size(); ++k) entries.emplace_back(menu[k].text != nullptr ? menu[k].text : "");
  return entries;
}

// Returns what the list shows now, or -1 when the number does not name a created list.
int PanelWindow::ListChoice(int widget) const {
  const Impl& m = *impl_;
  if (widget < 0 || static_cast<size_t>(widget) >= m.Widgets.size() || m.Widgets[widget] == nullptr ||
      m.Shown[widget].Kind != PanelWidgetKind::Combo)
    return -1;
  return static_cast<const Fl_Choice*>(m.Widgets[widget])->value();
}

// Handles the waiting toolkit events and returns without blocking. The handlers given to Create
// run inside this call, so it has to be called regularly for the panel to react.
void PanelWindow::Pump() {
  if (fl_display != nullptr) Fl::check();
}
