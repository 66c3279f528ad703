// The platform's standard window for a settings panel beside the game
// screen: a fixed-size window with tabs holding labels, framed groups, edit
// boxes (digits-only, or read-only boxes that take a key binding), check
// boxes, radio buttons, drop-down lists, buttons and a two-level tree. It
// stays above other windows while shown, and its close box (its own when no
// window manager gives it a title bar) only reports the close. Texts are
// UTF-8.
//
// The window's logic lives in the caller's model: the caller describes every
// widget's state, hands that description in again every frame (Update only
// touches what changed) and gets the player's acts back through the events.
// Pump runs the toolkit's pending work without waiting; the game's 20 ms
// loop calls it, so everything stays on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class PanelWidgetKind : uint8_t { Label, Edit, CheckBox, Radio, Combo, Button, Group, Tree };

struct PanelWidgetState {
  PanelWidgetKind Kind = PanelWidgetKind::Label;
  int Tab = 0;  // 0-based
  int X = 0, Y = 0, W = 0, H = 0;
  std::string Text;
  bool Checked = false;
  bool Visible = true;
  bool Enabled = true;
  bool DigitsOnly = false;
  bool Binding = false;
  bool Red = false;
  std::vector<std::string> Items;
  int ItemIndex = -1;
  // Tree nodes in order: text and parent node (-1 top level).
  std::vector<std::pair<std::string, int>> Nodes;
  bool operator==(const PanelWidgetState&) const = default;
};

struct PanelWindowLayout {
  std::string Caption;
  int X = 0, Y = 0, W = 0, H = 0;
  std::vector<std::string> Tabs;
  std::vector<bool> TabVisible;
  int ActiveTab = 0;
  std::vector<PanelWidgetState> Widgets;
};

// The player's acts; the int is the widget's index in the layout.
struct PanelWindowEvents {
  std::function<void(int, bool)> Clicked;               // button (false), check or radio box (new state)
  std::function<void(int, const std::string&)> Edited;  // an edit box's new text
  std::function<void(int, int)> Chosen;                 // a drop-down list's new entry
  std::function<void(int, int)> NodeDoubleClicked;      // a tree node (its index in Nodes)
  std::function<void(int, uint16_t, uint8_t)> BindingKeyDown;  // virtual key, shift bits 0 Shift, 1 Alt, 2 Ctrl
  std::function<void(int)> BindingKeyUp;
  std::function<void()> Closed;
};

class PanelWindow {
 public:
  PanelWindow();
  ~PanelWindow();
  PanelWindow(const PanelWindow&) = delete;
  PanelWindow& operator=(const PanelWindow&) = delete;

  // Builds the window hidden; false when there is no display to show it on.
  // Widgets of tabs that are not visible are not made.
  bool Create(const PanelWindowLayout& layout, PanelWindowEvents events);
  bool Created() const;
  // Mirrors the widgets' states (same widgets, same order as at Create).
  void Update(const PanelWindowLayout& layout);
  // Showing the window also gives it the keyboard, so that its edit boxes
  // take keys at once.
  void Show(bool visible);
  bool Shown() const;
  // The window holds the display's keyboard focus.
  bool HasKeyboard() const;

  // Without a window manager the window has no title bar and so no close
  // box: it then draws one of its own at its top right, whose press reports
  // the close as the title bar's would. Gives its place in the window
  // (pixels); false when the window has none (not made, or managed).
  bool OwnCloseBox(int& x, int& y, int& w, int& h) const;

  // The entries a drop-down list offers, in order, and the index of the one
  // it shows (-1 none); nothing for a widget that is no list or not made.
  std::vector<std::string> ListEntries(int widget) const;
  int ListChoice(int widget) const;

  // Runs pending toolkit work without waiting.
  static void Pump();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
