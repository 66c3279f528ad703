/*
 * Offers up to three practice lines for one crafting skill and turns the picked line into a
 * product group for the composing window. OpenForSkill checks the role, Open creates the one
 * window held in PracticeSkillWindow, and the constructor lays out a line per category the role
 * has a level in. A click travels from MouseDown to ChooseLine, which finds the category again by
 * comparing texts, opens the composing window and closes this one.
 */
#include "windows/tb_practiceskillform.h"

#include "chars/gk_role.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/compose_window_form.h"
#include "windows/gk_noteform.h"

TB_PracticeSKillForm* PracticeSkillWindow = nullptr;

namespace {

// Texts and Groups share one index, the category minus 1.
struct PracticeSkillRow {
  uint8_t Skill;
  const char* Texts[3];
  uint16_t Groups[3];
};

// Each group number equals the first id of a 30-wide block in IsPracticeProduct: 61292 (skill 8,
// category 2) gives (61292 - 61262) / 30 = block 1, which is {2, 8}. Both tables have to change
// together.
constexpr PracticeSkillRow kPracticeRows[] = {
    {2, {"练习日系进阶工匠", "练习月系进阶工匠", "练习星系进阶工匠"}, {61442, 61472, 61502}},
    {3, {"练习日系进阶织布", "练习月系进阶织布", "练习星系进阶织布"}, {61634, 61664, 61694}},
    {4, {"练习日系进阶裁缝", "练习月系进阶裁缝", "练习星系进阶裁缝"}, {61352, 61382, 61412}},
    {7, {"练习日系进阶打铁", "练习月系进阶打铁", "练习星系进阶打铁"}, {61544, 61574, 61604}},
    {8, {"练习日系进阶铸剑", "练习月系进阶铸剑", "练习星系进阶铸剑"}, {61262, 61292, 61322}},
};

const PracticeSkillRow* RowOf(uint8_t skill) {
  for (const PracticeSkillRow& r : kPracticeRows)
    if (r.Skill == skill) return &r;
  return nullptr;
}

}  // namespace

// Null for an unlisted skill or a category outside 1..3; the constructor and ChooseLine skip a
// line on it.
const char* TB_PracticeSKillForm::LineText(uint8_t skill, int32_t category) {
  const PracticeSkillRow* r = RowOf(skill);
  return r != nullptr && category >= 1 && category <= 3 ? r->Texts[category - 1] : nullptr;
}

uint16_t TB_PracticeSKillForm::ProductGroup(uint8_t skill, int32_t category) {
  const PracticeSkillRow* r = RowOf(skill);
  return r != nullptr && category >= 1 && category <= 3 ? r->Groups[category - 1] : 0;
}

TB_PracticeSKillForm::TB_PracticeSKillForm(uint8_t skill) : Skill(skill) {
  SetBounds(250, 100, 238, 150);
  Background = WidgetPicIndex("add006");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(217, 5, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetCursorMode(9);
  CloseButton->OnClick = [] { CloseForm(); };
  for (int32_t c = 1; c <= 3; ++c) {
    const char* text = LineText(skill, c);
    if (text == nullptr || OwnRole == nullptr || OwnRole->GetCraftLevel(static_cast<uint8_t>(c), skill) == 0) continue;
    // The slot follows the category, so a category the role lacks leaves a gap: category 3 alone
    // still sits at Top + 110. Its own slot keeps an empty text, which Paint and MouseDown pass
    // over.
    Line& l = Lines[static_cast<size_t>(c - 1)];
    l.Text = text;
    l.Left = Left + 55;
    l.Top = Top + 50 + 30 * (c - 1);
    l.Height = 20;
    // The wide lines of these three skills are measured in 16 pixels a byte.
    const int32_t perByte = skill == 2 || skill == 3 || skill == 8 ? 16 : 8;
    l.Width = perByte * static_cast<int32_t>(l.Text.size()) + 8;
  }
}

// If a window is already open, Open leaves it untouched and Show brings up that one, whatever its
// skill.
void TB_PracticeSKillForm::OpenForSkill(uint8_t skill) {
  if (OwnRole == nullptr || OwnRole->GetCraftLevel(0, skill) == 0) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("职业不符", 0);
    return;
  }
  Open(skill);
  Show();
}

void TB_PracticeSKillForm::Open(uint8_t skill) {
  if (PracticeSkillWindow != nullptr) return;
  PracticeSkillWindow = new TB_PracticeSKillForm(skill);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PracticeSkillWindow);
}

void TB_PracticeSKillForm::Show() {
  if (PracticeSkillWindow != nullptr) ShowModalForm(PracticeSkillWindow);
}

void TB_PracticeSKillForm::CloseForm() { CloseModalHeldForm(PracticeSkillWindow); }

void TB_PracticeSKillForm::ChooseLine(const std::string& text) {
  for (int32_t c = 1; c <= 3; ++c) {
    const char* t = LineText(Skill, c);
    if (t == nullptr || text != t) continue;
    // Level 99 may still practise, 100 may not. Without a role the check is skipped and the
    // composing window gets tool 0.
    if (OwnRole != nullptr && OwnRole->GetCraftLevel(static_cast<uint8_t>(c), Skill) > 99) {
      if (MessageLog != nullptr) MessageLog->ShowNotice("技能等级已是最高级，无需再练习", 0);
      return;
    }
    // The composing window opens on the practice products; the role's
    // compose tool stays.
    OpenComposing(2, OwnRole != nullptr ? OwnRole->ComposeToolItem : 0, ProductGroup(Skill, c));
    // Comes last because closing may free this object; Skill has been read by then.
    CloseForm();
    return;
  }
}

void TB_PracticeSKillForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
  DrawWidgetText(target, {0, Left + 47, Top + 20, 0, 21, 0, 160, 20, "请选择欲练习之技能", true});
  // Without a handler the pointer counts as (-1, -1), outside the lines, so none is lit.
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1;
  for (const Line& l : Lines) {
    if (l.Text.empty()) continue;
    const bool lit = l.Contains(mx, my);
    DrawWidgetText(target, {0, l.Left, l.Top, 0, 31, lit ? 0xFFFF : 0, l.Width, l.Height, l.Text, !lit});
  }
}

void TB_PracticeSKillForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

void TB_PracticeSKillForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  for (const Line& l : Lines) {
    if (l.Text.empty() || !l.Contains(x, y)) continue;
    // The choice may free this window: the text is copied first.
    const std::string text = l.Text;
    ChooseLine(text);
    // Leaving at once matters: the loop runs over Lines, which may be gone with the window.
    return;
  }
}
