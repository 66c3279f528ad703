/*
 * Lets the player pick a ship part from the yard's table and order it made, by himself or by a
 * hired player. Open fills Parts from ShipyardModel, a click sets Selected through RowAt, and
 * Paint draws the current page and the needs of the selected part. MakeMyself checks materials and
 * skills before it sends, while Hire asks for a name and then a wage, answered in HireNameChosen
 * and WageEntered. Both ways end in MakeSend and CloseWindow. The prompts reach the window through
 * PartMakingWindow, so that pointer must be set while it is open.
 */
#include "features/ships/mir_doshipitem.h"

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_buildship.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/sea_chat_widgets.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "res/const_texts.h"
#include "res/item_table.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TMir_DoShipItem* PartMakingWindow = nullptr;

namespace {

// Keeps the low eight bits only, so 300 becomes the byte 44.
std::string MakeByte(int32_t v) { return std::string(1, static_cast<char>(v & 0xFF)); }

// Prefers the map's own id and falls back to the role's; -1 when neither object exists.
int32_t MakeOwnId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnId();
  return OwnRole != nullptr ? OwnRole->Id : -1;
}

std::string MakeItemName(uint16_t item) {
  uint16_t index = 0;
  return GetItemRecord(item, index).Name();
}

Tgk_Button* MakingButton(TMir_DoShipItem* w, int32_t x, int32_t y, int32_t width, int32_t height, const char* pic) {
  auto* b = new Tgk_Button(w);
  b->SetBounds(x, y, width, height);
  b->SetPicture(pic);
  return b;
}

void MakeText(Surface& target, int32_t x, int32_t y, int32_t colour, int32_t back, int32_t width, const std::string& text) {
  DrawWidgetText(target, {0, x, y, 0, colour, back, width, 18, text, true});
}

void MakeShown(Tgk_GrBasic* w, bool visible) {
  if (w != nullptr) w->SetVisible(visible);
}

// The payload is maker id, ship number, part id and wage, in that order, the middle two as single
// bytes. Without a sender or yard model nothing goes out and the caller is not told; it closes the
// window either way.
void MakeSend(int32_t maker, uint8_t part, int32_t wage) {
  if (GameSender == nullptr || ShipyardModel == nullptr) return;
  GameSender->SendShipCommand(2, IntToBytes(static_cast<uint32_t>(maker)) + MakeByte(ShipyardModel->ShipNumber) + MakeByte(part) +
                                     IntToBytes(static_cast<uint32_t>(wage)));
}

}  // namespace

TMir_DoShipItem::TMir_DoShipItem() {
  SetBounds(200, 25, 399, 507);
  const bool simplified = IsSimplifiedChinese(0);
  HireButton = MakingButton(this, 115, 387, 64, 28, simplified ? "seaf34s" : "seaf34");
  HireButton->OnClick = [this] { Hire(); };
  MakeButton = MakingButton(this, 225, 387, 64, 28, simplified ? "seaf35s" : "seaf35");
  MakeButton->OnClick = [this] { MakeMyself(); };
  CloseButton = MakingButton(this, 317, 5, 23, 23, "seaf20");
  CloseButton->OnClick = [this] { CloseWindow(); };
  PreviousButton = MakingButton(this, 51, 423, 39, 37, "seaf15");
  PreviousButton->OnClick = [this] { PreviousPage(); };
  NextButton = MakingButton(this, 310, 423, 39, 37, "seaf16");
  NextButton->OnClick = [this] { NextPage(); };
}

TMir_DoShipItem::~TMir_DoShipItem() {
  // The comparison keeps a window whose freeing was queued from clearing the pointer of a newer
  // one.
  if (PartMakingWindow == this) PartMakingWindow = nullptr;
}

void TMir_DoShipItem::BuildList() {
  Parts.clear();
  if (ShipyardModel != nullptr)
    for (const ShipItemRecord& r : ShipyardModel->PartTable)
      if (r.PartId != 0 && r.PartId != 66 && r.Durability != 0) Parts.push_back(r);
  // An empty list gives -1, which makes the row loops in RowAt and Paint run zero times.
  LastIndex = static_cast<int32_t>(Parts.size()) - 1;
}

void TMir_DoShipItem::Open() {
  BuildList();
  if (TMir_BuildStock* bar = ShipyardBar) {
    MakeShown(bar->ChannelButton, false);
    MakeShown(bar->ChatInput, false);
    MakeShown(bar->Row2RightArrow, false);
    MakeShown(bar->Row3RightArrow, false);
  }
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

void TMir_DoShipItem::CloseWindow() {
  if (ShipyardModel != nullptr) {
    ShipyardModel->Making = 0;
    ShipyardModel->MakingPicture.reset();
  }
  // Cleared before the window is freed, so a prompt answered later finds null and does nothing.
  if (PartMakingWindow == this) PartMakingWindow = nullptr;
  if (TMir_BuildStock* bar = ShipyardBar) {
    if (ShipyardModel != nullptr && ShipyardModel->HullKind == 1) bar->HideLowerRowArrows();
    MakeShown(bar->ChannelButton, true);
    MakeShown(bar->ChatInput, true);
    MakeShown(bar->Row2RightArrow, true);
    MakeShown(bar->Row3RightArrow, true);
  }
  if (GameMenuHandler == nullptr) {
    // No member may be touched after this, hence the immediate return. Callers likewise do nothing
    // more after CloseWindow.
    delete this;
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->RemoveForm(this);
  // Freeing is queued because this call can come from the click handler of one of the window's own
  // buttons.
  GameMenuHandler->QueueFree(this);
}

// FirstRow starts at 0 and moves by whole pages, so a value of 1 or more is at least 13 and cannot
// drop below 0.
void TMir_DoShipItem::PreviousPage() {
  if (FirstRow >= 1) FirstRow -= PageRows;
}

void TMir_DoShipItem::NextPage() {
  // Moves on only if a part lies beyond this page: with 14 parts 0 + 12 < 13 holds and FirstRow
  // becomes 13, with 13 parts it stays 0.
  if (FirstRow + PageRows - 1 < LastIndex) FirstRow += PageRows;
}

int32_t TMir_DoShipItem::RowAt(int32_t x, int32_t y) const {
  int32_t found = -1;
  for (int32_t i = FirstRow; i <= FirstRow + PageRows - 1 && i <= LastIndex; ++i) {
    // The remainder is the row on screen because FirstRow is a multiple of PageRows: part 15 is
    // drawn in row 2.
    const int32_t r = i % PageRows;
    const int32_t left = Left + 55, top = Top + 80 + 22 * r;
    // The hit width is 8 pixels for each byte of the name, so a click right of the text selects
    // nothing. Rows are 22 apart but react over 16, leaving a gap of 6.
    const int32_t width = 8 * static_cast<int32_t>(Parts[static_cast<size_t>(i)].Name.size());
    if (x >= left && x < left + width && y >= top && y < Top + 96 + 22 * r) found = i;
  }
  return found;
}

// Checks run before anything is sent, and the first shortage shows a notice and leaves the window
// open. Entries with Item or Number 0 are empty slots and are skipped.
void TMir_DoShipItem::MakeMyself() {
  if (Selected < 0 || ShipyardModel == nullptr || ShipyardModel->CaptainPlace != 0) return;
  const ShipItemRecord& part = Parts[static_cast<size_t>(Selected)];
  for (const auto& m : part.Materials) {
    if (m.Item == 0) continue;
    if (OwnRole == nullptr || !OwnRole->CompareItemCount(m.Item, 0, m.Count)) {
      ShowShipNotice(MakeItemName(m.Item) + "原料不够");
      return;
    }
  }
  for (const auto& s : part.Skills) {
    if (s.Number == 0) continue;
    // Skill numbers count from 1, so number 3 reads CommonSkills[2]. A number above 11 or a null
    // role counts as level 0.
    const int32_t level = OwnRole != nullptr && s.Number <= 11 ? OwnRole->CommonSkills[s.Number - 1].Level : 0;
    if (level < s.MinLevel) {
      ShowShipNotice((s.Number <= 11 ? LifeSkillNames[s.Number - 1] : std::string()) + "技能不足");
      return;
    }
  }
  MakeSend(MakeOwnId(), part.PartId, 0);
  CloseWindow();
}

void TMir_DoShipItem::Hire() {
  if (Selected < 0) return;
  std::vector<int32_t> ids;
  // The ids decide whether anyone can be asked at all; they fill the list below only if the prompt
  // brought none.
  if (MapCharacters != nullptr) MapCharacters->CollectNearbyIds(ids);
  if (ids.empty()) {
    ShowShipNotice("码头附近无人可邀请");
    return;
  }
  // One lookup prompt at a time; a second click while it is open is ignored.
  if (LookupPrompt != nullptr) return;
  // Kind 3 lists the known players near the own character; where no list
  // source is installed the shipyard puts the same names in itself.
  LookupPrompt = new TMir_TextInputForm(3);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(LookupPrompt);
  if (LookupPrompt->LookupList.empty())
    for (int32_t id : ids)
      if (PlayerRoster != nullptr && PlayerRoster->IndexOfId(id) >= 0)
        if (const Tgk_Player* p = PlayerRoster->GetById(id)) LookupPrompt->LookupList.push_back(p->GetName());
  // The list may just have been filled by hand, so the drop-down's count is set from its final
  // size.
  if (LookupPrompt->Pop != nullptr) LookupPrompt->Pop->SetItemCount(static_cast<int32_t>(LookupPrompt->LookupList.size()));
  LookupPrompt->AskText("请选择要帮你做「" + Parts[static_cast<size_t>(Selected)].Name + "」物件的人？",
                        [](DialogContext, bool ok, const std::string& text) {
                          if (PartMakingWindow != nullptr) PartMakingWindow->HireNameChosen(ok, text);
                        },
                        this);
}

void TMir_DoShipItem::HireNameChosen(bool ok, const std::string& name) {
  if (!ok || name.empty()) return;
  // Kept in the window because the wage callback delivers a number and no name.
  HireName = name;
  if (SharedTextPrompt != nullptr)
    SharedTextPrompt->AskNumber("请输入你愿意付给" + name + "多少薪水？", 0,
                                [](DialogContext, bool okay, int32_t wage) {
                                  if (PartMakingWindow != nullptr) PartMakingWindow->WageEntered(okay, wage);
                                },
                                this);
}

// Cancelling or a negative wage closes the whole window, whereas cancelling the name prompt leaves
// it open. A wage of 0 is accepted.
void TMir_DoShipItem::WageEntered(bool ok, int32_t wage) {
  if (!ok || wage < 0) {
    CloseWindow();
    return;
  }
  // The name is turned into an id only now, after both prompts. If the roster no longer holds it,
  // nothing is sent and the window stays.
  const int i = PlayerRoster != nullptr ? PlayerRoster->IndexOfName(HireName) : -1;
  const Tgk_Player* p = i >= 0 ? PlayerRoster->GetByIndex(i) : nullptr;
  if (p == nullptr || Selected < 0) return;
  MakeSend(p->Id, Parts[static_cast<size_t>(Selected)].PartId, wage);
  CloseWindow();
}

void TMir_DoShipItem::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  // An index into Parts, not a screen row, so the choice survives paging.
  Selected = row;
  if (ShipyardModel != nullptr) ShipyardModel->LoadMakingPicture(Parts[static_cast<size_t>(row)].PartId);
}

void TMir_DoShipItem::Paint(Surface& target) {
  const int32_t hovered = RowAt(MouseX, MouseY);
  for (int32_t i = FirstRow; i <= FirstRow + PageRows - 1 && i <= LastIndex; ++i) {
    const int32_t r = i % PageRows;
    const bool hot = i == hovered;
    MakeText(target, Left + 55, Top + 80 + 22 * r, hot ? 0x07FF : 0xFFE0, hot ? 0x001F : 0, 160,
         Parts[static_cast<size_t>(i)].Name);
  }
  if (Selected < 0 || Selected > LastIndex) return;
  const ShipItemRecord& part = Parts[static_cast<size_t>(Selected)];
  // Redraws the selected name over its plain copy, provided its page is showing; the details below
  // appear on any page.
  if (Selected >= FirstRow && Selected < FirstRow + PageRows)
    MakeText(target, Left + 55, Top + 80 + 22 * (Selected % PageRows), 0x07FF, 0x001F, 160, part.Name);
  MakeText(target, Left + 160, Top + 208, 0x07E0, 0, 96, "耐久度：");
  MakeText(target, Left + 224, Top + 208, 0xFFFF, 0, 96, std::to_string(part.Durability));
  MakeText(target, Left + 160, Top + 228, 0x07E0, 0, 96, "需要材料：");
  // Running offset that stacks the sections: two materials leave 40, which puts the skill heading
  // at Top + 268.
  int32_t o = 0;
  for (const auto& m : part.Materials) {
    if (m.Item == 0) continue;
    MakeText(target, Left + 240, Top + 228 + o, 0xFFFF, 0, 160, MakeItemName(m.Item) + "x" + std::to_string(m.Count));
    o += 20;
  }
  if (part.Skills[0].Number != 0) {
    MakeText(target, Left + 160, Top + 228 + o, 0x07E0, 0, 96, "需要技能：");
    for (const auto& s : part.Skills) {
      if (s.Number == 0) continue;
      const std::string name = s.Number <= 11 ? LifeSkillNames[s.Number - 1] : std::string();
      MakeText(target, Left + 240, Top + 228 + o, 0xFFFF, 0, 160, name + " " + std::to_string(s.MinLevel) + " 级");
      o += 20;
    }
  }
  if (part.Power != 0) {
    MakeText(target, Left + 160, Top + 228 + o, 0x07E0, 0, 96, "影响动力：");
    MakeText(target, Left + 240, Top + 228 + o, 0xFFFF, 0, 96, std::to_string(part.Power));
    o += 20;
  }
  if (part.Capacity != 0) {
    MakeText(target, Left + 160, Top + 228 + o, 0x07E0, 0, 96, "置入量：");
    MakeText(target, Left + 224, Top + 228 + o, 0xFFFF, 0, 96, std::to_string(part.Capacity));
  }
}

void TMir_DoShipItem::Render(Tgk_MenuHandler& handler) {
  // Paint receives no pointer position, so it is stored here first for the hover test.
  MouseX = handler.MouseX;
  MouseY = handler.MouseY;
  RenderSelfAndChildren(handler);
}
