// Riding a carriage or ferry: the press on a vehicle with its checks in
// order, the switch to the inside view, and getting off (the question and
// the leave request).
#include <cmath>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/ships/mir_boatmenutemp.h"
#include "features/ships/mir_cartmanager.h"
#include "games/casino/mir_casino.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_cartticket.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"
#include "world/overlays/b_weathermanager.h"

namespace {

void RideNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

bool IsFerryLine(int32_t line) { return line == 5 || line == 6; }

Tgk_Group* OwnGroup() { return GroupTable != nullptr ? GroupTable->OwnGroup : nullptr; }

// The members of the own group other than its leader, in the group's order.
std::vector<int32_t> MembersBesideLeader(const Tgk_Group& g) {
  std::vector<int32_t> out;
  for (const int32_t id : g.Members)
    if (id != g.LeaderId) out.push_back(id);
  return out;
}

// The answer goes to ConfirmLeave, which finds the vehicle again through the own VehicleId, so v
// need not outlive the question.
void AskToLeave(const TMir_Cart& v) {
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(0, IsFerryLine(v.Line) ? "确定要在此站下船？" : "确定要在此站下车？",
                               [](DialogContext, bool ok, int32_t) {
                                 if (CartLines != nullptr) CartLines->ConfirmLeave(ok);
                               },
                               nullptr);
}

// Tickets valid on every line, then the line's own (38000 + line).
constexpr uint16_t kAnyLineTickets[4] = {38101, 38102, 38103, 38104};

bool HoldsTicketFor(int32_t line) {
  if (OwnRole == nullptr) return false;
  for (const uint16_t t : kAnyLineTickets)
    if (OwnRole->CompareItemCount(t, 0, 1)) return true;
  return line >= 1 && line <= 6 && OwnRole->CompareItemCount(static_cast<uint16_t>(38000 + line), 0, 1);
}

}  // namespace

// Without a group one free seat is enough. OwnSeat and LeavePayload search the same 20 seats, so
// the number must stay equal in all three.
bool TMir_Cart::HasFreeSeats() const {
  const int32_t taken = OccupiedSeats();
  if (taken >= 20) return false;
  const Tgk_Group* g = OwnGroup();
  if (g == nullptr) return true;
  return 20 - taken >= static_cast<int32_t>(MembersBesideLeader(*g).size());
}

// The first check that fails ends the press, with a notice or silently, so the order decides which
// reason the player sees. Pressing the own vehicle asks about leaving when it stands with boarding
// open, and opens the inside view when it travels. Only a player riding nothing gets as far as the
// escort, horse, seat and ticket checks, which end in the goal window.
void TMir_Cart::Click() {
  ++Clicks;
  if (CasinoLobby != nullptr) return RideNotice("请先离开娱乐场");
  if (!AtStation && !Moving) return RideNotice("还未靠站请稍候");
  const int32_t ride = OwnRole != nullptr ? OwnRole->VehicleId : 0;
  if (ride == 0 && Moving) return RideNotice("龙马公车，绝对安全");
  if (MapCharacters == nullptr) return;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  const double dx = own.X - X, dy = own.Y - Y;
  // The distance is a straight line, and exactly 500 still passes: 300 across and 400 down is
  // accepted.
  if (std::sqrt(dx * dx + dy * dy) > 500) return RideNotice("距离太远无法上车");
  // Players riding nothing were already turned away from a moving vehicle, so whoever gets here
  // with one moving rides this or another vehicle. Riders of another get no answer.
  if (Moving || !AtStation) {
    if (ride == Id && Moving && !AtStation && CartLines != nullptr) CartLines->ShowInside(CartLines->IndexOfCart(Id));
    return;
  }
  if (BoardingOpen == 0)
    return RideNotice(IsFerryLine(Line) ? "此艘船已到终点站，请搭下一班" : "此班车已到终点站，请搭下一班");
  if (ride != 0) {
    if (ride == Id) AskToLeave(*this);
    return;
  }
  if ((OwnRole != nullptr && OwnRole->HasEscortCargo()) || TMir_CartManager::GroupHasEscort())
    return RideNotice("很抱歉，运镖不能搭马车");
  if (own.Horse != nullptr) return RideNotice("带马不能上马车");
  if (!HasFreeSeats()) return RideNotice("座位已满");
  // While a boarding is pending further presses do nothing; OwnBoarded sets the mark back to 0.
  if (CartLines != nullptr && CartLines->BoardingPending == 1) return;
  if (!HoldsTicketFor(Line)) return RideNotice("身上无此路线的车票");
  if (CartGoalWindow == nullptr) OpenCartGoal(Id, Line, StationId);
}

// The leader is looked up apart from the member list, so the result does not depend on the list
// holding the leader too. Someone GetById does not find counts as having no escort.
bool TMir_CartManager::GroupHasEscort() {
  const Tgk_Group* g = OwnGroup();
  if (g == nullptr || MapCharacters == nullptr) return false;
  const auto carries = [](int32_t id) {
    const Tgk_Man* m = MapCharacters->GetById(id);
    return m != nullptr && m->Escort != nullptr;
  };
  if (carries(g->LeaderId)) return true;
  for (const int32_t id : g->Members)
    if (carries(id)) return true;
  return false;
}

void TMir_CartManager::ShowInside(int index) {
  const TMir_Cart* v = VehicleAt(index);
  if (v == nullptr) return;
  InteriorShown = v->Moving;
  InsideView = 1;
  // Seating comes before the ferry view: FerryInsideView places the origin by the own character's
  // position, which seating may just have changed.
  SeatPassengersInside();
  if (IsFerryLine(v->Line)) FerryInsideView(1);
  if (GameStage != nullptr) {
    if (auto* off = dynamic_cast<Tgk_Button*>(GameStage->CartButtons[1]))
      off->SetCaption(IsFerryLine(v->Line) ? "下船" : "下车");
    for (Tgk_GrBasic* b : GameStage->CartButtons)
      if (b != nullptr && GameMenuHandler != nullptr) GameMenuHandler->QueueShow(b);
  }
  // Inside, the seasonal weather stops as on a map without weather.
  if (InteriorShown != 0) {
    UpdateSeasonWeather(7);
    if (SeasonWeather != nullptr) SeasonWeather->MapMark = MapHasWeather(7) ? 1 : 0;
  }
}

// Empty seats hold 0, so an own id of 0 must not be compared, or it would match the first empty
// seat. 21, one past the last seat, means no seat was found.
int32_t TMir_CartManager::OwnSeat(const TMir_Cart& v) {
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : 0;
  for (int32_t s = 1; s <= 20; ++s)
    if (own != 0 && v.Seats[static_cast<size_t>(s - 1)] == own) return s;
  return 21;
}

// Numbers go low byte first: vehicle 305 becomes the bytes 49 and 1. Without a group the payload
// is 2, the vehicle in two bytes, the station in one and the seat in one. With a group it starts
// with 4, the own id in four bytes stands before the seat, and pairs of id and seat follow.
std::string TMir_CartManager::LeavePayload(const TMir_Cart& v) const {
  const auto le = [](uint32_t value, int bytes) {
    std::string out;
    for (int b = 0; b < bytes; ++b) out += static_cast<char>((value >> (8 * b)) & 0xFF);
    return out;
  };
  const int32_t ownId = OwnRole != nullptr ? OwnRole->Id : 0;
  const std::string head = le(static_cast<uint32_t>(v.Id), 2) + le(v.StationId, 1);
  const Tgk_Group* g = OwnGroup();
  if (g == nullptr) return std::string(1, 2) + head + le(static_cast<uint32_t>(OwnSeat(v)), 1);
  std::string out = std::string(1, 4) + head + le(static_cast<uint32_t>(ownId), 4) +
                    le(static_cast<uint32_t>(OwnSeat(v)), 1);
  std::vector<int32_t> members = MembersBesideLeader(*g);
  if (members.size() > Tgk_Group::MaxMembers) members.resize(Tgk_Group::MaxMembers);
  // A member without a seat in this vehicle adds nothing, so the payload's length depends on who
  // is aboard.
  for (const int32_t id : members)
    for (int32_t s = 1; s <= 20; ++s)
      if (id != 0 && v.Seats[static_cast<size_t>(s - 1)] == id)
        out += le(static_cast<uint32_t>(id), 4) + le(static_cast<uint32_t>(s), 1);
  return out;
}

void TMir_CartManager::SendLeave(int index) {
  const TMir_Cart* v = VehicleAt(index);
  if (v == nullptr || GameSender == nullptr) return;
  GameSender->SendEscortCommand(LeavePayload(*v));
}

void TMir_CartManager::AskLeave() {
  const int i = OwnRole != nullptr ? IndexOfCart(OwnRole->VehicleId) : -1;
  if (i < 0) return;
  const TMir_Cart& v = *Vehicles[static_cast<size_t>(i)];
  if (v.Moving || !v.AtStation) return RideNotice("还未靠站请稍候");
  AskToLeave(v);
}

// A refusal changes nothing. On consent the view goes outside at once, but VehicleId stays set
// until OwnAlighted, because ViewFromOutside still finds the vehicle by it.
void TMir_CartManager::ConfirmLeave(bool ok) {
  if (!ok) return;
  const int i = OwnRole != nullptr ? IndexOfCart(OwnRole->VehicleId) : -1;
  // Without an own seat the request names seat 21; the server answers.
  if (i >= 0) SendLeave(i);
  if (GameStage != nullptr) GameStage->HideCartButtons();
  InsideView = 0;
  ViewFromOutside();
  if (i >= 0 && FerryPanel != nullptr && Vehicles[static_cast<size_t>(i)]->Moving != 0) TMir_BoatMenuTemp::ClosePanel();
}

// Puts the vehicle at 400, 270 of the view and the own character on top of it. TMir_Cart::Update
// uses the same offsets while the rider looks from outside, so both must change together.
void TMir_CartManager::ViewFromOutside() {
  const TMir_Cart* v = VehicleAt(OwnRole != nullptr ? IndexOfCart(OwnRole->VehicleId) : -1);
  if (v == nullptr) return;
  if (MapView != nullptr) {
    MapView->OriginX = v->X - 400;
    MapView->OriginY = v->Y - 270;
  }
  if (MapCharacters != nullptr) MapCharacters->OwnCharacter().SetPosition(v->X, v->Y);
}

// Mode 1 keeps the map's size and limits before setting the deck's; mode 2 puts them back. A kept
// width or height of 0 counts as nothing kept, and the map is then left as it is.
void TMir_CartManager::FerryInsideView(int32_t mode) {
  if (MapView == nullptr) return;
  if (mode == 1) {
    SavedMapView = {MapView->MapWidth, MapView->MapHeight, MapView->MaxLeft, MapView->MaxTop};
    // The ferry's deck scene is 1555 x 1023 pixels.
    MapView->SetMapSize(1555, 1023);
    // 755 is 1555 less 800 and 533 is 1023 less 490, so another scene size needs new limits too.
    MapView->MaxLeft = 755;
    MapView->MaxTop = 533;
    if (MapCharacters != nullptr) {
      const Tgk_Man& own = MapCharacters->OwnCharacter();
      MapView->OriginX = own.X - 400;
      MapView->OriginY = own.Y - 245;
    }
  } else if (mode == 2 && SavedMapView[0] != 0 && SavedMapView[1] != 0) {
    MapView->SetMapSize(SavedMapView[0], SavedMapView[1]);
    MapView->MaxLeft = SavedMapView[2];
    MapView->MaxTop = SavedMapView[3];
  }
}

void TMir_CartManager::SeatPassengersInside() {
  const TMir_Cart* v = VehicleAt(OwnRole != nullptr ? IndexOfCart(OwnRole->VehicleId) : -1);
  if (v == nullptr || MapCharacters == nullptr || v->Line < 1) return;
  // Two lines share a table by integer division: 1 and 2 give 0, 3 and 4 give 1, 5 and 6 give 2.
  const auto& seats = CartLineData.SeatPoints[static_cast<size_t>((v->Line - 1) / 2)];
  for (size_t s = 0; s < v->Seats.size() && s < seats.size(); ++s)
    if (Tgk_Man* m = v->Seats[s] != 0 ? MapCharacters->GetById(v->Seats[s]) : nullptr) m->SetPosition(seats[s].X, seats[s].Y);
}

// VehicleId is what makes the player a rider: the press, the leave request and the vehicle's own
// Update all go by it.
void TMir_CartManager::OwnBoarded(const TMir_Cart& v) {
  if (OwnRole != nullptr) OwnRole->VehicleId = v.Id;
  // Each line group has its own inside scene.
  if (SceneMap != nullptr) SceneMap->LoadScene(IsFerryLine(v.Line) ? "109" : v.Line >= 3 ? "61" : "0007");
  if (IsFerryLine(v.Line)) TMir_BoatMenuTemp::OpenForRide();
  BoardingPending = 0;
}

void TMir_CartManager::OwnAlighted(const TMir_Cart& v) {
  if (IsFerryLine(v.Line)) {
    // The map's size and limits come back before the origin is set from the own position.
    FerryInsideView(2);
    if (MapView != nullptr && MapCharacters != nullptr) {
      const Tgk_Man& own = MapCharacters->OwnCharacter();
      MapView->OriginX = own.X - 400;
      MapView->OriginY = own.Y - 300;
    }
  }
  if (OwnRole != nullptr) OwnRole->VehicleId = 0;
  if (GameStage != nullptr) GameStage->HideCartButtons();
  InsideView = 0;
  TMir_BoatMenuTemp::ClosePanel();
}
