/*
 * Answers bank, item mall and auction requests in two stages. The first takes the request's
 * leading byte, checks the decoded fields, updates the bank state and gathers messages, printed
 * lines and a money change into one answer, without sending anything. The second sends that answer
 * in order and adds the change to the caller's total, as the purse itself is only read here. The
 * rows at the end route the request types to it. A refused request yields an error and no message,
 * and leaves savings, stored counts and game points as they were.
 */
#include "demo_bank_mall.h"
#include "demo_answers.h"

#include <algorithm>

#include "demo_items.h"
#include "request_layouts.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// The length in front counts bytes, not characters, which matters for the Chinese names below.
std::string SvcText2(const std::string& t) { return Le(static_cast<uint32_t>(t.size()), 2) + t; }

std::string BankList(const DemoBankState& state) {
  std::string p = Le(static_cast<uint32_t>(state.Savings), 4);
  for (const auto& [key, count] : state.Items) {
    // An entry stays in the map at 0 once all its units are taken back, so it is skipped. Each
    // record sent has 7 bytes and no record count goes with them: savings and one stored item make
    // 4 + 7 = 11 bytes.
    if (count <= 0) continue;
    const auto& [id, second, extra] = key;
    p += Le(id, 2) + Le(second, 2) + std::string(1, static_cast<char>(extra)) +
         Le(static_cast<uint32_t>(count), 2);
  }
  return p;
}

}  // namespace

namespace {

// The mall's goods and their prices in game points.
int32_t DemoMallPrice(uint32_t item) {
  if (item == databuilder::DemoPillItem) return 30;
  if (item == databuilder::DemoSwordItem) return 120;
  if (item == databuilder::DemoRobeItem) return 80;
  // A new good needs a price above as well as a place in the catalogue, since a checkout counts an
  // id without one as 0 points.
  return 0;
}

}  // namespace

std::string DemoMallCatalogue() {
  // One bracket of two series: the demo's pill and sword, and its robe.
  std::string p = std::string(1, '\x09') + std::string(1, '\x02') + std::string(1, '\x01');
  // The 2 after the bracket's name is its number of series. Each series then gives its name, its
  // number of goods and an id and price per good, so adding a good means raising that count too.
  p += SvcText2("商城精选") + Le(2, 2);
  p += SvcText2("丹药兵器") + Le(2, 2) + Le(databuilder::DemoPillItem, 2) +
       Le(DemoMallPrice(databuilder::DemoPillItem), 2) + Le(databuilder::DemoSwordItem, 2) +
       Le(DemoMallPrice(databuilder::DemoSwordItem), 2);
  p += SvcText2("衣服") + Le(1, 2) + Le(databuilder::DemoRobeItem, 2) +
       Le(DemoMallPrice(databuilder::DemoRobeItem), 2);
  return p;
}

std::string DemoGamePointsMessage(int64_t points) {
  // The floor of 0 comes before the unsigned cast, which would turn a balance of -1 into
  // 4294967295.
  return std::string(1, '\x6F') + Le(static_cast<uint32_t>(std::max<int64_t>(0, points)), 4);
}

DemoItemServiceAnswer DemoItemServiceRequestAnswer(const std::string& request, uint32_t money, DemoBankState& state) {
  DemoItemServiceAnswer a;
  if (request.empty()) return a;
  const auto type = static_cast<uint8_t>(request[0]);
  // These three types belong to the mall only with the right second byte. With another one the
  // answer stays unhandled.
  const bool mall = (type == 193 && request.size() >= 2 && static_cast<uint8_t>(request[1]) == 6) ||
                    (type == 49 && request.size() >= 2 && static_cast<uint8_t>(request[1]) == 119) ||
                    (type == 159 && request.size() >= 2 && request[1] == '3');
  if (!mall && type != 33 && type != 34 && type != 35 && type != 113 && type != 52 && type != 53 && type != 54)
    return a;
  // Set before decoding, so that a malformed request of these types is reported as refused and not
  // passed on as unknown.
  a.handled = true;
  const DecodedRequest d = DecodeRequest(request);
  if (!d.error.empty()) {
    a.error = d.error;
    return a;
  }
  switch (type) {
    case 35:
      a.messages.push_back({40, BankList(state)});
      a.lines.push_back("bank list: savings " + std::to_string(state.Savings));
      break;
    case 33: {
      const int64_t kind = DecodedNumber(d, "kind");
      // The cast gives the amount a sign: 4294967295 becomes -1 and is refused by the check below.
      const int64_t amount = static_cast<int32_t>(DecodedNumber(d, "amount"));
      const std::string name = d.texts.count("name") != 0 ? d.texts.at("name") : std::string();
      if (amount <= 0 || kind > 2) {
        a.error = "bank money: kind " + std::to_string(kind) + " amount " + std::to_string(amount);
        return a;
      }
      // Deposits and remittances both draw on the purse, so this check keeps the balance computed
      // below from going under 0.
      if ((kind == 0 || kind == 2) && amount > money) {
        a.error = "bank money: more than the purse";
        return a;
      }
      if (kind == 1 && amount > state.Savings) {
        a.error = "bank money: more than the savings";
        return a;
      }
      // A remittance (kind 2) changes the purse but not the savings.
      if (kind == 0) state.Savings += amount;
      if (kind == 1) state.Savings -= amount;
      a.moneyDelta = kind == 1 ? amount : -amount;
      // The sum is made in 64 bits because the change may be negative: with 500 in the purse, a
      // deposit of 200 gives 300 and a withdrawal of 200 gives 700.
      const uint32_t after = static_cast<uint32_t>(static_cast<int64_t>(money) + a.moneyDelta);
      std::string p = std::string(1, static_cast<char>(kind)) + Le(static_cast<uint32_t>(amount), 4) + Le(after, 4);
      if (kind == 2) p += name;
      a.messages.push_back({38, p});
      a.lines.push_back(std::string(kind == 0 ? "bank deposit " : kind == 1 ? "bank withdrawal " : "bank remittance ") +
                        std::to_string(amount) + (kind == 2 ? " to " + name : "") + ", savings " +
                        std::to_string(state.Savings));
      break;
    }
    case 34: {
      const int64_t kind = DecodedNumber(d, "kind");
      // All three parts must match for a take to find what was stored; the same item with another
      // flag is a separate entry.
      const auto key = std::make_tuple(static_cast<uint16_t>(DecodedNumber(d, "item")),
                                       static_cast<uint16_t>(DecodedNumber(d, "key")),
                                       static_cast<uint8_t>(DecodedNumber(d, "flag")));
      const int64_t count = DecodedNumber(d, "count");
      if (count <= 0 || kind > 1) {
        a.error = "store item: kind " + std::to_string(kind) + " count " + std::to_string(count);
        return a;
      }
      int64_t fee = 0;
      if (kind == 0) {
        // Only storing costs money: 5 units at 10 each make a fee of 50. A take leaves the fee at
        // 0.
        fee = count * DemoStorageFee;
        if (fee > money) {
          a.error = "store item: fee above the purse";
          return a;
        }
        state.Items[key] += static_cast<int32_t>(count);
      } else {
        // Looking up a key that was never stored adds it with 0 units, so the take is refused here
        // and the bank list leaves the entry out.
        if (state.Items[key] < count) {
          a.error = "store item: more than stored";
          return a;
        }
        state.Items[key] -= static_cast<int32_t>(count);
      }
      a.moneyDelta = -fee;
      const uint32_t after = static_cast<uint32_t>(static_cast<int64_t>(money) - fee);
      std::string p = std::string(1, static_cast<char>(kind)) + Le(std::get<0>(key), 2) + Le(std::get<1>(key), 2) +
                      Le(static_cast<uint32_t>(count), 2) + Le(after, 4);
      // Only the answer to a store ends with the extra byte, making it 12 bytes against 11 for a
      // take.
      if (kind == 0) p += std::string(1, static_cast<char>(std::get<2>(key)));
      a.messages.push_back({39, p});
      a.lines.push_back(std::string(kind == 0 ? "bank stores " : "bank returns ") + std::to_string(count) + " of item " +
                        std::to_string(std::get<0>(key)));
      break;
    }
    case 113:
      // The three item fields are echoed, followed by the fee for one unit, which is the same for
      // every item.
      a.messages.push_back({136, Le(static_cast<uint32_t>(DecodedNumber(d, "a")), 2) +
                                     Le(static_cast<uint32_t>(DecodedNumber(d, "b")), 2) +
                                     std::string(1, static_cast<char>(DecodedNumber(d, "c"))) + Le(DemoStorageFee, 4)});
      a.lines.push_back("bank fee of item " + std::to_string(DecodedNumber(d, "a")));
      break;
    case 52:
      a.lines.push_back("auction entered");
      break;
    case 53:
      a.lines.push_back("auction lot: channel " + std::to_string(DecodedNumber(d, "a")) + ", item " +
                        std::to_string(DecodedNumber(d, "b")) + " x " + std::to_string(DecodedNumber(d, "e")) + " at " +
                        std::to_string(DecodedNumber(d, "price")));
      break;
    case 54:
      a.lines.push_back("auction bid: channel " + std::to_string(DecodedNumber(d, "entry")) + ", " +
                        std::to_string(DecodedNumber(d, "price")));
      break;
    case 193:
      a.messages.push_back({93, DemoMallCatalogue()});
      a.lines.push_back("mall catalogue");
      break;
    case 49:
      // Only the first opening is answered: the catalogue reopens the mall,
      // whose "1w" then stays unanswered.
      if (state.MallOpenings++ == 0) {
        a.messages.push_back({93, DemoMallCatalogue()});
        a.lines.push_back("mall catalogue (first opening)");
      }
      break;
    case 159: {
      std::string line = "mall checkout:";
      // The mall test above ensures the two leading bytes exist. What follows is pairs of a 2-byte
      // item id and a 2-byte count.
      const std::string data = request.substr(2);
      // Checked before the loop, so a cut list takes no points for its whole pairs.
      if (data.size() % 4 != 0) {
        a.error = "mall checkout: a cut pair";
        return a;
      }
      for (size_t at = 0; at + 4 <= data.size(); at += 4) {
        // Going through uint8_t keeps bytes from 0x80 up from being sign-extended. The low byte
        // comes first: 0x2C, 0x01 reads as 300.
        const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(data[at + i])); };
        line += " item " + std::to_string(b(0) | (b(1) << 8)) + " x " + std::to_string(b(2) | (b(3) << 8));
        // Two goods at 120 and one at 30 bring 2000 points down to 1730. The product is widened to
        // 64 bits first.
        state.GamePoints -= static_cast<int64_t>(DemoMallPrice(b(0) | (b(1) << 8))) * (b(2) | (b(3) << 8));
      }
      state.GamePoints = std::max<int64_t>(0, state.GamePoints);
      // The balance after the purchase.
      a.messages.push_back({50, DemoGamePointsMessage(state.GamePoints)});
      // The purchase notice: bought.
      a.messages.push_back({50, std::string{static_cast<char>(95), static_cast<char>(1)}});
      a.lines.push_back(line + ", game points left " + std::to_string(state.GamePoints));
      break;
    }
    default:
      break;
  }
  return a;
}

bool DemoAnswerItemServices(TestServer& server, const std::string& request, uint32_t money, DemoBankState& state,
                            int64_t& moneyDelta) {
  const DemoItemServiceAnswer a = DemoItemServiceRequestAnswer(request, money, state);
  if (!a.handled) return false;
  if (!a.error.empty()) {
    // A refusal still returns true, because the request was recognised; the client gets no
    // message.
    if (server.OnLine) server.OnLine("demo: refused bank or mall request: " + a.error);
    return true;
  }
  // Added to, not assigned, so changes the caller has already gathered are kept.
  moneyDelta += a.moneyDelta;
  for (const auto& [type, payload] : a.messages) server.Send(type, payload);
  if (server.OnLine)
    for (const std::string& line : a.lines) server.OnLine(line);
  return true;
}

DemoAnswerSet DemoBankMallRows() {
  DemoAnswerSet set{"demo_bank_mall.cpp", {}};
  // The plus turns the lambda into a plain function pointer, which works only while it captures
  // nothing.
  const auto bankAndMall = +[](DemoCall& c) {
    return DemoAnswerItemServices(c.server, c.Message(), c.Money(), c.state.Bank, c.state.Shop.MoneyDelta);
  };
  // Types 159 and 193 are routed here whatever their second byte; the handler returns false for
  // those that are not the mall's.
  set.AddTypes("bank and mall", {33, 34, 35, 52, 53, 54, 113, 159, 193}, DemoWhen::Always, bankAndMall);
  // The item mall's "1w" opening.
  set.Add("bank and mall", 49, 119, 119, DemoWhen::Always, bankAndMall);
  return set;
}

}  // namespace testserver
