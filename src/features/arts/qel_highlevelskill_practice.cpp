// The advanced-skill practice (books, craft practice items, plain
// practice), its result, and the per-frame upkeep of the state: the porter's
// rounds, the practice repeat, the in-use notice, the defence charms and the
// timed pills.
#include <algorithm>
#include <string>

#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "features/arts/qel_highlevelskill.h"
#include "platform/clock.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/message_reader.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"
#include "windows/item_use.h"
#include "windows/tev_comchooseform2.h"
#include "world/skillbook.h"

namespace {

void PracticeNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Packs the low 16 bits of the value, low byte first, so 50 becomes the bytes 50 and 0; higher
// bits are dropped.
std::string PorterLe16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// The practice cursor: shape 88 from its file, mode 88, armed.
void ArmPracticeCursor() {
  // Update takes this cursor mode as the sign that a practice is being shown. Once TrainingActive
  // is 0 it puts the cursor back, so a refused practice has just to clear TrainingActive.
  if (GameCursor == nullptr) return;
  GameCursor->LoadShapeFromFile(kBookPracticeCursorShape, kBookPracticeCursorShape, kBookPracticeCursor);
  GameCursor->SetMode(kBookPracticeCursorShape);
  GameCursor->SetArmed(true);
}

void SetTrainingState(uint8_t state) {
  if (OwnRole != nullptr) OwnRole->AutoWorkState = state;
}

uint16_t OwnEssence() { return OwnRole != nullptr ? OwnRole->Essence : 0; }

// Sums the levels of the role's common skills for the limit in PracticeWithItem. Without a role
// the sum is 0 and passes that limit; CheckCraftPracticeItem then refuses.
int32_t CraftLevelSum() {
  if (OwnRole == nullptr) return 0;
  int32_t sum = 0;
  for (const CommonSkillEntry& e : OwnRole->CommonSkills) sum += e.Level;
  return sum;
}

std::string PracticeItemName(uint16_t id) {
  const ItemRecord* r = RoleItemRecord(id);
  return r != nullptr ? r->Name() : std::string();
}

// The texts posted when a pill slot ends (null: none).
constexpr const char* kPillEndTexts[Tqel_HighLevelSkill::kPillSlots] = {
    "自修加倍丹药效结束", "海洋之心药效结束", "圣洁之心药效结束", "热血之心药效结束", "涌泉之心药效结束",
    "正露丸药效结束", "战斗狼烟药效结束", "朝阳无极丹药效结束", "烈阳乾坤丹药效结束", "炽阳扭转丹药效结束",
    "幸运之星药效结束", "无敌幸运之星药效结束", "自修加倍丹(大)药效结束", nullptr, nullptr, "", ""};

// Milliseconds divided by 86,400,000 give days with a fraction, the unit BigPillEnd is compared
// in.
double WallClockDays() { return static_cast<double>(CurrentClock().Local().MsSinceOrigin()) / 86400000.0; }

}  // namespace

// ---- practice ---------------------------------------------------------------------------------

bool Tqel_HighLevelSkill::PracticeBookOf(uint16_t id, uint8_t& skill, uint8_t& category, int32_t& grade) {
  // Runs of seven books (grades 4..10), three systems in a row each.
  struct Run {
    // The lowest of 21 consecutive ids; each run begins where the one before it ends.
    uint16_t First;
    uint8_t Skill;
  };
  // Book 58710 falls in the run from 58700: skill 8, offset 10, so category 10 / 7 + 1 = 2 and
  // grade 10 % 7 + 4 = 7.
  static constexpr Run kRuns[] = {{58679, 7}, {58700, 8}, {58721, 2}, {58742, 3}, {58763, 4}};
  for (const Run& r : kRuns) {
    if (id < r.First || id >= r.First + 21) continue;
    skill = r.Skill;
    category = static_cast<uint8_t>((id - r.First) / 7 + 1);
    grade = (id - r.First) % 7 + 4;
    return true;
  }
  // Books without a category report 0, and the lookup in PracticeFromBook then needs an entry
  // whose Category is 0 too.
  if (id >= 58784 && id <= 58793) {
    skill = 11, category = 0, grade = id - 58784 + 1;
    return true;
  }
  if (id >= 58794 && id <= 58800) {
    skill = 5, category = 0, grade = id - 58794 + 4;
    return true;
  }
  // Ten blocks of ten grades. Book 58845 has offset 44: block 4 gives skill 1, category (4 - 1) %
  // 3 + 1 = 1 and grade 4 + 1 = 5.
  if (id >= 58801 && id <= 58900) {
    const int32_t block = (id - 58801) / 10;
    static constexpr uint8_t kBlockSkills[10] = {10, 6, 6, 6, 1, 1, 1, 9, 9, 9};
    skill = kBlockSkills[block];
    category = static_cast<uint8_t>(block == 0 ? 0 : (block - 1) % 3 + 1);
    grade = (id - 58801) % 10 + 1;
    return true;
  }
  return false;
}

// Checks the book, the role's matching entry, its level and the essence in turn, and sends the
// request if all pass. A refusal clears TrainingActive, while success leaves it as it was; Update
// relies on this when it repeats the step.
void Tqel_HighLevelSkill::PracticeFromBook(uint16_t bookId) {
  uint8_t skill = 0, category = 0;
  int32_t grade = 0;
  if (!PracticeBookOf(bookId, skill, category, grade) || OwnRole == nullptr) {
    TrainingActive = 0;
    return;
  }
  size_t index = 0;
  while (index < 16 && !(OwnRole->CraftSkills[index].Skill == skill && OwnRole->CraftSkills[index].Category == category))
    ++index;
  if (index == 16) {
    PracticeNotice("你尚无此进阶技能");
    TrainingActive = 0;
    return;
  }
  // Stored 1-based, and already set when the level or essence check below refuses.
  PracticedEntry = static_cast<uint8_t>(index + 1);
  const int32_t level = OwnRole->CraftSkills[index].Level;
  // A book of grade g serves levels 10g - 9 to 10g: grade 4 takes 31 to 40, so level 41 needs
  // grade 5.
  if (level <= 10 * grade - 10 || level > 10 * grade) {
    PracticeNotice("修练书的等级不符");
    TrainingActive = 0;
    return;
  }
  if (OwnEssence() < kPracticeEssence) {
    TrainingActive = 0;
    PracticeNotice("精不足 无法修炼");
    return;
  }
  SetTrainingState(2);
  ArmPracticeCursor();
  if (GameSender != nullptr) GameSender->SendBookPractice(category, skill);
}

// Maps two runs of eleven item ids onto common skill records 0 to 10. Item 58904 is record 3 and
// needs level 30 to 70; item 58915 is the same record in the upper run and needs 71 to 100.
// PracticeRecord and PracticeUpper change only when the check passes.
bool Tqel_HighLevelSkill::CheckCraftPracticeItem(uint16_t itemId) {
  if (OwnRole == nullptr) return false;
  const bool upper = itemId >= 58912 && itemId <= 58922;
  if (!upper && (itemId < 58901 || itemId > 58911)) return false;
  const size_t record = static_cast<size_t>(itemId - (upper ? 58912 : 58901));
  const int32_t level = OwnRole->CommonSkills[record].Level;
  if (upper ? (level < 71 || level > 100) : (level < 30 || level > 70)) return false;
  PracticeRecord = static_cast<uint8_t>(record);
  PracticeUpper = upper ? 1 : 0;
  return true;
}

void Tqel_HighLevelSkill::PracticeWithItem(uint16_t itemId) {
  // Ids in this range are handed to StartBookPractice, and its refusal ends the practice.
  if (itemId >= kBookSeriesStarts[0] && itemId <= 63511) {
    if (!StartBookPractice(*this, itemId)) TrainingActive = 0;
    return;
  }
  // Kind 2 is shared with the book series. Clearing PracticeItem makes Update take the craft
  // branch, not the series branch, for this item.
  PracticeItem = 0;
  if (OwnEssence() < kPracticeEssence) {
    TrainingActive = 0;
    return PracticeNotice("精不足 无法修炼");
  }
  if (CraftLevelSum() >= 400) {
    TrainingActive = 0;
    return PracticeNotice("已超过技能修练等级");
  }
  if (!CheckCraftPracticeItem(itemId)) {
    TrainingActive = 0;
    return PracticeNotice("修练技能等级不符");
  }
  TrainingKind = 2;
  SetTrainingState(2);
  ArmPracticeCursor();
  // Built from a character list, so a record or upper flag of 0 stays in the text as a byte
  // instead of ending it.
  if (GameSender != nullptr) GameSender->SendSkillTraining(std::string{static_cast<char>(PracticeRecord),
                                                                      static_cast<char>(PracticeUpper)});
}

void Tqel_HighLevelSkill::PracticeWithoutBook() {
  if (OwnEssence() < kPracticeEssence) {
    TrainingKind = 0;
    TrainingActive = 0;
    return PracticeNotice("精不足 无法修炼");
  }
  TrainingKind = 1;
  SetTrainingState(2);
  ArmPracticeCursor();
  if (GameSender != nullptr) GameSender->SendPlainPractice();
}

// Reads item, key and count (5 bytes), then an optional 7-byte part with category, skill, level
// and experience. A nonzero count means an item was gained and the entry is updated without a
// level notice; a zero count is the answer to a pending compose practice, or a failure.
void Tqel_HighLevelSkill::ApplyPracticeResult(const std::string& data, uint32_t now) {
  MessageReader r(data);
  if (!r.Has(5)) return;
  const uint16_t item = r.U16();
  const uint16_t key = r.U16();
  const uint8_t count = r.U8();
  if (count != 0) {
    PracticeNotice(("得到 " + PracticeItemName(item)).substr(0, 69));
    // Done before the second part is checked, so the item is counted even when no entry data
    // follows.
    if (OwnRole != nullptr) OwnRole->ChangeItemCount(item, count, key);
  }
  // The entry's part is whole or absent.
  if (!r.Has(7) || OwnRole == nullptr) return;
  const uint8_t category = r.U8();
  const uint8_t skill = r.U8();
  const uint8_t level = r.U8();
  const int32_t exp = r.I32();
  auto& entries = OwnRole->CraftSkills;
  if (count != 0) {
    for (size_t i = 0; i < 16; ++i) {
      if (entries[i].Skill != skill || entries[i].Category != category) continue;
      entries[i].Level = level;
      entries[i].Exp = exp;
      // Kept 1-based like PracticedEntry, together with the time of the change.
      LastChangedEntry = static_cast<uint8_t>(i + 1);
      LastChangeTick = now;
      break;
    }
    return;
  }
  if (ComposePracticePending == 0) return PracticeNotice("合成失败");
  // Cleared before the checks below, so one pending request accounts for one result.
  ComposePracticePending = 0;
  if (level >= 100) return PracticeNotice("技能等级已是最高级，无需再练习");
  for (CraftSkillEntry& e : entries) {
    // Category 0 in the answer matches on the skill alone, and the first such entry is taken.
    if (e.Skill != skill || (category != 0 && e.Category != category)) continue;
    bool rose = false;
    if (e.Level < level) {
      PracticeNotice("等级上升" + std::to_string(level - e.Level));
      rose = true;
    }
    // Compared with the old values, which is why the entry is overwritten only after the notices.
    // Going from 450 to 500 reports 50; the 64-bit subtraction cannot overflow.
    if (exp >= 0 && exp > e.Exp) {
      PracticeNotice("经验值上升" + std::to_string(static_cast<int64_t>(exp) - e.Exp));
      rose = true;
    }
    if (!rose) PracticeNotice("练习技能");
    e.Exp = exp;
    e.Level = level;
    return;
  }
}

// ---- per-frame upkeep -----------------------------------------------------------------------

void Tqel_HighLevelSkill::SetDefenceCharm(int32_t charm, bool on, uint32_t now) {
  // Charms 1 to 3 each carry 200 points of one defence total. Charm 4 has a tick but no total,
  // hence the extra bound wherever totals is indexed.
  if (charm < 1 || charm > 4) return;
  uint32_t& tick = DefenceCharms[static_cast<size_t>(charm - 1)];
  int32_t* totals[3] = {&SunDefence, &MoonDefence, &StarDefence};
  // Only a real change moves the total: a repeated switch adds nothing.
  if (on && tick == 0 && charm <= 3) *totals[charm - 1] += 200;
  if (!on && tick != 0 && charm <= 3) *totals[charm - 1] -= 200;
  // Tick 0 means off, so a charm switched on at time 0 is stored as 1. Switching on a running
  // charm restarts its time.
  tick = on ? (now == 0 ? 1 : now) : 0;
}

// Durations in milliseconds: 7,200,000 is two hours. Slot 12 holds 0 because Update ends it by
// BigPillEnd on the wall clock.
uint32_t Tqel_HighLevelSkill::PillDuration(size_t slot) {
  static constexpr uint32_t kDurations[kPillSlots] = {7200000, 600000,  600000,   600000,  600000,  180000,
                                                      1800000, 1800000, 900000,   300000,  7200000, 43200000,
                                                      0,       600000,  600000,   1200000, 1200000};
  return slot < kPillSlots ? kDurations[slot] : 0;
}

void Tqel_HighLevelSkill::Update(uint32_t now) {
  // 1. The porter stores 50 of each listed item the role has free, every 5 s.
  if (PorterTick != 0 && now - PorterTick > 5000) {
    // Restarted before the slots are looked at, so a round that stores nothing also waits the full
    // interval.
    PorterTick = now;
    for (const PorterSlot& p : PorterSlots) {
      if (p.ItemId == 0 || OwnRole == nullptr || OwnRole->CountFreeItem(p.ItemId) < 50) continue;
      if (GameSender != nullptr) {
        if (PorterKind == 1)
          GameSender->SendStoreItem(0, p.ItemId, p.SecondKey, p.Extra, 50);
        else
          GameSender->SendPorterStore(PorterLe16(p.ItemId) + PorterLe16(p.SecondKey) + std::string(1, static_cast<char>(p.Extra)) +
                                      PorterLe16(50));
      }
      PracticeNotice("脚夫正在帮你存放东西");
    }
  }
  // 2. The practice repeats its step while it runs.
  if (TrainingActive != 0) {
    // Unsigned subtraction keeps the age right when the tick counter wraps past zero.
    const uint32_t age = now - TrainingActive;
    if (TrainingKind == 2 && PracticeItem >= kBookSeriesStarts[0] && PracticeItem <= 63511) {
      // The series an item belongs to sets its pace: 20, 15 or 5 seconds between steps.
      const uint32_t every = PracticeItem < kBookSeriesStarts[1] ? 20000 : PracticeItem < kBookSeriesStarts[2] ? 15000 : 5000;
      if (age > every) {
        // Checked anew before each step; when it fails the practice stops and the next update
        // restores the cursor.
        if (CanPracticeFromBook(*this, PracticeItem)) {
          if (GameSender != nullptr) GameSender->SendMasteryPracticeStep(static_cast<uint8_t>(PracticeItem & 0xFF));
          TrainingActive = now;
        } else {
          TrainingActive = 0;
        }
      }
    } else if (TrainingKind == 2) {
      if (age > 8000) {
        if (GameSender != nullptr) GameSender->SendCraftPracticeStep(PracticeRecord);
        TrainingActive = now;
      }
    } else if (age > 8000) {
      if (TrainingKind == 0)
        PracticeFromBook(ItemUseState.PendingItem.ItemId);
      else
        PracticeWithoutBook();
      // The call above may have refused and cleared TrainingActive; setting it unconditionally
      // would revive a practice that had just ended.
      if (TrainingActive != 0) TrainingActive = now;
    }
  } else if (GameCursor != nullptr && GameCursor->Mode == kBookPracticeCursorShape) {
    // Leaving the practice mode also keeps this branch from running again on later updates.
    GameCursor->SetMode(0);
    GameCursor->SetArmed(false);
    SetTrainingState(0);
  }
  // 3. The in-use notice every ten minutes.
  if (ItemInUseTick != 0 && now - ItemInUseTick > 600000) {
    PracticeNotice(ItemInUseName + " 使用中");
    ItemInUseTick = now;
  }
  // 4. An expired charm tells the server, again on every update until the
  // answer turns it off; not while the last telling still waits unsent in
  // the send queue (the send budget lets one out every 180 ms, so a copy an
  // update would pile up ahead of every other request).
  for (size_t c = 0; c < DefenceCharms.size(); ++c) {
    if (DefenceCharms[c] == 0 || now - DefenceCharms[c] < kCharmDuration) continue;
    // Has to equal the queued message byte for byte, or the search below finds nothing. The send
    // call is given just the last two bytes, the 1-based charm and 2.
    const std::string end{static_cast<char>(0x9E), static_cast<char>(0x4A), static_cast<char>(c + 1), 2};
    if (GameLink != nullptr && std::find(GameLink->NormalQueue.begin(), GameLink->NormalQueue.end(), end) !=
                                   GameLink->NormalQueue.end())
      continue;
    if (GameSender != nullptr) GameSender->SendServiceRequest74(std::string{static_cast<char>(c + 1), 2});
  }
  // 5. Timed pills end once: the slot is cleared as its end is told.
  for (size_t j = 0; j < kPillSlots; ++j) {
    TimedPillSlot& s = PillSlots[j];
    if (s.Start == 0) continue;
    // Slot 12 compares calendar days; the others compare elapsed milliseconds with their duration.
    // Start must be nonzero in either case for the slot to count as running.
    const bool over = j == 12 ? WallClockDays() > BigPillEnd : now - s.Start >= PillDuration(j);
    if (!over) continue;
    s = TimedPillSlot{};
    if (j == 12) BigPillEnd = 0;
    // Slots 0 to 11 report their end to the server by 1-based number; later slots end on this side
    // alone.
    if (j <= 11 && GameSender != nullptr)
      GameSender->SendServiceRequest80(std::string{static_cast<char>(j + 1), 2, 0, 0, 0, 0, 0});
    if (kPillEndTexts[j] != nullptr) PracticeNotice(kPillEndTexts[j]);
  }
}
