// The type-193 requests, written through the shared field writer NetOut: the
// daily-login reward, automatic composing, the move to a saved map point and the duel challenge and answer.
// Each clears NetOut, writes its fields and queues the bytes on GameLink.
// True when queued; a duel request with target 0 sends nothing (false).
#pragma once

#include <cstdint>

bool SendDailyRewardClaim();
// Kind 3 carries the next serial and its check byte; any other kind carries
// serial 0 and check 0 and leaves the serial alone. value: 0..65535, else
// RangeError before anything is queued.
bool SendAutoCompose(int kind, int64_t value);
// The move to a saved map point: the point's position in the list, its map
// (16-bit), x and y; 21 bytes.
bool SendMoveMapRequest(int32_t position, uint16_t map, int32_t x, int32_t y);
bool SendDuelChallenge(int32_t target);
bool SendDuelAnswer(int32_t target, uint8_t answer);
