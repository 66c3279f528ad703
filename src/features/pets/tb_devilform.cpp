/*
 * Keeps the state of the player's imp and shows it in a window for feeding, renaming and
 * discarding. UseImpItem is the way in: an imp without a name leads to the name prompt, a named
 * one to the feeding grid. The setters store each value together with the text, width or sprite
 * that Paint and Render draw, so drawing works nothing out again. Prompt answers and discards go
 * out as requests, and a new name is shown only once SetName is called. Health or hunger at zero
 * closes the window.
 */
#include "features/pets/tb_devilform.h"

#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/text_gate.h"
#include "res/text_helpers.h"
#include "text/character_form.h"
#include "ui/b_itemgrid.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_scrollbar.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

TB_DevilForm* PetImpWindow = nullptr;

namespace {

constexpr uint16_t kLabelColour = 0x0841;
constexpr uint32_t kFrameMs = 150;
constexpr int kGridCols = 5;
constexpr int kGridRows = 4;

void ImpNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

Tgk_Button* PictureButton(Tgk_Form* form, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(form);
  b->SetBounds(x, y, w, h);
  b->SetPicture(pic);
  return b;
}

}  // namespace

TB_DevilForm::TB_DevilForm() {
  SetBounds(150, 50, 500, 379);
  Background = WidgetPicIndex("sghost01");
  HungerPic = WidgetPicIndex("sghost04");
  FramePic = WidgetPicIndex("sghost03");
  PortraitPic = WidgetPicIndex("sghost02");
  GridPic = WidgetPicIndex("market03");
  const bool simplified = IsSimplifiedChinese(0);
  DiscardButton = PictureButton(this, 70, 315, 48, 20, simplified ? "pad008s" : "pad008");
  DiscardButton->OnClick = [this] { AskDiscard(); };
  RenameButton = PictureButton(this, 195, 315, 48, 20, simplified ? "pad022s" : "pad022");
  RenameButton->OnClick = [this] { AskName(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(474, 10, 16, 16);
  CloseButton->SetPicture("cls002");
  FoodGrid = new TB_ItemGrid(this);
  FoodGrid->SetBounds(45, 105, 232, 168);
  FoodGrid->SetGrid(kGridCols, kGridRows);
  for (uint8_t r = 0; r < kGridRows; ++r)
    for (uint8_t c = 0; c < kGridCols; ++c) FoodGrid->SetCell(r, c, 50 + 40 * c, 110 + 40 * r, 32, 32);
  // Rows count from 1 here, while the scroll bar's Position starts at 0; Render adds the
  // difference.
  FoodGrid->FirstRow = 1;
  FoodGrid->OnPress = [this](int32_t index) { Feed(index); };
  ScrollBar = TMir_ScrollBar::Create(this);
  ScrollBar->SetUpButtonPicture("Scr001");
  ScrollBar->SetDownButtonPicture("Scr002");
  ScrollBar->SetThumbPicture("Scr003");
  ScrollBar->TrackPicture = -1;
  ScrollBar->SetBounds(251, 105, 28, 168);
  ScrollBar->SetUpButtonBounds(254, 109, 18, 20);
  ScrollBar->SetDownButtonBounds(254, 248, 18, 20);
  ScrollBar->SetThumbBounds(251, 133, 24, 20);
  ScrollBar->Thumb->TrackStart = 133;
  ScrollBar->Thumb->TrackEnd = 225;
  ScrollBar->RowsShown = kGridRows;
  // One row is also what SetFoodLines gives for an empty grid.
  ScrollBar->SetItemCount(1);
}

// Creates and registers the window when missing but does not show it. The naming path needs the
// object to receive the answer before there is anything to display.
TB_DevilForm& TB_DevilForm::OpenForm() {
  if (PetImpWindow == nullptr) {
    PetImpWindow = new TB_DevilForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PetImpWindow);
  }
  return *PetImpWindow;
}

void TB_DevilForm::ShowForm() {
  if (PetImpWindow != nullptr) ShowModalForm(PetImpWindow);
}

void TB_DevilForm::CloseForm() { CloseModalHeldForm(PetImpWindow); }

void TB_DevilForm::UseImpItem() {
  // The level is checked only on the way to a name; feeding a named imp needs no level. Past this
  // block the window exists and has a name.
  if (PetImpWindow == nullptr || PetImpWindow->Unnamed != 0) {
    // The ninth basic skill is the basic poison.
    if (OwnRole == nullptr || OwnRole->BasicSkills[8].Level <= 19) {
      ImpNotice("基毒等级未达二十级，不能饲养小鬼");
      return;
    }
    OpenForm().AskName();
    return;
  }
  // Filled at each opening, because the inventory or the growth stage may have changed since the
  // last one.
  PetImpWindow->FillFeedGrid();
  ShowForm();
}

uint16_t TB_DevilForm::FoodOf(uint8_t stage) {
  switch (stage) {
    case 1:
      return 46011;
    case 2:
      return 46010;
    default:
      return 46012;
  }
}

// Scales hunger so that 24 fills the bar, rounding to the nearest pixel with ties to even. A
// product n of 36 gives 1 remainder 12, a tie on an odd number, so 2; 60 gives 2 remainder 12 and
// stays 2.
int32_t TB_DevilForm::HungerBarWidth(uint8_t hunger) {
  const int32_t n = hunger * kHungerBarWidth;
  int32_t q = n / 24;
  const int32_t twice = 2 * (n % 24);
  if (twice > 24 || (twice == 24 && (q & 1) != 0)) ++q;
  return q;
}

// The division by 6 drops the remainder, so stage 0 is growth 0 to 143, stage 1 is 144 to 431 and
// stage 2 is 432 to 605. Growth 150 gives 25 and thus stage 1. From 606 on, the growth is stored
// and the animation restarts, but stage, texts and sprite stay as they were.
void TB_DevilForm::SetGrowth(uint16_t growth) {
  Growth = growth;
  Frame = 0;
  FrameTick = FrameNow;
  const int32_t s = growth / 6;
  if (s < 24) {
    Stage = 0;
    StageText = "魂胎期";
    AttackText = "特殊攻击:无";
    SkillText = "特殊技能:无";
  } else if (s < 72) {
    Stage = 1;
    StageText = "成长期";
    AttackText = "特殊攻击:小鬼噬人";
    SkillText = "特殊技能:无";
  } else if (s < 101) {
    // SkillText is left alone in this stage, so a text from SetSkill survives further growth; the
    // two earlier stages overwrite it.
    Stage = 2;
    StageText = "成熟期";
    AttackText = "特殊攻击:小鬼噬人";
  } else {
    return;
  }
  Sprite = static_cast<uint16_t>(kFirstSprite + Stage);
}

void TB_DevilForm::ShowHealth() { HealthText = "HP:" + std::to_string(Hp) + "/" + std::to_string(MaxHp); }

void TB_DevilForm::SetHealth(int32_t hp) {
  Hp = hp;
  ShowHealth();
  // The close comes last because it acts on this very window.
  if (hp == 0) CloseForm();
}

void TB_DevilForm::SetMaxHealth(int32_t hp) {
  MaxHp = hp;
  ShowHealth();
}

void TB_DevilForm::SetExperience(int32_t exp) {
  Exp = exp;
  ExpText = "经验值:" + std::to_string(exp);
}

// Zero releases the imp with the same request as a discard and closes the window; 1 to 6 brings
// the complaint on each call; from 7 on there is no notice.
void TB_DevilForm::SetHunger(uint8_t hunger) {
  HungerWidth = HungerBarWidth(hunger);
  Hunger = hunger;
  if (hunger == 0) {
    ImpNotice("饥饿度已达零，小鬼死亡");
    if (GameSender != nullptr) GameSender->SendImpRelease(41);
    CloseForm();
    return;
  }
  // The imp complains in its own name; the mark between is kept byte for
  // byte as the game shows it.
  if (hunger <= 6) ImpNotice(Name + "\xBB\xA1" "_" "我饿扁了，快给我东西吃");
}

// A value outside 1 to 3 is stored but leaves the shown text unchanged.
void TB_DevilForm::SetSkill(uint8_t skill) {
  Skill = skill;
  static constexpr const char* kSkills[] = {"特殊技能:万毒燎原", "特殊技能:恶鬼噬人", "特殊技能:疯鬼缠身"};
  if (skill >= 1 && skill <= 3) SkillText = kSkills[skill - 1];
}

// Name is cut to kMaxName for use in notices, while NameText keeps the full text for the plate. A
// text of 4 bytes is drawn from x 374, one of 10 bytes from 350 and one of 12 bytes from 342.
void TB_DevilForm::SetName(const std::string& text) {
  Name = CutGbkText(text, kMaxName);
  NameText = text;
  // Centred in the 80-pixel plate by 8 pixels a byte; a longer text starts
  // further left.
  NameX = 350 + (80 - 8 * static_cast<int32_t>(text.size())) / 2;
  // From here on UseImpItem leads to feeding, and a new name goes out as a rename.
  Unnamed = 0;
  if (NamePending != 0) ImpNotice("设定小鬼名字成功");
}

// Full rows plus one: 12 items give 3 rows, and 5 items give 2. Call it after each change to the
// grid, or the scroll range no longer fits the items.
void TB_DevilForm::SetFoodLines() { ScrollBar->SetItemCount(FoodGrid->ItemCount() / kGridCols + 1); }

void TB_DevilForm::FillFeedGrid() {
  // Emptied before the role is checked, so no old food stays in the grid when there is no role.
  FoodGrid->ClearItems();
  if (OwnRole != nullptr) {
    const uint16_t food = FoodOf(Stage);
    const InventoryPage& page = OwnRole->Pages[0];
    // Capacity bounds the loop as well, so a Length above it cannot read past the entries.
    for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i) {
      const InventoryEntry& e = page.Entries[i];
      // The entry's other two values travel with the id, so that Feed can name this exact entry
      // and not just the kind of food.
      if (e.ItemId == food) FoodGrid->AddItem(GridItem{e.ItemId, e.SecondKey, e.Extra});
    }
  }
  ScrollBar->RowsShown = kGridRows;
  SetFoodLines();
}

void TB_DevilForm::AskName() {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskText(
      "请输入小鬼的名称(最大五个中文字或十个英文字)",
      [](DialogContext, bool ok, const std::string& text) {
        // Goes through the global instead of a captured pointer, since the window may have closed
        // while the prompt was open.
        if (PetImpWindow != nullptr) PetImpWindow->NameAnswered(ok, text);
      },
      this);
}

void TB_DevilForm::NameAnswered(bool ok, const std::string& text) {
  NamePending = 0;
  if (!ok) {
    // An imp that never got a name has nothing to show, so giving up closes the window; a rename
    // that is given up leaves window and old name in place.
    if (Unnamed != 0) CloseForm();
    return;
  }
  // The tests run in order and the first failure decides the notice. Length is counted in bytes.
  const char* refusal = nullptr;
  if (text.empty())
    refusal = "请输入文字";
  else if (text.size() > kMaxName)
    refusal = "文字长度超出限制";
  else if (!PassesTextGate(text))
    refusal = "名字含有不当文字";
  if (refusal != nullptr) {
    ImpNotice(refusal);
    if (Unnamed != 0) CloseForm();
    return;
  }
  // 40 gives the first name and 42 changes an existing one.
  if (GameSender != nullptr) GameSender->SendImpName(Unnamed != 0 ? 40 : 42, text);
  // Tells SetName to announce success; until that call the old name stays on show.
  NamePending = 1;
}

void TB_DevilForm::AskDiscard() {
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(
      0, "确定要丢弃小鬼？",
      [](DialogContext, bool ok, int32_t) {
        // Checked again because the window may have gone while the question was open.
        if (!ok || PetImpWindow == nullptr) return;
        if (GameSender != nullptr) GameSender->SendImpRelease(41);
        CloseForm();
      },
      this);
}

void TB_DevilForm::Feed(int32_t index) {
  // A press beyond the last item is ignored.
  if (index < 0 || index >= FoodGrid->ItemCount() || OwnRole == nullptr) return;
  const GridItem item = FoodGrid->GetItem(index);
  // A free entry first; else the one shown on the quick bar.
  if (!OwnRole->RemoveItem(item.ItemId, item.SlotWord, 0, item.SlotByte) &&
      !OwnRole->RemoveItem(item.ItemId, item.SlotWord, 20, item.SlotByte))
    return;
  // Reached only when the item really left the inventory; if both removals fail, nothing is sent
  // and the grid keeps the item.
  if (GameSender != nullptr) GameSender->SendImpFeed(item.ItemId, item.SlotWord, item.SlotByte);
  FoodGrid->RemoveAt(index);
  SetFoodLines();
}

void TB_DevilForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    if (Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
    if (GridPic >= 0) WidgetPics->DrawPic(GridPic, target, Left + 45, Top + 105, true);
    if (PortraitPic >= 0) WidgetPics->DrawPic(PortraitPic, target, Left + 325, Top + 40, true);
    if (FramePic >= 0) {
      WidgetPics->DrawPicRect(FramePic, target, Left + 106, Top + 36, Rect{0, 37, 175, 67}, true);
      WidgetPics->DrawPicRect(FramePic, target, Left + 303, Top + 200, Rect{0, 0, 172, 36}, true);
    }
    // The bar is cut to HungerWidth, not squeezed: the picture's left part is shown at its normal
    // scale.
    if (HungerPic >= 0 && HungerWidth > 0)
      WidgetPics->DrawPicRect(HungerPic, target, Left + 110, Top + 40, Rect{0, 0, HungerWidth, 22}, true);
  }
  const auto label = [&](int32_t x, int32_t y, int32_t w, const std::string& text) {
    if (!text.empty()) DrawWidgetText(target, {0, Left + x, Top + y, 0, kLabelColour, 0, w, 20, text, true});
  };
  label(45, 40, 100, "饥饿度:");
  label(NameX, 210, 160, NameText);
  label(365, 173, 100, StageText);
  label(325, 260, 160, AttackText);
  label(325, 285, 160, SkillText);
  label(325, 310, 160, HealthText);
  label(325, 335, 160, ExpText);
}

void TB_DevilForm::Render(Tgk_MenuHandler& handler) {
  // Set before the children are drawn, so the grid follows the scroll bar in the same frame:
  // Position 2 shows the rows from the third on.
  if (Visible) FoodGrid->FirstRow = static_cast<uint8_t>(ScrollBar->Position + 1);
  RenderSelfAndChildren(handler);
  // A hidden window neither animates nor draws the imp.
  if (!Visible || handler.Target == nullptr) return;
  // Eight frames, 0 to 7, with at most one step per call.
  if (FrameNow - FrameTick > kFrameMs) {
    Frame = static_cast<uint8_t>(Frame >= 7 ? 0 : Frame + 1);
    FrameTick = FrameNow;
  }
  if (SpriteEngine != nullptr)
    SpriteEngine->DrawSpriteOnSurface(540, 220, 0, Rect{}, *handler.Target, Frame, 4, 1, Sprite, nullptr);
}
