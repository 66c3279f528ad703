// The exchange of advanced work tools and the figure-guess time-out.
//
// The scene shows the 27 tool groups in the shared option list; these
// callbacks draw the tools of the hovered group, ask before the exchange and
// send it (163, 18: voucher 58239, 0, 200, the tag). The figure guess: the
// figure message locks the cursor for 5,000 ms and keeps the figure on the
// stage; when the lock runs out the own character takes that figure with
// the notice "猜错了".
#pragma once

#include <array>
#include <cstdint>

class TMir_Form;

inline constexpr int32_t kToolGroups = 27;
inline constexpr uint16_t kToolVoucher = 58239;
// Four item ids per group (0 ends a group early), group n at index n - 1.
extern const std::array<std::array<uint16_t, 4>, kToolGroups> ToolGroupTable;
extern const std::array<const char*, kToolGroups> ToolGroupNames;

// The option list's hover hook: index 0..26 is the row under the mouse.
void DrawToolGroupItems(TMir_Form& list, int32_t index);
// The option list's row callback: row 1..27 asks before the exchange.
void ConfirmToolGroupExchange(TMir_Form& list, int32_t row);
void ToolGroupExchangeConfirmed(void* context, bool ok, int32_t tag);
// Puts the hooks above on the list (after the scene filled and showed it).
void InstallToolGroupCallbacks(TMir_Form& list);

// The cursor's timed lock ran out.
void FigureGuessTimedOut(void* context, uint32_t elapsed);
// What the figure message does for the own character: keeps the figure,
// loads the guess cursor and locks it for 5,000 ms.
void StartFigureGuess(uint16_t figure);
