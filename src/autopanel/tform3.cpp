// The panel's window: its controls and texts, the permission that gates it,
// showing and hiding, the settings file and the per-frame work.
#include "autopanel/tform3.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chars/gk_role.h"
#include "platform/clock.h"
#include "platform/data_path.h"
#include "platform/ini_file.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "res/move_map_table.h"
#include "stage/gk_stagectrl.h"
#include "text/gbbig5_convert.h"
#include "windows/gk_noteform.h"

uint16_t TForm3::FirstModifierKey = 0;

namespace {

// ReadSettings and WriteSettings both use this section; another name would leave the values in
// existing files unread.
constexpr const char* kSection = "AutoUse";

// The item ids of the seven choice lists, in list order.
const std::vector<int32_t> kLifeItems = {31011, 31165, 31906, 31908, 31909};
// The settings file stores a selection as a position in its list, not as an item id. Reordering or
// inserting ids therefore changes what a saved setting picks: Item_InPower=2 selects 31032 only
// while that id stays third.
const std::vector<int32_t> kInPowerItems = {31094, 31165, 31032, 31035, 31037, 31039, 31158, 31159, 31160, 31101};
const std::vector<int32_t> kKillItems = {31122, 31123, 31124, 31139, 31140, 58400};
const std::vector<int32_t> kSpiritItems = {31165, 31909, 31101};
const std::vector<int32_t> kGodItems = {31165, 31909};
// Serves both ComboBox6 and ComboBox7, which keep separate selections.
const std::vector<int32_t> kTimedItems = {28254, 28196};

// The blocks are not in numeric order, and the list keeps this sequence: 49053 is entry 0, 49009
// entry 11, 49025 entry 25 and 49064 entry 27, for 34 entries in all.
std::vector<int32_t> ComposeItems() {
  std::vector<int32_t> ids;
  for (int32_t id = 49053; id <= 49063; ++id) ids.push_back(id);
  for (int32_t id = 49009; id <= 49022; ++id) ids.push_back(id);
  ids.push_back(49025);
  ids.push_back(49026);
  for (int32_t id = 49064; id <= 49070; ++id) ids.push_back(id);
  return ids;
}

// The range check comes before the narrowing cast, which would turn 65537 into 1. Index 0 counts
// as not found, and an item that is not found gets an empty name.
std::string ItemName(int32_t id) {
  if (id <= 0 || id > 65535) return std::string();
  const uint16_t index = ItemIndexOfId(static_cast<uint16_t>(id));
  return index != 0 && index < ItemTable.size() ? LocalizeText(ItemTable[index].Name()) : std::string();
}

// Items and ItemIds stay parallel: an id without a name still gets an empty entry, so one
// ItemIndex serves both. The first entry is selected, or -1 when the list is empty.
void FillItems(PanelControl& list, const std::vector<int32_t>& ids) {
  list.Items.clear();
  list.ItemIds = ids;
  for (int32_t id : ids) list.Items.push_back(ItemName(id));
  list.ItemIndex = ids.empty() ? -1 : 0;
}

}  // namespace

// ---- creation -------------------------------------------------------------------------

PanelControl& TForm3::Add(PanelControl& c, PanelKind kind, const char* name, uint8_t tab, const char* text,
                          int x, int y, int w, int h) {
  c.Kind = kind;
  c.Name = name;
  c.Tab = tab;
  c.Left = static_cast<int16_t>(x);
  c.Top = static_cast<int16_t>(y);
  c.Width = static_cast<int16_t>(w);
  c.Height = static_cast<int16_t>(h);
  // Edit boxes keep their initial text; every caption is the program's own
  // text for this system.
  c.Text = kind == PanelKind::Edit ? std::string(text) : LocalizeText(text);
  // Only the address is stored, so the control must stay where it is while the panel lives. Its
  // position in Controls is the index that the window's events carry back.
  Controls.push_back(&c);
  return c;
}

// Makes a control that has no member and no name of its own; after this it is reached through
// Controls or the returned reference.
PanelControl& TForm3::AddOther(PanelKind kind, uint8_t tab, const char* text, int x, int y, int w, int h) {
  // Add keeps the address of the new element, so others_ must be a container whose elements stay
  // in place as it grows at the end. One that relocates them would leave dangling pointers in
  // Controls.
  others_.emplace_back();
  return Add(others_.back(), kind, "", tab, text, x, y, w, h);
}

TForm3::TForm3() {
  // The map-point table first: the tree is filled from it below.
  if (MoveMapTable == nullptr) MoveMapTable = new TPlugIn_Common();
  Caption = LocalizeText("内挂");
  // Six captions, the number PanelView::Layout copies. Entry 0 belongs to the controls created
  // with tab 1.
  const char* tabs[6] = {"自动加药", "移动地图", "自动合成", "战斗一", "热键一", "小游戏/自修/猜谜"};
  for (int i = 0; i < 6; ++i) TabCaptions[i] = LocalizeText(tabs[i]);
  ActiveTab = 0;
  Build();
  // The lists.
  FillItems(ComboBox1, kLifeItems);
  FillItems(ComboBox2, kInPowerItems);
  FillItems(ComboBox3, kKillItems);
  FillItems(ComboBox4, kSpiritItems);
  FillItems(ComboBox5, kGodItems);
  FillItems(ComboBox6, kTimedItems);
  FillItems(ComboBox7, kTimedItems);
  FillItems(cbb1, ComposeItems());
  // These names are written out instead of looked up in the item table, so each must stand at the
  // position of its id: the second name goes with 37152.
  cbb2.Items = {LocalizeText("木材"), LocalizeText("石头"), LocalizeText("钢铁"), LocalizeText("炭火")};
  cbb2.ItemIds = {37155, 37152, 37154, 37153};
  cbb2.ItemIndex = 0;
  LoadMoveMapList();
}

// The constructor takes over a MoveMapTable that already exists, and it is freed here whoever made
// it. Setting it to null lets a later panel make a new one.
TForm3::~TForm3() {
  delete MoveMapTable;
  MoveMapTable = nullptr;
}

// Creates the controls tab by tab and must run once per panel, since a second run would append
// every control to Controls again. Tabs 4 to 6 give position and size as 0.
void TForm3::Build() {
  const PanelKind L = PanelKind::Label, E = PanelKind::Edit, C = PanelKind::CheckBox, B = PanelKind::Button,
                  CB = PanelKind::Combo, G = PanelKind::Group, R = PanelKind::Radio;
  // Tab 1.
  Add(GroupBox1, G, "GroupBox1", 1, "战斗内自动", 6, 30, 556, 238);
  Add(Label1, L, "Label1", 1, "设定侦测速度", 14, 50, 96, 20);
  // Add returns the control, so settings that differ from its defaults can be chained. The 300
  // stays in force until a settings file supplies RunTime_Medicine.
  Add(Edit1, E, "Edit1", 1, "300", 112, 50, 56, 20).DigitsOnly = true;
  Add(Label2, L, "Label2", 1, "毫秒(1秒=1000毫秒，请勿设太低，以免影响游戏逻辑效率)", 172, 50, 384, 20);
  Add(CheckBox1, C, "CheckBox1", 1, "自动休", 14, 76, 84, 20);
  Add(Label3, L, "Label3", 1, "血低于", 100, 76, 50, 20);
  Add(Edit2, E, "Edit2", 1, "0", 152, 76, 60, 20).DigitsOnly = true;
  Add(Label4, L, "Label4", 1, "休", 216, 76, 20, 20);
  Add(Label5, L, "Label5", 1, "直到血多于", 240, 76, 84, 20);
  Add(Edit3, E, "Edit3", 1, "0", 326, 76, 60, 20).DigitsOnly = true;
  Add(Label6, L, "Label6", 1, "停", 390, 76, 20, 20);
  struct Row {
    PanelControl *check, *list, *count, *label, *edit, *use;
    const char *checkName, *listName, *countName, *labelName, *labelText, *editName, *useName;
  } rows[] = {
      {&CheckBox2, &ComboBox1, &lbl1, &Label7, &Edit4, &Label8, "CheckBox2", "ComboBox1", "lbl1", "Label7", "血低于",
       "Edit4", "Label8"},
      {&CheckBox3, &ComboBox2, &lbl2, &Label13, &Edit5, &Label9, "CheckBox3", "ComboBox2", "lbl2", "Label13", "内低于",
       "Edit5", "Label9"},
      {&CheckBox4, &ComboBox3, &lbl3, &Label14, &Edit6, &Label10, "CheckBox4", "ComboBox3", "lbl3", "Label14",
       "杀气低于", "Edit6", "Label10"},
      {&CheckBox5, &ComboBox4, &lbl4, &Label15, &Edit7, &Label11, "CheckBox5", "ComboBox4", "lbl4", "Label15", "精低于",
       "Edit7", "Label11"},
      {&CheckBox6, &ComboBox5, &lbl5, &Label16, &Edit8, &Label12, "CheckBox6", "ComboBox5", "lbl5", "Label16", "神低于",
       "Edit8", "Label12"},
  };
  // The five rows share one layout, 26 apart: they stand at 102, 128, 154, 180 and 206. That
  // leaves y at 232 for the controls after the loop.
  int y = 102;
  for (Row& r : rows) {
    Add(*r.check, C, r.checkName, 1, "自动使用", 14, y, 84, 20);
    // The list is still empty here; the constructor fills it once Build has returned.
    Add(*r.list, CB, r.listName, 1, "", 100, y, 130, 22);
    Add(*r.count, L, r.countName, 1, "数量:0", 234, y, 70, 20);
    Add(*r.label, L, r.labelName, 1, r.labelText, 306, y, 66, 20);
    Add(*r.edit, E, r.editName, 1, "", 374, y, 60, 20).DigitsOnly = true;
    Add(*r.use, L, r.useName, 1, "使用", 438, y, 40, 20);
    y += 26;
  }
  // The four controls at this height start hidden, yet CheckBox7 and Edit9 remain in kKeys, so
  // their values are still loaded and saved.
  Add(CheckBox7, C, "CheckBox7", 1, "自动逃离", 14, y, 84, 20).Visible = false;
  Add(Label17, L, "Label17", 1, "血低于", 100, y, 50, 20).Visible = false;
  Add(Edit9, E, "Edit9", 1, "", 152, y, 60, 20).DigitsOnly = true;
  Edit9.Visible = false;
  Add(Label18, L, "Label18", 1, "逃离", 216, y, 40, 20).Visible = false;
  struct Timed {
    PanelControl *check, *edit, *label, *list, *count, *button;
    const char *checkName, *editName, *labelName, *listName, *countName, *buttonName;
    int y;
  } timed[] = {
      {&CheckBox8, &Edit10, &Label19, &ComboBox6, &lbl6, &Button1, "CheckBox8", "Edit10", "Label19", "ComboBox6", "lbl6",
       "Button1", 280},
      {&CheckBox9, &Edit11, &Label20, &ComboBox7, &lbl7, &Button2, "CheckBox9", "Edit11", "Label20", "ComboBox7", "lbl7",
       "Button2", 308},
  };
  for (Timed& t : timed) {
    Add(*t.check, C, t.checkName, 1, "每隔几秒自动使用物品", 8, t.y, 172, 20);
    Add(*t.edit, E, t.editName, 1, "60", 182, t.y, 50, 20).DigitsOnly = true;
    Add(*t.label, L, t.labelName, 1, "秒", 236, t.y, 20, 20);
    Add(*t.list, CB, t.listName, 1, "", 260, t.y, 130, 22);
    Add(*t.count, L, t.countName, 1, "数量:0", 394, t.y, 70, 20);
    Add(*t.button, B, t.buttonName, 1, "使用物品", 468, t.y, 90, 22);
  }
  Add(Label21, L, "Label21", 1, "可使用的物品有:宝典,秘本,残张，XX之心，正露丸，寒冰丹.....", 8, 340, 556, 20);

  // Tab 2.
  Add(TreeView1, PanelKind::Tree, "TreeView1", 2, "", 8, 30, 250, 410);
  Add(Label23, L, "Label23", 2, "目前场景:", 270, 30, 70, 20);
  // Text set on the returned control bypasses LocalizeText, which Add applies to every kind except
  // edit boxes.
  Add(Label22, L, "Label22", 2, "", 342, 30, 60, 20).Text = "1111";
  Add(Label24, L, "Label24", 2, "X轴:", 270, 54, 70, 20);
  Add(Label25, L, "Label25", 2, "", 342, 54, 60, 20).Text = "1111";
  Add(Label26, L, "Label26", 2, "Y轴:", 270, 78, 70, 20);
  Add(Label27, L, "Label27", 2, "", 342, 78, 60, 20).Text = "1111";
  // Add leaves the text of an edit box as given, so this one is localised by hand.
  Add(Edit12, E, "Edit12", 2, "", 270, 106, 200, 22).Text = LocalizeText("地点说明");
  Add(Button3, B, "Button3", 2, "记录此地点", 270, 134, 100, 24);
  Add(Button4, B, "Button4", 2, "移动", 380, 134, 80, 24).Visible = false;
  Add(Label28, L, "Label28", 2, "场景:", 270, 176, 50, 20);
  Add(Edit13, E, "Edit13", 2, "0", 322, 176, 80, 20);
  Add(Label29, L, "Label29", 2, "X轴:", 270, 200, 50, 20);
  Add(Edit14, E, "Edit14", 2, "0", 322, 200, 80, 20);
  Add(Label30, L, "Label30", 2, "Y轴:", 270, 224, 50, 20);
  Add(Edit15, E, "Edit15", 2, "0", 322, 224, 80, 20);
  Add(Button5, B, "Button5", 2, "直接飞", 270, 252, 100, 24).Enabled = false;

  // Tab 3.
  Add(grp1, G, "grp1", 3, "总坛合成物品", 6, 30, 556, 112);
  Add(chk1, C, "chk1", 3, "开始自动合成", 14, 50, 120, 20);
  Add(cbb1, CB, "cbb1", 3, "", 140, 50, 160, 22);
  Add(lbl8, L, "lbl8", 3, "合成速度：", 14, 80, 80, 20);
  Add(edt1, E, "edt1", 3, "", 96, 80, 70, 20).DigitsOnly = true;
  Add(lbl9, L, "lbl9", 3, "毫秒", 170, 80, 40, 20);
  Add(lbl10, L, "lbl10", 3, "成功：0", 14, 110, 120, 20);
  Add(lbl11, L, "lbl11", 3, "失败：0", 150, 110, 120, 20);
  Add(grp2, G, "grp2", 3, "捐物资", 6, 150, 556, 60);
  Add(cbb2, CB, "cbb2", 3, "", 14, 174, 100, 22);
  Add(lbl12, L, "lbl12", 3, "数量", 120, 174, 80, 20);
  Add(Edit16, E, "Edit16", 3, "", 204, 174, 70, 20).DigitsOnly = true;
  Add(btn1, B, "btn1", 3, "捐", 280, 174, 60, 22);
  Add(grp3, G, "grp3", 3, "捐钱给组织", 6, 218, 556, 60);
  Add(btn2, B, "btn2", 3, "捐钱", 14, 242, 80, 22);
  Add(btn3, B, "btn3", 3, "领钱", 100, 242, 80, 22);
  Add(edt2, E, "edt2", 3, "", 186, 242, 120, 20).DigitsOnly = true;

  // Tab 4: the battle options; nothing but CheckBox14 and Button6 acts.
  AddOther(G, 4, "遇敌功能", 0, 0, 0, 0);
  for (const char* t : {"正常遇敌", "原地遇敌", "一步遇敌", "不遇敌", "快速遇敌"}) AddOther(R, 4, t, 0, 0, 0, 0);
  AddOther(C, 4, "战斗逃离", 0, 0, 0, 0);
  AddOther(C, 4, "被P逃离", 0, 0, 0, 0);
  AddOther(G, 4, "普通功能", 0, 0, 0, 0);
  // Pairs a member control with its name and text; the binding boxes of tab 5 reuse it.
  struct Named {
    PanelControl* c;
    const char* name;
    const char* text;
  } options[] = {
      {&CheckBox12, "CheckBox12", "快速修炼"},     {&CheckBox13, "CheckBox13", "快速聚气"},
      {&CheckBox14, "CheckBox14", "快速行走"},     {&CheckBox15, "CheckBox15", "瞬移(不断线)"},
      {&CheckBox16, "CheckBox16", "Npc点穴"},      {&CheckBox17, "CheckBox17", "GM看世界"},
      {&CheckBox18, "CheckBox18", "总坛特攻穿透"}, {&CheckBox19, "CheckBox19", "战斗快退"},
      {&CheckBox20, "CheckBox20", "穿跃"},         {&CheckBox21, "CheckBox21", "PK休息"},
      {&CheckBox22, "CheckBox22", "隐形"},         {&CheckBox23, "CheckBox23", "海上防追杀"},
      {&CheckBox24, "CheckBox24", "自动修内"},
  };
  for (Named& o : options) Add(*o.c, C, o.name, 4, o.text, 0, 0, 0, 0);
  Add(Button6, B, "Button6", 4, "清除设定", 0, 0, 0, 0);
  AddOther(G, 4, "特殊功能", 0, 0, 0, 0);
  for (const char* t : {"快速出招", "战斗瞬移A(移动不卡画面)", "战斗瞬移B", "Npc防追杀", "无敌烙跑", "流血无效",
                        "混乱无效", "封穴无效", "麻痹无效"})
    AddOther(C, 4, t, 0, 0, 0, 0);
  AddOther(L, 4, "战斗移动速度调整", 0, 0, 0, 0);
  AddOther(CB, 4, "", 0, 0, 0, 0);
  AddOther(L, 4, "数值越高移动速度越快", 0, 0, 0, 0);
  AddOther(G, 4, "快出调整", 0, 0, 0, 0);
  for (const char* t : {"1", "2", "3", "4", "5"}) AddOther(R, 4, t, 0, 0, 0, 0);
  AddOther(CB, 4, "", 0, 0, 0, 0);
  AddOther(CB, 4, "", 0, 0, 0, 0);
  AddOther(L, 4, "快速调整项内，数值越低，速度越\r快，请自行配合电脑速度微调", 0, 0, 0, 0);

  // Tab 5: the binding boxes, each with its label.
  Named bindings[] = {
      {&Edit17, "Edit17", "移动热键"},         {&Edit18, "Edit18", "特功热键"},
      {&Edit19, "Edit19", "绝学热键-Ctrl+F"},  {&Edit20, "Edit20", "逃离热键"},
      {&Edit21, "Edit21", "防御热键"},         {&Edit22, "Edit22", "轻功热键"},
      {&Edit23, "Edit23", "放毒热键"},         {&Edit24, "Edit24", "封穴热键"},
      {&Edit25, "Edit25", "内功热键"},         {&Edit26, "Edit26", "医术热键"},
      {&Edit27, "Edit27", "休息热键"},         {&Edit28, "Edit28", "绝学热键-Alt+F1"},
      {&Edit29, "Edit29", "绝学热键-Alt+F2"},  {&Edit30, "Edit30", "绝学热键-Alt+F3"},
      {&Edit31, "Edit31", "暗器热键"},
  };
  int i = 0;
  for (Named& b : bindings) {
    AddOther(L, 5, b.text, 0, 0, 0, 0);
    // The Binding flag makes PanelView::KeyDown pass the box's keys to BindingKeyDown; keys
    // pressed in other boxes are dropped there.
    Add(*b.c, E, b.name, 5, "", 0, 0, 0, 0).Binding = true;
    // BindingBoxes follows the order of the table above: slot 0 is Edit17 and slot 14 is Edit31. A
    // new row needs room in that array.
    BindingBoxes[i++] = b.c;
  }
  AddOther(C, 5, "绝学是否自动出招", 0, 0, 0, 0);
  AddOther(L, 5, "绝学快招调整", 0, 0, 0, 0);
  AddOther(CB, 5, "", 0, 0, 0, 0);
  AddOther(CB, 5, "", 0, 0, 0, 0);
  AddOther(L, 5, "使用物品热键", 0, 0, 0, 0);
  AddOther(E, 5, "", 0, 0, 0, 0);
  AddOther(CB, 5, "", 0, 0, 0, 0);

  // Tab 6: only the self-study group is enabled.
  AddOther(G, 6, "小游戏过关", 0, 0, 0, 0).Enabled = false;
  // Disabled one by one, because the enabled controls of this tab come after them.
  for (int k = 0; k < 16; ++k) AddOther(C, 6, "", 0, 0, 0, 0).Enabled = false;
  Add(CheckBox51, C, "CheckBox51", 6, "自修中..", 0, 0, 0, 0);
  Add(ComboBox16, CB, "ComboBox16", 6, "", 0, 0, 0, 0);
  AddOther(C, 6, "没学点时，自动吃大,中,小记忆\r天书（满）", 0, 0, 0, 0);
  AddOther(C, 6, "每一小时自动雇佣书童", 0, 0, 0, 0);
  // Marks where the disabled block starts; the loop at the end of Build disables everything added
  // from here on. A control that should stay enabled has to be added before this line.
  const size_t disabledFrom = Controls.size();
  AddOther(G, 6, "研读进阶技能书", 0, 0, 0, 0);
  AddOther(L, 6, "", 0, 0, 0, 0);
  AddOther(CB, 6, "", 0, 0, 0, 0);
  AddOther(CB, 6, "", 0, 0, 0, 0);
  AddOther(C, 6, "开始研读进阶技能书", 0, 0, 0, 0);
  AddOther(G, 6, "交易之道", 0, 0, 0, 0);
  AddOther(C, 6, "练习交易之道", 0, 0, 0, 0);
  AddOther(E, 6, "", 0, 0, 0, 0);
  AddOther(L, 6, "预设5000毫秒=5秒", 0, 0, 0, 0);
  AddOther(G, 6, "猜谜", 0, 0, 0, 0);
  AddOther(L, 6, "请在猜谜前,先勾选,即可自\r动答题", 0, 0, 0, 0);
  AddOther(C, 6, "答对题数：0", 0, 0, 0, 0);
  for (size_t k = disabledFrom; k < Controls.size(); ++k) Controls[k]->Enabled = false;
}

// ---- small helpers ---------------------------------------------------------------------

int32_t TForm3::EditValue(const PanelControl& box) {
  const std::string& t = box.Text;
  // Ten digits are the most an int32_t can need, and ten nines still fit the int64_t sum, so it
  // cannot overflow. The limit counts characters: ten zeros followed by a 5 give 0, not 5.
  if (t.empty() || t.size() > 10) return 0;
  int64_t v = 0;
  for (char ch : t) {
    // One character that is not a digit makes the whole text 0; signs and spaces are not skipped,
    // so "-5" and " 5" both give 0.
    if (ch < '0' || ch > '9') return 0;
    v = v * 10 + (ch - '0');
  }
  // 2147483647 is returned as it is, while 2147483648 gives 0 instead of being clamped to the
  // maximum.
  return v > INT32_MAX ? 0 : static_cast<int32_t>(v);
}

// Backspace passes along with the digits, so a filter built on this still lets the player erase.
bool TForm3::DigitsOnly(char typed) { return (typed >= '0' && typed <= '9') || typed == '\b'; }

// A negative count is treated like zero: -1 shows as 0 in red. The red flag is cleared again as
// soon as the count is positive.
void TForm3::ShowCount(PanelControl& label, int32_t count) {
  if (count > 0) {
    label.Text = LocalizeText("数量:" + std::to_string(count));
    label.Red = false;
  } else {
    label.Text = LocalizeText("数量:0");
    label.Red = true;
  }
}

// Also false while there is no GameStage, so Tick and TogglePanel may be called before the stage
// exists.
bool TForm3::Permitted() const { return GameStage != nullptr && GameStage->AutoPanelPermission != 0; }

// ---- showing -------------------------------------------------------------------------

void TForm3::TogglePanel(bool show) {
  // With show false, a call changes no visibility: it only loads settings that are due and refills
  // the study arts. A refusal is then silent too.
  if (!Permitted()) {
    if (show && MessageLog != nullptr) MessageLog->ShowNotice(LocalizeText("内挂功能暂时未开放"), 0);
    return;
  }
  // Without an own role the id is 0, the owner for which SaveSettings writes nothing.
  const int32_t character = OwnRole != nullptr ? OwnRole->Id : 0;
  // Another character came in: the one before keeps its settings, and this
  // one's are read.
  if (!SettingsPending && character != SettingsOwner) {
    // The save must come before the flag is set, because SaveSettings returns at once while
    // SettingsPending is true. SettingsOwner still names the former character here: going from 12
    // to 34 writes PlugIn_12.ini, and FirstLoad(34) follows.
    SaveSettings();
    SettingsPending = true;
  }
  if (SettingsPending) {
    SettingsPending = false;
    FirstLoad(character);
  }
  if (show) {
    Visible = !Visible;
    // Visible has already been flipped, so this saves when the panel has just been hidden, not
    // when it opens.
    if (!Visible) SaveSettings();
  }
  FillStudyArts();
}

// Unlike TogglePanel, this does not ask for the permission, so the window can be closed and its
// settings saved even after the permission has gone.
void TForm3::FormClose() {
  Visible = false;
  SaveSettings();
}

// Runs for each character taken over, not just once per program run. The settings are read first
// so that the rules work on this character's controls, and the timers are started after that.
void TForm3::FirstLoad(int32_t characterId) {
  ReadSettings(characterId);
  for (int32_t rule = 0; rule < 7; ++rule) RunRule(rule, false);
  DetectTimer.Start();
  ItemTimer1.Start();
  ItemTimer2.Start();
  RestTimer.Start();
  RefreshMaterialCount();
  ComposeTimer.Start();
}

void TForm3::Tick() {
  if (!Permitted()) return;
  // One clock reading serves the whole tick: Now() returns it while the three steps below run, so
  // they all measure against the same moment.
  tickNow_ = static_cast<int64_t>(CurrentClock().MonotonicMs());
  BattleAutomation();
  MapMoveCooldown();
  AutoComposeTick();
  // Back to -1, so that a handler called between ticks gets the current time from Now() and not
  // that of the last tick.
  tickNow_ = -1;
}

int64_t TForm3::Now() const {
  // 0 is a valid time, so only a negative value means that no tick is running.
  return tickNow_ >= 0 ? tickNow_ : static_cast<int64_t>(CurrentClock().MonotonicMs());
}

// ---- settings ------------------------------------------------------------------------

namespace {

// How a control's value becomes a number in the file: Check is 0 or 1, Number is the value of the
// edit box, List is the selected position.
enum class KeyKind { Check, Number, List };
// Control is a pointer to a member, resolved with this->* at each use, so the one constant table
// works for any panel object.
struct SettingKey {
  const char* Key;
  PanelControl TForm3::*Control;
  KeyKind Kind;
};

// The same table drives reading and writing, so a row added here is both loaded and saved. The key
// texts are the file format: renaming one leaves the value saved under the old name unread.
const SettingKey kKeys[] = {
    {"RunTime_Medicine", &TForm3::Edit1, KeyKind::Number},
    {"Check_Rest", &TForm3::CheckBox1, KeyKind::Check},
    {"Value_Rest_Low", &TForm3::Edit2, KeyKind::Number},
    {"Value_Rest_High", &TForm3::Edit3, KeyKind::Number},
    {"Check_Life", &TForm3::CheckBox2, KeyKind::Check},
    {"Item_Life", &TForm3::ComboBox1, KeyKind::List},
    {"Value_Life_Low", &TForm3::Edit4, KeyKind::Number},
    {"Check_InPower", &TForm3::CheckBox3, KeyKind::Check},
    {"Item_InPower", &TForm3::ComboBox2, KeyKind::List},
    {"Value_InPower_Low", &TForm3::Edit5, KeyKind::Number},
    {"Check_Kill", &TForm3::CheckBox4, KeyKind::Check},
    {"Item_Kill", &TForm3::ComboBox3, KeyKind::List},
    {"Value_Kill_Low", &TForm3::Edit6, KeyKind::Number},
    {"Check_Spirit", &TForm3::CheckBox5, KeyKind::Check},
    {"Item_Spirit", &TForm3::ComboBox4, KeyKind::List},
    {"Value_Spirit_Low", &TForm3::Edit7, KeyKind::Number},
    {"Check_God", &TForm3::CheckBox6, KeyKind::Check},
    {"Item_God", &TForm3::ComboBox5, KeyKind::List},
    {"Value_God_Low", &TForm3::Edit8, KeyKind::Number},
    {"Check_Escape", &TForm3::CheckBox7, KeyKind::Check},
    {"Value_Escape_Low", &TForm3::Edit9, KeyKind::Number},
    {"Check_UseItm1", &TForm3::CheckBox8, KeyKind::Check},
    {"Time_UseItm1", &TForm3::Edit10, KeyKind::Number},
    {"Item_UseItm1", &TForm3::ComboBox6, KeyKind::List},
    {"Check_UseItm2", &TForm3::CheckBox9, KeyKind::Check},
    {"Time_UseItm2", &TForm3::Edit11, KeyKind::Number},
    {"Item_UseItm2", &TForm3::ComboBox7, KeyKind::List},
};

}  // namespace

// Each character has its own file: id 1234 gives "mainpic\PlugIn_1234.ini". This is a name
// relative to DataDir, which DataPath turns into a real path.
std::string TForm3::SettingsFileName(int32_t characterId) {
  return "mainpic\\PlugIn_" + std::to_string(characterId) + ".ini";
}

void TForm3::ReadSettings(int32_t characterId) {
  // Set before the early return below, so a character without a file still becomes the owner and
  // its next save goes to its own file.
  SettingsOwner = characterId;
  const auto path = DataPath::Find(DataDir, SettingsFileName(characterId));
  if (!path) return;  // no file: every control keeps its value
  const IniFile ini(*path);
  for (const SettingKey& k : kKeys) {
    PanelControl& c = this->*k.Control;
    switch (k.Kind) {
      case KeyKind::Check:
        if (ini.ReadInteger(kSection, k.Key, c.Checked ? 1 : 0) == 1) c.Checked = true;
        break;
      case KeyKind::Number:
        // The box's present number is the fallback for a missing key. The text is rewritten from
        // the number either way, so an empty box without a key becomes "0".
        c.Text = std::to_string(ini.ReadInteger(kSection, k.Key, EditValue(c)));
        break;
      case KeyKind::List: {
        // An entry the list does not have keeps the selection.
        const int v = ini.ReadInteger(kSection, k.Key, c.ItemIndex);
        // With the two entries of ComboBox6, a stored 1 is taken, while 2 or -1 is passed over.
        if (v >= 0 && static_cast<size_t>(v) < c.Items.size()) c.ItemIndex = v;
        break;
      }
    }
  }
}

// Each failure is written to the error log before false is returned. SaveSettings does not look at
// the result, so for its callers the log is the only sign of a failed save.
bool TForm3::WriteSettings(int32_t characterId) {
  const std::string game = SettingsFileName(characterId);
  std::error_code ec;
  // The settings folder is made when missing.
  if (!DataPath::Find(DataDir, "mainpic")) {
    const auto folder = DataPath::ForWrite(DataDir, "mainpic");
    // create_directory also answers false when the folder already exists, but then without an
    // error; only false together with an error code counts as a failure.
    if (!folder || (!std::filesystem::create_directory(*folder, ec) && ec)) {
      WriteErrorLog("TForm3.WriteSettings: cannot create " + DataDir + "mainpic: " + ec.message());
      return false;
    }
  }
  const auto path = DataPath::ForWrite(DataDir, game);
  if (!path) {
    WriteErrorLog("TForm3.WriteSettings: refused path " + game);
    return false;
  }
  // Every key in one rewrite (a temporary file renamed over the old one):
  // a save cut off at any point leaves the old file or the new one whole.
  std::vector<std::pair<std::string_view, std::string>> values;
  values.reserve(std::size(kKeys));
  for (const SettingKey& k : kKeys) {
    const PanelControl& c = this->*k.Control;
    // A number box goes through EditValue, so empty or unreadable text is saved as 0. A list
    // without a selection is saved as -1, which ReadSettings later ignores.
    const int value = k.Kind == KeyKind::Check ? (c.Checked ? 1 : 0) : k.Kind == KeyKind::Number ? EditValue(c) : c.ItemIndex;
    // The key is only a view of the table's literal, which outlives the vector; the number's text
    // is a temporary, so the pair owns it as a string.
    values.emplace_back(k.Key, std::to_string(value));
  }
  IniFile ini(*path);
  if (!ini.WriteValues(kSection, values)) {
    WriteErrorLog("TForm3.WriteSettings(" + game + "): " + ini.LastError());
    return false;
  }
  return true;
}

void TForm3::SaveSettings() {
  // Nothing was read yet: there is nothing of a character's to keep.
  if (SettingsPending || SettingsOwner == 0) return;
  // The owner's id is used, not that of the current role: when the character has just changed, the
  // controls still hold the former one's values.
  WriteSettings(SettingsOwner);
}
