#include "features/events/dov_laba.h"

#include <algorithm>
#include <cstdlib>

#include "chars/role/role_predicates.h"
#include "features/events/laba_common.h"
#include "res/frame_now.h"
#include "res/item_rules.h"
#include "res/soundform.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_iteminfoform.h"

std::unique_ptr<TDov_Laba> ChosenPrizeMachine;
std::unique_ptr<TPW_Online_Laba> OnlinePrizeMachine;
std::unique_ptr<TDov_Laba_Select2> PrizeGroupChooser;

namespace {

// The arrow and the two characters after it, stored as these bytes.
const std::string kLabaSpinArrow = std::string("←") + "\xB1\xD2\xB0\xCA";


}  // namespace

// ---- the lamp run ----

uint32_t TLampRingForm::StepInterval(uint32_t elapsed) {
  if (elapsed > 3400) return 400;
  if (elapsed > 3200) return 200;
  if (elapsed > 2800) return 150;
  if (elapsed > 2400) return 100;
  if (elapsed > 1600) return 50;
  return 10;
}

bool TLampRingForm::StartLamp(uint8_t target, uint32_t now) {
  if (target < 1 || target > Cells) return false;
  Target = target;
  State = 1;
  StepTick = StartTick = now;
  PlayEffectSound("labarun", true);
  return true;
}

void TLampRingForm::RunLamp(uint32_t now) {
  if (State != 1) return;
  const uint32_t interval = StepInterval(now - StartTick);
  if (now - StepTick > interval) {
    LampPos = LampPos >= Cells ? 1 : static_cast<uint8_t>(LampPos + 1);
    StepTick = now;
  }
  if (now - StartTick > StopAfter && LampPos == Target) {
    State = 2;
    StopEffectSound("labarun");
  }
}

// ---- TDov_Laba ----

const int16_t TDov_Laba::CellX[CellCount] = {254, 322, 390, 458, 526, 594, 662, 662, 662, 662, 662,
                                              662, 594, 526, 458, 390, 322, 254, 254, 254, 254, 254};
const int16_t TDov_Laba::CellY[CellCount] = {32,  32,  32,  32,  32,  32,  32,  100, 168, 236, 304,
                                              372, 372, 372, 372, 372, 372, 372, 304, 236, 168, 100};

TDov_Laba::TDov_Laba() : TLampRingForm(CellCount) {
  SetBounds(230, 14, 522, 480);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("LabaForm");
  laba::CloseButton(this, 490, 5, [this] { Close(); });
  PicButton(this, 232, 174, 40, 40, "LabaB4", [this] { StartClick(); });
  for (uint8_t i = 0; i < CellCount; ++i) {
    CellValues[i] = OwnRole != nullptr ? static_cast<uint16_t>(OwnRole->StatusCounters[46 + i]) : 0;
    CellPics[i] = CellPicture(CellValues[i]);
  }
}

std::string TDov_Laba::CellPicture(uint16_t value) {
  if (value >= 1 && value <= 3) return "Lab1";
  if (value == 4) return "Lab58181";
  for (const SlotPictureAlias& a : SlotTables().Aliases)
    if (value >= a.First && value <= a.Last) return "Lab" + std::to_string(a.Picture);
  return "Lab" + std::to_string(value);
}

std::string TDov_Laba::PrizeName(uint16_t value) {
  switch (value) {
    case 1: return "娱乐币20 两";
    case 2: return "娱乐币150 两";
    case 3: return "娱乐币300 两";
    case 4: return "记忆天书(空)6本";
    default: return laba::ItemName(value);
  }
}

std::string TDov_Laba::PrizeLine() const {
  if (Target < 1 || Target > CellCount) return {};
  const uint16_t value = CellValues[Target - 1];
  // Only the smallest coin prize has its own words on the prize line; every
  // other value is named from the item table.
  std::string line = value == 1 ? PrizeName(value) : laba::ItemName(value);
  if (value >= 45421 && value <= 45440) line += "5个";
  return line + " X " + std::to_string(Multiplier);
}

void TDov_Laba::Show() { laba::FocusModal(this); }

void TDov_Laba::Close() {
  if (ChosenPrizeMachine.get() != this) return;
  laba::QueueEvent("\x42");
  laba::CloseForm(ChosenPrizeMachine);
}

void TDov_Laba::StartClick() {
  if (State == 0 && Target == 0) laba::QueueEvent("\x40");
}

void TDov_Laba::SpinResult(uint16_t itemId) {
  for (uint8_t i = 0; i < CellCount; ++i)
    if (CellValues[i] == itemId) {
      StartLamp(static_cast<uint8_t>(i + 1), FrameNow);
      return;
    }
}

void TDov_Laba::DoubleResult(uint8_t won) {
  DoubleWon = won;
  StepTick = StartTick = FrameNow;
  State = 3;
}

void TDov_Laba::RunDouble(uint32_t now) {
  if (State != 3) return;
  if (now - StepTick > 200) {
    DoubleLamp = DoubleLamp == 1 ? 2 : 1;
    StepTick = now;
  }
  if (now - StartTick > 3000 && DoubleLamp == BetChoice) {
    if (DoubleWon == 1) {
      Multiplier = static_cast<uint16_t>(std::min<uint32_t>(Multiplier * 2u, 0xFFFF));
      PlayEffectSound("E016", true);
      laba::Notice("赌倍成功");
    } else {
      Multiplier = 0;
      PlayEffectSound("N_N_N_NO", true);
      laba::Notice("赌倍失败");
    }
    DoubleWon = 0;
    BetChoice = 0;
    DoubleLamp = 1;
    State = 2;
  }
}

void TDov_Laba::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (State != 2) return;
  if (laba::Inside(x, y, 366, 132, 458, 173)) {
    BetChoice = 1;
  } else if (laba::Inside(x, y, 524, 132, 616, 173)) {
    BetChoice = 2;
  } else if (laba::Inside(x, y, 446, 292, 538, 333) && Multiplier > 0) {
    laba::QueueEvent(std::string("\x41\x03", 2));
    Close();
  }
}

void TDov_Laba::Paint(Surface& target) {
  if (PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, false);
  RunLamp(FrameNow);
  RunDouble(FrameNow);
  for (uint8_t i = 0; i < CellCount; ++i) laba::DrawPic(target, CellPics[i].c_str(), CellX[i] + 2, CellY[i] + 2);
  laba::DrawPic(target, "LabaB5", CellX[LampPos - 1] - 2, CellY[LampPos - 1] - 2);
  const Rect frameA{0, 0, 92, 41}, frameB{92, 0, 184, 41};
  if (State <= 1) {
    laba::DrawPicPart(target, "LabaB3", 366, 132, frameA);
    laba::DrawPicPart(target, "LabaB2", 524, 132, frameA);
    laba::DrawPicPart(target, "LabaB1", 446, 292, frameA);
  } else if (State == 2) {
    laba::DrawPicPart(target, "LabaB3", 366, 132, BetChoice == 1 ? frameA : frameB);
    laba::DrawPicPart(target, "LabaB2", 524, 132, BetChoice == 2 ? frameA : frameB);
    laba::DrawPicPart(target, "LabaB1", 446, 292, frameB);
  } else {
    if (BetChoice != 0) {
      laba::DrawPicPart(target, "LabaB3", 366, 132, BetChoice == 1 ? frameA : frameB);
      laba::DrawPicPart(target, "LabaB2", 524, 132, BetChoice == 2 ? frameA : frameB);
    }
    laba::DrawPic(target, "LabaB6", DoubleLamp == 1 ? 362 : 520, 128);
  }
  if (State == 0) laba::Text(target, 2, 515, 205, 0xF800, 250, 18, kLabaSpinArrow);
  if ((State == 2 || State == 3) && Target != 0) laba::Text(target, 2, 447, 336, 0xFE04, 250, 18, PrizeLine());
  laba::DrawPic(target, "LabaB8", Left + 98, Top + 90);
  for (uint8_t i = 0; i < CellCount; ++i)
    if (laba::Inside(mouseX_, mouseY_, CellX[i], CellY[i], CellX[i] + 60, CellY[i] + 60))
      laba::Hint(target, CellX[i], CellY[i] + 40, PrizeName(CellValues[i]));
}

void TDov_Laba::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  laba::FocusModal(this);
  RenderSelfAndChildren(h);
}

// ---- TPW_Online_Laba ----

const int16_t TPW_Online_Laba::CellX[CellCount] = {325, 366, 407, 448, 489, 530, 571, 571, 571, 571, 571,
                                                    571, 530, 489, 448, 407, 366, 325, 325, 325, 325, 325};
const int16_t TPW_Online_Laba::CellY[CellCount] = {160, 160, 160, 160, 160, 160, 160, 201, 242, 283, 324,
                                                    365, 365, 365, 365, 365, 365, 365, 324, 283, 242, 201};

TPW_Online_Laba::TPW_Online_Laba() : TLampRingForm(CellCount) {
  SetBounds(310, 150, 313, 264);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("trbox03");
  laba::CloseButton(this, 293, 0, [this] { Close(); });
  PicButton(this, 136, 102, 24, 24, "trbox04", [this] { SpinClick(); });
}

void TPW_Online_Laba::Show() { laba::FocusModal(this); }

void TPW_Online_Laba::Close() {
  if (OnlinePrizeMachine.get() != this) return;
  laba::QueueEvent("\x82");
  laba::CloseForm(OnlinePrizeMachine);
}

void TPW_Online_Laba::SpinClick() {
  if (State == 0 && Target == 0)
    laba::QueueEvent("\x80");
  else if (State == 2 && SpinCount == 1)
    laba::QueueEvent("\x81");
}

void TPW_Online_Laba::SpinResult(const PrizeRingEntry& prize) {
  if (OwnRole == nullptr) return;
  for (uint8_t i = 0; i < CellCount; ++i)
    if (OwnRole->PrizeRing[i] == prize) {
      ++SpinCount;
      StartLamp(static_cast<uint8_t>(i + 1), FrameNow);
      return;
    }
}

std::string TPW_Online_Laba::PrizeLine() const {
  if (OwnRole == nullptr || Target < 1 || Target > CellCount) return {};
  const PrizeRingEntry& e = OwnRole->PrizeRing[Target - 1];
  return laba::ItemName(e.ItemId) + " X " + std::to_string(e.Count);
}

void TPW_Online_Laba::ShowCellInfo(int32_t cell) {
  if (OwnRole == nullptr || ItemInfoPopup == nullptr || cell < 0 || cell >= CellCount) return;
  if (ItemInfoPopup->Visible && HoveredCell == cell) return;
  HoveredCell = cell;
  const uint16_t id = OwnRole->PrizeRing[static_cast<size_t>(cell)].ItemId;
  if (id == 0) return;
  const bool special = ItemSpecialKind(id) == 2;
  ItemInfoPopup->ShowItemInfo(id, special ? 1000 : 0, special ? 10 : laba::SlotByte(id), 10, Top + 200, -1);
}

void TPW_Online_Laba::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (State == 2 && laba::Inside(x, y, 432, 320, 502, 350) && Target > 0) Close();
}

void TPW_Online_Laba::Paint(Surface& target) {
  if (PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, false);
  RunLamp(FrameNow);
  if (OwnRole != nullptr && WidgetPics != nullptr)
    for (uint8_t i = 0; i < CellCount; ++i)
      if (OwnRole->PrizeRing[i].ItemId != 0)
        WidgetPics->DrawIcon(target, CellX[i] + 2, CellY[i] + 2, OwnRole->PrizeRing[i].ItemId, 0, true);
  laba::DrawPic(target, "trbox05", CellX[LampPos - 1] - 1, CellY[LampPos - 1] - 1);
  if (State <= 1) {
    laba::DrawPic(target, "trbox06", Left + 122, Top + 170);
  } else if (State == 2) {
    laba::DrawPicPart(target, "trbox07", Left + 122, Top + 170, Rect{0, 0, 70, 30});
    if (SpinCount == 1) laba::Text(target, 2, 419, 235, 0xF800, 250, 18, "再玩一次");
  }
  if (State == 0) laba::Text(target, 2, 482, 258, 0xF800, 250, 18, kLabaSpinArrow);
  if ((State == 2 || State == 3) && Target != 0) laba::Text(target, 2, 414, 211, 0xFE04, 250, 18, PrizeLine());
}

void TPW_Online_Laba::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  laba::FocusModal(this);
  RenderSelfAndChildren(h);
  if (OnlinePrizeMachine.get() != this || OwnRole == nullptr) return;
  for (uint8_t i = 0; i < CellCount; ++i) {
    if (!laba::Inside(mouseX_, mouseY_, CellX[i], CellY[i], CellX[i] + 36, CellY[i] + 36)) continue;
    const PrizeRingEntry& e = OwnRole->PrizeRing[i];
    if (e.ItemId == 0) break;
    if (h.Target != nullptr)
      laba::Hint(*h.Target, mouseX_ + 10, mouseY_ - 5, laba::ItemName(e.ItemId) + " X " + std::to_string(e.Count));
    ShowCellInfo(i);
    break;
  }
}

// ---- TDov_Laba_Select2 ----

const SlotPrizeGroup& TDov_Laba_Select2::PrizeGroup(int32_t g) {
  return SlotTables().Groups[static_cast<size_t>(std::clamp(g, 0, Groups - 1))];
}

TDov_Laba_Select2::TDov_Laba_Select2() {
  SetBounds(150, 60, 600, 400);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("ash005");
  laba::CloseButton(this, 565, 5, [this] { Close(); });
  PicButton(this, 506, 24, 48, 20, IsSimplifiedChinese(0) ? "log011s" : "log011", [this] { Confirm(); });
  for (int32_t g = 0; g < Groups; ++g) ThumbY[static_cast<size_t>(g)] = ThumbMin();
}

void TDov_Laba_Select2::ShowPrizeGroups() {
  for (int32_t g = 0; g < Groups; ++g) {
    const auto gi = static_cast<size_t>(g);
    const SlotPrizeGroup& group = PrizeGroup(g);
    Texts[gi].clear();
    for (uint16_t id : group.Items) {
      std::string text = laba::ItemName(id);
      if (id >= 45421 && id <= 45440) text += "X5";
      Texts[gi].push_back(text);
    }
    Selected[gi].resize(group.Items.size(), 0);
    Rows[gi] = std::min<int32_t>(static_cast<int32_t>(group.Items.size()), VisibleRows);
  }
  laba::FocusModal(this);
}

int32_t TDov_Laba_Select2::SelectedCount(int32_t group) const {
  const auto& flags = Selected[static_cast<size_t>(group)];
  return static_cast<int32_t>(std::count(flags.begin(), flags.end(), 1));
}

void TDov_Laba_Select2::Toggle(int32_t group, int32_t index) {
  if (group < 0 || group >= Groups) return;
  auto& flags = Selected[static_cast<size_t>(group)];
  if (index < 0 || index >= static_cast<int32_t>(flags.size())) return;
  uint8_t& flag = flags[static_cast<size_t>(index)];
  if (flag != 0) {
    flag = 0;
    return;
  }
  if (SelectedCount(group) >= PrizeGroup(group).Limit) {
    static const char* const kFull[Groups] = {"A:组选项上限已满", "B:组选项上限已满", "C:组选项上限已满"};
    laba::Notice(kFull[group]);
    return;
  }
  flag = 1;
}

void TDov_Laba_Select2::PlaceThumb(int32_t group) {
  const auto gi = static_cast<size_t>(group);
  const int32_t span = static_cast<int32_t>(PrizeGroup(group).Items.size()) - VisibleRows;
  ThumbY[gi] = span <= 0 ? ThumbMin() : ThumbMin() + (ThumbMax() - ThumbMin()) * TopRow[gi] / span;
}

void TDov_Laba_Select2::ScrollUp(int32_t group) {
  if (group < 0 || group >= Groups) return;
  if (TopRow[static_cast<size_t>(group)] >= 1) --TopRow[static_cast<size_t>(group)];
  PlaceThumb(group);
}

void TDov_Laba_Select2::ScrollDown(int32_t group) {
  if (group < 0 || group >= Groups) return;
  const int32_t span = static_cast<int32_t>(PrizeGroup(group).Items.size()) - VisibleRows;
  if (TopRow[static_cast<size_t>(group)] < span) ++TopRow[static_cast<size_t>(group)];
  PlaceThumb(group);
}

void TDov_Laba_Select2::DragThumb(int32_t group, int32_t y) {
  if (group < 0 || group >= Groups) return;
  const auto gi = static_cast<size_t>(group);
  const int32_t span = static_cast<int32_t>(PrizeGroup(group).Items.size()) - VisibleRows;
  if (span <= 0) return;
  ThumbY[gi] = std::clamp(y, ThumbMin(), ThumbMax());
  TopRow[gi] = span * (ThumbY[gi] - ThumbMin()) / (ThumbMax() - ThumbMin());
}

void TDov_Laba_Select2::Confirm() {
  // Each group caps its own choices, so the whole count is reached only with
  // every group full; without tables nothing can be chosen or confirmed.
  int32_t chosen = 0, wanted = 0;
  for (int32_t g = 0; g < Groups; ++g) {
    chosen += SelectedCount(g);
    wanted += PrizeGroup(g).Limit;
  }
  if (wanted == 0 || chosen != wanted) {
    laba::Notice("尚未完成,各组选项");
    return;
  }
  std::string request("\x3F");
  std::vector<uint16_t> ring;
  for (int32_t g = 0; g < Groups; ++g) {
    const SlotPrizeGroup& group = PrizeGroup(g);
    const auto& flags = Selected[static_cast<size_t>(g)];
    for (size_t i = 0; i < flags.size() && i < group.Items.size(); ++i) {
      if (flags[i] == 0) continue;
      request += laba::Word(group.Items[i]);
      for (int32_t c = 0; c < group.Copies; ++c) ring.push_back(group.Items[i]);
    }
  }
  const std::string order = RandomOrderString(22, 1);
  if (OwnRole != nullptr) {
    for (int i = 46; i <= 67; ++i) OwnRole->StatusCounters[i] = 0;
    for (size_t m = 0; m < 22 && 2 * m + 1 < order.size(); ++m) {
      const int32_t p = std::atoi(order.substr(2 * m, 2).c_str());
      if (p >= 1 && p <= static_cast<int32_t>(ring.size()))
        OwnRole->StatusCounters[46 + m] = static_cast<int16_t>(ring[static_cast<size_t>(p - 1)]);
    }
  }
  laba::QueueEvent(request);
  Close();
}

void TDov_Laba_Select2::Close() {
  if (PrizeGroupChooser.get() != this) return;
  laba::CloseForm(PrizeGroupChooser);
}

void TDov_Laba_Select2::MouseDown(uint8_t, int32_t x, int32_t y) {
  const WidgetPoint o = GetClientOrigin();
  for (int32_t g = 0; g < Groups; ++g) {
    const auto gi = static_cast<size_t>(g);
    const int32_t rowLeft = Left + 18 + 200 * g;
    for (int32_t r = 0; r < Rows[gi]; ++r) {
      const int32_t rowTop = Top + 80 + 21 * r;
      if (laba::Inside(x, y, rowLeft, rowTop, rowLeft + 133, rowTop + 16)) {
        Toggle(g, TopRow[gi] + r);
        return;
      }
    }
  }
  for (int32_t g = 0; g < Groups; ++g) {
    const int32_t column = o.x + 164 + 200 * g;
    if (laba::Inside(x, y, column, o.y + 60, column + 12, o.y + 72)) {
      ScrollUp(g);
      return;
    }
    if (laba::Inside(x, y, column, o.y + Height - 32, column + 12, o.y + Height - 20)) {
      ScrollDown(g);
      return;
    }
    const int32_t thumb = o.y + ThumbY[static_cast<size_t>(g)];
    if (laba::Inside(x, y, column + 1, thumb, column + 11, thumb + 10)) {
      dragGroup_ = g;
      return;
    }
  }
}

void TDov_Laba_Select2::MouseDrag(uint8_t, int32_t, int32_t y) {
  if (dragGroup_ >= 0) DragThumb(dragGroup_, y - GetClientOrigin().y);
}

void TDov_Laba_Select2::MouseUp(uint8_t, int32_t, int32_t) { dragGroup_ = -1; }

void TDov_Laba_Select2::Paint(Surface& target) {
  if (PicId >= 0) {
    WidgetPics->DrawPicRect(PicId, target, Left, Top, Rect{0, 0, Width - 200, Height}, false);
    WidgetPics->DrawPicRect(PicId, target, Left + 400, Top, Rect{300, 0, 550, Height}, false);
  }
  const WidgetPoint o = GetClientOrigin();
  for (int32_t g = 0; g < Groups; ++g) {
    const int32_t column = o.x + 164 + 200 * g;
    laba::DrawPic(target, "scr004", Left + 172 + 200 * g, Top + 85);
    laba::DrawPic(target, "scr007", column, o.y + 60);
    laba::DrawPic(target, "scr008", column, o.y + Height - 32);
    laba::DrawPic(target, "scr005", column + 1, o.y + ThumbY[static_cast<size_t>(g)]);
  }
  laba::Text(target, 2, Left + 230, Top + 12, 0xFC00, 250, 30, "请挑选各组物品", 1);
  static const char* const kHeads[Groups] = {"A:组奖品 (", "B:组奖品 (", "C:组奖品 ("};
  for (int32_t g = 0; g < Groups; ++g) {
    const SlotPrizeGroup& group = PrizeGroup(g);
    laba::Text(target, 0, 166 + 200 * g, 114, 0x001F, 168, 12,
               kHeads[g] + std::to_string(group.Items.size()) + "\xBF\xEF" + std::to_string(group.Limit) + ")");
  }
  for (int32_t g = 0; g < Groups; ++g) {
    const auto gi = static_cast<size_t>(g);
    const int32_t rowLeft = Left + 18 + 200 * g;
    for (int32_t r = 0; r < Rows[gi]; ++r) {
      const auto index = static_cast<size_t>(TopRow[gi] + r);
      if (index >= Texts[gi].size()) break;
      const int32_t rowTop = Top + 80 + 21 * r;
      std::string text = Texts[gi][index];
      while (!text.empty() && text.back() == ' ') text.pop_back();
      WidgetTextDraw d{0, rowLeft, rowTop, 0, 0x0841, 0, 192, 20, text, true};
      if (laba::Inside(mouseX_, mouseY_, rowLeft, rowTop, rowLeft + 133, rowTop + 16)) {
        d.TextColor = 0xFFE0;
        d.BackColor = 0xF800;
        d.Transparent = false;
      } else if (index < Selected[gi].size() && Selected[gi][index] != 0) {
        d.TextColor = 0x001F;
        d.BackColor = 0x07E0;
        d.Transparent = false;
      }
      DrawWidgetText(target, d);
    }
  }
}

void TDov_Laba_Select2::Render(Tgk_MenuHandler& h) {
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  RenderSelfAndChildren(h);
}

void OpenPrizeGroupChooser() { laba::MakeForm(PrizeGroupChooser)->ShowPrizeGroups(); }
