/*
 * Lets a master set the 26 conditions for learning an art. OpenForArt derives the art's base field
 * and strength, fills the fields with the matching minimums or with the stored record, and shows
 * the window. ConfirmClick parses everything, applies the strength rules, compares with the
 * master's own values, and only then stores and sends. The field number k ties together labels,
 * messages, own values, boxes, record values and the bytes sent, so a change of order has to be
 * made in all of them.
 */
#include "windows/qel_learnrestriction.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "chars/gk_role.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"

Tqel_LearnRestriction* LearnConditionsWindow = nullptr;

const std::array<const char*, 26> ConditionLabels = {
    "基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功", "基本刺术", "基本身法", "基本毒术",
    "基本医术", "基本阵法", "搏击格斗", "闪躲踪跃", "拆招卸力", "基本暗器", "读书识字", "臂力",     "胆识",
    "悟性",     "福缘",     "定力",     "机敏",     "根骨",     "名声",     "江湖历练", "实战经验"};

const std::array<const char*, 26> ConditionMessages = {
    "你设定基本刀法的级数不能大于自己的级数", "你设定基本枪法的级数不能大于自己的级数",
    "你设定基本剑法的级数不能大于自己的级数", "你设定基本鞭法的级数不能大于自己的级数",
    "你设定基本棍法的级数不能大于自己的级数", "你设定基本内功的级数不能大于自己的级数",
    "你设定基本刺术的级数不能大于自己的级数", "你设定基本身法的级数不能大于自己的级数",
    "你设定基本毒术的级数不能大于自己的级数", "你设定基本医术的级数不能大于自己的级数",
    "你设定基本阵法的级数不能大于自己的级数", "你设定搏击格斗的级数不能大于自己的级数",
    "你设定闪躲跳跃的级数不能大于自己的级数", "你设定拆招卸力的级数不能大于自己的级数",
    "你设定基本暗器的级数不能大于自己的级数", "你设定读书识字的级数不能大于自己的级数",
    "你设定臂力的级数不能大于自己的级数",     "你设定胆识的级数不能大于自己的级数",
    "你设定悟性的级数不能大于自己的级数",     "你设定福缘的级数不能大于自己的级数",
    "你设定定力的级数不能大于自己的级数",     "你设定机敏的级数不能大于自己的级数",
    "你设定根骨的级数不能大于自己的级数",     "你设定名声的级数不能大于自己的级数",
    "你设定江湖历练的级数不能大于自己的级数", "你设定实战经验不能大于自己的实战经验"};

namespace {

constexpr uint16_t kFinishingMoves[] = {1005, 1026, 1040, 1104, 1107, 1209, 1210, 1301, 1302, 1304,
                                        1512, 1521, 2301, 2309, 2504, 2605, 2618, 2620, 2708, 3108,
                                        3205, 3301, 3601, 3602, 3603, 3607, 3616, 3800, 3812, 3830,
                                        3845, 3859, 3862, 3869, 3874, 3879, 3898};
// The last of the 26 conditions, 实战经验; the strength rules below all test it.
constexpr int32_t kConditionExperienceField = 25;

void ConditionNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 1);
}

// The master's own value of a condition field.
int64_t OwnConditionValue(int32_t k) {
  // Without a role the own values count as 0, so a demand above 0 is refused.
  if (OwnRole == nullptr) return 0;
  const Tgk_Role& r = *OwnRole;
  if (k >= 0 && k <= 14) return r.BasicSkills[k].Level;
  switch (k) {
    case 15: return r.Skill15Level;
    case 16: return r.Strength;
    case 17: return r.Courage;
    case 18: return r.Insight;
    case 19: return r.Fortune;
    case 20: return r.Composure;
    case 21: return r.Agility;
    case 22: return r.Constitution;
    case 23: return r.Fame;
    case 24: return r.WorldExperience;
    case 25: return r.GetCombatExperience();
    default: return 0;
  }
}

// A field's number: digits only (at most 8 of them); false otherwise.
bool ConditionNumber(const std::string& text, int32_t& v) {
  // Eight digits reach 99999999 at most, which always fits in 32 bits.
  if (text.empty() || text.size() > 8) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The parse must end at the end of the text, so "12a" fails. The sign test is needed because
  // from_chars accepts a leading minus.
  return ec == std::errc() && end == text.data() + text.size() && text[0] != '-' && text[0] != '+';
}

// Low byte first: 5000000 is appended as 0x40, 0x4B, 0x4C, 0x00.
void ConditionLe32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

bool IsFinishingMove(int32_t artId) {
  return std::find(std::begin(kFinishingMoves), std::end(kFinishingMoves), artId) != std::end(kFinishingMoves);
}

Tqel_LearnRestriction* OpenLearnConditionsWindow() {
  if (LearnConditionsWindow == nullptr) {
    LearnConditionsWindow = new Tqel_LearnRestriction();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(LearnConditionsWindow);
  }
  return LearnConditionsWindow;
}

Tqel_LearnRestriction::Tqel_LearnRestriction() {
  SetBounds(25, 52, 750, 408);
  Fields.fill("0");
}

void Tqel_LearnRestriction::OpenForArt(uint16_t artId, const std::string& name) {
  ArtName = name;
  ArtId = artId;
  BaseField = -1;
  Strength = 0;
  if (KFData != nullptr) {
    if (artId <= 10000) {
      // The first category that is not 0 decides. Categories count from 1 and fields from 0, so 0,
      // 6, 2 gives field 5, 基本内功.
      if (const KFAtrRecord* rec = KFData->FindAtrRecord(artId))
        for (uint8_t c : {rec->Category1, rec->Category2, rec->Category3})
          if (c != 0) {
            BaseField = c - 1;
            break;
          }
    } else {
      BaseField = KFData->FindKFAtr(artId * 100);
    }
    // An art without a basic art among the 15 has no base-art condition.
    if (BaseField > 14) BaseField = -1;
    // A self-made art whose power the server never gave counts as the
    // strongest; an art without attribute record as the weakest.
    if (artId > 9999) {
      const int32_t power = KFData->PowerOfSelfMadeArt(artId);
      Strength = power < 0 ? 31 : power;
    } else {
      Strength = std::max(0.0, KFData->GetGrowthValue(artId, 100));
    }
  }
  // Writes the starting experience and, when base is true and the art has a base field, level 80
  // into that field.
  const auto demand = [this](const char* experience, bool base) {
    Fields[kConditionExperienceField] = experience;
    if (base && BaseField >= 0) Fields[static_cast<size_t>(BaseField)] = "80";
  };
  // A strength of 28 starts at 4000000 and leaves the base field as it is; below 21 nothing is
  // demanded. ConfirmClick enforces the same three tiers, so the limits have to be changed in both
  // places.
  if (Strength >= 31)
    demand("8000000", true);
  else if (Strength > 25)
    demand("4000000", false);
  else if (Strength >= 21)
    demand("2000000", false);
  // Stays -1 when the record table is full or absent. The window still works then, but
  // ConfirmClick only sends and stores nothing locally.
  RecordIndex = -1;
  if (KFData != nullptr) {
    for (size_t i = 0; i < KFData->LearnConditions.size(); ++i) {
      VRN_KFManager::LearnConditionsRecord& rec = KFData->LearnConditions[i];
      // The scan stops at the first record that is free or holds this art. A free one is claimed
      // as soon as the window opens, not on confirming.
      if (rec.ArtId == 0) {
        rec.ArtId = artId;
        if (IsFinishingMove(artId)) demand("8000000", true);
      } else if (rec.ArtId == artId) {
        // Stored conditions replace the minimums filled in just above.
        for (size_t k = 0; k < Fields.size(); ++k) Fields[k] = std::to_string(rec.Values[k]);
      } else {
        continue;
      }
      RecordIndex = static_cast<int32_t>(i);
      break;
    }
  }
  ShowModalForm(this);
}

void Tqel_LearnRestriction::ConfirmClick() {
  // Blank fields keep the 0 set here, so a blank experience field fails the strength rules instead
  // of slipping past them.
  std::array<int32_t, 26> values{};
  for (size_t k = 0; k < Fields.size(); ++k)
    if (!Fields[k].empty() && !ConditionNumber(Fields[k], values[k]))
      return ConditionNotice(std::string(ConditionLabels[k]) + "的条件必须是数字");
  const int64_t e = values[kConditionExperienceField];
  // An art without a base field gets 80, which lets it pass each base level test below.
  const int64_t vb = BaseField >= 0 ? values[static_cast<size_t>(BaseField)] : 80;
  // Exactly 8000000 and level 80 are accepted, as only smaller values are refused.
  if (Strength >= 31 && (e < 8000000 || vb < 80))
    return ConditionNotice(
        "依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级");
  if (Strength > 25 && Strength < 31 && e < 4000000)
    return ConditionNotice("依据此武功的强度系数 实战经验条件设定需大于4000000");
  if (Strength >= 21 && Strength <= 25 && e < 2000000)
    return ConditionNotice("依据此武功的强度系数 实战经验条件设定需大于2000000");
  // This applies on top of the strength tiers, so a weak art on the list still needs level 80 and
  // 5000000.
  if (IsFinishingMove(ArtId)) {
    if (vb < 80) return ConditionNotice("必杀技 相对应基本武功条件设定需大于80级");
    // The text names 8,000,000; the condition itself is 5,000,000.
    if (e < 5000000) return ConditionNotice("必杀技 实战经验条件设定需大于8000000");
  }
  // Every field is checked before anything is kept.
  for (size_t k = 0; k < Fields.size(); ++k) {
    if (Fields[k].empty()) continue;
    const std::string refusal = CheckField(static_cast<int32_t>(k), values[k]);
    if (!refusal.empty()) return ConditionNotice(refusal);
  }
  std::string request;
  // The request is the art id in 4 bytes, then 5 bytes for each field that is not blank: its
  // number and its value. With all 26 filled it is 134 bytes long.
  ConditionLe32(request, static_cast<uint32_t>(ArtId));
  VRN_KFManager::LearnConditionsRecord* rec =
      KFData != nullptr && RecordIndex >= 0 ? &KFData->LearnConditions[static_cast<size_t>(RecordIndex)] : nullptr;
  for (size_t k = 0; k < Fields.size(); ++k) {
    if (Fields[k].empty()) continue;
    // A blank field is skipped, so the record keeps its earlier value for it.
    if (rec != nullptr) rec->Values[k] = values[k];
    // The text is rewritten from the number, which turns "007" into "7".
    Fields[k] = std::to_string(values[k]);
    request.push_back(static_cast<char>(k));
    ConditionLe32(request, static_cast<uint32_t>(values[k]));
  }
  if (GameSender != nullptr) GameSender->SendLearnRestriction(request);
  // Shown as soon as the request is handed over, without waiting for a reply.
  ConditionNotice("你要传授的武功学习条件已经设定成功");
}

std::string Tqel_LearnRestriction::CheckField(int32_t k, int32_t v) {
  if (k < 0 || k >= kFields) return {};
  const int64_t own = OwnConditionValue(k);
  // Equal is allowed: with an own level of 90, a demand of 90 passes and 91 returns the message.
  // An empty result means that the field is accepted. Fields from 23 on are compared as unsigned
  // 32-bit numbers.
  const bool above = k <= 22 ? v > own : v >= 0 && static_cast<uint32_t>(v) > own;
  return above ? ConditionMessages[static_cast<size_t>(k)] : std::string();
}

void Tqel_LearnRestriction::RestoreClick() {
  if (KFData == nullptr || RecordIndex < 0) return;
  VRN_KFManager::LearnConditionsRecord& rec = KFData->LearnConditions[static_cast<size_t>(RecordIndex)];
  // An art id of 0 marks the record as free again. Its values are not cleared, and the next line
  // copies them into the fields, replacing what was typed.
  rec.ArtId = 0;
  for (size_t k = 0; k < Fields.size(); ++k) Fields[k] = std::to_string(rec.Values[k]);
}

// The step after the last field leads back to field 0.
void Tqel_LearnRestriction::NextField() { CurrentField = static_cast<uint8_t>((CurrentField + 1) % kFields); }

Rect Tqel_LearnRestriction::FieldBox(int32_t k) {
  static constexpr int32_t kColumnX[] = {140, 290, 438, 585};
  // Seven fields go in a column, and the last column holds 21..25. Field 16 is column 2, row 2, so
  // its box starts at 438, 152. Positions are relative to the window.
  const int32_t column = k < 7 ? 0 : k < 14 ? 1 : k < 21 ? 2 : 3;
  const int32_t row = k - 7 * column;
  const int32_t x = kColumnX[column], y = 86 + 33 * row;
  return Rect{x, y, x + 130, y + 26};
}

void Tqel_LearnRestriction::FieldClicked(int32_t x, int32_t y) {
  // The boxes do not overlap, so at most one matches; a click outside them leaves the current
  // field unchanged.
  for (int32_t k = 0; k < kFields; ++k)
    if (FieldBox(k).Contains(x, y)) CurrentField = static_cast<uint8_t>(k);
}

void Tqel_LearnRestriction::CloseClick() { CloseModalHeldForm(LearnConditionsWindow); }

void Tqel_LearnRestriction::MouseDown(uint8_t, int32_t x, int32_t y) {
  // Turns the screen point into one relative to the window, which the rectangles in ClickAt and
  // FieldBox expect.
  const Rect r = ScreenRect();
  ClickAt(x - r.left, y - r.top);
}

void Tqel_LearnRestriction::ClickAt(int32_t x, int32_t y) {
  // These three rectangles repeat the button positions and sizes drawn in Paint; moving a button
  // means changing both.
  if (Rect{685, 43, 701, 59}.Contains(x, y)) return CloseClick();
  if (Rect{195, 330, 269, 360}.Contains(x, y)) return ConfirmClick();
  if (Rect{495, 330, 569, 360}.Contains(x, y)) return RestoreClick();
  FieldClicked(x, y);
}

void Tqel_LearnRestriction::Paint(Surface& target) {
  const auto pic = [&target](const char* key, int32_t x, int32_t y) {
    const int32_t id = WidgetPicIndex(key);
    // A key without a picture gives a negative index and is skipped.
    if (id >= 0) WidgetPics->DrawPic(id, target, x, y, true);
  };
  const auto text = [&target](int32_t size, int32_t x, int32_t y, int32_t width, int32_t colour,
                              const std::string& s) {
    if (!s.empty()) DrawWidgetText(target, {size, x, y, 1, colour, 0, width, 16, s, true});
  };
  const int32_t x = Left, y = Top;
  pic("teach01", x, y);
  DrawButtonFace(target, "cls002", x + 685, y + 43, 16, 16);
  DrawButtonFace(target, "pad020", x + 195, y + 330, 74, 30);
  DrawButtonFace(target, "pad021", x + 495, y + 330, 74, 30);
  // The width allows 14 pixels for each byte of the name, so it grows with the text.
  text(0, x + 68, y + 50, 14 * static_cast<int32_t>(ArtName.size()), 0x07E0, ArtName);
  text(2, x + 208, y + 50, 406, 0x07E0, "传 授 武 功 学 习 条 件 设 定");
  static constexpr int32_t kLabelX[] = {63, 215, 363, 510};
  for (int32_t k = 0; k < kFields; ++k) {
    // The same split into columns as in FieldBox, which keeps each label beside its box.
    const int32_t column = k < 7 ? 0 : k < 14 ? 1 : k < 21 ? 2 : 3;
    const Rect box = FieldBox(k);
    text(0, x + kLabelX[column], y + 90 + 33 * (k - 7 * column), 80, 0xFFFF, ConditionLabels[static_cast<size_t>(k)]);
    // The box picture changes after field 22, at the same place where CheckField changes its
    // comparison.
    pic(k <= 22 ? "seaf19" : "seaf18", x + box.left, y + box.top);
    text(0, x + box.left + 4, y + box.top + 5, 122, 0xFFE0, Fields[static_cast<size_t>(k)]);
  }
}

void Tqel_LearnRestriction::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }
