// The protocol constants that client and server must share byte for byte:
// the cipher's tail masks, the type substitution table, the two frame-prefix
// tables, the range of the type-seed draw, the key schedule's working-string
// patterns, update sequence and constants, and the check-byte constants.
//
// Everything here is a compile-time table or a constexpr generator with fixed
// seeds, so the client, the test server and the tools see the same values.
// Changing any value changes the wire format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace protocol_profile {

// ---- frame cipher ----------------------------------------------------------
inline constexpr uint8_t TailMask1 = 0x5C;
inline constexpr uint8_t TailMask2 = 0xA3;

// ---- server message headers ------------------------------------------------
inline constexpr uint8_t ShortMagic0 = 0x8E;
inline constexpr uint8_t ShortMagic1 = 0x63;
inline constexpr uint8_t LongMagic0 = 0xFB;
inline constexpr uint8_t LongMagic1 = 0x93;

// ---- the draw that turns a login answer's 16-bit seed into its type --------
inline constexpr uint32_t TypeSeedRange = 256;
inline constexpr uint32_t RandomMultiplier = 134775813u;

// A fixed 32-bit generator used only to build the tables below at compile time.
struct TableRandom {
  uint32_t state;
  constexpr uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  constexpr uint32_t Below(uint32_t n) { return Next() % n; }
};

// ---- type substitution -----------------------------------------------------
// Entry t (1..255) is the byte sent in place of type t; a permutation of 1..255.
// Entry 0 is 0: a first byte of 0 is sent unchanged.
constexpr std::array<uint8_t, 256> MakeTypeSubstitutionTable() {
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
  TableRandom rnd{0x51A7E5u};
  for (int i = 255; i > 1; --i) {  // Fisher-Yates over entries 1..255
    const int j = 1 + static_cast<int>(rnd.Below(static_cast<uint32_t>(i)));
    const uint8_t t = table[i];
    table[i] = table[j];
    table[j] = t;
  }
  return table;
}
inline constexpr std::array<uint8_t, 256> TypeSubstitutionTable = MakeTypeSubstitutionTable();

constexpr std::array<uint8_t, 256> InvertTable(const std::array<uint8_t, 256>& table) {
  std::array<uint8_t, 256> inverse{};
  for (int i = 0; i < 256; ++i) inverse[table[i]] = static_cast<uint8_t>(i);
  return inverse;
}
// The server's way back from a substituted byte to the type.
inline constexpr std::array<uint8_t, 256> TypeRestoreTable = InvertTable(TypeSubstitutionTable);

// ---- frame prefixes --------------------------------------------------------
inline constexpr int PrefixRows = 10;
inline constexpr int PrefixColumns = 110;
inline constexpr int MaxPrefixLength = 6;

struct PrefixEntry {
  uint8_t length = 0;  // 2..6
  std::array<uint8_t, MaxPrefixLength> bytes{};
};
using PrefixTable = std::array<std::array<PrefixEntry, PrefixColumns>, PrefixRows>;

// The lengths come from one generator, the bytes from another per table, so
// both tables have equal lengths at equal places.
constexpr PrefixTable MakePrefixTable(uint32_t byteSeed) {
  PrefixTable table{};
  TableRandom lengths{0x7F4A11u};
  TableRandom bytes{byteSeed};
  for (int r = 0; r < PrefixRows; ++r) {
    for (int c = 0; c < PrefixColumns; ++c) {
      PrefixEntry& e = table[r][c];
      e.length = static_cast<uint8_t>(2 + lengths.Below(5));
      for (int i = 0; i < MaxPrefixLength; ++i)
        e.bytes[i] = i < e.length ? static_cast<uint8_t>(bytes.Next()) : 0;
    }
  }
  return table;
}
inline constexpr PrefixTable ShortFramePrefixTable = MakePrefixTable(0x2B3C4Du);
inline constexpr PrefixTable LongFramePrefixTable = MakePrefixTable(0x9E3779u);

// ---- key schedule ----------------------------------------------------------
inline constexpr int WorkingStrings = 3;
inline constexpr int WorkingStringLength = 150;
inline constexpr int ScheduleUpdateCount = 1900;
inline constexpr int ScheduleConstantCount = 75;

// Working string k, byte i is seed byte (i * Step[k] + i / Run[k] + Offset[k]) & 3.
inline constexpr std::array<int, WorkingStrings> WorkingStep = {1, 3, 2};
inline constexpr std::array<int, WorkingStrings> WorkingRun = {7, 5, 11};
inline constexpr std::array<int, WorkingStrings> WorkingOffset = {0, 2, 1};

// The six schedule values an update can target.
enum ScheduleTarget : uint8_t { TargetA, TargetB, TargetC, TargetD, TargetE, TargetF };

struct ScheduleUpdate {
  uint8_t target;    // ScheduleTarget
  uint8_t string;    // 0..2
  uint8_t position;  // 0..149
  int8_t factor;     // -9..9, never 0; its sign says add or subtract
  int8_t constant;   // -1: none, else index into ScheduleConstants
  int8_t constantSign;  // +1 or -1
};

constexpr std::array<float, ScheduleConstantCount> MakeScheduleConstants() {
  std::array<float, ScheduleConstantCount> out{};
  TableRandom rnd{0xC0FFEEu};
  for (int i = 0; i < ScheduleConstantCount; ++i) {
    const int numerator = static_cast<int>(rnd.Below(200001)) - 100000;
    const int denominator = 97 + static_cast<int>(rnd.Below(900));
    out[i] = static_cast<float>(numerator) / static_cast<float>(denominator);
  }
  return out;
}
inline constexpr std::array<float, ScheduleConstantCount> ScheduleConstants = MakeScheduleConstants();

constexpr std::array<ScheduleUpdate, ScheduleUpdateCount> MakeScheduleUpdates() {
  std::array<ScheduleUpdate, ScheduleUpdateCount> out{};
  TableRandom rnd{0x1234567u};
  for (int i = 0; i < ScheduleUpdateCount; ++i) {
    ScheduleUpdate& u = out[i];
    u.target = static_cast<uint8_t>(i % 6);
    u.string = static_cast<uint8_t>(rnd.Below(WorkingStrings));
    u.position = static_cast<uint8_t>(rnd.Below(WorkingStringLength));
    const int magnitude = 1 + static_cast<int>(rnd.Below(9));
    u.factor = static_cast<int8_t>(rnd.Below(2) ? magnitude : -magnitude);
    // One update in five also adds or subtracts a constant: 380 of 1,900.
    if (i % 5 == 3) {
      u.constant = static_cast<int8_t>(rnd.Below(ScheduleConstantCount));
      u.constantSign = static_cast<int8_t>(rnd.Below(2) ? 1 : -1);
    } else {
      u.constant = -1;
      u.constantSign = 1;
    }
  }
  return out;
}
inline constexpr std::array<ScheduleUpdate, ScheduleUpdateCount> ScheduleUpdates = MakeScheduleUpdates();

// Ten-thousandths per unit of the fixed-point schedule value.
inline constexpr int64_t FixedPointScale = 10000;

// The three small outputs, from the seed s0..s3.
constexpr int PrefixRowOf(const uint8_t s[4]) { return (s[0] * 3 + s[2] * 7 + s[3]) % PrefixRows; }
constexpr int PrefixColumnOf(const uint8_t s[4]) {
  return (s[1] * 11 + s[3] * 5 + s[0] * 2 + s[2]) % PrefixColumns;
}
constexpr int CheckVariantCountOf(const uint8_t s[4]) {
  return 1 + (s[0] + s[1] * 3 + s[2] * 5 + s[3] * 7) % 12;
}

// ---- check bytes -----------------------------------------------------------
inline constexpr int CheckVariants = 12;
// Base variants 0..5: byte = (fold(value) * Mul + role * RoleMul + Add) mod 256,
// where fold xors the four low bytes of the truncated value. Variants 1 and 5
// do not read the role byte (RoleMul 0).
inline constexpr std::array<uint32_t, 6> BaseMul = {37, 59, 83, 101, 131, 167};
inline constexpr std::array<uint32_t, 6> BaseRoleMul = {11, 0, 29, 43, 71, 0};
inline constexpr std::array<uint32_t, 6> BaseAdd = {0x5A, 0x13, 0xC7, 0x2E, 0x91, 0x6D};
// Compound variants 6..11: the three base variants they read, in order, and
// byte = (b0 * 3 + b1 * 5 + (b2 xor Xor)) mod 256.
inline constexpr std::array<std::array<int, 3>, 6> CompoundParts = {{
    {1, 2, 0}, {1, 3, 2}, {3, 0, 2}, {1, 4, 5}, {1, 0, 4}, {2, 3, 5}}};
inline constexpr std::array<uint32_t, 6> CompoundXor = {0x3C, 0xA5, 0x17, 0xE2, 0x48, 0x9B};

// ---- request guards ----------------------------------------------------------
// The selector of a guarded request: its type's constant, plus the serial
// (0 when the message has none), plus each named field (taken as unsigned
// 32-bit, in the order the request names them) times 1, 3, 5, ... Unsigned
// arithmetic: it wraps, it never fails.
constexpr uint32_t CheckSelectorConstant(uint8_t type) { return type * 40503u + 0x2D1u; }
constexpr uint32_t CheckSelectorOf(uint8_t type, const uint32_t* fields, size_t count, uint32_t serial = 0) {
  uint32_t s = CheckSelectorConstant(type) + serial;
  uint32_t weight = 1;
  for (size_t i = 0; i < count; ++i) {
    s += fields[i] * weight;
    weight += 2;
  }
  return s;
}
constexpr uint32_t CheckSelector(uint8_t type, std::initializer_list<uint32_t> fields, uint32_t serial = 0) {
  return CheckSelectorOf(type, fields.begin(), fields.size(), serial);
}

// ---- role-entry check (type 24) ---------------------------------------------
inline constexpr uint32_t RoleEntryFixedA = 0x3E1C5A07u;
inline constexpr uint32_t RoleEntryFixedB = 0x0D71B2E9u;
// The key byte is the integer part of ScheduleValueB modulo this.
inline constexpr int RoleEntryKeyModulus = 251;

// The data-file sums of the login: the block size the files are read in, and
// the masks, multiples and modulus of the three kinds. Client and test server
// compute the sums alike from these.
inline constexpr size_t DataSumBlockSize = 4096;
inline constexpr uint8_t DataSumMask0 = 0x7F;
inline constexpr uint8_t DataSumMask1 = 0x3F;
inline constexpr int32_t DataSumMultiple1 = 3;
inline constexpr uint32_t DataSumModulus2 = 3;
inline constexpr uint8_t DataSumMask2A = 0x5F;
inline constexpr uint8_t DataSumMask2B = 0x1F;
inline constexpr int32_t DataSumMultiple2 = 5;

// ---- guards of requests that share a type -----------------------------------
// A guarded request whose type has several guarded sub-codes adds this to its
// selector, so that each sub-code has its own offset.
constexpr uint32_t CheckSubOffset(uint8_t sub) { return sub * 7919u + 0x11u; }

// ---- automatic composing (193/3/3) -----------------------------------------
inline constexpr uint32_t AutoComposeMarker = 0x1C3A5E71u;

// ---- moves to saved map points (193/3/2) -----------------------------------
inline constexpr uint32_t MoveMapMarker = 0x5B2E9D43u;

// ---- catching game result (152/163) ----------------------------------------
// key = (A + 3 * B + offset) mod modulus over the own role's two values taken
// as unsigned 32-bit; the count sent is ((count + key) xor mask) & 0xFFFF.
inline constexpr uint32_t CatchKeyOffset = 0x2F1u;
inline constexpr uint32_t CatchKeyModulus = 241;
inline constexpr uint16_t CatchCountMask = 0xA55Au;
constexpr uint8_t CatchKey(uint32_t a, uint32_t b) {
  return static_cast<uint8_t>((a + 3u * b + CatchKeyOffset) % CatchKeyModulus);
}

// ---- map event requests (107) -----------------------------------------------
// The check value of an event request is the sum of its condition ids plus,
// for each effect, this share of the effect's table index; the server knows
// the same tables and recomputes it.
inline constexpr uint32_t EventShareMultiplier = 0x9E3779B1u;
inline constexpr uint32_t EventShareMask = 0x3FFFu;
constexpr uint32_t EventEffectCheckShare(uint32_t effect) {
  return ((effect + 1u) * EventShareMultiplier >> 18) & EventShareMask;
}

// ---- battle commands ----------------------------------------------------------
// A battle command's check byte is variant n = 1 + CheckVariantIndex(selector)
// of the check-byte service, the selector being CheckSelector over the
// command's type, the fields its body names and its serial (0 without one).
// The masks mix the own character id and the fight's seed (both taken as
// unsigned 32-bit), each with its own multiplier, addend and modulus.
inline constexpr uint32_t BattleIdMaskMul = 2654435761u, BattleIdMaskAdd = 0x3A17C5u;
inline constexpr uint32_t BattleCountMaskMul = 40503u, BattleCountMaskAdd = 0x5Du;
inline constexpr uint32_t BattleRowMaskMul = 69069u, BattleRowMaskAdd = 0x2Bu;
inline constexpr uint32_t BattleColumnMaskMul = 1103515245u, BattleColumnMaskAdd = 0x71u;
inline constexpr uint32_t BattleOutcomeMaskMul = 22695477u, BattleOutcomeMaskAdd = 0xC3u;
constexpr uint32_t BattleMaskMix(uint32_t ownId, uint32_t seed, uint32_t mul, uint32_t add) {
  return (ownId * mul) ^ (seed + add) ^ ((ownId + seed) >> 7);
}
// IdMask: 32-bit, modulus 2^31 - 1 (never the sign bit).
constexpr uint32_t BattleIdMask(uint32_t ownId, uint32_t seed) {
  return BattleMaskMix(ownId, seed, BattleIdMaskMul, BattleIdMaskAdd) % 2147483647u;
}
// CountMask, CellMasks and OutcomeMask: bytes, modulus 251 (never 0xFB..0xFF).
constexpr uint8_t BattleCountMask(uint32_t ownId, uint32_t seed) {
  return static_cast<uint8_t>(BattleMaskMix(ownId, seed, BattleCountMaskMul, BattleCountMaskAdd) % 251u);
}
constexpr uint8_t BattleRowMask(uint32_t ownId, uint32_t seed) {
  return static_cast<uint8_t>(BattleMaskMix(ownId, seed, BattleRowMaskMul, BattleRowMaskAdd) % 251u);
}
constexpr uint8_t BattleColumnMask(uint32_t ownId, uint32_t seed) {
  return static_cast<uint8_t>(BattleMaskMix(ownId, seed, BattleColumnMaskMul, BattleColumnMaskAdd) % 251u);
}
constexpr uint8_t BattleOutcomeMask(uint32_t ownId, uint32_t seed) {
  return static_cast<uint8_t>(BattleMaskMix(ownId, seed, BattleOutcomeMaskMul, BattleOutcomeMaskAdd) % 251u);
}

// The one-byte field mask of the sea's landing reports (ship messages 32
// and 64, game-table 161): k = (character id x factor + add) & 0x3F, added to
// x and y and sent after them. It hides nothing (k travels with the report);
// the server decides every hit itself.
inline constexpr uint32_t kLandingMaskFactor = 37;
inline constexpr uint32_t kLandingMaskAdd = 11;

// ---- fixed replies to the server's probes ----------------------------------
// The server asks with event messages 26..29 and 82 (value 2) and expects
// these bytes back unchanged; they are shared with the test server and
// never logged. Replies of 26, 27, 29: 2 bytes; 28: a type byte and 8
// characters; 82/2: a type byte and a 32-bit constant.
inline constexpr std::array<uint8_t, 2> ProbeReply26 = {0x31, 0x6A};
inline constexpr std::array<uint8_t, 2> ProbeReply27 = {0x31, 0x6B};
inline constexpr std::array<uint8_t, 2> ProbeReply29 = {0x31, 0x6D};
inline constexpr std::array<uint8_t, 9> ProbeReply28 = {0x31, 'Q', 'Z', 'C', 'L', 'I', 'E', 'N', 'T'};
inline constexpr std::array<uint8_t, 5> ProbeReply82 = {0x31, 0x52, 0x4C, 0x32, 0x07};
// The character id the quiz's result 3 names as the target of its viewers
// action (the server expects this one).
inline constexpr int32_t QuizViewerTargetId = 99990001;

// ---- the art caps of the point-distribution window -------------------------
// The server's answer to the caps request (0x31 0x10) of the books and pills:
// event message (type 50) sub-code 23, then up to 50 records of 8 bytes,
// little-endian: level cap (u16) at 0, art id (u16) at 2, proficiency cap
// (i32) at 4. Records past the 50th are left over.
inline constexpr uint8_t ArtCapMessageType = 50;
inline constexpr uint8_t ArtCapSubCode = 23;
inline constexpr size_t ArtCapRecordSize = 8;
inline constexpr size_t ArtCapRecords = 50;
inline constexpr size_t ArtCapLevelAt = 0;
inline constexpr size_t ArtCapArtIdAt = 2;
inline constexpr size_t ArtCapProficiencyAt = 4;

// ---- referral accounts -----------------------------------------------------
// A game account is two letters of its edition and eight digits; the
// referral prompt accepts these prefixes (any letter case) and pre-fills
// the first.
inline constexpr std::array<const char*, 5> ReferralAccountPrefixes = {"QZ", "QT", "QH", "QM", "QS"};

}  // namespace protocol_profile
