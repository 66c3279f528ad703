// The server's short notices, all of message type 93: item effect results,
// refused moves, the daily login, indexed notices and system messages (their
// texts built into the client, see notice_texts.h), proficiency gains, sect
// fame tables, the two synced lists, spar invitations and the battle
// countdown.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// One value of an indexed message: a number and a text.
struct TNetSimpleMessage {
  int32_t Value = 0;
  std::string Text;
};

// The values of the last indexed notice or system message (entries 1..5;
// entry 0 unused), cleared before each is read.
extern std::array<TNetSimpleMessage, 6> NoticeValues;

// The refreshable loot bag's list (sub-code 1) and taken entry (3), with the
// bytes after the sub-code; when no bag is installed the message goes to
// the stage's recorder of unhandled messages.
extern std::function<void(uint8_t sub, const std::string& rest)> LootBagMessage;

// The handler of message type 93 (the payload after the type). A cut
// record, or more than five values in an indexed message, raises
// RangeError and shows nothing of that message.
void ReceiveNoticeMessage(const std::string& payload);

// The answer to a received spar invitation (tag: the inviter's id): accept
// sends the duel answer 1, anything else 2; a merchant figure and the maps
// without sparring always refuse.
void OnDuelInviteAnswer(void* context, bool ok, int32_t inviter);
