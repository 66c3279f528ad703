#include "demo_pet_answers.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include "demo_events.h"
#include "demo_life.h"
#include "demo_pet_window.h"
#include "demo_pet_window_answers.h"
#include "demo_pets.h"
#include "script.h"
#include "test_server.h"

namespace testserver {

std::string DemoPetList(const DemoPetWindowState& pets) { return DemoPetRecords(pets, 22); }

void SendDemoPet(TestServer& server) { SendDemoPet(server, DemoStateOf(server).Pets); }

void SendDemoPet(TestServer& server, DemoPetWindowState& pets) {
  pets = DemoPetWindowState{};
  server.Send(183, DemoPetList(pets));
  server.Send(183, B(14) + B(1));
  // The land tax of plot 7 in the fourth village falls due in five days.
  server.Send(187, B(14) + Le(21003, 2) + B(7) + B(5));
}

std::vector<std::pair<int, std::string>> DemoPetKeeperMessages(int32_t event, int32_t ownId) {
  return DemoPetKeeperMessages(DefaultDemoState().Pets, event, ownId);
}

std::vector<std::pair<int, std::string>> DemoPetKeeperMessages(const DemoPetWindowState& pets, int32_t event,
                                                               int32_t ownId) {
  switch (event) {
    case databuilder::kDemoPetFeedEvent:
      return {{183, B(17) + B(1)}};
    case databuilder::kDemoPetHealEvent:
      return {{183, B(25) + B(1)}};
    case databuilder::kDemoPetRestEvent:
      return {{183, B(26) + B(1)}};
    case databuilder::kDemoPetBoardEvent:
      return {{183, DemoPetRecords(pets, 12)}};
    case databuilder::kDemoPetTradeEvent: {
      // 柳青's player record, then his offer for the pet at the owner's side
      // (阿花 once she was claimed): seller, buyer, its values as the list
      // has them, its kind. Without a pet at the side there is nothing to
      // offer for.
      if (pets.Following == 0 || pets.Following > pets.Pets.size()) return {};
      const DemoPetValues& pet = pets.Pets[pets.Following - 1];
      const std::string walker = Le(DemoWalkerA, 4) + B(4) + "柳青" + B(0) + B(1) + B(1) + Le(0, 2) + Le(0, 2) + Le(0, 2);
      std::string values = B(pet.Tameness) + Le(static_cast<uint32_t>(pet.Growth), 4) + B(pet.Satiety) + B(pet.Fatigue);
      for (uint8_t v : pet.Raised) values += B(v);
      values += B(pet.Condition) + B(pet.Sick) + B(pet.GrowthPoints);
      // He confirms at once and waits for the owner's confirm or cancel.
      return {{64, walker},
              {183, B(27) + Le(static_cast<uint32_t>(ownId), 4) + Le(DemoWalkerA, 4) + values + Le(pet.Kind, 2)},
              {183, B(31) + B(1) + Le(DemoWalkerA, 4)}};
    }
    default:
      return {};
  }
}

std::string DemoPetWorkReaction(uint8_t kind) {
  // Kind 1 is a tree (wood cutting, row 1), 2 water (fishing, row 7), 3 ore
  // (mining, row 3); each with one of its row's kind reactions.
  switch (kind) {
    case 1: return B(32) + B(1) + B(0);
    case 2: return B(32) + B(7) + B(2);
    case 3: return B(32) + B(3) + B(1);
    default: return B(32) + B(0) + B(1);
  }
}

bool DemoAnswerPets(TestServer& server, const std::string& request, int32_t ownId) {
  return DemoAnswerPets(server, DemoStateOf(server).Pets, request, DecodeRequest(request), ownId);
}

bool DemoAnswerPets(TestServer& server, DemoPetWindowState& pets, const std::string& request,
                    const DecodedRequest& decoded, int32_t ownId) {
  // A step of gathering (90, serial, step 2, kind): the following pet reacts;
  // the farm's answers still bring the step's yield.
  if (request.size() >= 7 && static_cast<uint8_t>(request[0]) == 90 && static_cast<uint8_t>(request[5]) == 2) {
    const auto kind = static_cast<uint8_t>(request[6]);
    server.Send(183, DemoPetWorkReaction(kind));
    Line(server, "pet: reacts to gathering of kind " + std::to_string(kind));
    return false;
  }
  if (request.size() >= 2 && static_cast<uint8_t>(request[0]) == 107) {
    const std::string answer = DemoEventAnswer(request);
    if (answer.size() > 4) {
      const auto event = static_cast<int32_t>(static_cast<uint8_t>(answer[0]) | (static_cast<uint8_t>(answer[1]) << 8));
      const auto messages = DemoPetKeeperMessages(pets, event, ownId);
      for (const auto& [type, payload] : messages) server.Send(type, payload);
      if (event == databuilder::kDemoPetTradeEvent) DemoOfferFollowingPet(pets, true);
      if (!messages.empty()) Line(server, "pet keeper: event " + std::to_string(event) + " answered");
    }
    return false;
  }
  if (request.size() < 2 || static_cast<uint8_t>(request[0]) != 151) return false;
  if (DemoAnswerPetWindow(server, pets, request, decoded)) return true;
  switch (static_cast<uint8_t>(request[1])) {
    case 19:
      Line(server, "pet (151/19): healed");
      server.Send(183, B(25) + B(1));
      return true;
    case 20:
      Line(server, "pet (151/20): rested");
      server.Send(183, B(26) + B(1));
      return true;
    default:
      return false;
  }
}

DemoAnswerSet DemoPetAnswersRows() {
  DemoAnswerSet set{"demo_pet_answers.cpp", {}};
  const auto pets = +[](DemoCall& c) {
    return DemoAnswerPets(c.server, c.state.Pets, c.Message(), c.Decoded(), c.OwnId());
  };
  set.AddTypes("pets", {90, 107, 151}, DemoWhen::InGame, pets);
  return set;
}

}  // namespace testserver
