// Type 188 sub-codes 91, 95 and 98: the defence charms and the timed pills
// of the advanced-skill state, switched on and off by the server; 94, the
// crystal furnace's animation restarted; 92, the own trade points; 99, the
// time a token's effect has left.
#include <cmath>
#include <cstring>
#include <string>

#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/arts/qel_stonemaker.h"
#include "platform/clock.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "text/gbbig5_convert.h"
#include "windows/gk_noteform.h"

namespace {

void PillNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

}  // namespace

void Tgk_StageCtrl::HandleDefencePillSwitch(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t charm = r.U8();
  const uint8_t on = r.U8();
  // Charms are numbered 1..4 and both text tables from 0, so the range check protects the charm -
  // 1 index. Without the advanced-skill state there is neither a switch nor a notice.
  if (charm < 1 || charm > 4 || AdvancedSkillState == nullptr) return;
  static const char* const kOn[4] = {"烈日丹药效开始 日防加200", "月痕丹药效开始 月防加200", "星梦丹药效开始 星防加200",
                                     "寒冰丹药效开始 冰防加200"};
  static const char* const kOff[4] = {"烈日丹药效结束", "月痕丹药效结束", "星梦丹药效结束", "寒冰丹药效结束"};
  AdvancedSkillState->SetDefenceCharm(charm, on == 1, FrameNow);
  // Only 1 means on; any other value switches the charm off and picks the ending text.
  PillNotice(on == 1 ? kOn[charm - 1] : kOff[charm - 1]);
}

void Tgk_StageCtrl::HandleTimedEffectSwitch(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t effect = r.U8();
  const uint8_t on = r.U8();
  // Effects 1..17 map to slots 0..16, one more than two of them have names for.
  if (effect < 1 || effect > 17 || AdvancedSkillState == nullptr) return;
  static const char* const kNames[15] = {"自修加倍丹", "海洋之心", "圣洁之心",   "热血之心",   "涌泉之心",
                                         "正露丸",     "战斗狼烟", "朝阳无极丹", "烈阳乾坤丹", "炽阳扭转丹",
                                         "幸运之星",   "无敌幸运之星", "自修加倍丹(大)", "无极武卷", "无极铠卷"};
  auto& slots = AdvancedSkillState->PillSlots;
  const size_t j = effect - 1u;
  std::string text;
  // Names exist for effects 1..15 only. Effects 16 and 17 match neither branch, so they never
  // index kNames and their text stays empty, though their slots still change.
  if (effect <= 13) text = std::string(kNames[j]) + (on == 1 ? "药效开始" : "药效结束");
  else if (effect <= 15) text = std::string(kNames[j]) + (on == 1 ? "开始使用" : "结束使用");
  if (on == 1) {
    // The four hearts run one at a time.
    if (effect >= 2 && effect <= 5)
      for (size_t k = 1; k <= 4; ++k) slots[k].Start = 0;
    // Set after the hearts are cleared, since that loop also wipes the slot being started. Start 0
    // means not running, so a frame time of 0 is stored as 1.
    slots[j].Start = FrameNow == 0 ? 1 : FrameNow;
  } else {
    slots[j] = Tqel_HighLevelSkill::TimedPillSlot{};
  }
  PillNotice(text);
}

void Tgk_StageCtrl::HandleDoublePillExpiry(uint8_t, const std::string& body) {
  MessageReader r(body);
  // The eight bytes are copied into a double with memcpy, which avoids reading them through a
  // misaligned pointer.
  if (!r.Has(8) || AdvancedSkillState == nullptr) return;
  const std::string bytes = r.Bytes(8);
  double days = 0;
  std::memcpy(&days, bytes.data(), sizeof days);
  // A value no calendar holds is no expiry.
  if (!std::isfinite(days) || std::fabs(days) > 1e6) return;
  // The message gives the days left, not a date. Milliseconds divided by 86400000 give the current
  // time in days, so 1.5 sets the end 36 hours from now.
  const double now = static_cast<double>(CurrentClock().Local().MsSinceOrigin()) / 86400000.0;
  AdvancedSkillState->BigPillEnd = now + days;
  // Slot 12 belongs to effect 13, the large double pill, also switched by HandleTimedEffectSwitch.
  AdvancedSkillState->PillSlots[12].Start = FrameNow == 0 ? 1 : FrameNow;
  PillNotice("自修加倍丹(大)期限至" + DateTimeToText(AdvancedSkillState->BigPillEnd));
}

void Tgk_StageCtrl::HandleRefiningStart(uint8_t, const std::string&) {
  if (StoneMakerWindow != nullptr) StoneMakerWindow->Restart(FrameNow);
}

void Tgk_StageCtrl::HandleTradePoints(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t points = r.U16();
  // Overwrites the old points; nothing is added up here.
  if (OwnRole != nullptr) OwnRole->TrainingPoints = points;
}

void Tgk_StageCtrl::HandleEffectTimeLeft(uint8_t, const std::string& body) {
  MessageReader r(body);
  if (r.AtEnd()) return;
  const uint8_t token = r.U8();
  // Tokens count from 1, so token 1 reads TokenNames[0], and 0 or a number past the table is
  // ignored.
  if (token == 0 || token > TokenNames.size()) return;
  const uint16_t minutes = r.U16();
  // Whole hours and the remaining minutes: 135 minutes shows as 2小时15分.
  PillNotice(TokenNames[token - 1u] + "效果剩余约" + std::to_string(minutes / 60) + "小时" + std::to_string(minutes % 60) +
             "分");
}
