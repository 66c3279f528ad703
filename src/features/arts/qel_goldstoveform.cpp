/*
 * Runs the alchemy furnace and its help window. A grade picked from the shared option list goes
 * through ChooseGrade, which tests level, money and materials, then AnswerCount, which settles the
 * number of runs, and StartCraft, which sends the request. Tick reports to the server when the
 * waiting time is over, and TakeResult either starts the next run or stops. The craft count and
 * product are kept in AdvancedSkillState, so the calls do nothing useful without it. The help
 * window leads to the furnace only for a role with an alchemy kind.
 */
#include "features/arts/qel_goldstoveform.h"

#include <algorithm>
#include <string>

#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/main_window.h"
#include "text/character_form.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "windows/gk_noteform.h"
#include "windows/popup_frames.h"
#include "windows/tev_compos.h"

Tqel_GoldStoveForm* FurnaceWindow = nullptr;
Tqel_ExplainForm* FurnaceHelpWindow = nullptr;

namespace {

constexpr const char* kStoveCursorFile = "cursor\\Cur64_02.ani";
constexpr const char* kStoveGradeNames[6] = {"第一级虚拟宝物", "第二级虚拟宝物", "第三级虚拟宝物",
                                        "第四级虚拟宝物", "第五级虚拟宝物", "第六级虚拟宝物"};
// Vertical offset of the material panel for each grade, indexed by the list's zero-based hovered
// row.
constexpr int32_t kStoveMarkY[6] = {38, 69, 100, 130, 161, 192};

void StoveNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string StoveItemName(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).Name();
}

const ComposeRecipe* StoveRecipeOf(uint16_t product) {
  // The table is built on first use. The recipe may be null, so callers test it.
  if (ComposeTable == nullptr) CreateComposeTable();
  return ComposeTable->Recipe(ComposeTable->RecordOf(product));
}


// Up to level 20 a special server lets the furnace skip its material tests.
bool StoveSpecialLowLevel() { return SpecialServerFlag != 0 && OwnRole != nullptr && OwnRole->AlchemyLevel <= 20; }

bool StoveWearsAssistant() {
  if (OwnRole == nullptr) return false;
  // Either sign is enough: the role's own flag or the item in any worn slot.
  if (OwnRole->AssistantInUse != 0) return true;
  return std::any_of(std::begin(OwnRole->WornSlots), std::end(OwnRole->WornSlots),
                     [](const WornItemSlot& w) { return w.ItemId == 23062; });
}

void StoveResetCursor() {
  if (GameCursor == nullptr) return;
  GameCursor->SetMode(0);
  GameCursor->SetArmed(false);
}

void StoveDrawPic(const char* key, Surface& target, int32_t x, int32_t y) {
  // A negative index means the picture was not found, and drawing is skipped.
  const int32_t id = WidgetPicIndex(key);
  if (WidgetPics != nullptr && id >= 0) WidgetPics->DrawPic(id, target, x, y, true);
}

}  // namespace

Tqel_GoldStoveForm::Tqel_GoldStoveForm() {
  SetBounds(280, 120, 236, 312);
  Enabled = 1;
  Background = WidgetPicIndex("lote02");
  // Any other kind leaves the text empty. It is read only here, then reused in the list caption
  // and the hover line.
  if (OwnRole != nullptr) KindText = OwnRole->AlchemyKind == 1 ? "<<炼工具>> " : OwnRole->AlchemyKind == 2 ? "<<炼丹>> " : "";
  GradeButton = new Tgk_Button(this);
  GradeButton->SetBounds(82, 292, 90, 40);
  GradeButton->SetPicture(IsSimplifiedChinese(0) ? "gstove4s" : "gstove4");
  GradeButton->OnClick = [this] { OpenGradeList(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(232, 0, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseForm(); };
}

void Tqel_GoldStoveForm::Open() {
  // The window is built once and shown again while the global still points to it.
  if (FurnaceWindow == nullptr) {
    FurnaceWindow = new Tqel_GoldStoveForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(FurnaceWindow);
  }
  FurnaceWindow->ShowForm();
}

void Tqel_GoldStoveForm::ShowForm() { ShowModalForm(this); }

void Tqel_GoldStoveForm::CloseForm() { CloseModalHeldForm(FurnaceWindow); }

uint16_t Tqel_GoldStoveForm::ProductOf(uint8_t kind, int32_t grade) {
  // The range test keeps the two id blocks apart. Grade 3 gives 61540 for kind 1 and 61534 for
  // kind 2; a result of 0 means no product.
  if (grade < 1 || grade > 6) return 0;
  if (kind == 1) return static_cast<uint16_t>(61537 + grade);
  if (kind == 2) return static_cast<uint16_t>(61531 + grade);
  return 0;
}

int32_t Tqel_GoldStoveForm::ServantMoney(uint8_t kind, int32_t grade) {
  static constexpr int32_t kMoney[4][2] = {{220, 340}, {220, 370}, {320, 420}, {320, 470}};
  if (grade < 1 || grade > 4 || kind < 1 || kind > 2) return 0;
  // Rows are grades and columns are kinds: grade 4 of kind 2 costs 470.
  return kMoney[grade - 1][kind - 1];
}

void Tqel_GoldStoveForm::OpenGradeList() {
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  // The list form is shared with other users, so it is closed before being placed and filled
  // again.
  list->CloseList();
  PlaceInFrame(*list, PopupFrame{280, 120, 238, 210, "add005"});
  // Paint recognises the furnace's list by the first three characters of this caption; change both
  // together.
  list->Caption = "炼金术" + KindText;
  list->CaptionColor = 0x0841;
  list->CaptionTop = 14;
  list->RowColor = 31;
  for (const char* name : kStoveGradeNames) list->AddRow(name);
  list->SetPageRows(28);
  list->SetRowsTop(40);
  list->OnChoose = [](void*, int32_t row) {
    // Goes through the global instead of capturing this, since the window may be gone when a row
    // is chosen. The row is passed on as a grade counted from 1.
    if (FurnaceWindow != nullptr) FurnaceWindow->ChooseGrade(row);
  };
  list->ChooseContext = list;
  list->ShowList(1);
}

void Tqel_GoldStoveForm::ChooseGrade(int32_t grade) {
  if (OwnRole == nullptr || AdvancedSkillState == nullptr || grade < 1 || grade > 6) return;
  Tqel_HighLevelSkill& skill = *AdvancedSkillState;
  Tgk_Role& role = *OwnRole;
  // Stored before the tests, so the row is remembered even when the grade is refused.
  skill.CraftRow = static_cast<uint8_t>(grade);
  if (role.AlchemyLevel < GradeLevels[static_cast<size_t>(grade - 1)]) return StoveNotice("等级不足");
  if (skill.ServantHired != 0) {
    // This test has to precede the money test, because ServantMoney returns 0 for grades 5 and 6
    // and would let them through.
    if (grade >= 5) return StoveNotice("请先取消雇用仆人才能练制5级以上虚拟宝物");
    if (role.Money < static_cast<uint32_t>(ServantMoney(role.AlchemyKind, grade)))
      return StoveNotice("雇用仆人状态下 金钱不足");
  }
  const uint16_t product = ProductOf(role.AlchemyKind, grade);
  if (product == 0) return;
  Product = product;
  skill.CraftProduct = product;
  if (ComposeTable == nullptr) CreateComposeTable();
  Recipe = ComposeTable->RecordOf(product);
  const ComposeRecipe* recipe = ComposeTable->Recipe(Recipe);
  // Materials are tested only when neither a hired servant nor the low-level exception applies.
  const bool checks = !(StoveSpecialLowLevel() || skill.ServantHired != 0);
  int32_t first = 0;
  int32_t lowest = 0;
  for (size_t k = 0; recipe != nullptr && k < recipe->Materials.size(); ++k) {
    const ComposeRecipe::Material& m = recipe->Materials[k];
    // A count of zero or less ends the material list, and stopping here also protects the division
    // below.
    if (m.Count <= 0) break;
    // Whole batches only: 7 pieces of a material that needs 2 give 3.
    const int32_t c = role.CountItem(m.Id) / m.Count;
    if (checks) {
      if (StoveWearsAssistant()) {
        // The assistant skips the prompt. MaxCount is set to the same number that is answered, so
        // the limit test in AnswerCount passes.
        MaxCount = ServantRun;
        AnswerCount(true, std::to_string(ServantRun));
        return;
      }
      if (c == 0) return StoveNotice("原料不够");
    } else if (k > 0) {
      // Without material tests only the first material is counted, and its batches become the
      // maximum shown.
      break;
    }
    if (k == 0) {
      first = lowest = c;
    } else if (c != 0 && c < lowest) {
      lowest = c;
    }
  }
  // The scarcest material decides: batches of 9, 3 and 5 give 3. With no recipe both values stay
  // 0.
  MaxCount = std::min(first, lowest);
  std::string prompt = "你要系统自动帮你合成吗？";
  // The sentence about carried materials is left out when a servant works, or when a special
  // server finds none, as the number would mean nothing there.
  if (!(skill.ServantHired != 0 || (SpecialServerFlag != 0 && MaxCount == 0)))
    prompt = "目前身上有" + std::to_string(MaxCount) + "份原料可以合成「" + StoveItemName(Product) + "」，" + prompt;
  if (SharedTextPrompt != nullptr)
    SharedTextPrompt->AskText(
        prompt,
        [](void*, bool ok, const std::string& text) {
          // The answer comes later, so the window is looked up again and may have been closed
          // meanwhile.
          if (FurnaceWindow != nullptr) FurnaceWindow->AnswerCount(ok, text);
        },
        nullptr);
}

void Tqel_GoldStoveForm::AnswerCount(bool ok, const std::string& text) {
  // A text of anything but digits is refused whatever the answer.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return StoveNotice("请输入正确数字");
  if (!ok || AdvancedSkillState == nullptr) return;
  Tqel_HighLevelSkill& skill = *AdvancedSkillState;
  // A count is a plain number of at least one item: an empty text or 0
  // would start a run that never ends.
  const bool digits = !text.empty() && text.size() <= 9;
  // Nine digits at most reach 999999999, which fits an int; a longer text could make stoi throw,
  // so it counts as 0.
  const int32_t typed = digits ? std::stoi(text) : 0;
  if (skill.ServantHired == 0 && typed < 1) return StoveNotice("请输入正确数字");
  // A servant always works a fixed run, whatever was typed.
  skill.CraftCount = skill.ServantHired != 0 ? ServantRun : typed;
  // These two cases skip the comparison with MaxCount, matching the tests left out in ChooseGrade.
  if (StoveSpecialLowLevel() || skill.ServantHired != 0) return StartCraft();
  if (MaxCount < skill.CraftCount) return StoveNotice("超过可合成数量数量");
  StartCraft();
}

void Tqel_GoldStoveForm::StartCraft() {
  // Reaching the limit exactly is already too much. The test runs before every craft, so a long
  // run can end here when the load has grown.
  if (OwnRole != nullptr && OwnRole->GetCarriedWeight() >= OwnRole->GetMaxLoad()) {
    StoveNotice("负重超载,无法合成");
    // A zero CraftStart silences Tick, and the zero count below makes a later TakeResult stop
    // instead of starting again.
    CraftStart = 0;
    if (AdvancedSkillState != nullptr) AdvancedSkillState->CraftCount = 0;
    StoveResetCursor();
    return;
  }
  // Sends the recipe's record number in the compose table, not the product id.
  if (GameSender != nullptr) GameSender->SendGoldStoveCommand(Recipe);
  if (GameCursor != nullptr) {
    // The shape must be loaded into its slot before SetMode selects it.
    GameCursor->LoadShapeFromFile(0, CursorShape, kStoveCursorFile);
    GameCursor->SetMode(CursorShape);
    GameCursor->SetArmed(true);
  }
}

// Takes up a run whose product and count are already known, so it asks nothing, tests neither
// materials nor load, and leaves the cursor alone.
void Tqel_GoldStoveForm::ResumeRun(uint16_t product, int32_t count) {
  Product = product;
  if (AdvancedSkillState != nullptr) {
    AdvancedSkillState->CraftProduct = product;
    AdvancedSkillState->CraftCount = count;
  }
  if (ComposeTable == nullptr) CreateComposeTable();
  Recipe = ComposeTable->RecordOf(product);
  if (GameSender != nullptr) GameSender->SendGoldStoveCommand(Recipe);
}

void Tqel_GoldStoveForm::StopComposing() {
  // Also empties the progress bar, since Paint draws it only for a non-zero CraftStart.
  CraftStart = 0;
  StoveResetCursor();
}

void Tqel_GoldStoveForm::Tick(uint32_t now) {
  if (CraftStart == 0 || AdvancedSkillState == nullptr || AdvancedSkillState->CraftCount <= 0) return;
  // The test server uses its own waiting time. The unsigned subtraction below stays correct when
  // the clock wraps.
  const uint32_t wait = TestServerFlag != 0 ? TestCraftTime : CraftTime;
  if (now - CraftStart < wait) return;
  // Ready allows one report per result: it is cleared here and set again by TakeResult.
  if (Ready != 0) {
    if (GameSender != nullptr) GameSender->SendGoldStoveTick();
    Ready = 0;
  }
  // The interval restarts even if nothing was sent, so an unanswered report is followed by another
  // full wait.
  CraftStart = now;
}

void Tqel_GoldStoveForm::TakeResult(uint16_t product) {
  // A failed craft does not end the run; only the remaining count decides. StartCraft may still
  // stop it for overload.
  if (AdvancedSkillState != nullptr && AdvancedSkillState->CraftCount > 0)
    StartCraft();
  else
    StopComposing();
  // Product 0 is the server's sign for a failed craft.
  StoveNotice(product != 0 ? "得到" + StoveItemName(product) : std::string("合成失败"));
  Ready = 1;
}

void Tqel_GoldStoveForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) {
    WidgetPics->DrawPic(Background, target, Left, Top, true);
    // Strips of the same picture extend the frame downwards, below the part drawn first.
    WidgetPics->DrawPicRect(Background, target, Left, Top + 288, Rect{0, 10, 262, 60}, true);
    WidgetPics->DrawPicRect(Background, target, Left, Top + 333, Rect{0, 292, 262, 312}, true);
  }
  StoveDrawPic("gstove", target, Left + 11, Top + 12);
  StoveDrawPic("gstove1", target, Left + 11, Top + 190);
  const int32_t level = OwnRole != nullptr ? OwnRole->AlchemyLevel : 0;
  const int32_t bar = WidgetPicIndex("gstove2");
  // The bar is 230 pixels wide at level 100 and stays full above it; level 50 shows 115.
  if (WidgetPics != nullptr && bar >= 0 && level > 0)
    WidgetPics->DrawPicRect(bar, target, Left + 17, Top + 196, Rect{0, 0, std::min(level, 100) * 230 / 100, 26}, true);
  const int32_t frame = WidgetPicIndex("life05");
  if (WidgetPics != nullptr && frame >= 0) {
    WidgetPics->DrawPicRect(frame, target, Left + 11, Top + 260, Rect{0, 0, 230, 26}, true);
    WidgetPics->DrawPicRect(frame, target, Left + 240, Top + 260, Rect{292, 0, 302, 26}, true);
  }
  const int32_t fill = WidgetPicIndex("life06");
  if (CraftStart != 0 && WidgetPics != nullptr && fill >= 0) {
    // One step per 1500 ticks, 1.1 pixels each, rounded down: 60000 ticks give 40 steps and 44
    // pixels. The bar is full at 220, after 300000 ticks.
    const int32_t width = std::min<int32_t>(static_cast<int32_t>((FrameNow - CraftStart) / 1500) * 110 / 100, 220);
    if (width > 0) WidgetPics->DrawPicRect(fill, target, Left + 22, Top + 266, Rect{0, 0, width, 26}, true);
  }
  // Without a handler both values are -1, which lies outside the bar, so no hover text appears.
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX - Left : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY - Top : -1;
  if (mx >= 17 && mx < 247 && my >= 196 && my < 222) {
    // The text slides down 3 pixels a frame, from 3 to 27, and starts over once the pointer leaves
    // the bar. It is centred by counting 8 pixels for each byte.
    if (HoverSlide < 25) HoverSlide = std::min(HoverSlide + 3, 27);
    const std::string text = KindText + "Lv:" + std::to_string(level) + " Exp:" +
                             std::to_string(OwnRole != nullptr ? OwnRole->AlchemyExp : 0);
    if (GameFont != nullptr)
      GameFont->DrawText(Left + 132 - static_cast<int32_t>(text.size()) * 4, Top + 210 + HoverSlide, 0, 31, 0, 400, 20,
                         text, target, true);
  } else {
    HoverSlide = 0;
  }
  // The grade list's hovered row shows the grade's materials.
  const TMir_Form* list = OptionListForm;
  // The search from position 0 is a "starts with" test; it keeps the panel away when another
  // window has filled the shared list.
  if (list != nullptr && list->Showing && list->Caption.rfind("炼金术", 0) == 0 && list->HoverRow >= 0 &&
      list->HoverRow < 6 && OwnRole != nullptr && GameFont != nullptr) {
    const int32_t y = kStoveMarkY[list->HoverRow];
    StoveDrawPic("add004", target, Left + 175, Top + y);
    // HoverRow counts from 0 but ProductOf from 1, hence the added one.
    if (const ComposeRecipe* r = StoveRecipeOf(ProductOf(OwnRole->AlchemyKind, list->HoverRow + 1))) {
      // At most five materials are listed, ending at the first without a count, as in ChooseGrade.
      for (int32_t k = 0; k < 5 && r->Materials[static_cast<size_t>(k)].Count > 0; ++k) {
        const auto& m = r->Materials[static_cast<size_t>(k)];
        GameFont->DrawText(Left + 185, Top + y + 10 + 20 * (k + 1), 0, 31, 0, 300, 16,
                           StoveItemName(m.Id) + "x" + std::to_string(m.Count), target, true);
      }
    }
  }
}

void Tqel_GoldStoveForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

// ---- the help window ----

Tqel_ExplainForm::Tqel_ExplainForm() {
  SetBounds(240, 30, 317, 449);
  Enabled = 1;
  Background = WidgetPicIndex("lote04");
  OpenButton = new Tgk_Button(this);
  OpenButton->SetBounds(126, 392, 48, 20);
  OpenButton->SetPicture(IsSimplifiedChinese(0) ? "flw002s" : "flw002");
  OpenButton->OnClick = [this] { OpenFurnace(); };
}

void Tqel_ExplainForm::Open() {
  if (FurnaceHelpWindow == nullptr) {
    FurnaceHelpWindow = new Tqel_ExplainForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(FurnaceHelpWindow);
  }
  FurnaceHelpWindow->ShowForm();
}

void Tqel_ExplainForm::ShowForm() { ShowModalForm(this); }

void Tqel_ExplainForm::OpenFurnace() {
  // Kind 0 means no alchemy skill. The help window closes in both cases, and before the furnace
  // opens, so the two are not held modal together.
  if (OwnRole != nullptr && OwnRole->AlchemyKind != 0) {
    CloseForm();
    Tqel_GoldStoveForm::Open();
    return;
  }
  StoveNotice("无炼金术技能 无法使用此工具");
  CloseForm();
}

void Tqel_ExplainForm::CloseForm() { CloseModalHeldForm(FurnaceHelpWindow); }

void Tqel_ExplainForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
  // All the text needs the font; without it only the background is drawn.
  if (GameFont == nullptr) return;
  GameFont->DrawBigText(Left + 69, Top + 25, 0, 31, 0, 300, 26, "炼金炉使用说明", target, true);
  static constexpr const char* kLines[3] = {
      "1.想要学习炼金术，必须要到四座城的出生点附近找炼金术士并向其学习炼金术。",
      "2.炼金术分为炼丹药与炼器具两种，两种都能炼制出虚拟宝物，但是一个人只能选择其中一种修炼。",
      "3.由于炼制宝物不易，所以每炼制一次需要耗时游戏时间半个时辰，且每次炼制除了有机会炼制出宝物以外还能让熟练度有所增加。"};
  // The paragraphs start 95 pixels apart, at Top + 80, 175 and 270, which leaves room for wrapped
  // lines.
  for (int32_t i = 0; i < 3; ++i)
    GameFont->DrawText(Left + 34, Top + 80 + 95 * i, 0, 31, 0, 240, 25, kLines[i], target, true);
}

void Tqel_ExplainForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
