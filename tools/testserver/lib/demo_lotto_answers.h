// The demo's lotto: period 7 is on sale from the game's entry; purchases
// (162/21..25) are checked here, never trusted from the client (layout,
// numbers 1..49 without repeats, the group count worked out again, the
// money), and answered with 151/31..35. The seller's draw event (522) draws
// the open period (151/37 kinds 2 and 4; the numbers are the first own pick
// bought in it, so the demo has a first prize to claim) and opens the next
// one. The claim window's requests are answered: the draw range (26) with
// 36, the records of a period (27) with 38 (each kind bought, its prizes
// worked out here, then the first-prize winners), the pool (29) with 41 and
// the claim (28) with 39, or 40 when the period was claimed before.
#pragma once

#include <cstdint>
#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoLottoPeriod = 7;
inline constexpr uint16_t DemoLottoDrawEventNumber = 522;

// 151/37 kind 1 (the open period, 7 until the seller draws it) and kind 5
// with 0 (sales open).
void SendDemoLottoPeriod(TestServer& server);
// A purchase request: true when it was one (answered or refused, and
// printed); the money it cost is taken from moneyDelta.
bool DemoAnswerLotto(TestServer& server, const std::string& request, uint32_t money, int64_t& moneyDelta);
// The same with the request already read by its layout.
bool DemoAnswerLotto(TestServer& server, const std::string& request, const DecodedRequest& decoded, uint32_t money,
                     int64_t& moneyDelta);
// The seller's draw event: draws the open period and opens the next. False
// always, so that the event report is answered as any other.
bool DemoLottoDrawEvent(TestServer& server, const std::string& request);
// Forgets the draws, purchases and claims (period 7 open again).
void ResetDemoLotto();
// Draws the open period (37/2 and 37/4) and opens the next (37/1, 37/5).
void SendDemoLottoDraw(TestServer& server);

}  // namespace testserver
