// The records of a map's scripted events: events, conditions, effects with
// their fight set-up, and the fixed tables that hold them. The tables are made
// once and reused for every map; a reset puts a record back to its defaults.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A (key, value) entry of the item and attribute lists.
struct TTev_KeyValue {
  uint16_t Key = 0;
  int32_t Value = 0;
  bool operator==(const TTev_KeyValue&) const = default;
};

// A (key, a, b) entry of the pair lists.
struct TTev_KeyPair {
  uint16_t Key = 0;
  int32_t A = 0;
  int32_t B = 0;
  bool operator==(const TTev_KeyPair&) const = default;
};

struct TTev_StatusEntry {
  uint8_t B = 0;
  int16_t W = 0;
  int32_t V1 = 0, V2 = 0, V3 = 0;
  bool operator==(const TTev_StatusEntry&) const = default;
};

struct RTev_War_Status {
  uint8_t Kind = 0;
  std::vector<TTev_StatusEntry> First;
  std::vector<TTev_StatusEntry> Second;
  int32_t Value = 0;
  bool operator==(const RTev_War_Status&) const = default;
};

struct TTev_WarRecord {
  int16_t Number = 0;
  std::string Name;
  std::array<uint8_t, 3> Bytes{};
  bool operator==(const TTev_WarRecord&) const = default;
};

// The fight set-up of an effect.
class TTev_War {
 public:
  TTev_War();
  void Reset();
  uint8_t WarByte1 = 0;
  int32_t Scenario = 0;
  uint8_t WarByte2 = 0;
  RTev_War_Status Status;
  std::vector<TTev_WarRecord> Records;
  int32_t WinEvent = -1;
  int32_t LoseEvent = -1;
  bool operator==(const TTev_War&) const = default;
};

class TTev_Event {
 public:
  void Reset();
  std::vector<int32_t> Conditions;
  uint8_t Status = 1;  // 1 on; an event that is off never happens
  std::vector<int32_t> Effects;
};

class TTev_Condition {
 public:
  TTev_Condition();
  void Reset();
  uint8_t Mode = 0;
  uint8_t Type = 0;
  std::array<uint8_t, 5> Low{};
  std::array<uint8_t, 5> High{};
  std::array<int16_t, 9> Worn{};
  int32_t CompareOp = -1;
  int32_t SubKind = 0;
  int32_t CompareOp2 = -1;
  int32_t Value1 = 0;
  int32_t CompareOp3 = -1;
  int32_t Value2 = 0;
  std::vector<TTev_KeyValue> ItemList;
  std::vector<TTev_KeyValue> AttrList;
  std::vector<TTev_KeyPair> PairList;
};

class TTev_Effect {
 public:
  void Reset();
  std::vector<TTev_KeyValue> ListA;
  uint8_t Type = 0;
  std::vector<TTev_KeyValue> ListC;
  uint8_t B1 = 0, B2 = 0;
  TTev_War War;
  int32_t Arg = 0;
  int32_t Code = 0;
  std::vector<TTev_KeyPair> ListB;
  int32_t TargetMap = -1, TargetX = 0, TargetY = 0;
  uint8_t TargetDir = 0;
  int32_t Extra1 = -1, Extra2 = -1;
  uint8_t ExtraFlag = 1;
  std::vector<int32_t> Numbers;
  std::vector<int32_t> Numbers2;
  int32_t TableIndex = -1;
  std::vector<std::pair<int32_t, int32_t>> Pairs;
  int32_t EventNumber = -1;
};

class TTev_EffectTable;

class TTev_EventTable {
 public:
  static constexpr int32_t Capacity = 2049;
  TTev_EventTable() : Items(Capacity) {}
  void Reset();
  // The event, or null for an id outside the table.
  TTev_Event* At(int32_t id) { return id < 0 || id >= Capacity ? nullptr : &Items[static_cast<size_t>(id)]; }
  const TTev_Event* At(int32_t id) const {
    return id < 0 || id >= Capacity ? nullptr : &Items[static_cast<size_t>(id)];
  }
  // The scene change target of the event's first effect when that effect
  // is a scene change (type 3); 0 otherwise, also for ids outside the tables.
  int32_t DoorTargetMap(int32_t event, const TTev_EffectTable& effects) const;
  int32_t Count = 0;
  std::vector<TTev_Event> Items;
};

class TTev_ConditionTable {
 public:
  static constexpr int32_t Capacity = 2049;
  TTev_ConditionTable() : Items(Capacity) {}
  void Reset();
  const TTev_Condition* At(int32_t id) const {
    return id < 0 || id >= Capacity ? nullptr : &Items[static_cast<size_t>(id)];
  }
  int32_t Count = 0;
  std::vector<TTev_Condition> Items;
};

class TTev_EffectTable {
 public:
  static constexpr int32_t Capacity = 3200;
  // One spare entry after the loader's 3200.
  TTev_EffectTable() : Items(Capacity + 1) {}
  void Reset();
  TTev_Effect* At(int32_t id) { return id < 0 || id >= Capacity ? nullptr : &Items[static_cast<size_t>(id)]; }
  const TTev_Effect* At(int32_t id) const {
    return id < 0 || id >= Capacity ? nullptr : &Items[static_cast<size_t>(id)];
  }
  int32_t Count = 0;
  std::vector<TTev_Effect> Items;
};
