// The spar (friendly duel) request: choosing how to pick the opponent,
// inviting by name with its checks, and the waiting box that withdraws the
// request when the player cancels or its 60 seconds run out.
//
// What callers rely on:
// - Every refusal is a notice and sends nothing.
// - A request sends type 155 sub-code 20 (solo) or 23 (group) with the
//   opponent's id, opens the countdown box and sets AwaitingSparringReply.
// - The withdrawal of the box's tag (155/22, 155/25, or the card duel's
//   193/7/2) goes out whenever the box closes: the player's Cancel, the end
//   of the countdown, or EndSparWait when the answer arrives or the spar
//   battle starts.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_textinputform.h"

class Tgk_Man;

// The command bar's option list "请选择要切磋的方式": row 1 picks the
// opponent with the cursor, row 2 asks for the name.
void SparModeChosen(DialogContext context, int32_t row);
// The name prompt's answer; also the name menu's invitation (ok set).
void SparInviteByName(DialogContext context, bool ok, const std::string& name);
// The waiting box's answer; on cancel the withdrawal of its tag is sent.
void SparWaitReply(DialogContext context, bool ok, int32_t tag);
// The close-range pick: the clicked character becomes the opponent (not
// oneself, not a merchant). In cursor mode 105 (the spar card of map 2807)
// the card challenge goes out with box tag 2; otherwise the group or solo
// request as by name. Alone on map 2807 the request needs item 37840.
void SparTargetPicked(const Tgk_Man& target);
// The single (solo) invitation to a character: waiting box with tag 0 and
// the question, request 155/20.
void SparSingleInvitation(int32_t targetId, const std::string& question);
// The answer arrived or the spar battle started: the flag is cleared and the
// box's Cancel pressed (which sends the withdrawal of its tag).
void EndSparWait();

// True for the merchant professions (11..18, 138..145).
bool IsMerchantProfession(int32_t profession);
