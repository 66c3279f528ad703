// The demo's answers as rows: each demo_*.cpp gives its set of rows (the
// request type, the range of its sub-code byte, when it answers, the
// answerer), and DemoRespond runs the rows that match a request until one
// answers it.
//
// Rows of one type whose sub-code ranges meet take the same requests, and
// then their order matters (an earlier row may answer and stop the later
// ones, or send its part before theirs). Such an overlap is declared in
// DemoAnswerOverlaps(), which gives those rows' order; the rows' test refuses
// an overlap that is not declared. Rows that do not overlap have no order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "request_layouts.h"
#include "script.h"
#include "test_server.h"

namespace testserver {

// One request on its way through the rows.
struct DemoCall {
  DemoCall(TestServer& s, const Request& r, DemoState& d) : server(s), request(r), state(d) {}
  TestServer& server;
  const Request& request;
  DemoState& state;
  // The whole message, type first.
  const std::string& Message() const { return request.message; }
  // The character the demo plays: the game master's id once one entered.
  int32_t OwnId() const;
  // The purse the shop, the bank and the games see.
  uint32_t Money() const;
  // The request read by its layout (request_layouts.h): the server's own
  // reading when it decoded the request, else read here once.
  const DecodedRequest& Decoded() const;
  // A number field of the decoded request, or `otherwise` when the layout
  // has no such field or did not read the message.
  int64_t Number(const char* field, int64_t otherwise = 0) const;

 private:
  mutable bool decodedHere_ = false;
  mutable DecodedRequest decoded_;
};

enum class DemoWhen : uint8_t {
  Always,  // also before the character entered the game
  InGame,  // only once the character entered the game
};

inline constexpr int kAnySub = -1;

struct DemoAnswerRow {
  // Names the answerer; overlap declarations refer to rows by it. Rows of
  // several types may share a name.
  const char* name;
  int type;               // the request's type byte
  int subFrom = kAnySub;  // byte 1's range; kAnySub: any message of the
  int subTo = kAnySub;    // type, also one without byte 1
  DemoWhen when = DemoWhen::InGame;
  // True when the request is answered: later rows are not asked. An answer
  // that only prints or sends its part gives false.
  bool (*answer)(DemoCall&) = nullptr;

  bool AnySub() const { return subFrom == kAnySub; }
  bool Takes(int type, int sub) const;
  // True when some request reaches both rows.
  bool Meets(const DemoAnswerRow& other) const;
};

// A watcher sees every request, of whatever type, before the rows are
// asked, and never answers it: it prints it, or sends what goes beside
// whatever answers it.
struct DemoAnswerWatch {
  const char* name;
  DemoWhen when = DemoWhen::InGame;
  void (*watch)(DemoCall&) = nullptr;
};

// The rows and watchers of one demo_*.cpp.
struct DemoAnswerSet {
  const char* file;
  std::vector<DemoAnswerRow> rows;
  std::vector<DemoAnswerWatch> watches = {};

  void Add(const char* name, int type, int subFrom, int subTo, DemoWhen when, bool (*answer)(DemoCall&)) {
    rows.push_back({name, type, subFrom, subTo, when, answer});
  }
  void Watch(const char* name, DemoWhen when, void (*watch)(DemoCall&)) { watches.push_back({name, when, watch}); }
  // One row for each type, every sub-code.
  void AddTypes(const char* name, std::initializer_list<int> types, DemoWhen when, bool (*answer)(DemoCall&)) {
    for (int t : types) Add(name, t, kAnySub, kAnySub, when, answer);
  }
  // One row for each sub-code of the type.
  void AddSubs(const char* name, int type, std::initializer_list<int> subs, DemoWhen when, bool (*answer)(DemoCall&)) {
    for (int s : subs) Add(name, type, s, s, when, answer);
  }
};

// Rows of one type that take the same requests on purpose, in the order
// they are asked.
struct DemoAnswerOverlap {
  int type;
  std::vector<std::string> names;  // row names, the first asked first
  const char* why;
};

// The sets, one per file (demo_answer_registry.cpp collects them).
DemoAnswerSet DemoActivityRows();
DemoAnswerSet DemoAdvancedSkillAnswersRows();
DemoAnswerSet DemoApprenticeRows();
DemoAnswerSet DemoBankMallRows();
DemoAnswerSet DemoBattleRows();
DemoAnswerSet DemoBoardGamesRows();
DemoAnswerSet DemoBoardsRows();
DemoAnswerSet DemoCardTableAnswersRows();
DemoAnswerSet DemoCartLineAnswersRows();
DemoAnswerSet DemoCatchCountRows();
DemoAnswerSet DemoChampionKingAnswersRows();
DemoAnswerSet DemoChessRows();
DemoAnswerSet DemoChildrenRows();
DemoAnswerSet DemoChoiceRequestsRows();
DemoAnswerSet DemoChoiceTravelAnswersRows();
DemoAnswerSet DemoComposeRows();
DemoAnswerSet DemoConfessionRows();
DemoAnswerSet DemoContestAnswersRows();
DemoAnswerSet DemoCostumeAnswersRows();
DemoAnswerSet DemoCreaturesRows();
DemoAnswerSet DemoCrossServerAnswersRows();
DemoAnswerSet DemoDockAnswersRows();
DemoAnswerSet DemoEscortAnswersRows();
DemoAnswerSet DemoEstateAgentRows();
DemoAnswerSet DemoEventClerkRows();
DemoAnswerSet DemoEventsRows();
DemoAnswerSet DemoFactionRows();
DemoAnswerSet DemoFamilyAnswersRows();
DemoAnswerSet DemoFamousAnswersRows();
DemoAnswerSet DemoFarmAnswersRows();
DemoAnswerSet DemoFireworkBeatsRows();
DemoAnswerSet DemoGameHallAnswersRows();
DemoAnswerSet DemoGiftsRows();
DemoAnswerSet DemoGrowthAnswersRows();
DemoAnswerSet DemoHolyForgeAnswersRows();
DemoAnswerSet DemoHomeRows();
DemoAnswerSet DemoHousePlotsRows();
DemoAnswerSet DemoHouseServicesRows();
DemoAnswerSet DemoHqGuardAnswersRows();
DemoAnswerSet DemoHqRows();
DemoAnswerSet DemoItemAnswersRows();
DemoAnswerSet DemoJailAnswersRows();
DemoAnswerSet DemoLoginRows();
DemoAnswerSet DemoLottoAnswersRows();
DemoAnswerSet DemoLyingThingsRows();
DemoAnswerSet DemoMahjongTableRows();
DemoAnswerSet DemoMailRows();
DemoAnswerSet DemoOrgPartyRows();
DemoAnswerSet DemoOwnArtsRows();
DemoAnswerSet DemoPanelAnswersRows();
DemoAnswerSet DemoPetAnswersRows();
DemoAnswerSet DemoPetStoreAnswersRows();
DemoAnswerSet DemoPopupListsRows();
DemoAnswerSet DemoQuizAnswersRows();
DemoAnswerSet DemoRaceAnswersRows();
DemoAnswerSet DemoRebirthImpAnswersRows();
DemoAnswerSet DemoRewardsRows();
DemoAnswerSet DemoSceneRows();
DemoAnswerSet DemoSeaHqAnswersRows();
DemoAnswerSet DemoSharkAnswersRows();
DemoAnswerSet DemoShipyardAnswersRows();
DemoAnswerSet DemoShopRows();
DemoAnswerSet DemoSlotAnswersRows();
DemoAnswerSet DemoStableAnswersRows();
DemoAnswerSet DemoStallTradeRows();
DemoAnswerSet DemoStudyRows();
DemoAnswerSet DemoSystemRows();
DemoAnswerSet DemoTeleportRows();
DemoAnswerSet DemoVexaAnswersRows();
DemoAnswerSet DemoVoyageRows();
DemoAnswerSet DemoWeddingAnswersRows();
DemoAnswerSet DemoWhisperRows();
DemoAnswerSet DemoWishesRows();
DemoAnswerSet DemoWorldMapRows();

// Every demo_*.cpp's rows, and the declared overlaps.
const std::vector<DemoAnswerSet>& DemoAnswerSets();
const std::vector<DemoAnswerOverlap>& DemoAnswerOverlaps();
// The watchers' names in the order they see a request: every watcher of
// the sets is named here once.
const std::vector<std::string>& DemoAnswerWatchOrder();

// The pairs of rows that meet without a declared overlap naming both, and
// declared names that name no row of their type (one text each); empty
// when the rows are consistent.
std::vector<std::string> DemoAnswerRowFaults();
// The same for other sets and overlaps, and the order in which the rows of
// one type are asked (the rows' names).
std::vector<std::string> DemoAnswerRowFaults(const std::vector<DemoAnswerSet>& sets,
                                             const std::vector<DemoAnswerOverlap>& overlaps,
                                             const std::vector<std::string>& watchOrder = {});
std::vector<std::string> DemoAnswerOrder(const std::vector<DemoAnswerSet>& sets,
                                         const std::vector<DemoAnswerOverlap>& overlaps, int type);

// Shows the request to every watcher, then asks the rows that take it, in
// order, until one answers.
bool DemoAnswerByRows(DemoCall& call);

}  // namespace testserver
