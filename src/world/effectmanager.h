// The timed item effects that run on the own character. The server owns
// them; this is the client's mirror: one operator per running effect, each
// counted down once per second between the server's messages, plus the use
// conditions an effect record places on an item and the own role's effect
// flag word.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "res/effect_table.h"

// What a starter passes along with an effect; kept and handed back, never
// interpreted here.
struct EffectStarterValues {
  uint8_t Byte = 0;
  std::array<int32_t, 4> Values{};
};

struct EffectState {
  int64_t RemainingMs = 0;
  int32_t EffectId = 0;
  EffectStarterValues Starter;
};

class TEffectOperator {
 public:
  explicit TEffectOperator(int32_t slotId) : slotId_(slotId) { Reset(); }

  void Reset();
  // With a null record the record is looked up in EffectTable (it stays
  // empty for an id the table does not hold).
  void Start(int32_t effectId, uint8_t byte, int64_t remainingMs, const EffectStarterValues& starter,
             const EffectRecord* record);
  // Counts a running effect down; at 0 or below ItemEffects removes it.
  void CountDown(int64_t ms);

  int32_t EffectId() const { return effectId_; }
  int32_t SlotId() const { return slotId_; }
  const EffectRecord* GetEffectRecord() const { return record_; }
  int64_t RemainingMs() const { return remainingMs_; }
  bool Active() const { return active_ != 0; }
  void GetState(EffectState& out) const;

 private:
  int32_t slotId_;
  const EffectRecord* record_ = nullptr;
  int64_t remainingMs_ = 0;
  int32_t effectId_ = 0;
  EffectStarterValues starter_;
  uint8_t active_ = 0;
};

class TEffectManager : public TEffectBasicManager {
 public:
  static constexpr int32_t kSlots = 50;
  TEffectManager();

  void Clear();
  // The slot number 1..50 the effect runs in, 0 when refused (id 0 or all
  // 50 slots hold other effects). A running id restarts in its own slot.
  int32_t Start(int32_t effectId, uint8_t byte, int64_t remainingMs, const EffectStarterValues& starter = {},
                const EffectRecord* record = nullptr);
  // Whether Start would find a slot for the record's effect: its own
  // running slot, a freed one or one of the 50 not yet used.
  bool CanAdd(const EffectRecord* record);
  // Frees the slot; the count stays, so the hole is filled by the next Start.
  bool Remove(int32_t effectId);
  TEffectOperator* FindById(int32_t effectId);
  TEffectOperator* FindByGroup(int32_t group);
  int32_t Count() const { return count_; }
  // Slot 1..50; null outside.
  TEffectOperator* SlotAt(int32_t n);
  // Once per frame: at most one second is counted per wall-clock second,
  // however long the frame stalled. The walk stops at the first free slot.
  void Tick();

  // False when the item must not be used (a refusal notice has been shown
  // for the online-time conditions).
  bool CheckUseConditions(const EffectRecord* record);
  bool CheckCondition(int32_t kind, int32_t value);
  static void ShowRefusal(int32_t kind, int32_t value);
  // The online-time refusal text of a condition: kind 27 too little, 28 too
  // much online time (value in hours, 0 or less not told); empty for other
  // kinds.
  static std::string OnlineTimeRefusal(int32_t kind, int32_t value);

  // Only odd groups reach the flag word (the server sends group 1).
  void SetFlagWord(uint8_t group, uint32_t value);
  bool TestFlag(uint8_t group, int32_t bit) const;

 private:
  std::array<std::unique_ptr<TEffectOperator>, kSlots> slots_;
  int32_t count_ = 0;
  int64_t lastTick_ = 0;
};

// Made by the main window at start-up and kept to the end; null before.
extern TEffectManager* ItemEffects;
// The scratch slot (number 0) item use starts for the item in hand.
extern TEffectOperator* SpareEffectOperator;

// The own character's accumulated online time against whole hours (48 units
// of 75 seconds an hour); false without a game stage.
bool OnlineHoursReached(int32_t hours);
bool OnlineHoursAtMost(int32_t hours);
