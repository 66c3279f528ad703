// The automation panel (Form3): the standard window beside the game screen
// with which, when the server allows it for the character, the player lets
// the client drink potions and use items by rules, rest in battles, move to
// saved map points, repeat composing at the headquarters and give materials
// or money to the organisation.
//
// This class is the window's whole logic and state, one field per control
// under the control's own name; it runs without a display. The platform
// window (autopanel/panel_view) only mirrors it and hands the player's acts
// back to the handlers below.
//
// Settings of the potion tab live in mainpic\PlugIn_<character id>.ini of
// the data folder. They follow the character in play: read when a character
// enters (the first permitted TogglePanel for that character), written when
// the panel is hidden or closed, when another character comes in and at exit.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "res/vrn_time.h"

class TBX_Fight;

enum class PanelKind : uint8_t { Label, Edit, CheckBox, Radio, Combo, Button, Group, Tree };

// A node of the map-point tree: its text and its parent node (-1 top level).
struct PanelTreeNode {
  std::string Text;
  int32_t Parent = -1;
};

// One control of the window: what the player sees of it and its state.
// Texts are GBK as shown (already through LocalizeText).
struct PanelControl {
  PanelKind Kind = PanelKind::Label;
  std::string Name;
  uint8_t Tab = 1;  // 1..6
  int16_t Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Text;  // caption, or the text of an edit box
  bool Checked = false;
  bool Visible = true;
  bool Enabled = true;
  bool DigitsOnly = false;  // typed characters other than 0..9 and backspace are dropped
  bool Binding = false;     // read-only box that takes a key binding
  bool Red = false;         // text in red (count labels at 0)
  std::vector<std::string> Items;   // combo box entries
  std::vector<int32_t> ItemIds;     // the item id behind each entry
  int32_t ItemIndex = -1;           // selected entry (combo box, tree node)
  std::vector<PanelTreeNode> Nodes; // tree
};

class TForm3 {
 public:
  TForm3();
  // Frees the map-point table the window made.
  ~TForm3();
  TForm3(const TForm3&) = delete;
  TForm3& operator=(const TForm3&) = delete;

  // ---- window ----
  std::string Caption;
  int16_t Left = 565, Top = 194, Width = 572, Height = 482;
  bool Visible = false;
  // Captions of the six tabs and whether each shows (tabs 4..6 never do).
  std::string TabCaptions[6];
  bool TabVisible[6] = {true, true, true, false, false, false};
  int32_t ActiveTab = 0;

  // ---- tab 1, "自动加药" ----
  PanelControl GroupBox1;
  PanelControl Label1, Edit1, Label2;
  PanelControl CheckBox1, Label3, Edit2, Label4, Label5, Edit3, Label6;
  PanelControl CheckBox2, ComboBox1, lbl1, Label7, Edit4, Label8;
  PanelControl CheckBox3, ComboBox2, lbl2, Label13, Edit5, Label9;
  PanelControl CheckBox4, ComboBox3, lbl3, Label14, Edit6, Label10;
  PanelControl CheckBox5, ComboBox4, lbl4, Label15, Edit7, Label11;
  PanelControl CheckBox6, ComboBox5, lbl5, Label16, Edit8, Label12;
  PanelControl CheckBox7, Label17, Edit9, Label18;
  PanelControl CheckBox8, Edit10, Label19, ComboBox6, lbl6, Button1;
  PanelControl CheckBox9, Edit11, Label20, ComboBox7, lbl7, Button2;
  PanelControl Label21;
  // ---- tab 2, "移动地图" ----
  PanelControl TreeView1;
  PanelControl Label23, Label22, Label24, Label25, Label26, Label27;
  PanelControl Edit12, Button3, Button4;
  PanelControl Label28, Edit13, Label29, Edit14, Label30, Edit15, Button5;
  // ---- tab 3, "自动合成" ----
  PanelControl grp1, chk1, cbb1, lbl8, edt1, lbl9, lbl10, lbl11;
  PanelControl grp2, cbb2, lbl12, Edit16, btn1;
  PanelControl grp3, btn2, btn3, edt2;
  // ---- tab 4, "战斗一" (hidden) ----
  PanelControl CheckBox12, CheckBox13, CheckBox14, CheckBox15, CheckBox16, CheckBox17, CheckBox18;
  PanelControl CheckBox19, CheckBox20, CheckBox21, CheckBox22, CheckBox23, CheckBox24, Button6;
  // ---- tab 5, "热键一" (hidden): the binding boxes ----
  PanelControl Edit17, Edit18, Edit19, Edit20, Edit21, Edit22, Edit23, Edit24;
  PanelControl Edit25, Edit26, Edit27, Edit28, Edit29, Edit30, Edit31;
  // ---- tab 6, "小游戏/自修/猜谜" (hidden) ----
  PanelControl CheckBox51, ComboBox16;

  // Every control in tab and creation order (the named ones and those
  // without a name of their own), for the view.
  std::vector<PanelControl*> Controls;

  // ---- state ----
  bool SettingsPending = true;
  // The character whose settings the controls hold (0 none yet).
  int32_t SettingsOwner = 0;
  VrnTime_New DetectTimer, RestTimer, ItemTimer1, ItemTimer2, MoveMapTimer, ComposeTimer;
  int32_t ComposeItemId = 0;
  int32_t ComposeSuccesses = 0, ComposeFailures = 0;
  // The first of Alt, Ctrl and Shift pressed in a binding box; 0 none.
  static uint16_t FirstModifierKey;

  // ---- from outside ----
  // Show true (command bar, F12): without permission a notice; otherwise
  // shows a hidden panel or hides a shown one. Show false (every role
  // record): loads the settings of the character when due, nothing more.
  void TogglePanel(bool show);
  // Every frame of the game stage while the permission is set.
  void Tick();
  // Asked first about every key press; true when a binding took it.
  bool HandleHotKey(uint16_t key, uint8_t shift);
  // The close button: hides and saves.
  void FormClose();
  // Writes the settings of the character they belong to (hide, switch, exit).
  void SaveSettings();

  // ---- 23.101 helpers ----
  static int32_t EditValue(const PanelControl& box);
  // The typed character passes (true) or is dropped.
  static bool DigitsOnly(char typed);
  static void ShowCount(PanelControl& label, int32_t count);
  bool Permitted() const;
  // The settings file of a character (data folder, mainpic\PlugIn_<id>.ini).
  static std::string SettingsFileName(int32_t characterId);
  void ReadSettings(int32_t characterId);
  bool WriteSettings(int32_t characterId);

  // ---- potions, rest and timed items ----
  void BattleAutomation();
  bool RestAllowed() const;
  void UseLifeItem(bool use);
  void UseInPowerItem(bool use);
  void UseKillItem(bool use);
  void UseSpiritItem(bool use);
  void UseGodItem(bool use);
  void UseTimedItem1(bool use);
  void UseTimedItem2(bool use);
  static int32_t ItemIdOf(const PanelControl& list);
  // ComboBox1Change..ComboBox7Change: recount without using.
  void ItemListChanged(int32_t rule);
  void Button1Click();
  void Button2Click();

  // ---- map points ----
  void LoadMoveMapList();
  void FillMoveMapTree();
  void TreeView1DblClick();
  void MapMoveCooldown();

  // ---- composing and donations ----
  void AutoComposeTick();
  void ComposeOnce();
  void cbb1Change();
  void cbb2Change();
  void RefreshMaterialCount();
  static int32_t MaterialIdOf(const PanelControl& list);
  void btn1Click();
  void btn2Click();
  void btn3Click();
  // Messages 26 and 100 while composing has run.
  void ComposeSucceeded();
  void ComposeFailed();
  void ComposeRefused();

  // ---- hidden tabs and hot keys ----
  void FormatBinding(PanelControl& box, uint16_t key, uint8_t shift);
  void ClearDuplicateBinding(const std::string& text, const PanelControl& box);
  // Edit17KeyDown..Edit31KeyDown and the key releases of those boxes.
  void BindingKeyDown(PanelControl& box, uint16_t key, uint8_t shift);
  void BindingKeyUp();
  void Button6Click();
  // The fast-walk box keeps its caption and state but sends nothing.
  void CheckBox14Click() {}
  void ComboBox16Change();
  void FillStudyArts();
  // The fifteen binding boxes in dispatch order.
  PanelControl* BindingBoxes[15] = {};

 private:
  struct ItemRule {
    PanelControl* Check;
    PanelControl* List;
    PanelControl* Count;
    PanelControl* Threshold;  // interval box for the timed rules
    uint8_t Mode;
  };
  ItemRule Rule(int32_t rule);
  void RunRule(int32_t rule, bool use);
  int64_t WatchedValue(int32_t rule) const;
  void Rest(TBX_Fight& fight);
  void TimedRule(int32_t rule, VrnTime_New& timer, const PanelControl& interval);
  void FirstLoad(int32_t characterId);
  // The stopwatches of the frame's work look at one reading of the clock,
  // so the frame costs the same whichever of them restarts.
  int64_t Now() const;
  bool Due(const VrnTime_New& watch, uint32_t ms) const { return watch.PassedAt(ms, Now()); }
  void Restart(VrnTime_New& watch) const { watch.StartAt(Now()); }
  int64_t tickNow_ = -1;
  void FireBinding(int32_t box, uint16_t key, bool byName);

  void Build();
  PanelControl& Add(PanelControl& c, PanelKind kind, const char* name, uint8_t tab, const char* text,
                    int x, int y, int w, int h);
  PanelControl& AddOther(PanelKind kind, uint8_t tab, const char* text, int x, int y, int w, int h);
  std::deque<PanelControl> others_;
};

// The panel; created by the program third, after the main window and the
// agreement window; null until then.
inline TForm3* AutoPanel = nullptr;
