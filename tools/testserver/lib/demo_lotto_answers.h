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
#include <map>
#include <string>
#include <vector>

#include "games/lotto/lotto_purchase.h"
#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoLottoPeriod = 7;
inline constexpr uint16_t DemoLottoDrawEventNumber = 522;

// A bought record as the records list carries it: its kind and bytes.
struct DemoLottoRecord {
  uint16_t Period;
  uint8_t Kind;
  std::string Bytes;
};

// The seller's books: the picks sold, the open period (every earlier one is
// drawn), the records bought, the draws and the periods claimed.
struct DemoLottoState {
  uint16_t OwnPicks = 0, ComputerPicks = 0;
  uint16_t OpenPeriod = DemoLottoPeriod;
  std::vector<DemoLottoRecord> Bought;
  std::map<uint16_t, LottoGroup> Draws;
  std::map<uint16_t, uint8_t> Specials;
  std::vector<uint16_t> Claimed;
};

// 151/37 kind 1 (the open period, 7 until the seller draws it) and kind 5
// with 0 (sales open).
void SendDemoLottoPeriod(TestServer& server, const DemoLottoState& lotto);
// A purchase request, read by its layout: true when it was one (answered
// or refused, and printed); the money it cost is taken from moneyDelta.
bool DemoAnswerLotto(TestServer& server, DemoLottoState& lotto, const std::string& request,
                     const DecodedRequest& decoded, uint32_t money, int64_t& moneyDelta);
// The seller's draw event: draws the open period and opens the next. False
// always, so that the event report is answered as any other.
bool DemoLottoDrawEvent(TestServer& server, DemoLottoState& lotto, const std::string& request);
// Draws the open period (37/2 and 37/4) and opens the next (37/1, 37/5).
void SendDemoLottoDraw(TestServer& server, DemoLottoState& lotto);
// The same with the books of DemoStateOf(server).
void SendDemoLottoPeriod(TestServer& server);
bool DemoAnswerLotto(TestServer& server, const std::string& request, uint32_t money, int64_t& moneyDelta);
void SendDemoLottoDraw(TestServer& server);
// Forgets the draws, purchases and claims of DefaultDemoState() (period 7
// open again).
void ResetDemoLotto();

}  // namespace testserver
