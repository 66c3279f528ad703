// Scripts for the test server, one step per line ('#' starts a comment):
//   expect <type> [sub]                  wait for the next client message and check it
//   send short|long|seeded <type> [hex bytes] [split=N,M,...] [separate]
//                                        send a message (split over frames;
//                                        'separate' writes each frame on its own)
//   login <s0> <s1> <s2> <s3> [marker]   a successful plain login answer with this seed
//   refuse <code>                        a refused login
//   rekey <s0> <s1> <s2> <s3>            the re-key message
//   switch <value> <address>             move the client to another server
//   close                                close the client's connection
// Numbers are decimal; hex bytes are two digits each, optionally spaced.
#pragma once

#include "demo_holy_forge_answers.h"
#include "demo_growth_answers.h"
#include "demo_cross_server_answers.h"
#include "demo_battle.h"
#include "demo_role.h"
#include "demo_bank_mall.h"
#include "demo_system.h"
#include "demo_shop.h"
#include "demo_rewards.h"
#include "demo_stable_answers.h"
#include "demo_famous_answers.h"
#include "demo_pet_bag_answers.h"
#include "demo_cart_line_answers.h"
#include "demo_dock_answers.h"
#include "demo_shipyard_answers.h"
#include "demo_vexa_answers.h"
#include "demo_voyage.h"
#include "demo_board_games.h"
#include "demo_chess.h"
#include "demo_slot_answers.h"
#include "demo_sea_hq_answers.h"
#include "demo_house_services.h"
#include "demo_advanced_skill_answers.h"
#include "demo_shark_answers.h"
#include "demo_quiz_answers.h"
#include "demo_pet_window_answers.h"
#include "demo_lotto_answers.h"
#include "demo_jail_answers.h"
#include "demo_event_clerk.h"
#include "demo_card_table_answers.h"
#include "demo_champion_king_answers.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "test_server.h"

namespace testserver {

struct ScriptStep {
  int line = 0;
  std::vector<std::string> words;
};

class Script {
 public:
  // Parses a whole script; throws std::runtime_error naming the line of the
  // first step it does not understand.
  static Script Parse(const std::string& text);

  // Runs steps until one must wait for the client; true when all have run.
  // Throws std::runtime_error when an expectation fails.
  bool Run(TestServer& server);
  bool Done() const { return next_ >= steps_.size(); }

 private:
  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
};

// A character created in the creation window: its name and looks.
struct DemoCharacter {
  std::string Name;
  DemoLooks Looks;
};

// The demo's memory of one server run: the accounts that have a character
// and the name the last name check asked for.
struct DemoState {
  // Accounts whose name starts with "new" (any case) have no character until
  // they create one, and then enter as it on every later login of the run,
  // by the account's name in lower case; every other account is known and
  // enters at once as the demo character.
  std::map<std::string, DemoCharacter> CreatedCharacters;
  std::string Account;
  std::string PendingName;
  bool IsNewAccount(const std::string& account) const;
  // Set once the character entered the game: the demo role's messages then
  // follow every 10 s (see DemoRoleTick).
  bool InGame = false;
  uint64_t NextRoleTickMs = 0;
  int RoleTicks = 0;
  // The level of the art the demo book trains (raised by each study).
  int StudyLevel = 0;
  // The demo's battle (demo_battle.h) and the server's clock in ms.
  DemoBattleState Battle;
  // The NPC shop's visit (demo_shop.h).
  DemoShopState Shop;
  // The banker and the item mall (demo_bank_mall.h).
  DemoBankState Bank;
  // The loot bag's demo records (demo_system.h).
  DemoLootState Loot;
  uint64_t NowMs = 0;
  // Set once a "real..." account registered on this connection.
  bool RealNameDone = false;
  // The entered character's name (the champion-king teams list it).
  std::string RoleName;
  // The looks of the character that entered last: the created one's, or
  // the demo character's.
  DemoLooks Looks;
  // The teacher's study and the practice window (demo_growth_answers.h).
  DemoGrowthState Growth;
  // The envoy's switch to the battle server (demo_cross_server_answers.h).
  DemoCrossServerState CrossServer;
  // The hundred-pocket bag and the exchanges (demo_rewards.h).
  DemoRewardState Rewards;
  // The stable instructor's special skills (demo_stable_answers.h).
  DemoStableState Stable;
  // The altar, the holy beast and the skill eraser (demo_holy_forge_answers.h).
  DemoHolyForgeState HolyForge;
  // The famous-clan battle's spoils and marks (demo_famous_answers.h).
  DemoFamousState Famous;
  // What the pet carries and its errands on their way (demo_pet_bag_answers.h).
  DemoPetBagState PetBag;
  // The system's letter was sent once (demo_mail.h): later lists show it read.
  bool MailRead = false;
  // The hero battlefield's own hero (demo_vexa_answers.h).
  DemoVexaHero Vexa;
  // The automation panel's composes answered so far (demo_panel_answers.h).
  int PanelComposes = 0;
  // The dock's ship and trade (demo_dock_answers.h).
  DemoDock Dock;
  // The estate agent's rent was offered once (demo_house_plots.h).
  bool PlotRentOffered = false;
  // The carriage and ferry lines (demo_cart_line_answers.h).
  DemoCartLines CartLines;
  // The shipwright's yard, the sea base and the snowballs (demo_shipyard_answers.h).
  DemoShipyardState Shipyard;
  // The ferryman's voyage (demo_voyage.h).
  DemoSea Sea;
  // 石磊's Go or five-in-a-row game and the dice tables (demo_board_games.h).
  DemoBoardGame BoardGame;
  DemoDiceState Dice;
  // 柳青's chess table (demo_chess.h).
  DemoChessTable Chess;
  // The champion-king contest's teams and prizes (demo_champion_king_answers.h).
  DemoChampionKingState ChampionKing;
  // The chess-mahjong or card table the player sits at (demo_card_table_answers.h).
  DemoCardTableState CardTable;
  // The event clerk's quiz (demo_event_clerk.h).
  DemoClerkQuiz ClerkQuiz;
  // The prisoners in the jail (demo_jail_answers.h).
  std::vector<DemoPrisoner> Prisoners;
  // The lotto seller's books (demo_lotto_answers.h).
  DemoLottoState Lotto;
  // The character's pets (demo_pet_window_answers.h).
  DemoPetWindowState Pets;
  // The inner elixir and the zodiac stall (demo_quiz_answers.h).
  DemoQuizState Quizzes;
  // The shark, its games and the race (demo_shark_answers.h).
  DemoSharkState Sharks;
  // The advanced skills' repair, furnace and radar (demo_advanced_skill_answers.h).
  DemoAdvancedSkills AdvancedSkills;
  // What roasts on the own campfire's grill (demo_farm_answers.h).
  std::vector<uint16_t> Grill;
  // The logistics centre's store (demo_house_services.h).
  DemoLogisticsState Logistics;
  // The village's timeline, from the entry on (demo_life.h).
  DemoLife Life;
  // The sea headquarters' stock (demo_sea_hq_answers.h).
  DemoSeaHqStockCounts SeaHqStock;
  // The points machine and the poke grid (demo_slot_answers.h).
  DemoSlotState Slots;
};

// The map the enter-game message puts every character on, and the own id
// it gives.
inline constexpr uint16_t DemoMap = 1305;
inline constexpr int32_t DemoOwnId = 1001;
// Accounts whose name starts with "gm" (any case) enter as the game master
// with this id: their role record sets the game-master and privileged
// account bytes. The server still judges every request they send.
inline constexpr int32_t DemoGmId = 350;
bool IsGameMasterAccount(const std::string& account);
// The world clock of the enter-game message: year 1 (so that a pet can have
// been boarded weeks before), day 10, hour 5, its second step.
inline constexpr uint32_t DemoWorldClock = 34560 + 96 * 10 + 5 * 8 + 1;

// The demo responder: a known account is answered with a plain success and,
// after its role request, the enter-game message and the demo scene; a new account first sets
// its passwords (88 -> 22 code 2, 20 -> 22 code 1) and creates a character
// (32 -> 37 name free, 25 -> enter game).
// The server answers with that state from then on (DemoStateOf).
void DemoRespond(TestServer& server, const Request& request, DemoState& state);
// The same with DemoStateOf(server).
void DemoRespond(TestServer& server, const Request& request);
// The state the demo's answers work on when their caller gives the server
// alone: the one DemoRespond last answered it with, else the default one.
DemoState& DemoStateOf(TestServer& server);
// The state of the answers called without a DemoRespond before them (tests
// that drive one kind of answer), and of those given neither a state nor a
// server.
DemoState& DefaultDemoState();
// The enter-game payload the demo sends: world clock, the demo items, the
// own character's 50-byte record on DemoMap, the worn robe, the demo role
// record and the closing block.
// A game master's enters with its own id and the two account bytes set.
std::string DemoEnterGame(const std::string& name, int32_t ownId = DemoOwnId, bool gameMaster = false,
                          DemoLooks looks = {});

}  // namespace testserver
