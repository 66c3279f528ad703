#include "script.h"
#include "wire_bytes.h"

#include "demo_vexa_answers.h"
#include "demo_house_services.h"
#include "demo_cart_line_answers.h"
#include "demo_champion_king_answers.h"
#include "demo_race_answers.h"
#include "demo_lotto_answers.h"
#include "demo_jail_answers.h"
#include "demo_shark_answers.h"
#include "demo_quiz_answers.h"
#include "demo_board_games.h"
#include "demo_event_clerk.h"
#include "demo_chess.h"
#include "demo_game_hall_answers.h"
#include "demo_mahjong_table.h"
#include "demo_apprentice.h"
#include "demo_own_arts.h"
#include "demo_activity.h"
#include "demo_catch_count.h"
#include "demo_rewards.h"
#include "demo_card_table_answers.h"
#include "demo_firework_beats.h"
#include "demo_children.h"
#include "demo_contest_answers.h"
#include "demo_family_answers.h"
#include "demo_boards.h"
#include "demo_panel_answers.h"
#include "demo_compose.h"
#include "demo_orgs.h"
#include "demo_org_party.h"
#include "demo_creatures.h"
#include "demo_lying_things.h"
#include "demo_life.h"
#include "demo_escort_answers.h"
#include "demo_mail.h"
#include "demo_item_answers.h"
#include "demo_real_name.h"
#include "demo_role.h"
#include "demo_study.h"
#include "demo_teleport.h"
#include "demo_events.h"
#include "demo_scene.h"
#include "demo_gifts.h"
#include "demo_home.h"
#include "demo_hq.h"
#include "demo_hq_guard_answers.h"
#include "demo_choice_travel_answers.h"
#include "demo_advanced_skill_answers.h"
#include "demo_dock_answers.h"
#include "demo_voyage.h"
#include "demo_pet_store_answers.h"
#include "demo_pet_answers.h"
#include "demo_whisper.h"
#include "demo_world_map.h"

#include "chars/gk_role.h"
#include "demo_wishes.h"
#include "demo_popup_lists.h"
#include "demo_houses.h"
#include "demo_slot_answers.h"
#include "demo_stall_trade.h"
#include "demo_wedding_answers.h"
#include "demo_faction.h"
#include "demo_estate_agent.h"
#include "demo_farm_answers.h"
#include "demo_house_plots.h"
#include "demo_life_skills.h"
#include "demo_choice_requests.h"
#include "demo_confession.h"
#include "demo_shipyard_answers.h"
#include "demo_costume_answers.h"
#include "demo_sea_hq_answers.h"
#include "demo_famous_answers.h"
#include "demo_rebirth_imp_answers.h"

#include <sstream>
#include <stdexcept>

namespace testserver {

namespace {

int Number(const ScriptStep& s, size_t i) {
  if (i >= s.words.size()) throw std::runtime_error("line " + std::to_string(s.line) + ": missing number");
  try {
    size_t used = 0;
    const long v = std::stol(s.words[i], &used, 10);
    if (used != s.words[i].size()) throw std::invalid_argument("");
    return static_cast<int>(v);
  } catch (const std::logic_error&) {
    throw std::runtime_error("line " + std::to_string(s.line) + ": not a number: " + s.words[i]);
  }
}

int Byte(const ScriptStep& s, size_t i) {
  const int v = Number(s, i);
  if (v < 0 || v > 255) throw std::runtime_error("line " + std::to_string(s.line) + ": not a byte");
  return v;
}

std::string Hex(const ScriptStep& s, const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c != ' ') digits.push_back(c);
  if (digits.size() % 2) throw std::runtime_error("line " + std::to_string(s.line) + ": odd hex digits");
  std::string out;
  for (size_t i = 0; i < digits.size(); i += 2) {
    size_t used = 0;
    int v = 0;
    try {
      v = std::stoi(digits.substr(i, 2), &used, 16);
    } catch (const std::logic_error&) {
      used = 0;
    }
    if (used != 2) throw std::runtime_error("line " + std::to_string(s.line) + ": bad hex " + digits.substr(i, 2));
    out.push_back(static_cast<char>(v));
  }
  return out;
}

void Check(const ScriptStep& s) {
  const std::string& op = s.words[0];
  auto need = [&](size_t n) {
    if (s.words.size() < n) throw std::runtime_error("line " + std::to_string(s.line) + ": too few words");
  };
  if (op == "expect") {
    need(2);
    Byte(s, 1);
    if (s.words.size() > 2) Byte(s, 2);
  } else if (op == "send") {
    need(3);
    if (s.words[1] != "short" && s.words[1] != "long" && s.words[1] != "seeded")
      throw std::runtime_error("line " + std::to_string(s.line) + ": unknown form " + s.words[1]);
    Byte(s, 2);
  } else if (op == "login" || op == "rekey") {
    need(5);
    for (size_t i = 1; i <= 4; ++i) Byte(s, i);
  } else if (op == "refuse") {
    need(2);
    Byte(s, 1);
  } else if (op == "switch") {
    need(3);
    Number(s, 1);
  } else if (op != "close") {
    throw std::runtime_error("line " + std::to_string(s.line) + ": unknown step " + op);
  }
}

}  // namespace

Script Script::Parse(const std::string& text) {
  Script script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    ScriptStep step;
    step.line = number;
    for (std::string w; words >> w;) step.words.push_back(w);
    if (step.words.empty()) continue;
    Check(step);
    script.steps_.push_back(std::move(step));
  }
  return script;
}

bool Script::Run(TestServer& server) {
  while (next_ < steps_.size()) {
    const ScriptStep& s = steps_[next_];
    const std::string& op = s.words[0];
    if (op == "expect") {
      if (!server.HasRequest()) return false;
      try {
        server.Expect(Byte(s, 1), s.words.size() > 2 ? Byte(s, 2) : -1);
      } catch (const std::runtime_error& e) {
        throw std::runtime_error("line " + std::to_string(s.line) + ": " + e.what());
      }
    } else if (op == "send") {
      SendOptions o;
      o.form = s.words[1] == "short" ? Form::Short : s.words[1] == "long" ? Form::Long : Form::Seeded;
      std::string hex;
      for (size_t i = 3; i < s.words.size(); ++i) {
        const std::string& w = s.words[i];
        if (w.rfind("split=", 0) == 0) {
          std::istringstream sizes(w.substr(6));
          for (std::string n; std::getline(sizes, n, ',');) o.split.push_back(std::stoul(n));
        } else if (w == "separate") {
          o.oneWrite = false;
        } else {
          hex += w;
        }
      }
      server.Send(Byte(s, 2), Hex(s, hex), o);
    } else if (op == "login") {
      const uint8_t seed[4] = {static_cast<uint8_t>(Byte(s, 1)), static_cast<uint8_t>(Byte(s, 2)),
                               static_cast<uint8_t>(Byte(s, 3)), static_cast<uint8_t>(Byte(s, 4))};
      server.SendLoginAnswer(seed, s.words.size() > 5 ? s.words[5] : "OK");
    } else if (op == "refuse") {
      server.SendRefusal(Byte(s, 1));
    } else if (op == "rekey") {
      const uint8_t seed[4] = {static_cast<uint8_t>(Byte(s, 1)), static_cast<uint8_t>(Byte(s, 2)),
                               static_cast<uint8_t>(Byte(s, 3)), static_cast<uint8_t>(Byte(s, 4))};
      server.Rekey(seed);
    } else if (op == "switch") {
      server.SwitchServer(Number(s, 1), s.words[2]);
    } else if (op == "close") {
      server.Close();
    }
    ++next_;
  }
  return true;
}

namespace {

// A text with a 2-byte little-endian length at offset at; empty when it does
// not fit.
std::string Text2At(const std::string& m, size_t at) {
  if (at + 2 > m.size()) return {};
  const size_t n = static_cast<uint8_t>(m[at]) | (static_cast<size_t>(static_cast<uint8_t>(m[at + 1])) << 8);
  if (at + 2 + n > m.size()) return {};
  return m.substr(at + 2, n);
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

bool DemoState::IsNewAccount(const std::string& account) const {
  const std::string a = Lower(account);
  return a.rfind("new", 0) == 0 && CreatedCharacters.count(a) == 0;
}

bool IsGameMasterAccount(const std::string& account) {
  return account.size() >= 2 && (account[0] == 'g' || account[0] == 'G') && (account[1] == 'm' || account[1] == 'M');
}

std::string DemoEnterGame(const std::string& name, int32_t ownId, bool gameMaster, DemoLooks looks) {
  const std::string items = DemoItemList();
  std::string p = Le(DemoWorldClock, 4) + items;  // the world clock, the items
  p.resize(4 + items.size() + 45, '\0');            // (the worn items follow the record)
  std::string record(50, '\0');
  record.replace(0, 4, Le(ownId, 4));
  const std::string n = name.substr(0, 16);
  record[4] = static_cast<char>(n.size());
  record.replace(5, n.size(), n);
  record.replace(38, 2, Le(DemoMap, 2));
  record.replace(42, 2, Le(48, 2));
  record.replace(46, 2, Le(48, 2));
  // The worn items sit before the character record in the message.
  p.replace(4 + items.size(), 45, DemoWornItems());
  std::string closing(22, '\0');
  closing[11] = 1;  // the server allows the automation panel
  return p + record + DemoRoleRecord(gameMaster, looks) + closing;
}

void DemoRespond(TestServer& server, const Request& request, DemoState& state) {
  static const uint8_t seed[4] = {0x12, 0x34, 0x56, 0x78};
  const std::string& m = request.message;
  // Every map event request is printed, whichever service answers it (a
  // fight request before the battle starts).
  if ((request.type == 48 || request.type == 107 || request.type == 111) && server.OnLine)
    server.OnLine(DemoEventRequestLine(request.message));
  // The reward, travel, dock, item and NPC-menu choices are printed, then
  // go on to their answers.
  if (state.InGame) DemoPrintChoiceTravel(server, m);
  if (state.InGame)
    DemoFamousBattleMarks(server, request, state.Battle.InBattle,
                          state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId, state.Famous);
  // The own martial arts of the martial master (their self-challenge is
  // won without a battle).
  if (state.InGame && DemoAnswerOwnArts(server, m, state.Growth.LearningPoints)) return;
  if (state.InGame && DemoBattleRespond(server, request, state.Battle, state.NowMs)) return;
  // The envoy, the entry to the battle server and its lobby.
  if (DemoAnswerCrossServer(server, m, state)) return;
  // The famous-clan battle's envoy.
  if (state.InGame && DemoAnswerFamousBattle(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId,
                                             state.Famous))
    return;
  // The slot attendant's machines and the reel ticket.
  if (state.InGame && DemoAnswerSlotMachines(server, m)) return;
  // The quiz master's questions and the riddle lanterns.
  if (state.InGame && DemoAnswerQuizzes(server, m, DemoShopMoney(state), state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId,
                                        state.Growth.LearningPoints))
    return;
  if (state.InGame && DemoAnswerLotto(server, m, DemoShopMoney(state), state.Shop.MoneyDelta)) return;
  // The event clerk, the quiz and the tournament queries.
  if (state.InGame && DemoAnswerEventLists(server, m)) return;
  // The banker's bank, the item mall and the auction house.
  if (DemoAnswerItemServices(server, m, DemoShopMoney(state), state.Bank, state.Shop.MoneyDelta)) return;
  // The loot bag, the post office's jobs and the logout.
  if (DemoAnswerSystem(server, m, state.Loot)) return;
  // Flowers, sky lanterns and their words; the party invitation.
  if (state.InGame && DemoAnswerGift(server, m)) return;
  if (state.InGame && DemoAnswerChildCommand(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId)) return;
  DemoPrintActivity(server, m);
  DemoPrintCatchCount(server, m);
  DemoPrintChoiceRequest(server, m);
  DemoPrintCostumeRequest(server, m);
  // The mercenary merchant and the tournament herald.
  if (state.InGame && DemoAnswerFamilies(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId)) return;
  // The pet merchant's store, the boarding of the following pet and the
  // pet trade with 柳青.
  if (state.InGame &&
      DemoAnswerPetStore(server, m, state, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId))
    return;
  // The rebirth pill and the imp (a pill's use keeps its usual answer).
  if (state.InGame && DemoAnswerRebirthImp(server, m)) return;
  if (state.InGame && DemoAnswerPets(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId)) return;
  if (state.InGame && DemoAnswerWedding(server, m)) return;
  if (state.InGame && DemoAnswerFaction(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId)) return;
  if (state.InGame && DemoAnswerEstateAgent(server, m, state)) return;
  if (state.InGame && DemoAnswerFarm(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId)) return;
  // Before the stall answers: the advanced skill's deletion is 160/5.
  if (state.InGame && DemoAnswerHolyForge(server, m, state.HolyForge)) return;
  if (state.InGame && DemoAnswerStallTrade(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId)) return;
  if (state.InGame && DemoAnswerHome(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId)) return;
  // The master and apprentice question and the banker's safe box.
  if (state.InGame && DemoAnswerMaster(server, m)) return;
  if (state.InGame && DemoAnswerContest(server, m)) return;
  if (state.InGame && DemoAnswerCardTables(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId)) return;
  if (state.InGame && DemoAnswerBoardsAndDice(server, m, DemoShopMoney(state), state.Shop.MoneyDelta)) return;
  if (state.InGame && DemoAnswerChess(server, m)) return;
  if (state.InGame && DemoAnswerMahjong(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId)) return;
  if (state.InGame && DemoAnswerGameHall(server, m)) return;
  if (state.InGame && DemoAnswerRewards(server, m, state)) return;
  if (state.InGame && DemoAnswerDock(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId, DemoShopMoney(state))) return;
  if (state.InGame && DemoAnswerSea(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId)) return;
  // The lotto seller's draw (the event report itself is answered below).
  if (state.InGame) DemoLottoDrawEvent(server, m);
  // The tournament steward (her reports are answered below).
  if (state.InGame && DemoAnswerRace(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId)) return;
  // The champion-king registration and prizes (reports are answered below).
  if (state.InGame && DemoAnswerChampionKing(server, m, state.RoleName)) return;
  if (state.InGame && DemoAnswerConfession(server, m, state)) return;
  if (state.InGame && DemoAnswerAdvancedSkills(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId)) return;
  if (state.InGame && DemoAnswerGrowth(server, m, state.Growth)) return;
  if (state.InGame && DemoAnswerPrizeClerk(server, m)) return;
  if (state.InGame && DemoAnswerHq(server, m, DemoShopMoney(state))) return;
  if (state.InGame && DemoAnswerCartLines(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId, state.NowMs)) return;
  // The shipwright's yard, the sea base and the snowballs.
  if (state.InGame && DemoAnswerShipyard(server, m, state)) return;
  // The logistics centre, the home's bed and the rest.
  if (state.InGame && DemoAnswerHouseServices(server, m, DemoShopMoney(state), state.Shop.MoneyDelta)) return;
  if (state.InGame && DemoAnswerHqGuard(server, m)) return;
  if (state.InGame && DemoAnswerStable(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId, state.Stable,
                                       state.Growth.LearningPoints))
    return;
  // The jailer's list and rescues, the fish pond's values.
  if (state.InGame && DemoAnswerJail(server, m)) return;
  // The shark keeper: adoption, the shark window, the games' rewards, the race hall.
  if (state.InGame && DemoAnswerSharks(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId, state.NowMs)) return;
  // The sea headquarters: arranging, the layout and the holy beast.
  if (state.InGame && DemoAnswerSeaHq(server, m)) return;
  // The hero battlefield's herald and its shop.
  if (state.InGame && DemoAnswerVexa(server, m, state)) return;
  switch (request.type) {
    case 1: {
      if (m.size() > 1 && m[1] == 1) {
        // The real-name registration of a "real..." account.
        const DemoRealNameAnswer a = DemoRealNameRegistration(m);
        if (server.OnLine)
          server.OnLine(a.code == 0 ? "demo: refused real-name registration: " + a.error
                                    : "demo: real-name registration (1/1) answered " + std::to_string(a.code));
        if (a.code == 0) break;
        server.SendRefusal(a.code);
        if (a.code != 50) break;
        state.RealNameDone = true;
        const std::string rest = std::string(1, '\x04') + "demo" + std::string(7, '\x01') + Le(DemoOwnId, 4);
        server.SendLoginAnswer(seed, "OK", rest);
        break;
      }
      // Type, a zero byte, then the account with a 2-byte length.
      state.Account = Lower(Text2At(m, 2));
      // A login after the lobby was entered is a fresh one: it enters the
      // village again, not the battle server's lobby.
      if (state.CrossServer.InLobby) state.CrossServer = {};
      // Nor does it carry on a battle the last session left running (its
      // client gone mid-fight): ended by silence minutes later, that battle
      // would send the new session back onto the village.
      state.Battle.InBattle = false;
      state.Battle.Event = false;
      state.Battle.Npcs.clear();
      if (IsRealNameAccount(state.Account) && !state.RealNameDone) {
        server.SendRefusal(7);
        break;
      }
      if (state.IsNewAccount(state.Account)) {
        // An empty text, seven starting attributes, the id, one unused byte.
        const std::string rest = std::string(1, '\0') + std::string(7, '\x05') + Le(DemoOwnId, 4) + '\0';
        server.SendLoginAnswer(seed, "%&wen!elor*#", rest);
      } else {
        // Plain entry: name length, name, seven role bytes, own id.
        const int32_t id = IsGameMasterAccount(state.Account) ? DemoGmId : DemoOwnId;
        const auto created = state.CreatedCharacters.find(state.Account);
        const std::string name = created != state.CreatedCharacters.end() ? created->second.Name : "demo";
        const std::string rest =
            std::string(1, static_cast<char>(name.size())) + name + std::string(7, '\x01') + Le(id, 4);
        server.SendLoginAnswer(seed, "OK", rest);
      }
      break;
    }
    case 3:
      DemoAnswerWhisper(server, m);
      break;
    case 122:
      server.Send(149, DemoMapMarkers());
      break;
    case 88:
      server.Send(22, std::string(1, '\x02'));  // asks for the password change
      break;
    case 20:
      server.Send(22, std::string(1, '\x01'));
      break;
    case 32:
      // Slot byte, then the name.
      state.PendingName = m.size() > 2 ? m.substr(2) : std::string();
      server.Send(37, std::string(1, '\0'));
      break;
    case 25: {
      std::string name = "demo";
      // Slot byte, then the creation data (empty for an existing role):
      // birthplace (2), name length and name.
      if (m.size() > 4) {
        const size_t n = static_cast<uint8_t>(m[4]);
        if (5 + n <= m.size()) name = m.substr(5, n).substr(0, 16);
        state.CreatedCharacters[state.Account] = {name, DemoCreatedLooks(m.substr(2))};
      }
      // A created character comes back as it was made; any other account
      // is the demo character, whatever was created before on this run.
      const auto created = state.CreatedCharacters.find(state.Account);
      const DemoCharacter entered =
          created != state.CreatedCharacters.end() ? created->second : DemoCharacter{"demo", DemoLooks{}};
      name = entered.Name;
      state.Looks = entered.Looks;
      // The whole role makes the message too long for the short form.
      const bool gm = IsGameMasterAccount(state.Account);
      if (gm) {
        state.Battle.OwnId = DemoGmId;
        if (server.OnLine) server.OnLine("demo: " + state.Account + " enters as game master " + std::to_string(DemoGmId));
      }
      server.Send(30, DemoEnterGame(name, gm ? DemoGmId : DemoOwnId, gm, state.Looks), SendOptions{Form::Long});
      state.RoleName = name.substr(0, 16);
      // From now on the client mixes the month byte of this role into its
      // check bytes.
      server.RoleByte = DemoBirthMonth;
      state.InGame = true;
      state.NextRoleTickMs = 0;
      SendDemoScene(server);
      SendDemoGround(server);
      SendDemoServerNpc(server);
      SendDemoLottoPeriod(server);
      state.Bank.GamePoints = DemoGamePoints;
      server.Send(50, DemoGamePointsMessage(state.Bank.GamePoints));
      // Timed weather may show: the demo's clock stands in a weather hour,
      // so snow falls on the start map and on map 1000.
      server.Send(184, std::string(1, static_cast<char>(164)));
      SendDemoTicker(server);
      SendDemoBoard(server, DemoEntryBoard);
      SendDemoOrgNews(server);
      SendDemoOrgParty(server);
      SendDemoFaction(server, gm ? DemoGmId : DemoOwnId);
      SendDemoPet(server);
      SendDemoLifeSkills(server);
      server.Send(169, DemoMazeTilesMessage());
      server.Send(189, DemoCraftSkillsMessage());
      // One letter from the system waits in the mailbox.
      server.Send(63, DemoNewMailSignal());
      SendDemoThirdTurnMark(server, state.Account, gm ? DemoGmId : DemoOwnId);
      server.Send(172, DemoSharkRecordMessage());
      StartDemoLife();
      SendDemoGuardianGods(server);
      SendDemoSeaHeadquarters(server);
      // The famous-clan battle's spoils are the role's: the item shop, which
      // asks for nothing when it opens, shows them from the entry on.
      server.Send(50, DemoFamousSpoilsMessage(state.Famous));
      // The hundred-pocket bag holds what the state says (a pill at entry).
      server.Send(184, std::string(1, static_cast<char>(180)) + std::string(1, state.Rewards.BagRecords.empty() ? '\0' : '\1'));
      break;
    }
    case 15:
      if (!DemoAnswerGiftPickUp(server, m)) DemoAnswerPickUp(server, m);
      break;
    case 11:
    case 13:
    case 21:
    case 22:
    case 152:
      DemoAnswerItemRequest(server, request);
      break;
    case 96:
      DemoAnswerStudy(server, m, state.StudyLevel);
      break;
    case 153:
      DemoAnswerTeleport(server, m);
      break;
    case 107:
    case 111:
      // The organisation steward's report is answered with his invitation:
      // answered again, the client would run his effects and close the
      // interaction a second time.
      if (DemoAnswerOrgParty(server, m)) break;
      DemoAnswerEventReport(server, m);
      DemoAnswerPopupNpc(server, m);
      break;
    case 8:
    case 93:  // scene requests: the demo's yard and the lantern square
      if (AnswerDemoSceneRequest(server, m) && DemoRequestedMap(m) == DemoLanternSquare) {
        SendDemoWishLights(server);
        SendDemoLanternRiddles(server);
      }
      if (DemoRequestedMap(m) == DemoDistrictMap)
        SendDemoDistrict(server, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId);
      break;
    case 158:  // wishes on the lantern square, building on the own plot
      DemoAnswerWish(server, m);
      DemoPayForHouse(server, m, state, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId);
      DemoAnswerHousePlots(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId);
      DemoPayForPlot(server, m, state);
      break;
    case 130:
    case 131:
      DemoAnswerCreature(server, m);
      break;
    case 9:
    case 10:
    case 43:
    case 50:  // the shop keeper's shop
      DemoAnswerShop(server, m, DemoShopMoney(state), state.Shop);
      break;
    case 17:
    case 27:
    case 98:  // emotions, composing and inner force
      DemoAnswerCommandRequest(server, m);
      break;
    case 73:
    case 193:  // the automation panel's money, map moves and composing
      DemoAnswerAutoPanel(server, m);
      break;
    case 56:  // the pigeon asks for the mail list
    case 58:  // a row of the mail list asks for its letter
      DemoAnswerMail(server, m, state.MailRead);
      break;
    case 55: case 61: case 62: case 63: case 64: case 65: case 66: case 67:  // sent mail, the escort agency
      DemoAnswerEscortMail(server, m);
      break;
    case 86:  // a board choice: the board of that code
      if (m.size() >= 2) SendDemoBoard(server, static_cast<uint8_t>(m[1]));
      break;
    default:
      DemoAnswerOrgParty(server, m, state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId);
      break;
  }
}

void DemoRespond(TestServer& server, const Request& request) {
  DemoState state;
  DemoRespond(server, request, state);
}

}  // namespace testserver
