// The battle field's helpers: the grid span of a field, the duel talk
// tables, and the field preparations the battle rules grow.
#pragma once

#include <cstdint>

class TBX_Fight;

// The byte of an NPC table record that holds the NPC's sect.
inline constexpr int kNpcSectByte = 82;

// height div 16; a field higher than the grid (more than 250 rows) is a
// RangeError.
uint8_t FieldGridSpan(int32_t width, int32_t height);
int32_t SectSpeakerId(int32_t sect);
int32_t SectTalkId(int32_t sect, bool sameSect);
// A fighter's sect: a person's faction byte (0 when not on the map), else
// the sect byte of the NPC table record at npcIndex.
int32_t FighterSect(int32_t id, int32_t npcIndex);
int32_t FighterSpeakerId(int32_t id, int32_t npcIndex);
int32_t FighterTalkId(int32_t id, int32_t npcIndex, bool sameSect);
// The battle rules' preparation of the field: kind 4 its scattered field
// objects, the siege kinds their headquarters field (before the first-frame
// set-up), and the fixed obstacles of kinds 13, 14 and 20 (after it).
void PrepareFieldOfKind(TBX_Fight& fight);
void PrepareExtraFieldOfKind(TBX_Fight& fight);
