/*
 * Mirrors the running effects in a fixed set of operators that are created once and then reused.
 * Slots 1 to count_ have been used since the last Clear, and an effect id of 0 among them marks a
 * hole. Start fills a slot, Tick drains it through CountDown, and an expired operator goes back
 * through the global ItemEffects to Remove, which resets it. The remaining functions test an
 * effect record's conditions against the stage's online time and keep the flag word on OwnRole.
 */
#include "world/effectmanager.h"

#include <cstdio>
#include <string>

#include "chars/gk_role.h"
#include "res/text_helpers.h"
#include "res/vrn_time.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_noteform.h"

TEffectManager* ItemEffects = nullptr;
TEffectOperator* SpareEffectOperator = nullptr;

namespace {

constexpr int32_t kUnitsPerHour = 48;
constexpr int32_t kCheckPlayTime = 27;
constexpr int32_t kCheckPlayTimeLowTo = 28;

int32_t OwnOnlineUnits() { return GameStage != nullptr ? GameStage->OnlineTime : 0; }

}  // namespace

// Leaves slotId_ alone, so an operator keeps its number for life; the zero effect id is what marks
// it free.
void TEffectOperator::Reset() {
  record_ = nullptr;
  active_ = 0;
  remainingMs_ = 0;
  starter_ = {};
  effectId_ = 0;
}

void TEffectOperator::Start(int32_t effectId, uint8_t byte, int64_t remainingMs, const EffectStarterValues& starter,
                            const EffectRecord* record) {
  effectId_ = effectId;
  remainingMs_ = remainingMs;
  starter_ = starter;
  // The byte argument replaces whatever Byte the copied starter held.
  starter_.Byte = byte;
  record_ = record;
  if (record_ == nullptr && EffectTable != nullptr) record_ = EffectTable->FindEffect(effectId);
  active_ = 1;
}

void TEffectOperator::CountDown(int64_t ms) {
  if (effectId_ == 0) return;
  remainingMs_ -= ms;
  // Remove resets this very operator when it is the slot holding the id, so nothing after this
  // call may rely on its members.
  if (remainingMs_ <= 0 && ItemEffects != nullptr) ItemEffects->Remove(effectId_);
}

void TEffectOperator::GetState(EffectState& out) const {
  out.RemainingMs = remainingMs_;
  out.EffectId = effectId_;
  out.Starter = starter_;
}

TEffectManager::TEffectManager() {
  for (int32_t i = 0; i < kSlots; ++i) slots_[static_cast<size_t>(i)] = std::make_unique<TEffectOperator>(i + 1);
  Clear();
}

void TEffectManager::Clear() {
  count_ = 0;
  for (auto& s : slots_) s->Reset();
}

TEffectOperator* TEffectManager::SlotAt(int32_t n) {
  if (n < 1 || n > kSlots) return nullptr;
  return slots_[static_cast<size_t>(n - 1)].get();
}

int32_t TEffectManager::Start(int32_t effectId, uint8_t byte, int64_t remainingMs, const EffectStarterValues& starter,
                              const EffectRecord* record) {
  if (effectId == 0) return 0;
  TEffectOperator* slot = FindById(effectId);
  // Holes are refilled before count_ grows: with count_ 3 and slot 2 freed, a new effect takes
  // slot 2 and count_ stays 3.
  if (slot == nullptr)
    for (int32_t i = 1; i <= count_ && slot == nullptr; ++i)
      if (SlotAt(i)->EffectId() == 0) slot = SlotAt(i);
  if (slot == nullptr) {
    if (count_ >= kSlots) return 0;
    slot = SlotAt(++count_);
  }
  slot->Reset();
  slot->Start(effectId, byte, remainingMs, starter, record);
  return slot->SlotId();
}

// Follows the same slot choice as Start without changing anything, so the two must be kept in
// step.
bool TEffectManager::CanAdd(const EffectRecord* record) {
  if (record == nullptr || record->EffectId() == 0) return false;
  if (FindById(record->EffectId()) != nullptr || count_ < kSlots) return true;
  for (int32_t i = 1; i <= count_; ++i)
    if (SlotAt(i)->EffectId() == 0) return true;
  return false;
}

bool TEffectManager::Remove(int32_t effectId) {
  TEffectOperator* slot = FindById(effectId);
  if (slot == nullptr) return false;
  slot->Reset();
  return true;
}

TEffectOperator* TEffectManager::FindById(int32_t effectId) {
  if (effectId == 0) return nullptr;
  for (int32_t i = 1; i <= count_; ++i)
    if (SlotAt(i)->EffectId() == effectId) return SlotAt(i);
  return nullptr;
}

TEffectOperator* TEffectManager::FindByGroup(int32_t group) {
  if (group == 0) return nullptr;
  for (int32_t i = 1; i <= count_; ++i) {
    TEffectOperator* s = SlotAt(i);
    // The first match in slot order wins; an effect running without a record belongs to no group.
    if (s->EffectId() > 0 && s->GetEffectRecord() != nullptr && s->GetEffectRecord()->EffectType() == group) return s;
  }
  return nullptr;
}

void TEffectManager::Tick() {
  if (count_ <= 0) return;
  const int64_t now = LocalClockMs();
  const int64_t since = now - lastTick_;
  if (since < 1000) return;
  // Taking now instead of adding 1000 drops the excess: after a gap of 2500 ms only 1000 ms are
  // counted.
  lastTick_ = now;
  // A slot freed by its own countdown ends the walk like any other hole.
  for (int32_t i = 1; i <= count_; ++i) {
    TEffectOperator* s = SlotAt(i);
    if (s->EffectId() == 0) break;
    s->CountDown(1000);
  }
}

bool TEffectManager::CheckUseConditions(const EffectRecord* record) {
  if (record == nullptr) return true;
  const int32_t n = record->PairCount(1);
  // All pairs must hold; stopping at the first failure means at most one notice is shown.
  for (int32_t i = 0; i < n && i < EffectRecord::kPairsPerSet; ++i) {
    const EffectPair p = record->Pair(1, i);
    if (!CheckCondition(p.Kind, p.Value)) return false;
  }
  return true;
}

bool TEffectManager::CheckCondition(int32_t kind, int32_t value) {
  // Only the low byte selects the condition, so 283 acts as 27. Kind 0 refuses without a notice,
  // and kinds not listed pass.
  switch (kind & 0xFF) {
    case 0:
      return false;
    case kCheckPlayTime:
      if (value <= 0 || OnlineHoursReached(value)) return true;
      ShowRefusal(kCheckPlayTime, value);
      return false;
    case kCheckPlayTimeLowTo:
      if (value <= 0 || OnlineHoursAtMost(value)) return true;
      ShowRefusal(kCheckPlayTimeLowTo, value);
      return false;
    default:
      return true;
  }
}

std::string TEffectManager::OnlineTimeRefusal(int32_t kind, int32_t value) {
  char buf[96];
  switch (kind & 0xFF) {
    case kCheckPlayTime:
      if (value <= 0) return "上线时间不足";
      std::snprintf(buf, sizeof buf, "上线时间不足，需要%d小时", value);
      return buf;
    case kCheckPlayTimeLowTo:
      if (value <= 0) return "上线时间过高";
      std::snprintf(buf, sizeof buf, "上线时间高于%d小时,不可使用", value);
      return buf;
    default:
      return std::string();
  }
}

void TEffectManager::ShowRefusal(int32_t kind, int32_t value) {
  const std::string text = OnlineTimeRefusal(kind, value);
  if (!text.empty() && MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void TEffectManager::SetFlagWord(uint8_t group, uint32_t value) {
  if (HasBits8(group, 1) && OwnRole != nullptr) OwnRole->EffectFlags = value;
}

bool TEffectManager::TestFlag(uint8_t group, int32_t bit) const {
  // The range check also protects the shift below, which is undefined for a negative count or one
  // above 31.
  if (!HasBits8(group, 1) || OwnRole == nullptr || bit < 0 || bit > 31) return false;
  return HasBits32(OwnRole->EffectFlags, uint32_t{1} << bit);
}

// Two hours need 96 units. Both comparisons include equality, so exactly 96 units satisfies either
// test for 2 hours.
bool OnlineHoursReached(int32_t hours) { return OwnOnlineUnits() >= hours * kUnitsPerHour; }

bool OnlineHoursAtMost(int32_t hours) { return hours * kUnitsPerHour >= OwnOnlineUnits(); }
