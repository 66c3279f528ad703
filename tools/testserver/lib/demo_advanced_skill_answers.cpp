/*
 * Answers the advanced-skill requests of a client from the state kept in DemoAdvancedSkills.
 * DemoAnswerAdvancedSkills stores the player's id, sends the type and payload pairs that Answer
 * returns in their order, and then prints the text from Line. Step runs on the clock instead of on
 * requests: a prospect request starts the radar countdown, Step lowers it, and a radar command
 * stops it. Answer and Line share the same predicates, whose size checks must come before the
 * reads at fixed offsets.
 */
#include "demo_advanced_skill_answers.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include <algorithm>

#include "demo_advanced_skills.h"
#include "demo_items.h"
#include "demo_house_services.h"
#include "demo_life.h"
#include "recipe_file.h"
#include "request_layouts.h"
#include "script.h"
#include "test_server.h"

namespace testserver {

namespace {

// The first byte is cast because 160 does not fit a signed char; the second is compared with small
// values and needs no cast.
bool IsBookPractice(const std::string& m) {
  return m.size() >= 4 && static_cast<uint8_t>(m[0]) == 160 && m[1] == 6;
}
bool IsProspect(const std::string& m) { return m.size() >= 2 && static_cast<uint8_t>(m[0]) == 160 && m[1] == 1; }
bool IsAlchemyStart(const std::string& m) { return m.size() >= 4 && static_cast<uint8_t>(m[0]) == 160 && m[1] == 29; }
bool IsAlchemyAsk(const std::string& m) { return m.size() == 2 && static_cast<uint8_t>(m[0]) == 160 && m[1] == 30; }
bool IsStoneStrengthening(const std::string& m) {
  return m.size() == 12 && static_cast<uint8_t>(m[0]) == 159 && m[1] == 0x38;
}
bool IsFurnaceItems(const std::string& m) {
  return m.size() == 8 && static_cast<uint8_t>(m[0]) == 158 && m[1] == 78;
}
// The size must match exactly, which lets the code behind these tests read its fields without
// further checks.
bool AdvIsSkillRequest(const std::string& m, int sub, size_t size) {
  return m.size() == size && static_cast<uint8_t>(m[0]) == 160 && m[1] == sub;
}
bool AdvIsRadarCommand(const std::string& m) { return AdvIsSkillRequest(m, 2, 5); }
// A worker permit: area (u16), character id (i32).
bool AdvIsWorkerPermit(const std::string& m) { return AdvIsSkillRequest(m, 3, 8); }
// The low half is at offset 4 and the high half at 6; the shift binds before the or. Bytes 01 00
// 02 00 give 0x00020001, which is 131073.
int32_t PermittedWorker(const std::string& m) { return static_cast<int32_t>(LeAt(m, 4, 2) | LeAt(m, 6, 2) << 16); }
// A bullet loaded into (163/7) or taken out of (163/8) a gun: id, key, extra.
bool IsGunBulletMove(const std::string& m) {
  return m.size() == 7 && static_cast<uint8_t>(m[0]) == 163 && (m[1] == 7 || m[1] == 8);
}
// Each step has one accepted length. Answer relies on it when it reads m[6] for steps 12 to 14 and
// m[2] for step 17, and Line relies on the range 11..17 for its table.
bool AdvIsRepairRequest(const std::string& m) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 160) return false;
  switch (m[1]) {
    case 11: return m.size() == 11;
    case 12: return m.size() == 9;
    case 13: case 14: return m.size() == 7;
    case 15: return m.size() == 8;
    case 16: return m.size() == 6;
    case 17: return m.size() == 3;
    default: return false;
  }
}
// A system message (type 20, kind 3) with the text.
std::pair<int, std::string> AdvSystemNotice(const char* text) { return {20, std::string(1, '\x03') + text}; }

// The first payload byte is the sub number that tells the answers apart.
std::string AdvSkill189(int sub, const std::string& data) { return std::string(1, static_cast<char>(sub)) + data; }

}  // namespace

// Lowers the level by one each time the due moment has passed and reports the new value. Starting
// from 3 it sends 2, 1 and 0, and stops after the 0.
std::vector<std::pair<int, std::string>> DemoAdvancedSkills::Step(uint64_t nowMs) {
  if (!RadarRunning) return {};
  // Zero means not scheduled yet, since Answer has no clock to set it from. The first call only
  // sets the moment, one full step ahead.
  if (RadarDueMs == 0) RadarDueMs = nowMs + DemoRadarStepMs;
  if (nowMs < RadarDueMs) return {};
  RadarLevel = static_cast<uint8_t>(RadarLevel - 1);
  // Counted from now and not from the missed moment, so a late call is not followed by a burst of
  // steps.
  RadarDueMs = nowMs + DemoRadarStepMs;
  if (RadarLevel == 0) RadarRunning = false;
  return {{189, AdvSkill189(5, std::string(1, static_cast<char>(RadarLevel)))}};
}

// Returns the messages in sending order; an empty list means the request was not answered. The
// predicates exclude each other by type, sub number or size, so the order of the branches does not
// decide which one is taken.
std::vector<std::pair<int, std::string>> DemoAdvancedSkills::Answer(const std::string& m) {
  if (AdvIsRepairRequest(m)) {
    const std::string data = m.substr(2);
    switch (m[1]) {
      case 11: {
        // Only a repair on oneself: another player does not answer.
        const auto target = static_cast<int32_t>(LeAt(m, 2, 2) | LeAt(m, 4, 2) << 16);
        // A new invitation drops the item and crystals of an unfinished repair, even when it is
        // then turned down.
        Repairing = {};
        Crystals.clear();
        if (target != OwnId) return {{189, AdvSkill189(17, Le(static_cast<uint32_t>(target), 4) + Le(2, 1))}};
        return {{189, AdvSkill189(11, Le(static_cast<uint32_t>(OwnId), 4) + Le(0, 4))}};
      }
      case 12:
        Repairing = {static_cast<uint16_t>(LeAt(m, 2, 2)), static_cast<uint16_t>(LeAt(m, 4, 2)), static_cast<uint8_t>(m[6])};
        // The answer echoes the id, key and extra byte and leaves out the last two bytes of the
        // request.
        return {{189, AdvSkill189(12, data.substr(0, 5) + Le(1, 1))}};
      case 13:
        // Each entry counts towards the mend, equal ones included.
        Crystals.push_back({static_cast<uint16_t>(LeAt(m, 2, 2)), static_cast<uint16_t>(LeAt(m, 4, 2)), static_cast<uint8_t>(m[6])});
        return {{189, AdvSkill189(13, data + Le(1, 1))}};
      case 14: {
        const auto id = static_cast<uint16_t>(LeAt(m, 2, 2)), key = static_cast<uint16_t>(LeAt(m, 4, 2));
        // The extra byte is not compared, and one match is removed, so of two equal crystals one
        // stays. A crystal that is not in the list is still echoed.
        const auto it = std::find_if(Crystals.begin(), Crystals.end(),
                                     [id, key](const RepairItem& c) { return c.Id == id && c.Key == key; });
        if (it != Crystals.end()) Crystals.erase(it);
        return {{189, AdvSkill189(14, data)}};
      }
      case 15: return {{189, AdvSkill189(15, data + Le(1, 1))}};
      case 16: return {{189, AdvSkill189(16, data)}};
      // Only step 17 gets here, as the others have returned.
      default: break;
    }
    // The answer: a refusal only ends the repair; the agreement mends the
    // sword a tenth of its durability per crystal.
    std::vector<std::pair<int, std::string>> out;
    // Id 0 means no item was put in; an agreement then uses nothing up but still reports result 1.
    // Otherwise the crystals and the old sword go out as type 11 before the mended one follows as
    // type 119.
    if (m[2] == 1 && Repairing.Id != 0) {
      const auto entry = [](const RepairItem& i) { return Le(i.Id, 2) + Le(i.Key, 2) + Le(i.Extra, 1) + Le(1, 1); };
      for (const RepairItem& c : Crystals) out.push_back({11, entry(c)});
      out.push_back({11, entry(Repairing)});
      RepairItem mended = Repairing;
      // An extra of 40 with three crystals becomes 70, or the sword's full durability if that is
      // lower. The sum is made and capped as an int, so many crystals cannot wrap it round in a
      // byte.
      mended.Extra = static_cast<uint8_t>(std::min<int>(databuilder::DemoAdvancedSwordDurability,
                                                        Repairing.Extra + 10 * static_cast<int>(Crystals.size())));
      out.push_back({119, entry(mended)});
    }
    out.push_back({189, AdvSkill189(17, Le(static_cast<uint32_t>(OwnId), 4) + Le(m[2] == 1 ? 1 : 2, 1))});
    // Without this reset a second agreement would mend the same item again.
    Repairing = {};
    Crystals.clear();
    return out;
  }
  if (AdvIsRadarCommand(m)) {
    // Step sends nothing more from here on until the next prospect request.
    RadarRunning = false;
    // The area is the player's (this closes the radar); an application
    // also lists the area's workers.
    std::vector<std::pair<int, std::string>> out = {
        {189, AdvSkill189(2, Le(0, 2) + Le(static_cast<uint32_t>(OwnId), 4) + Le(LeAt(m, 2, 2), 2) + Le(0, 4) + Le(0, 1))}};
    if (m[4] == 1) {
      // The list sent is never empty: with no worker permitted yet it starts with DemoWalkerA, who
      // then holds one of the places.
      if (Workers.empty()) Workers.push_back(DemoWalkerA);
      std::string list = Le(LeAt(m, 2, 2), 2);
      for (int32_t w : Workers) list += Le(static_cast<uint32_t>(w), 4);
      out.push_back({189, AdvSkill189(9, list)});
    }
    return out;
  }
  if (AdvIsWorkerPermit(m)) {
    // Result 1 takes the character on; 2 when the four places are taken.
    const int32_t worker = PermittedWorker(m);
    // Taken before the worker is added, so the fourth one still gets result 1 and the fifth gets
    // 2. A worker already listed is not added twice, but gets 2 as well once the list is full.
    const bool full = Workers.size() >= 4;
    if (!full && std::find(Workers.begin(), Workers.end(), worker) == Workers.end()) Workers.push_back(worker);
    return {{189, AdvSkill189(3, Le(static_cast<uint32_t>(worker), 4) + Le(full ? 2 : 1, 1) + Le(LeAt(m, 2, 2), 2))}};
  }
  if (IsBookPractice(m)) {
    // One step: the entry keeps its level 35 and gains 120 experience; the
    // first step also names the book as the item at work.
    const bool first = Experience == 0;
    Experience += 120;
    std::vector<std::pair<int, std::string>> answers = {
        {189, std::string{8, m[2], m[3], 35} + Le(static_cast<uint32_t>(Experience), 4) + Le(DemoPracticeEssence, 2)}};
    if (first) answers.push_back({188, DemoItemInUseMessage(databuilder::DemoSmeltingBook)});
    return answers;
  }
  if (IsProspect(m)) {
    // The search starts far off and comes closer step by step.
    RadarLevel = DemoRadarStart;
    RadarRunning = true;
    // Makes Step schedule afresh, also when a search was already running.
    RadarDueMs = 0;
    return {AdvSystemNotice(DemoProspectNotice),
            {189, AdvSkill189(1, Le(1, 1) + Le(DemoRadarStart, 1) + Le(DemoRadarDirection, 1) + Le(DemoRadarArea, 2))}};
  }
  if (IsFurnaceItems(m)) {
    // The furnace used up what lay in its cells: each item leaves the bag
    // (11: id, key and extra byte as carried, one unit); an empty third cell
    // sends 0.
    std::vector<std::pair<int, std::string>> answers;
    const std::vector<databuilder::DemoCarried> carried = databuilder::DemoCarriedItems();
    const DecodedRequest d = DecodeRequest(m);
    for (const char* cell : {"slot1", "slot2", "slot3"}) {
      const auto id = static_cast<uint32_t>(DecodedNumber(d, cell));
      if (id == 0) continue;
      // The first carried entry with this id supplies the key and extra byte. An id that is not
      // carried is skipped, and the notice below is sent all the same.
      const auto it = std::find_if(carried.begin(), carried.end(),
                                   [id](const databuilder::DemoCarried& c) { return c.ItemId == id; });
      if (it == carried.end()) continue;
      answers.push_back({11, Le(id, 2) + Le(it->SecondKey, 2) + Le(it->Extra, 1) + Le(1, 1)});
    }
    answers.push_back(AdvSystemNotice(DemoFurnaceNotice));
    return answers;
  }
  // The alchemy furnace: each item starts at once and always succeeds; the
  // item made is the product of the recipe started (its record number,
  // counted from 1 in the demo's recipe file).
  if (IsAlchemyStart(m)) {
    const auto record = static_cast<uint32_t>(DecodedNumber(DecodeRequest(m), "value"));
    const std::vector<databuilder::RecipeRow> recipes = databuilder::DemoRecipes();
    // The range is tested before the list is indexed. Record 1 is recipes[0]; record 0, one past
    // the end, or a recipe without a product falls back to DemoAlchemyProduct.
    AlchemyProduct = record >= 1 && record <= recipes.size() && recipes[record - 1].Product != 0
                         ? recipes[record - 1].Product
                         : DemoAlchemyProduct;
    return {{189, std::string(1, '\x23')}};
  }
  // Reports the product chosen by the latest start, so the start has to come first.
  if (IsAlchemyAsk(m)) return {{189, std::string(1, '\x24') + Le(AlchemyProduct, 2) + Le(0, 2) + Le(0, 1) + Le(1, 1)}};
  // A gun's key counts its bullets (bits 2..7) and the loads so far (bits
  // 10..15): a load raises both, an unload takes a bullet out of a gun
  // that has one.
  if (IsGunBulletMove(m)) {
    const uint32_t key = LeAt(m, 4, 2);
    uint32_t bullets = (key >> 2) & 0x3F, loads = (key >> 10) & 0x3F;
    const bool load = m[1] == 7;
    if (load) {
      // The caps keep each count inside its six bits; 64 would spill into the bits above.
      bullets = std::min<uint32_t>(bullets + 1, 63);
      loads = std::min<uint32_t>(loads + 1, 63);
    } else if (bullets > 0) {
      --bullets;
    } else {
      // The empty result also means that no line is printed for this request.
      return {};  // nothing to take out of an empty gun
    }
    // The two lowest bits are kept, while bits 8 and 9 come out as 0. Key 0x0405 holds one bullet
    // and one load; loading makes it 0x0809, with two of each.
    const uint32_t next = (loads << 10) | (bullets << 2) | (key & 3);
    return {{190, std::string(1, static_cast<char>(load ? 9 : 10)) + m.substr(2, 2) + Le(next, 2) + m.substr(6, 1)}};
  }
  // A stone's strengthening always succeeds: one level up.
  if (IsStoneStrengthening(m)) {
    // A stone at level 15 stays at 15.
    const uint32_t level = std::min<uint32_t>(LeAt(m, 4, 2) + 1, 15);
    // The casts are needed because braces refuse a narrowing conversion: 210 does not fit a signed
    // char, and the level is not a constant.
    return {{169, std::string{static_cast<char>(210), 1, static_cast<char>(level)}}};
  }
  return {};
}

// Reads only the request and no state, so it gives the same text before and after Answer. A
// prospect request has no branch and yields an empty string.
std::string DemoAdvancedSkills::Line(const std::string& m) const {
  if (IsBookPractice(m))
    return "book practice (A0 06): category " + std::to_string(static_cast<uint8_t>(m[2])) + " skill " +
           std::to_string(static_cast<uint8_t>(m[3]));
  if (IsAlchemyStart(m))
    return "alchemy furnace (A0 1D): recipe " + std::to_string(DecodedNumber(DecodeRequest(m), "value"));
  if (IsAlchemyAsk(m)) return "alchemy item (A0 1E)";
  if (IsStoneStrengthening(m))
    return "stone strengthening (9F 38): stone " + std::to_string(LeAt(m, 2, 2)) + " level " +
           std::to_string(LeAt(m, 4, 2)) + " material " + std::to_string(LeAt(m, 7, 2));
  if (AdvIsRepairRequest(m)) {
    static const char* const kSteps[] = {"invite", "item", "crystal in", "crystal out", "payment", "money", "answer"};
    // The two digits are the sub number in hexadecimal: 11 prints as 0B, 17 as 11.
    std::string line = std::string("repair (A0 ") + "0123456789ABCDEF"[m[1] / 16] +
                       "0123456789ABCDEF"[m[1] % 16] + "): " + kSteps[m[1] - 11];
    if (m[1] == 12 || m[1] == 13 || m[1] == 14)
      line += " " + std::to_string(LeAt(m, 2, 2)) + " durability " + std::to_string(static_cast<uint8_t>(m[6]));
    if (m[1] == 17) line += m[2] == 1 ? " agreed" : " cancelled";
    return line;
  }
  if (IsGunBulletMove(m))
    return std::string(m[1] == 7 ? "gun bullet (A3 07): load into " : "gun bullet (A3 08): take out of ") +
           std::to_string(LeAt(m, 2, 2));
  if (AdvIsWorkerPermit(m))
    return "worker permit (A0 03): area " + std::to_string(LeAt(m, 2, 2)) + " character " +
           std::to_string(PermittedWorker(m));
  if (AdvIsRadarCommand(m))
    return "radar (A0 02): area " + std::to_string(LeAt(m, 2, 2)) + (m[4] == 1 ? " applied for" : " service cancelled");
  if (IsFurnaceItems(m)) {
    const DecodedRequest d = DecodeRequest(m);
    return "furnace items (9E 4E): " + std::to_string(DecodedNumber(d, "slot1")) + " " +
           std::to_string(DecodedNumber(d, "slot2")) + " " + std::to_string(DecodedNumber(d, "slot3"));
  }
  return std::string();
}

void StepDemoAdvancedSkills(TestServer& server, uint64_t nowMs) {
  StepDemoAdvancedSkills(server, DemoStateOf(server).AdvancedSkills, nowMs);
}

// Takes the state as an argument; the overload above looks it up from the server first.
void StepDemoAdvancedSkills(TestServer& server, DemoAdvancedSkills& skills, uint64_t nowMs) {
  for (const auto& [type, payload] : skills.Step(nowMs)) server.Send(type, payload);
}

bool DemoAnswerAdvancedSkills(TestServer& server, const std::string& request, int32_t ownId) {
  return DemoAnswerAdvancedSkills(server, DemoStateOf(server).AdvancedSkills, request, ownId);
}

bool DemoAnswerAdvancedSkills(TestServer& server, DemoAdvancedSkills& skills, const std::string& request,
                              int32_t ownId) {
  // Set before Answer, which compares the repair's target with it and writes it into the repair
  // and radar answers.
  skills.OwnId = ownId;
  const auto answers = skills.Answer(request);
  // Nothing is sent or printed, and false tells the caller that the request is still unanswered.
  if (answers.empty()) return false;
  for (const auto& [type, payload] : answers) server.Send(type, payload);
  const std::string line = skills.Line(request);
  if (!line.empty() && server.OnLine) server.OnLine(line);
  return true;
}

DemoAnswerSet DemoAdvancedSkillAnswersRows() {
  DemoAnswerSet set{"demo_advanced_skill_answers.cpp", {}};
  // The plus sign turns the lambda, which captures nothing, into a plain function pointer.
  const auto advancedSkills = +[](DemoCall& c) {
    return DemoAnswerAdvancedSkills(c.server, c.state.AdvancedSkills, c.Message(), c.OwnId());
  };
  // These types are passed on whole; a sub number that Answer does not know comes back as false.
  set.AddTypes("advanced skills", {159, 160, 163}, DemoWhen::InGame, advancedSkills);
  // The furnace's items.
  set.Add("advanced skills", 158, 78, 78, DemoWhen::InGame, advancedSkills);
  return set;
}

}  // namespace testserver
