// Writes the seed corpus of the fuzz targets whose inputs are runs of
// server messages or data files the demo already makes: the messages come
// from the test server's demo answers and the files from the data builder's
// writers, framed the way each target reads its input, so that every seed
// reaches the handlers a target is about. Each target gets a file per
// group of messages and one of them all.
// usage: fuzz_seeds CORPUS_DIR   (e.g. fuzz/corpus)
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cart_line_files.h"
#include "demo_cart_line_answers.h"
#include "demo_cart_lines.h"
#include "demo_dock_answers.h"
#include "demo_famous_answers.h"
#include "demo_org_party.h"
#include "demo_orgs.h"
#include "demo_slot_answers.h"
#include "demo_stall_trade.h"
#include "demo_voyage.h"
#include "demo_wedding_answers.h"
#include "script.h"
#include "ship_tables.h"

namespace {

namespace fs = std::filesystem;
using Message = std::pair<int, std::string>;
using Messages = std::vector<Message>;

// Only the low eight bits are kept, so B(177) is the single byte B1 whether or not char is signed.
std::string B(int v) { return std::string(1, static_cast<char>(v)); }
// Lowest byte first: Le(300, 2) gives 2C 01. Higher bytes that do not fit in n are dropped, and n
// must stay at 4 or below, as a 32-bit value cannot be shifted by 32.
std::string Le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}
// The length byte counts bytes, not characters, so a Chinese name counts more than its visible
// length.
std::string Name(const std::string& n) { return B(static_cast<int>(n.size())) + n; }
// Copies the double as it lies in memory, so the eight bytes follow the byte order of the machine
// that makes the seeds.
std::string Time(double days) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &days, 8);
  return s;
}
std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// The client requests a demo answer is tried with: every sub-code of the
// request type, with bodies of the shapes the answers look for.
std::vector<std::string> RequestsOf(int type) {
  // The bodies are 0, 1, 3, 5, 7, 10 and 12 bytes long, some with a leading 1 and some all zero,
  // so an answer that depends on length or on a first flag has several chances to match.
  static const std::vector<std::string> kBodies = {
      "",         B(1),         B(1) + B(0) + B(0), std::string(5, '\0'), B(1) + std::string(6, '\0'),
      B(1) + B(10) + std::string(8, '\0'), std::string(12, '\1')};
  std::vector<std::string> out;
  // Seven bodies for each of 256 sub-codes make 1792 requests, in a fixed order, so a demo that
  // keeps state goes through the same steps on every run.
  for (int sub = 0; sub < 256; ++sub)
    for (const std::string& body : kBodies) out.push_back(B(type) + B(sub) + body);
  return out;
}

// The answers of a demo function to every request of RequestsOf(type),
// twice over (a second pass sees the state the first left), without repeats.
Messages Harvest(int type, const std::function<Messages(const std::string&)>& answer) {
  Messages out;
  // The set only detects repeats, while out keeps the order of first appearance. Two messages are
  // equal only if both type and payload match, so an answer changed by the first pass is kept as a
  // new one.
  std::set<Message> seen;
  for (int pass = 0; pass < 2; ++pass)
    for (const std::string& request : RequestsOf(type))
      for (const Message& m : answer(request))
        if (seen.insert(m).second) out.push_back(m);
  return out;
}

Messages OfType(const Messages& all, int type) {
  Messages out;
  for (const Message& m : all)
    if (m.first == type) out.push_back(m);
  return out;
}

// Places each seed at root/target/name and counts the files written.
class Corpus {
 public:
  explicit Corpus(fs::path root) : root_(std::move(root)) {}
  void Write(const std::string& target, const std::string& name, const std::string& bytes) {
    const fs::path dir = root_ / target;
    fs::create_directories(dir);
    // Binary mode keeps 0A bytes unchanged on Windows. Truncation lets a rerun replace a seed of
    // the same name; files under other names stay in the folder.
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // main has no handler, so this exception ends the program; seeds written earlier remain on
    // disk, and the count below is not raised.
    if (!out) throw std::runtime_error("cannot write " + (dir / name).string());
    ++written_;
  }
  int Written() const { return written_; }

 private:
  fs::path root_;
  int written_ = 0;
};

// Framings of the targets' inputs.
std::string Len16(const std::string& payload) { return Le(static_cast<uint32_t>(payload.size()), 2) + payload; }
std::string Len8(const std::string& payload) { return B(static_cast<int>(payload.size() & 0xFF)) + payload.substr(0, 255); }
// An eight-byte payload under selector 10 begins 0A 08 00: the selector, then the length with its
// low byte first.
std::string Chunk(uint8_t selector, const std::string& payload) { return B(selector) + Len16(payload); }

// Writes the whole run and runs of at most `group` framed messages.
void WriteRuns(Corpus& corpus, const std::string& target, const std::string& prefix, const std::vector<std::string>& framed,
               size_t group = 6) {
  // The prefix stands once at the head of each file, not before each message, since it belongs to
  // the input as a whole. With nothing framed, made_all still gets written and holds the prefix
  // alone.
  std::string all = prefix;
  for (const std::string& f : framed) all += f;
  corpus.Write(target, "made_all", all);
  // The last run may be shorter: 13 messages in groups of 4 give made_0 to made_3, the last with a
  // single message. group must not be 0, or at would never advance.
  for (size_t at = 0, n = 0; at < framed.size(); at += group, ++n) {
    std::string run = prefix;
    for (size_t i = at; i < framed.size() && i < at + group; ++i) run += framed[i];
    corpus.Write(target, "made_" + std::to_string(n), run);
  }
}

// The first byte of each seed tells what follows: 0 for stations, 1 for routes, 2 for paths and 4
// for a run of messages.
void CartLines(Corpus& corpus) {
  using namespace databuilder;
  corpus.Write("cart_lines", "made_stations", B(0) + B(0) + Bytes(CartStationFileBytes(DemoCartStations())));
  CartRoute route;
  route.StopCount = 3;
  route.Stops[0] = {1, 0, 10};
  route.Stops[1] = {10, 60, 70};
  route.Stops[2] = {14, 120, 130};
  route.TransitCount = 1;
  // The same route is written twice so that the file has a second record to be read after the
  // first.
  corpus.Write("cart_lines", "made_routes", B(1) + B(0) + Bytes(CartRouteFileBytes({route, route})));
  corpus.Write("cart_lines", "made_paths",
               B(2) + B(0) + Bytes(CartPathFileBytes({{1, 1, DemoCarriagePath()}, {5, 1, DemoFerryPath()}})));
  // The line master's answers and the runs' steps; the target makes the
  // first byte a sub-code.
  testserver::DemoCartLines lines;
  // The requests are answered before the clock loop steps the same object, so the runs' steps
  // follow all the answers. The loop covers 0 to 595000 ms in 120 steps, and its messages are not
  // checked for repeats.
  Messages all = Harvest(153, [&](const std::string& r) { return lines.Answer(r, testserver::DemoOwnId, 1000); });
  for (uint64_t ms = 0; ms < 600000; ms += 5000)
    for (const Message& m : lines.Step(ms)) all.push_back(m);
  std::string run = B(4) + B(0);
  for (const Message& m : OfType(all, 185)) run += Len8(m.second);
  corpus.Write("cart_lines", "made_messages", run);
}

// Every seed is a complete input, so each one carries its own message 76 ahead of the moves, draws
// or endings that follow.
void ChessTable(Corpus& corpus) {
  // Selector low nibble: 0..9 the sub-codes 70..78 and 198; 10/11 a press
  // and drag; above, a frame. The high bit seats the own character first.
  const auto sub = [](int s, const std::string& payload, bool ownFirst = false) {
    // 70 to 78 become 0 to 8, and 198 takes the next free value, 9. With ownFirst, sub-code 71
    // becomes 81 in hex: pick 1 plus the high bit.
    const int pick = s == 198 ? 9 : s - 70;
    return Chunk(static_cast<uint8_t>(pick | (ownFirst ? 0x80 : 0)), payload);
  };
  const std::string opening = sub(76, Le(2001, 4) + Le(5000, 4) + Le(3000, 4)) + sub(70, B(11) + B(71) + B(68) + B(0)) +
                              sub(75, Le(7, 2) + B(1) + Le(0, 2) + B(0));
  // Four 16-bit values: the press at 300, 400 and the drag to 310, 350.
  const std::string press = Chunk(10, Le(300, 2) + Le(400, 2) + Le(310, 2) + Le(350, 2));
  const std::string frame = Chunk(12, Le(40000, 2));
  corpus.Write("chess_table", "made_opening", opening + press + frame + sub(70, B(27) + B(20) + B(29) + B(0)));
  corpus.Write("chess_table", "made_draw", opening + sub(73, B(2)) + sub(72, B(1)) + frame);
  corpus.Write("chess_table", "made_end", opening + sub(74, Le(1001, 4) + B(3)) + sub(77, "") + sub(78, B(1)) + sub(198, Le(2001, 4)));
  corpus.Write("chess_table", "made_second_seat",
               sub(76, Le(1001, 4) + Le(5000, 4) + Le(3000, 4), true) + sub(71, B(1) + Le(30, 2), true) + press + frame);
}

void Dock(Corpus& corpus) {
  // The position in this table is the selector byte written to the seed: 14 becomes 0, 26 becomes
  // 12 and 31 becomes 13. Inserting or reordering entries therefore changes what every later
  // selector means.
  static constexpr uint8_t kDockSubCodes[] = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                              31, 32, 33, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50,
                                              54, 61, 70, 71, 72, 73, 74, 76, 81, 83, 104, 105};
  testserver::DemoDock dock;
  const Messages all = Harvest(156, [&](const std::string& r) { return dock.Answer(r, testserver::DemoOwnId, 100000); });
  std::vector<std::string> framed;
  std::vector<std::string> ship;
  // Each 186 answer goes to the ship seeds with its sub-code in place. Only those listed in the
  // table also go to the dock seeds, where the selector replaces the sub-code. An empty payload
  // reads as sub-code 0, which is not listed, so substr(1) is not reached for it.
  for (const Message& m : OfType(all, 186)) {
    ship.push_back(Len8(m.second));
    const auto s = static_cast<uint8_t>(m.second[0]);
    for (size_t i = 0; i < std::size(kDockSubCodes); ++i)
      if (kDockSubCodes[i] == s) framed.push_back(B(static_cast<int>(i)) + Len8(m.second.substr(1)));
  }
  WriteRuns(corpus, "dock_messages", "", framed);
  // The ship messages target takes any 186 payload whole, the sub-code
  // first: the dock's answers and ships moving on the open sea.
  using testserver::DemoShipMove;
  ship.push_back(Len8(DemoShipMove(1001, 160, 0, 4800, 4800, 5200, 4800, 2)));
  ship.push_back(Len8(DemoShipMove(testserver::DemoPirateId, -110, 40, 5000, 4700, 4700, 4900, 6)));
  ship.push_back(Len8(DemoShipMove(testserver::DemoSeaShipA, 0, 110, 4600, 4600, 4600, 5000, 4)));
  WriteRuns(corpus, "ship_messages", "", ship);
}

void Wedding(Corpus& corpus) {
  std::vector<std::string> framed;
  // Trying every event number below 70000 avoids keeping a list of the matchmaker's events here.
  // Messages of other types are dropped, since the seeds hold 174 payloads without a type.
  for (int32_t event = 0; event < 70000; ++event)
    for (const Message& m : testserver::DemoMatchmakerMessages(event))
      if (m.first == 174) framed.push_back(Len16(m.second));
  // The other sub-codes the family carries: invitation results, prizes, a
  // card and the requests of a proposal and a divorce.
  framed.push_back(Len16(B(4) + B(1) + Name("柳青")));
  framed.push_back(Len16(B(9) + B(2) + Le(28902, 2) + Le(1, 2) + Le(28903, 2) + Le(2, 2)));
  framed.push_back(Len16(B(10) + Le(2001, 4) + Name("柳青") + Le(5760, 4) + B(1)));
  framed.push_back(Len16(B(11) + Le(2001, 4) + Name("柳青")));
  framed.push_back(Len16(B(16) + Le(5760, 4) + B(1) + B(0) + Name("路人甲") + Le(0, 2) + B(0) + B(0)));
  WriteRuns(corpus, "family174", "", framed, 3);
}

// Requests go out as type 0x31 and the answers wanted are of type 50. The state object lives
// through the whole harvest, so the second pass meets what the first one changed.
void FamousBattle(Corpus& corpus) {
  testserver::DemoFamousState state;
  const Messages all =
      Harvest(0x31, [&](const std::string& r) { return testserver::DemoFamousAnswer(r, testserver::DemoOwnId, state); });
  // Each row is a first sub-code and a count: 31 to 46, 79 to 88 and 95 to 120. The rows do not
  // overlap, so a message is framed once at most.
  static constexpr uint8_t kRanges[3][2] = {{31, 16}, {79, 10}, {95, 26}};
  std::vector<std::string> framed;
  for (const Message& m : OfType(all, 50)) {
    const auto s = static_cast<uint8_t>(m.second[0]);
    // The selector interleaves the three ranges: its remainder by 3 is the row and its quotient
    // the offset. Sub-code 80 is offset 1 in row 1, so it becomes 3 * 1 + 1 = 4.
    for (int r = 0; r < 3; ++r)
      if (s >= kRanges[r][0] && s < kRanges[r][0] + kRanges[r][1])
        framed.push_back(Len16(B(3 * (s - kRanges[r][0]) + r) + m.second.substr(1)));
  }
  // The first byte says whether a fight runs.
  std::string all0 = B(0), all1 = B(1);
  for (const std::string& f : framed) all0 += f, all1 += f;
  // The input without a fight exists only as one whole run; WriteRuns makes the whole run and the
  // groups of four with the fight on.
  corpus.Write("famous_battle", "made_all_no_fight", all0);
  WriteRuns(corpus, "famous_battle", B(1), framed, 4);
}

void OrgMessages(Corpus& corpus) {
  // A type is sent as its position here, so 42 becomes 0, 68 becomes 6 and 157 becomes 12. The
  // order is part of the input format.
  static constexpr uint32_t kTypes[] = {42, 43, 44, 45, 47, 67, 68, 69, 84, 88, 89, 92, 157};
  const auto sel = [](uint32_t type) {
    for (size_t i = 0; i < std::size(kTypes); ++i)
      if (kTypes[i] == type) return static_cast<uint8_t>(i);
    // Stops the generator on a type missing from the table, instead of writing a seed under a
    // wrong selector.
    throw std::logic_error("not an organisation type");
  };
  using namespace testserver;
  // One message for each of the 13 types; those without a demo payload are built by hand from the
  // ids.
  const std::vector<std::string> framed = {
      Chunk(sel(68), DemoOrgRecordPayload(DemoOwnId)), Chunk(sel(69), DemoPartyListPayload(DemoOwnId)),
      Chunk(sel(88), DemoRankViewPayload()),           Chunk(sel(89), DemoRulesPayload()),
      Chunk(sel(92), DemoMembersOnlinePayload()),      Chunk(sel(84), DemoInvitationPayload()),
      Chunk(sel(67), DemoOrgFoundedPayload()),         Chunk(sel(157), DemoRankingEntryPayload()),
      Chunk(sel(42), Le(DemoOwnId, 4) + Le(2001, 4)),  Chunk(sel(43), Le(2001, 4) + Name("柳青")),
      Chunk(sel(44), Le(2001, 4)),                     Chunk(sel(45), Le(DemoOwnId, 4)),
      Chunk(sel(47), B(1) + Le(DemoOwnId, 4) + B(1)),
  };
  WriteRuns(corpus, "org_messages", "", framed, 4);
}

void SlotMachines(Corpus& corpus) {
  Messages all = Harvest(0x31, [](const std::string& r) { return testserver::DemoSlotMachineAnswer(r); });
  for (int32_t event = 0; event < 70000; ++event)
    for (const Message& m : testserver::DemoSlotAttendantMessages(event)) all.push_back(m);
  for (const Message& m : testserver::DemoSlotMachineAnswer(B(11) + Le(38501, 2))) all.push_back(m);
  std::vector<std::string> framed;
  for (const Message& m : all) {
    // An empty payload counts as sub-code 0, which fails both tests below, so substr(1) always has
    // a first byte to remove. Sub-codes 96 to 120 become 0 to 24, while 190/16 gets the separate
    // value 250.
    const auto s = static_cast<uint8_t>(m.second.empty() ? 0 : m.second[0]);
    if (m.first == 50 && s >= 96 && s <= 120) framed.push_back(Len16(B(s - 96) + m.second.substr(1)));
    if (m.first == 190 && s == 16) framed.push_back(Len16(B(250) + m.second.substr(1)));
  }
  // A reel machine opened by a pick with bit 16 and the prize of its spin.
  framed.push_back(Len16(B(16 | 8) + B(100) + B(100)));
  framed.push_back(Len16(B(252) + Le(1, 2)));
  WriteRuns(corpus, "slot_machines", "", framed, 4);
}

void Tournament(Corpus& corpus) {
  // Selector 0..15 the sub-codes 5..9 and 14..24, 16 the windows' presses.
  const auto msg = [](int sub, const std::string& body) {
    // 5 to 9 become 0 to 4 and 14 to 24 become 5 to 15, which leaves 16 free for the presses. A
    // sub-code outside the table throws.
    static constexpr uint8_t kSubs[] = {5, 6, 7, 8, 9, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    for (size_t i = 0; i < std::size(kSubs); ++i)
      if (kSubs[i] == sub) return B(static_cast<int>(i)) + Len8(body);
    throw std::logic_error("not a tournament sub-code");
  };
  // Eight presses of three bytes each, an operation and two coordinates, from 0, 40, 50 up to 7,
  // 110, 106.
  const std::string play = [] {
    std::string p;
    for (int op = 0; op < 8; ++op) p += B(op) + B(40 + op * 10) + B(50 + op * 8);
    return B(16) + Len8(p);
  }();
  // A day count whose fraction is the time of day: 20 / 24 is 20:00.
  constexpr double kNext = 46376.0 + 20.0 / 24.0;
  const std::string members = Name("白鹤") + Name("石磊") + Name("柳青") + Name("甲") + Name("乙");
  // The three bodies for 8 differ after their third byte: 1 carries a name and two times, 2 a
  // name, a time and a last name without a length byte, and 3 a name and four single bytes.
  const std::vector<std::string> framed = {
      msg(7, B(2) + B(0)),
      msg(8, Le(1, 2) + B(1) + Name("白鹤") + Time(kNext) + Time(0)),
      msg(8, Le(1, 2) + B(2) + Name("白鹤") + Time(kNext) + "石磊"),
      msg(8, Le(1, 2) + B(3) + Name("白鹤") + B(3) + B(1) + B(2) + B(0)),
      msg(9, Le(1, 2) + Le(4, 2) + Le(2, 2) + Name("白鹤") + Name("石磊") + Name("柳青")),
      msg(18, members),
      msg(19, members),
      msg(21, Le(1001, 4) + B(0) + Le(9001, 4) + B(3) + Le(9002, 4) + B(12)),
      msg(22, Le(1001, 4) + B(5)),
      msg(5, B(1) + Le(3, 2) + Name("白鹤")),
      msg(6, B(1) + Time(kNext)),
      msg(14, B(1)),
      msg(15, B(2) + Name("石磊")),
      msg(16, B(1) + Le(1001, 4)),
      msg(17, B(3)),
      msg(20, B(1)),
      msg(23, B(1)),
      msg(24, B(0)),
  };
  std::vector<std::string> withPlay;
  // Presses follow every message, so the windows are used in each state a message leaves. The 18
  // messages become 36 entries, and an even group of 6 keeps each message in the same file as its
  // presses.
  for (const std::string& f : framed) withPlay.push_back(f), withPlay.push_back(play);
  WriteRuns(corpus, "tournament_messages", "", withPlay, 6);
}

void Trade(Corpus& corpus) {
  // The target opens a trade with 70001; the demo's partner is put in its
  // place. Selector bits 0..2 pick 31..35, 188/93, 172/51 and 189 (28, or
  // 48 with the high bit).
  std::string partner = Le(static_cast<uint32_t>(testserver::DemoTradePartner), 4);
  std::vector<std::string> framed;
  // The pair is taken by value because the payload is edited below.
  for (auto [type, payload] : testserver::DemoTradeOpening(testserver::DemoOwnId, true)) {
    // The id is replaced by another of four bytes, so lengths and later offsets in the payload
    // hold. The search resumes after the replaced bytes.
    for (size_t at = payload.find(partner); at != std::string::npos; at = payload.find(partner, at + 4))
      payload.replace(at, 4, Le(70001, 4));
    if (type >= 31 && type <= 35) framed.push_back(Chunk(static_cast<uint8_t>(type - 31), payload));
  }
  // The messages below are written with 70001 directly, as they do not pass through the
  // replacement above.
  const std::string own = Le(1001, 4), other = Le(70001, 4);
  framed.push_back(Chunk(1, other + B(2) + Le(4, 2) + Le(30001, 2) + Le(0, 2) + B(0)));
  framed.push_back(Chunk(2, own + Le(500, 4)));
  framed.push_back(Chunk(4, B(1) + other));
  framed.push_back(Chunk(5, Le(120, 4)));
  framed.push_back(Chunk(6, Le(3000, 4)));
  framed.push_back(Chunk(7, Le(30001, 2) + Le(0, 2) + Le(5, 2) + Le(0, 2) + Le(0, 2) + Le(20, 4)));
  framed.push_back(Chunk(0x87, B(2) + Le(30001, 2) + Le(0, 2) + Le(3, 2)));
  framed.push_back(Chunk(4, B(4)));
  framed.push_back(Chunk(3, ""));
  // Only made_all plays the opening and the later steps in one sequence; the groups of four start
  // at different points of the trade.
  WriteRuns(corpus, "trade_messages", "", framed, 4);
}

// These seeds are the bare file bytes, with no selector in front, unlike the cart line files.
void ShipTables(Corpus& corpus) {
  using namespace databuilder;
  corpus.Write("ship_tables", "made_parts", Bytes(ShipItemFileBytes(DemoShipItems())));
  corpus.Write("ship_tables", "made_homes", Bytes(SerShipFileBytes(DemoSerShips())));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
    return 2;
  }
  // The groups write to separate target folders, so none replaces another's made_all, and they
  // share only the count printed at the end.
  Corpus corpus(argv[1]);
  CartLines(corpus);
  ChessTable(corpus);
  Dock(corpus);
  Wedding(corpus);
  FamousBattle(corpus);
  OrgMessages(corpus);
  SlotMachines(corpus);
  Tournament(corpus);
  Trade(corpus);
  ShipTables(corpus);
  std::printf("%d seeds written under %s\n", corpus.Written(), argv[1]);
  return 0;
}
