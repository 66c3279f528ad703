// The matchmaker's confession board in the option list: the menu (view the
// ranking, publish, cheer, delete), the ranking with each letter in the
// description pop, the senders' list for cheering, and the confirmations.
// The tables are the stage's ConfessionRanking and ConfessionSenders, which
// the server's confession lists fill; opening the board empties them and asks
// for both again.
//
// Letters, replies, names and titles come from other players: they are drawn
// without colour markup and without bytes that start no whole character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TTev_EditMailForm;

// Fills the option list with the board's menu (it must not be showing) and
// asks for the ranking (49/170/1) and the senders (49/170/3).
void ShowConfessionMenu();
// Row 1 the ranking, 2 publish, 3 the senders to cheer for, 4 delete the own.
void OnConfessionMenuChosen(void* list, int32_t row);
// Shows ranking record `index` (0..99) in the description pop; other
// indices hide it.
void OnConfessionRowHover(void* list, int32_t index);
// Asks whether to cheer for sender `row` (1-based) for the fee.
void OnCheerTargetChosen(void* list, int32_t row);
// Needs the day's cheer token and more than 9,999 money; sends 49/170/5/id.
void OnCheerConfirmed(void* context, bool ok, int32_t tag);
// Needs more than 9,999 money; sends 49/170/4.
void OnConfessionDeleteConfirmed(void* context, bool ok, int32_t tag);

// Menu row 2: shows the refusal on the notice line and returns null, or
// opens the confession window (receiver empty and focused, the fixed title
// locked).
TTev_EditMailForm* ConfessionService();

// The pop's lines for ranking record `index`; empty when there is none.
std::vector<std::string> ConfessionPopLines(size_t index);
// Cuts a text into pop lines of 25 bytes, 26 when a double-byte character
// starts at the 25th; never half a character.
std::vector<std::string> SplitConfessionText(const std::string& text);
