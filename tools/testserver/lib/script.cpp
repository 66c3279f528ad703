#include "script.h"

#include "demo_answers.h"
#include "demo_bank_mall.h"
#include "demo_boards.h"
#include "demo_choice_requests.h"
#include "demo_costume_answers.h"
#include "demo_event_clerk.h"
#include "demo_events.h"
#include "demo_faction.h"
#include "demo_famous_answers.h"
#include "demo_growth_answers.h"
#include "demo_jail_answers.h"
#include "demo_life.h"
#include "demo_life_skills.h"
#include "demo_lotto_answers.h"
#include "demo_lying_things.h"
#include "demo_mail.h"
#include "demo_org_party.h"
#include "demo_orgs.h"
#include "demo_pet_answers.h"
#include "demo_real_name.h"
#include "demo_role.h"
#include "demo_scene.h"
#include "demo_sea_hq_answers.h"
#include "demo_wishes.h"
#include "wire_bytes.h"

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

namespace {

const uint8_t kDemoSeed[4] = {0x12, 0x34, 0x56, 0x78};

bool AnswerLogin(DemoCall& c) {
  TestServer& server = c.server;
  DemoState& state = c.state;
  const std::string& m = c.Message();
  const uint8_t* seed = kDemoSeed;
  if (m.size() > 1 && m[1] == 1) {
    // The real-name registration of a "real..." account.
    const DemoRealNameAnswer a = DemoRealNameRegistration(m);
    if (server.OnLine)
      server.OnLine(a.code == 0 ? "demo: refused real-name registration: " + a.error
                                : "demo: real-name registration (1/1) answered " + std::to_string(a.code));
    if (a.code == 0) return true;
    server.SendRefusal(a.code);
    if (a.code != 50) return true;
    state.RealNameDone = true;
    const std::string rest = std::string(1, '\x04') + "demo" + std::string(7, '\x01') + Le(DemoOwnId, 4);
    server.SendLoginAnswer(seed, "OK", rest);
    return true;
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
    return true;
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
  return true;
}

bool AnswerNameCheck(DemoCall& c) {
  const std::string& m = c.Message();
  // Slot byte, then the name.
  c.state.PendingName = m.size() > 2 ? m.substr(2) : std::string();
  c.server.Send(37, std::string(1, '\0'));
  return true;
}

bool AnswerEnterGame(DemoCall& c) {
  TestServer& server = c.server;
  DemoState& state = c.state;
  const std::string& m = c.Message();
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
  SendDemoLottoPeriod(server, state.Lotto);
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
  SendDemoPet(server, state.Pets);
  SendDemoLifeSkills(server);
  server.Send(169, DemoMazeTilesMessage());
  server.Send(189, DemoCraftSkillsMessage());
  // One letter from the system waits in the mailbox.
  server.Send(63, DemoNewMailSignal());
  SendDemoThirdTurnMark(server, state.Account, gm ? DemoGmId : DemoOwnId);
  server.Send(172, DemoSharkRecordMessage());
  StartDemoLife(state.Life);
  SendDemoGuardianGods(server);
  SendDemoSeaHeadquarters(server);
  // The famous-clan battle's spoils are the role's: the item shop, which
  // asks for nothing when it opens, shows them from the entry on.
  server.Send(50, DemoFamousSpoilsMessage(state.Famous));
  // The hundred-pocket bag holds what the state says (a pill at entry).
  server.Send(184, std::string(1, static_cast<char>(180)) + std::string(1, state.Rewards.BagRecords.empty() ? '\0' : '\1'));
  return true;
}

}  // namespace

DemoAnswerSet DemoLoginRows() {
  DemoAnswerSet set{"script.cpp", {}};
  // Type, a zero byte, then the account with a 2-byte length; or the
  // real-name registration (1/1).
  set.AddTypes("login", {1}, DemoWhen::Always, AnswerLogin);
  const auto darkCode = +[](DemoCall& c) {
    c.server.Send(22, std::string(1, '\x02'));  // asks for the password change
    return true;
  };
  set.AddTypes("dark code", {88}, DemoWhen::Always, darkCode);
  const auto passwordChange = +[](DemoCall& c) {
    c.server.Send(22, std::string(1, '\x01'));
    return true;
  };
  set.AddTypes("password change", {20}, DemoWhen::Always, passwordChange);
  set.AddTypes("name check", {32}, DemoWhen::Always, AnswerNameCheck);
  set.AddTypes("enter game", {25}, DemoWhen::Always, AnswerEnterGame);
  return set;
}

void DemoRespond(TestServer& server, const Request& request, DemoState& state) {
  server.Demo = &state;
  DemoCall call{server, request, state};
  DemoAnswerByRows(call);
}

void DemoRespond(TestServer& server, const Request& request) { DemoRespond(server, request, DemoStateOf(server)); }

DemoState& DemoStateOf(TestServer& server) { return server.Demo != nullptr ? *server.Demo : DefaultDemoState(); }

DemoState& DefaultDemoState() {
  static DemoState state;
  return state;
}

}  // namespace testserver
