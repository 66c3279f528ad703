// The 879-byte role record the three role messages share: the role's
// attributes in attribute-code order, then the arts, skills and counters.
// It is read field by field: a field past the end or a refused value ends
// the reading there, and what was read before it stays stored.
#include <cstring>

#include "chars/gk_role.h"
#include "chars/role/role_fields.h"
#include "platform/errors.h"

namespace {

// One step of the record: an attribute code (its width from the code table)
// or a block of its own.
enum class Block : uint8_t { Code, Unused2, Counters0To20, Birthday, PreparedArts, BasicSkills, Arts0To15, Crafts, Tail, Arts16To49, Counters21To27 };

struct Step {
  Block What;
  uint8_t Code = 0;
};

constexpr Step C(uint8_t code) { return Step{Block::Code, code}; }

const Step kLayout[] = {
    C(21), C(22), C(23), C(24), C(25), C(26), C(27), C(28), C(30), C(31), C(32), C(33), C(34), C(35), C(36), C(37),
    C(40), C(41), C(42), C(43), C(44), C(45), C(46), C(47), C(48), C(50), C(51), C(52), {Block::Unused2}, C(54),
    C(55), C(56), C(57), C(58), C(60), C(61), {Block::Counters0To20}, {Block::Birthday}, C(64), C(65), C(66), C(67),
    C(68), C(69), C(70), C(75), C(73), C(74), C(80), C(81), C(82), C(83), C(84), {Block::PreparedArts},
    {Block::BasicSkills}, C(170), C(171), C(172), C(173), C(175), C(180), {Block::Arts0To15}, {Block::Crafts},
    C(230), C(231), C(250), C(251), C(252), C(253), C(254), C(255), C(247), C(248), C(249), C(238), C(239), C(245),
    C(246), {Block::Tail}, {Block::Arts16To49}, {Block::Counters21To27},
};

size_t StepWidth(const Step& s) {
  switch (s.What) {
    case Block::Code: return RoleFieldWidth(FindRoleAttribute(s.Code)->Kind);
    case Block::Unused2: return 2;
    case Block::Counters0To20: return 42;
    case Block::Birthday: return 8;
    case Block::PreparedArts: return 30;
    case Block::BasicSkills: return 90;
    case Block::Arts0To15: return 16 * 9;
    case Block::Crafts: return 55;
    case Block::Tail: return 4;
    case Block::Arts16To49: return 34 * 9;
    case Block::Counters21To27: return 14;
  }
  return 0;
}


// The value of a code step as the record sends it, in the field's own terms.
int64_t CodeValue(RoleFieldKind kind, const uint8_t* p) {
  switch (kind) {
    case RoleFieldKind::U8: return p[0];
    case RoleFieldKind::U16:
    case RoleFieldKind::GroupId: return RoleU16(p);
    case RoleFieldKind::I16: return static_cast<int64_t>(RoleU16(p)) - 2000;
    case RoleFieldKind::I32: return static_cast<int32_t>(RoleU32(p));
    case RoleFieldKind::U32: return RoleU32(p);
  }
  return 0;
}

void ReadArts(Tgk_Role& role, const uint8_t* p, int first, int count) {
  for (int i = 0; i < count; ++i, p += 9)
    role.MartialArts[first + i] = MartialArtSlot{p[0], RoleU16(p + 1), static_cast<int32_t>(RoleU32(p + 3)), RoleU16(p + 7)};
}

void ReadCounters(Tgk_Role& role, const uint8_t* p, int first, int count) {
  for (int i = 0; i < count; ++i) role.StatusCounters[first + i] = static_cast<int16_t>(RoleU16(p + 2 * i));
}

}  // namespace

const size_t Tgk_Role::RoleRecordSize = [] {
  size_t n = 0;
  for (const Step& s : kLayout) n += StepWidth(s);
  return n;
}();

size_t Tgk_Role::RoleRecordOffset(uint8_t code) {
  size_t at = 0;
  for (const Step& s : kLayout) {
    if (s.What == Block::Code && s.Code == code) return at;
    at += StepWidth(s);
  }
  return at;
}

void Tgk_Role::ApplyRoleRecord(const uint8_t* p, size_t size, bool anyExperience, uint32_t* standing,
                               uint8_t* gameMaster) {
  size_t at = 0;
  for (const Step& s : kLayout) {
    if (size < at + StepWidth(s)) throw RangeError("role record cut short");
    const uint8_t* q = p + at;
    switch (s.What) {
      case Block::Code: {
        const RoleAttributeCode* f = FindRoleAttribute(s.Code);
        const int64_t v = CodeValue(f->Kind, q);
        // The record sends the signed 16-bit values shifted by 2000 in an
        // unsigned field; what does not fit is refused.
        if (f->Kind == RoleFieldKind::I16 && v > 32767) throw RangeError("role record value out of range");
        if (s.Code == 43 && !anyExperience && v > 0x7FFFFFFF) throw RangeError("role record experience out of range");
        StoreRoleField(*this, *f, v);
        break;
      }
      case Block::Unused2:
        // The account bytes: game master and privileged account.
        if (gameMaster != nullptr) *gameMaster = q[0];
        PrivilegedAccount = q[1];
        TestServerFlag = q[1];
        break;
      case Block::Counters0To20: ReadCounters(*this, q, 0, 21); break;
      case Block::Birthday: {
        uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = v << 8 | q[i];
        DateValue = static_cast<int64_t>(v);
        if (standing != nullptr) *standing = RoleU32(q);
        break;
      }
      case Block::PreparedArts:
        for (int i = 0; i < 15; ++i) PreparedArts[i] = RoleU16(q + 2 * i);
        break;
      case Block::BasicSkills:
        for (int i = 0; i < 15; ++i) BasicSkills[i] = BasicSkillEntry{RoleU16(q + 6 * i), static_cast<int32_t>(RoleU32(q + 6 * i + 2))};
        break;
      case Block::Arts0To15: ReadArts(*this, q, 0, 16); break;
      case Block::Crafts:
        for (int i = 0; i < 11; ++i) CommonSkills[i] = CommonSkillEntry{q[5 * i], static_cast<int32_t>(RoleU32(q + 5 * i + 1))};
        break;
      case Block::Tail:
        if (RoleU32(q) > 0x7FFFFFFF) throw RangeError("role record tail out of range");
        RecordTail = RoleU32(q);
        break;
      case Block::Arts16To49: ReadArts(*this, q, 16, 34); break;
      case Block::Counters21To27: ReadCounters(*this, q, 21, 7); break;
    }
    at += StepWidth(s);
  }
}
