// The message log's skill indicator (the level and progress of the skill
// the player works or practises, at the foot of the log) and the reminders
// of the two timed bonus states.
#include <cstdio>

#include "chars/gk_role.h"
#include "res/frame_now.h"
#include "features/arts/qel_highlevelskill.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace {

constexpr uint32_t kWorkShownMs = 10000;
constexpr uint32_t kReminderMs = 60000;
constexpr int32_t kIndicatorY = 428;
constexpr int32_t kIndicatorFoldedY = 538;
constexpr uint16_t kIndicatorBack = 0x001F;

Tgk_NoteForm::SkillLine SkillNumberLine(uint32_t level, int64_t value) {
  // The level is padded to three places, so 7 becomes two blanks and a 7 and the digits line up on
  // the right. The buffer holds seven characters, and snprintf cuts a longer number instead of
  // writing past it.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%3u", static_cast<unsigned>(level));
  return {buf, std::to_string(value)};
}

Tgk_NoteForm::SkillLine CraftPercentLine(const CraftSkillEntry& e) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%3u", static_cast<unsigned>(e.Level));
  return {buf, Tgk_NoteForm::SkillPercent(e.Level, e.Exp)};
}

// Index + 1 of a craft entry (1..16), or -1.
int32_t CraftIndex(int32_t n) { return n >= 1 && n <= 16 ? n - 1 : -1; }

// Every indicator text goes through here, so the back colour and the 200 x 20 box are the same for
// labels and numbers.
void SkillText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& text) {
  DrawWidgetText(target, {0, x, y, 0, colour, kIndicatorBack, 200, 20, text, false});
}

}  // namespace

std::string Tgk_NoteForm::SkillPercent(uint32_t level, int64_t experience) {
  // The base grows with the square of the level: at level 6 it is 10 * 10 * 10 = 1000, so 250
  // experience gives 25%. Adding 4 keeps the divisor at 160 for level 0. The division drops
  // fractions, and the result is not capped at 100.
  const int64_t base = static_cast<int64_t>(level + 4) * (level + 4) * 10;
  return std::to_string(experience * 100 / base) + "%";
}

int32_t Tgk_NoteForm::PracticeEntryOfItem(uint16_t id) {
  static constexpr int32_t kEntries[11] = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
  if (id < 63182 || id > 63511) return 0;
  // The 330 accepted ids form three runs of 110, each split into eleven groups of ten that pick a
  // table entry. For 63325 the offset is 143, which leaves 33 in its run, so group 3 and entry 8.
  // An id outside the range gives 0, which is also the entry of group 7.
  return kEntries[((id - 63182) % 110) / 10];
}

// Adds at most one line each for the held tool, the craft entry that changed lately and the
// running training, in that order. It also changes state, because it clears a craft entry whose
// display time has run out.
std::vector<Tgk_NoteForm::SkillLine> Tgk_NoteForm::SkillIndicatorLines(uint32_t now) {
  std::vector<SkillLine> lines;
  if (OwnRole == nullptr) return lines;
  const Tgk_Role& role = *OwnRole;
  const int32_t k = role.HeldToolKind;
  if (k >= 1 && k <= 11) {
    const CommonSkillEntry& e = role.CommonSkills[k - 1];
    lines.push_back(SkillNumberLine(e.Level, e.Exp));
  } else if (k >= 100 && k <= 115) {
    // The remainder maps kinds 100 to 115 to the craft entries 0 to 15.
    lines.push_back(CraftPercentLine(role.CraftSkills[k % 100]));
  } else if (k >= 201 && k <= 211) {
    const CommonSkillEntry& e = role.MasterySkills[k - 201];
    lines.push_back(SkillNumberLine(e.Level, e.Exp));
  }
  Tqel_HighLevelSkill* skill = AdvancedSkillState;
  if (skill == nullptr) return lines;
  if (const int32_t j = CraftIndex(skill->LastChangedEntry); j >= 0) {
    // The unsigned difference stays right when the tick counter wraps. Once 10 seconds have passed
    // the entry is set to 0, which CraftIndex answers with -1, so the line stays away until a new
    // change is recorded.
    if (now - skill->LastChangeTick < kWorkShownMs)
      lines.push_back(CraftPercentLine(role.CraftSkills[j]));
    else
      skill->LastChangedEntry = 0;
  }
  if (skill->TrainingActive != 0) {
    if (skill->TrainingKind == 0) {
      if (const int32_t j = CraftIndex(skill->PracticedEntry); j >= 0)
        lines.push_back(CraftPercentLine(role.CraftSkills[j]));
    } else if (skill->TrainingKind == 1) {
      lines.push_back(SkillNumberLine(role.PracticeSkill.Level, role.PracticeSkill.Exp));
    } else if (skill->TrainingKind == 2) {
      // A practice item takes precedence over the practice record; the record is used only when
      // the item is 0, and it must be below 11 to index the common skills.
      if (skill->PracticeItem != 0) {
        const CommonSkillEntry& e = role.MasterySkills[PracticeEntryOfItem(skill->PracticeItem)];
        lines.push_back(SkillNumberLine(e.Level, e.Exp));
      } else if (skill->PracticeRecord < 11) {
        const CommonSkillEntry& e = role.CommonSkills[skill->PracticeRecord];
        lines.push_back(SkillNumberLine(e.Level, e.Exp));
      }
    }
  }
  return lines;
}

void Tgk_NoteForm::DrawSkillIndicator(Surface& target) {
  const int32_t y = ControlBar != nullptr && ControlBar->Folded ? kIndicatorFoldedY : kIndicatorY;
  for (const SkillLine& line : SkillIndicatorLines(FrameNow)) {
    // The label leaves a gap between "Lv" and the slash. The level is drawn over that gap and the
    // value behind the slash, as separate texts because each has its own colour.
    SkillText(target, Left + 60, y, 0xFFFF, "Lv   /");
    SkillText(target, Left + 76, y, 0xFFE0, line.Level);
    SkillText(target, Left + 128, y, 0x07E0, line.Value);
  }
}

void Tgk_NoteForm::BonusReminders(uint32_t now) {
  if (CommandBar == nullptr) return;
  const bool removal = CommandBar->QuickPointRemoval != 0;
  const uint8_t doubled = AdvancedSkillState != nullptr ? AdvancedSkillState->DoubleProficiency : 0;
  // Only the values 1 to 4 count as doubled; 0 and anything above 4 do not.
  const bool doubling = doubled >= 1 && doubled <= 4;
  if (!removal && !doubling) {
    // A start of 0 means the clock is not running. Resetting it when both states are off makes the
    // next state wait a full minute before its first reminder.
    CommandBar->ReminderStart = 0;
    return;
  }
  if (CommandBar->ReminderStart == 0) {
    CommandBar->ReminderStart = now;
    return;
  }
  // Both states share this clock. Started at 5000, it first reminds at 65000 and then restarts
  // from that call; a state that joins while it runs is reminded at the same moment.
  if (now - CommandBar->ReminderStart < kReminderMs) return;
  CommandBar->ReminderStart = now;
  if (removal) ShowNotice("你现在是快速消点状态下.....", 0);
  if (doubling) ShowNotice("你现在是熟练度加倍加成状态下.....", 0);
}
