// The one table of the own role's attribute codes: which field a code names,
// how wide it is and which values it accepts. The attribute setter, the
// condition tests and the role-record reader all go through it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "chars/gk_role.h"

enum class RoleFieldKind : uint8_t {
  U8,           // byte 0..255
  U16,          // 0..65535
  I16,          // -32768..32767; the role record sends it as value + 2000
  I32,          // signed 32-bit
  U32,          // unsigned 32-bit
  GroupId,      // 16-bit id kept on the player record (faction, organisation, third group)
};

struct RoleAttributeCode {
  uint8_t Code = 0;
  RoleFieldKind Kind = RoleFieldKind::U8;
  bool Checked = true;  // offered to the condition tests
  uint8_t Tgk_Role::*U8 = nullptr;
  uint16_t Tgk_Role::*U16 = nullptr;
  int16_t Tgk_Role::*I16 = nullptr;
  int32_t Tgk_Role::*I32 = nullptr;
  uint32_t Tgk_Role::*U32 = nullptr;
};

// The entry of the code, or null for codes without a field of their own.
const RoleAttributeCode* FindRoleAttribute(uint16_t code);

// Bytes the field of the code takes in the role record.
size_t RoleFieldWidth(RoleFieldKind kind);

// Whether the field of the entry can hold the value.
bool RoleFieldAccepts(RoleFieldKind kind, int64_t value);

// Stores the value into the field of the entry; the value was accepted.
void StoreRoleField(Tgk_Role& role, const RoleAttributeCode& field, int64_t value);

// Little-endian readers of the role messages.
inline uint16_t RoleU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t RoleU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Reads a five-byte flagged value (flag byte, 32-bit little-endian number):
// flag 0 signed, any other flag unsigned.
int64_t BytesToFlaggedInt(const uint8_t* p);
