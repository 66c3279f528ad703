/*
 * Runs the panel used while a ship is at sea: its action buttons, steering, cannon, supplies, chat
 * line and drawing. HandleShipEvent puts the server's messages into shared state: Crew, CrewNames
 * and CrewPosts are parallel by slot 1..7, and RebuildPosts turns them into the mast, cannon,
 * repair and standby posts. Clicks and keys go the other way: they test that state, then send a
 * ship command whose answer comes back as another message. LoadShipParts must have filled the
 * cannon list before RebuildPosts can find the class of the own cannon. Paint moves the animations
 * on and recomputes the power before it draws. ClosePanel frees the object, so a method that calls
 * it must return without touching a member again.
 */
#include "features/ships/mir_ctrlboat.h"

#include <algorithm>
#include <cmath>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/ships/crew_windows.h"
#include "features/ships/mir_ammunition.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_workerpop.h"
#include "features/ships/sea_chat_widgets.h"
#include "features/ships/sea_geometry.h"
#include "features/ships/ship_windows.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "text/character_form.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_selecttalkerform.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

// Click actions and the repair question go through this pointer instead of a captured this, so
// they can test it for null when they finally run.
TMir_CtrlBoat* ShipPanel = nullptr;

// Headings run 1..16 clockwise from 90 degrees: 1 is 90, 12 is 338, 13 is 0 and 16 is 68. Entry 0
// is a filler, so a heading can be used as the index directly. HeadingIndexOfAngle goes the other
// way.
const std::array<int16_t, 17> TMir_CtrlBoat::HeadingDegrees = {0,   90,  113, 135, 158, 180, 203, 225, 248,
                                                               270, 293, 315, 338, 0,   23,  45,  68};

namespace {

// The first heading (and sail frame) of each wind sector; sector 8 gives 5.
constexpr std::array<uint8_t, 9> kPanelStartHeading = {5, 3, 1, 15, 5, 3, 1, 15, 5};
// The base power of ship kinds 1..8.
constexpr std::array<int32_t, 9> kPanelBasePower = {0, 50, 55, 60, 70, 80, 90, 55, 50};
// The ammunition icons of kinds 1..6 in "seaf45".
constexpr std::array<std::array<int32_t, 2>, 7> kPanelAmmoIcon = {
    {{0, 0}, {70, 0}, {96, 26}, {70, 26}, {122, 26}, {122, 0}, {143, 0}}};

// Without a message log the text is dropped, so callers need no check of their own.
void PanelNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void PanelSend(int kind, const std::string& data) {
  if (GameSender != nullptr) GameSender->SendShipCommand(kind, data);
}

// The map's character list is asked first; the own role stands in when there is no list, and 0
// means neither exists.
int32_t PanelOwnId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnId();
  return OwnRole != nullptr ? OwnRole->Id : 0;
}

// An unknown player gives an empty name, which callers put into their notices as it is.
std::string PanelPlayerName(int32_t id) {
  if (PlayerRoster == nullptr) return std::string();
  const Tgk_Player* p = PlayerRoster->GetById(id);
  return p != nullptr ? p->GetName() : std::string();
}

// Id 0 marks an empty crew slot, so entries of Crew can be passed here unchecked and come back as
// null.
Tgk_Man* PanelMan(int32_t id) { return MapCharacters != nullptr && id != 0 ? MapCharacters->GetById(id) : nullptr; }

// CurrentShip is an id, not a list position, so it is looked up anew at each call. The result is
// not kept in a member, and callers test it for null.
TMir_Boat* PanelOwnShip() {
  if (SeaShips == nullptr) return nullptr;
  return SeaShips->ShipAt(SeaShips->IndexOfShip(SeaShips->CurrentShip));
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
// power sums depend on this, so std::round would change them.
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The port a sea map's ship comes back to; 0 for a map without one.
uint16_t PortOfSeaMap(uint16_t map) {
  switch (map) {
    case 9801: return 10400;
    case 9804: return 66;
    case 9812: return 10200;
    case 9813: return 10100;
    case 9823: return 10300;
    default: return 0;
  }
}

// The port is looked up from the current map number before the scene is left. On a map that has no
// port nothing happens, not even the leaving.
void ReturnToPort() {
  if (GameScene == nullptr) return;
  const uint16_t port = PortOfSeaMap(GameScene->MapNumber);
  if (port == 0) return;
  GameScene->LeaveScene();
  GameScene->ChangeScene(port);
  if (GameCursor != nullptr) GameCursor->HeldObject = nullptr;
  GameScene->SceneKind = 1;
  GameScene->AwaitSceneReady = 0;
}

// A character that is not on this map is skipped, as is id 0, so loops over the whole crew array
// can call this for empty slots too.
void SetShipOfCharacter(int32_t id, int32_t ship) {
  if (Tgk_Man* m = PanelMan(id)) m->ShipId = ship;
}

// Coordinates are relative to the panel, which is 800 x 158; the panel is also handed to the
// button as its parent.
Tgk_Button* PanelButton(TMir_CtrlBoat* panel, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture) {
  auto* b = new Tgk_Button(panel);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  return b;
}

}  // namespace

// Starts with wind sector 0, whose start heading is 5 (180 degrees), and gives all three headings
// that value so that nothing is waiting to be confirmed.
TMir_CtrlBoat::TMir_CtrlBoat() {
  SetBounds(0, 442, 800, 158);
  Heading = ConfirmedHeading = PendingHeading = kPanelStartHeading[0];
  WindSector = 0;
  if (TMir_Boat* own = PanelOwnShip()) {
    // Frames run against the ship's direction: direction 0 shows frame 1, direction 1 frame 8 and
    // direction 7 frame 2. The mask with 7 keeps the index inside the table.
    static constexpr std::array<uint8_t, 8> kFrames = {1, 8, 7, 6, 5, 4, 3, 2};
    DirectionFrame = kFrames[static_cast<size_t>(own->Direction & 7)];
  }
  // A table that cannot be loaded does not stop the panel from opening. With the list empty,
  // ShipItemCapacity answers 0 and ShipItemName an empty text for any code.
  try {
    ShipItems = LoadShipItemTable();
  } catch (const GameError&) {
    ShipItems.clear();
  }
  // The buttons are stored under their action number 1..8, and n is captured by value so that each
  // one keeps its own action. This has to come before the hints, which are set through
  // ActionButtons.
  for (int32_t n = 1; n <= 8; ++n) {
    Tgk_Button* b = AddShipActionButton(this, n);
    b->OnClick = [this, n] { DoAction(n); };
    ActionButtons[static_cast<size_t>(n)] = b;
  }
  // The hints of actions 2, 3 and 6 come from members because they change with the state of
  // anchor, sails and rowing; the others are fixed.
  SetHint(1, "肉搏");
  SetHint(2, AnchorHint);
  SetHint(3, SailsHint);
  SetHint(4, "援助");
  SetHint(5, "分配");
  SetHint(6, RowingHint);
  SetHint(7, "修复");
  SetHint(8, "登岸");
  ChatInput = new Tgk_Editor(this);
  ChatInput->SetBounds(232, 137, 336, 20);
  ChatInput->SetMaxLength(84);
  ChatInput->OnEnter = [this](uint16_t, uint8_t) { SendChat(); };
  ChannelButton = new TMir_DlgButton(this);
  ChannelButton->SetBounds(158, 137, 76, 20);
  // Taking over the control bar's channel lets the player go on in the channel used before;
  // SelectChannel later keeps both buttons the same.
  if (ControlBar != nullptr && ControlBar->ChannelButton != nullptr)
    ChannelButton->SetChannel(ControlBar->ChannelButton->Channel);
  Channel = ChannelButton->Channel;
  // After a step through the channels the focus goes to the chat line, so the player can type at
  // once.
  ChannelButton->OnChannelStepped = [this] {
    Channel = ChannelButton->Channel;
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(ChatInput);
  };
  ChannelListButton = PanelButton(this, 138, 136, 20, 20, "btn001");
  // The two pop-ups are made without the panel as parent and are registered with the menu handler
  // themselves. That is why the destructor has to take them out and free them.
  ChannelList = new TMir_ChannelPop(2);
  InfoPop = new TMir_WorkerPop();
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(ChannelList);
    GameMenuHandler->AddForm(InfoPop);
  }
  ChannelListButton->OnClick = [this] { Tgk_PopForm::PopupAt(ChannelList, 0, 0); };
  ConfirmButton = PanelButton(this, 284, 109, 19, 19, "seaf52");
  ConfirmButton->OnClick = [this] { ConfirmHeading(); };
  CancelButton = PanelButton(this, 489, 112, 19, 19, "seaf54");
  CancelButton->OnClick = [this] { CancelHeading(); };
  TurnLeftButton = PanelButton(this, 309, 88, 19, 19, "seaf50");
  TurnLeftButton->OnClick = [this] { TurnLeft(); };
  TurnRightButton = PanelButton(this, 463, 89, 19, 19, "seaf51");
  TurnRightButton->OnClick = [this] { TurnRight(); };
  AimButton = PanelButton(this, 68, 69, 35, 17, IsSimplifiedChinese(0) ? "seaf47s" : "seaf47");
  AimButton->OnClick = [this] { Aim(); };
  LoadButton = PanelButton(this, 6, 69, 35, 17, "seaf76");
  LoadButton->OnClick = [this] { LoadCannon(); };
  PrevAmmoButton = PanelButton(this, 8, 110, 20, 17, "seaf48");
  PrevAmmoButton->OnClick = [this] { PreviousAmmo(); };
  NextAmmoButton = PanelButton(this, 69, 110, 20, 17, "seaf49");
  NextAmmoButton->OnClick = [this] { NextAmmo(); };
  AngleInput = new Tgk_Editor(this);
  AngleInput->SetBounds(81, 39, 40, 18);
  AngleInput->SetInputKind(1);
  // Two digits are enough, as Aim accepts 15 to 85 and falls back to 45.
  AngleInput->SetMaxLength(2);
  AngleInput->SetText("45");
  // The cannon buttons stay hidden until RebuildPosts finds the own role at a cannon.
  ShowCannonControls(false);
}

// A pop-up is taken off the menu handler before it is deleted, because the handler would otherwise
// keep a pointer to a freed form.
TMir_CtrlBoat::~TMir_CtrlBoat() {
  for (Tgk_Form* pop : {static_cast<Tgk_Form*>(ChannelList), static_cast<Tgk_Form*>(InfoPop)}) {
    if (pop == nullptr) continue;
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(pop);
    delete pop;
  }
}

// The action must be a valid index of ActionButtons; 1..8 have buttons. An entry without a button
// is passed over.
void TMir_CtrlBoat::SetHint(int32_t action, const std::string& hint) {
  if (Tgk_Button* b = ActionButtons[static_cast<size_t>(action)]) b->Hint = hint;
}

// Covers the aim, load and two ammunition buttons. The angle field is not part of this group and
// keeps its own visibility.
void TMir_CtrlBoat::ShowCannonControls(bool shown) {
  for (Tgk_GrBasic* w : {static_cast<Tgk_GrBasic*>(AimButton), static_cast<Tgk_GrBasic*>(LoadButton),
                         static_cast<Tgk_GrBasic*>(PrevAmmoButton), static_cast<Tgk_GrBasic*>(NextAmmoButton)})
    if (w != nullptr) w->SetVisible(shown);
}

// ---- parts and posts ----------------------------------------------------------

uint8_t TMir_CtrlBoat::ShipItemCapacity(uint8_t code) const {
  // The first record with the code decides. An unknown code gives 0, so it adds nothing to the
  // totals made in LoadShipParts.
  for (const ShipItemRecord& r : ShipItems)
    if (r.PartId == code) return r.Capacity;
  return 0;
}

std::string TMir_CtrlBoat::ShipItemName(uint8_t code) const {
  for (const ShipItemRecord& r : ShipItems)
    if (r.PartId == code) return r.Name;
  return std::string();
}

// Slots count from 1, and 0 means "not aboard". Id 0 is turned away first because it would match
// the first empty slot.
int32_t TMir_CtrlBoat::IndexOfCrew(int32_t id) const {
  if (id == 0) return 0;
  for (int32_t i = 1; i <= 7; ++i)
    if (Crew[static_cast<size_t>(i)] == id) return i;
  return 0;
}

// The lowest empty slot is taken, so a place left by someone who went ashore is filled again
// before the later ones. 0 means the crew is full.
int32_t TMir_CtrlBoat::FreeCrewSlot() const {
  for (int32_t i = 1; i <= 7; ++i)
    if (Crew[static_cast<size_t>(i)] == 0) return i;
  return 0;
}

// Post code 0 stands for standby, so a crew member without work counts as not at a post.
bool TMir_CtrlBoat::IsAtPost(int32_t id) const {
  const int32_t i = IndexOfCrew(id);
  return i != 0 && CrewPosts[static_cast<size_t>(i)] != 0;
}

// A ship carries the id of its captain's character, so comparing the two ids is the whole test.
bool TMir_CtrlBoat::OwnIsCaptain() const { return SeaShips != nullptr && SeaShips->CurrentShip == PanelOwnId(); }

// Takes records of three bytes: slot, part code, wear. The tens digit of the code is the part's
// class: 1 is a mast, 2 a cannon, 5 a repair room. Code 21 therefore adds a cannon, goes into
// PartCodes and adds its power to PartsBonus. All totals are counted afresh, so the list has to be
// the complete one.
void TMir_CtrlBoat::LoadShipParts(const std::string& parts) {
  // Checked before anything is reset, so a list cut short leaves the previous parts in place.
  if (parts.size() % 3 != 0) throw RangeError("ship part list cut short");
  MastCount = CannonCount = RepairCount = 0;
  FoodCapacity = SailorCapacity = AmmoCapacity = 0;
  PartsBonus = 0;
  MastPower.fill(0);
  PartCodes.clear();
  std::array<int32_t, 4> mastBonus{};
  uint16_t durability = 0;
  for (size_t at = 0; at + 3 <= parts.size(); at += 3) {
    const uint8_t slot = static_cast<uint8_t>(parts[at]);
    const uint8_t code = static_cast<uint8_t>(parts[at + 1]);
    const uint8_t wear = static_cast<uint8_t>(parts[at + 2]);
    const int32_t cls = code / 10;
    if (cls == 3) FoodCapacity = static_cast<uint16_t>(FoodCapacity + ShipItemCapacity(code));
    if (cls == 8) SailorCapacity = static_cast<uint16_t>(SailorCapacity + ShipItemCapacity(code));
    if (cls == 9) AmmoCapacity = static_cast<uint16_t>(AmmoCapacity + ShipItemCapacity(code));
    // Only classes that offer a post are remembered here; BuildCaptainPosts and the cannon list
    // are made from these codes.
    if (cls == 1 || cls == 2 || cls == 5) PartCodes.push_back(std::to_string(code));
    durability = static_cast<uint16_t>(durability + wear);
    // The power comes from the ship manager's table when there is a manager, otherwise from the
    // panel's own table. A code found in neither counts as 0.
    int32_t power = 0;
    if (SeaShips != nullptr) {
      const int32_t i = SeaShips->IndexOfShipItem(code);
      if (i >= 0 && static_cast<size_t>(i) < SeaShips->ShipItems.size()) power = SeaShips->ShipItems[static_cast<size_t>(i)].Power;
    } else {
      for (const ShipItemRecord& r : ShipItems)
        if (r.PartId == code) power = r.Power;
    }
    // Masts sit in slots 4..6 and become masts 1..3, so a mast part in slot 5 sets MastPower[2].
    // In any other slot it gives no mast power.
    if (cls == 1 && slot >= 4 && slot <= 6) {
      MastPower[static_cast<size_t>(slot - 3)] = static_cast<uint16_t>(power);
      ++MastCount;
    }
    // Class 6 strengthens the mast with the same number as its slot. The value is held back until
    // the loop is over, because a mast record that came later would overwrite the sum.
    if (cls == 6 && slot >= 1 && slot <= 3) mastBonus[slot] = power;
    // Classes 1 and 6 are left out because their power already counts through the masts.
    if ((cls >= 2 && cls <= 5) || cls == 8 || cls == 9) PartsBonus = static_cast<int16_t>(PartsBonus + power);
    if (cls == 2) ++CannonCount;
    if (cls == 5) ++RepairCount;
  }
  // The codes are sorted as text. Those collected lie in 10..29 and 50..59, all two digits long,
  // so text order is also number order.
  std::sort(PartCodes.begin(), PartCodes.end());
  ShipId = SeaShips != nullptr ? SeaShips->CurrentShip : 0;
  CaptainName = PanelPlayerName(ShipId);
  // Now that all records are read, the held-back bonuses can go onto their masts.
  for (size_t m = 1; m <= 3; ++m) MastPower[m] = static_cast<uint16_t>(MastPower[m] + mastBonus[m]);
  // The sum of the wear bytes serves both as the present and as the largest durability; later
  // messages lower or raise only the present one.
  Durability = MaxDurability = durability;
  if (TMir_Boat* own = PanelOwnShip()) own->Durability = own->MaxDurability = static_cast<int16_t>(durability);
  // Keeps the sorted order, on which RebuildPosts relies: the cannon with post code 10 is entry 0,
  // code 11 is entry 1.
  CannonCodes.clear();
  for (const std::string& c : PartCodes) {
    const int32_t code = std::stoi(c);
    if (code / 10 == 2) CannonCodes.push_back(static_cast<uint8_t>(code));
  }
  // Comes last because RebuildPosts reads CannonCodes. For the captain the posts are rebuilt when
  // the work message, sub-code 20, arrives.
  if (!OwnIsCaptain()) RebuildPosts();
}

// Searches masts, then cannons, then repair rooms, and gives a pointer into the panel's own arrays
// so that the caller can clear the post. Standby is not searched. Id 0 is refused because empty
// posts carry it.
TMir_CtrlBoat::Post* TMir_CtrlBoat::PostOfCrew(int32_t id) {
  if (id == 0) return nullptr;
  for (Post& p : MastPosts)
    if (p.Id == id) return &p;
  for (Post& p : CannonPosts)
    if (p.Id == id) return &p;
  for (Post& p : RepairPosts)
    if (p.Id == id) return &p;
  return nullptr;
}

// Emptying a post keeps its place in the array, since the index is the post's number; the standby
// list has no such numbers and is simply shortened.
void TMir_CtrlBoat::RemoveFromPosts(int32_t id) {
  if (Post* p = PostOfCrew(id)) *p = Post{};
  StandbyPosts.erase(std::remove_if(StandbyPosts.begin(), StandbyPosts.end(), [id](const Post& p) { return p.Id == id; }),
                     StandbyPosts.end());
}

// Builds the post lists from scratch out of Crew, CrewNames and CrewPosts. For the captain the
// OwnAt flags and codes are input and must be set before the call, as sub-code 20 does; for other
// crew members they are output, cleared here and set again in the loop.
void TMir_CtrlBoat::RebuildPosts() {
  MastPosts.fill(Post{});
  CannonPosts.fill(Post{});
  RepairPosts.fill(Post{});
  StandbyPosts.clear();
  const int32_t own = PanelOwnId();
  // Sails start at the heading that belongs to the wind sector; the limit of 8 keeps the index
  // inside the table.
  const uint8_t frame = kPanelStartHeading[std::min<size_t>(WindSector, 8)];
  if (OwnIsCaptain()) {
    // The captain is always the first of the standby list, even while also holding a mast, a
    // cannon and a repair room.
    OwnOnStandby = 1;
    StandbyPosts.push_back(Post{own, PanelPlayerName(own), 0, 0});
    if (OwnAtMast != 0 && OwnMastCode >= 1 && OwnMastCode <= 4) MastPosts[OwnMastCode] = Post{own, PanelPlayerName(own), OwnMastCode, frame};
    if (OwnAtCannon != 0 && OwnCannonCode >= 10 && OwnCannonCode <= 16)
      CannonPosts[static_cast<size_t>(OwnCannonCode - 9)] = Post{own, PanelPlayerName(own), OwnCannonCode, 0};
    if (OwnAtRepair != 0 && OwnRepairCode >= 20 && OwnRepairCode <= 26)
      RepairPosts[static_cast<size_t>(OwnRepairCode - 19)] = Post{own, PanelPlayerName(own), OwnRepairCode, 0};
  } else {
    // Without this a post the own role has given up would still count as held, and its buttons
    // would go on working.
    OwnAtMast = OwnAtCannon = OwnAtRepair = OwnOnStandby = 0;
    OwnMastCode = OwnCannonCode = OwnRepairCode = 0;
    const int32_t captain = SeaShips != nullptr ? SeaShips->CurrentShip : 0;
    const Tgk_Man* m = PanelMan(captain);
    // The captain heads the list here too; the name comes from the character on the map and is
    // empty when that character is not there.
    StandbyPosts.push_back(Post{captain, m != nullptr ? m->GetName() : std::string(), 0, 0});
  }
  // Slot 1 is passed over because the captain has been entered above. Code 0 is standby, 1..3 a
  // mast, 10..16 a cannon and 20..26 a repair room; a code between these groups gets no place.
  for (size_t i = 2; i <= 7; ++i) {
    const int32_t id = Crew[i];
    if (id == 0) continue;
    const uint8_t code = CrewPosts[i];
    const bool self = id == own;
    const Post p{id, CrewNames[i], code, 0};
    if (code == 0) {
      // The list holds seven entries at most, the captain included.
      if (StandbyPosts.size() < 7) StandbyPosts.push_back(p);
      if (self) OwnOnStandby = 1;
    } else if (code <= 3) {
      MastPosts[code] = p;
      MastPosts[code].SailFrame = frame;
      if (self) {
        OwnAtMast = 1;
        OwnMastCode = code;
      }
    } else if (code >= 10 && code <= 16) {
      CannonPosts[static_cast<size_t>(code - 9)] = p;
      if (self) {
        OwnAtCannon = 1;
        OwnCannonCode = code;
      }
    } else if (code >= 20 && code <= 26) {
      RepairPosts[static_cast<size_t>(code - 19)] = p;
      if (self) {
        OwnAtRepair = 1;
        OwnRepairCode = code;
      }
    }
  }
  PlaceCrewOnDeck();
  // Has to follow the loop, which for a crew member is where OwnAtCannon and OwnCannonCode are
  // set.
  if (OwnAtCannon != 0) {
    ShowCannonControls(true);
    // Post code 10 stands for the first cannon in CannonCodes. If that part has code 22, for
    // example, the class becomes 2; FireAt sends the class with the shot. A part code outside
    // 20..24 leaves the class as it was.
    const size_t at = static_cast<size_t>(OwnCannonCode - 10);
    if (at < CannonCodes.size()) {
      const uint8_t code = CannonCodes[at];
      if (code == 20) CannonClass = 3;
      else if (code == 21 || code == 22) CannonClass = 2;
      else if (code == 23 || code == 24) CannonClass = 1;
    }
  } else {
    ShowCannonControls(false);
  }
}

void TMir_CtrlBoat::PlaceCrewOnDeck() {
  const TMir_Boat* own = PanelOwnShip();
  // ShipKind stands in for the hull while the own ship is not in the list.
  const uint8_t hull = own != nullptr ? own->HullKind : ShipKind;
  for (size_t i = 1; i <= 7; ++i) {
    Tgk_Man* m = PanelMan(Crew[i]);
    if (m == nullptr || (m->DeckX != 0 && m->DeckY != 0)) continue;
    if (hull == 1 || hull == 2 || hull == 7) {
      m->DeckX = 790;
      m->DeckY = 590;
    } else if (hull >= 3 && hull <= 6) {
      m->DeckX = 560;
      m->DeckY = 540;
    }
  }
}

// Puts the captain on the first post of each group the ship has: records of ship id and post code,
// with 1 for a mast, 10 for a cannon and 20 for a repair room. Parts 11, 12 and 21 give two
// records, codes 1 and 10, as the flags let a group in once.
std::string TMir_CtrlBoat::BuildCaptainPosts() const {
  std::string data;
  bool mast = false, cannon = false, repair = false;
  // The ship's id is also the captain's, so it can stand as the crew id in the records.
  const std::string id = IntToBytes(static_cast<uint32_t>(ShipId != 0 ? ShipId : (SeaShips != nullptr ? SeaShips->CurrentShip : 0)));
  for (const std::string& c : PartCodes) {
    const int32_t cls = std::stoi(c) / 10;
    if (cls == 1 && !mast) {
      data += id + std::string(1, 1);
      mast = true;
    } else if (cls == 2 && !cannon) {
      data += id + std::string(1, 10);
      cannon = true;
    } else if (cls == 5 && !repair) {
      data += id + std::string(1, 20);
      repair = true;
    }
  }
  return data;
}

// Sent only while the captain has no mast code and the ship has at least one such part, so an
// assignment the server has already confirmed is not overwritten.
void TMir_CtrlBoat::SendCaptainPosts() const {
  const std::string data = BuildCaptainPosts();
  if (CaptainMastCode == 0 && !data.empty()) PanelSend(15, data);
}

// ---- power and wind -------------------------------------------------------------

void TMir_CtrlBoat::ComputeSailPower() {
  // Counts the crew at masts, notes for the masts who stands there, at what angle and with what
  // power, and adds everything up to MaxPower, the full length of the power bar.
  int32_t manned = 0;
  for (size_t i = 1; i <= 7; ++i)
    if (Crew[i] != 0 && CrewPosts[i] >= 1 && CrewPosts[i] <= 3) ++manned;
  int32_t sum = 0;
  for (int32_t m = 1; m <= manned && m <= 5; ++m) {
    for (size_t i = 1; i <= 7; ++i) {
      if (Crew[i] == 0 || CrewPosts[i] != m) continue;
      size_t e = static_cast<size_t>(m);
      // Picks the MastPower entry by ship kind. Kinds 2 and 7 use entry 2 throughout; kinds 4 and
      // 6 use entry 1 for the first mast and 3 for the others; the remaining kinds use the mast's
      // own number.
      if (ShipKind == 2 || ShipKind == 7) e = 2;
      else if (ShipKind == 4 || ShipKind == 6) e = m < 2 ? 1 : 3;
      MastRecord& r = Masts[static_cast<size_t>(m)];
      r.Id = Crew[i];
      r.SailAngle = static_cast<uint16_t>(HeadingDegrees[Heading]);
      r.SailPower = static_cast<uint8_t>(e < MastPower.size() ? MastPower[e] : 0);
    }
  }
  for (int32_t m = 1; m <= manned && m <= 5; ++m) sum += Masts[static_cast<size_t>(m)].SailPower;
  // The most the ship could reach, with full sails and all sailors rowing. With mast powers 40 and
  // 30, 25 sailors (2.5, rounded to 2), kind 3 (60) and a parts bonus of 12, it is 70 + 2 + 60 +
  // 12 = 144. A kind above 8 has no base power.
  MaxPower = sum + RoundEven(Sailors() * 0.1) + (ShipKind <= 8 ? kPanelBasePower[ShipKind] : 0) + PartsBonus;
}

int32_t TMir_CtrlBoat::SailSine(int32_t a) {
  // Sine in hundredths for 0..90 degrees, worked out once at the first call. The other quadrants
  // are mirrored from it: 150 reads entry 30 and gives 50, 210 reads entry 30 as well and gives
  // -50.
  static const std::array<uint8_t, 91> table = [] {
    std::array<uint8_t, 91> t{};
    for (int i = 0; i <= 90; ++i) t[static_cast<size_t>(i)] = static_cast<uint8_t>(std::nearbyint(100 * std::sin(i * 3.14159265358979323846 / 180)));
    // These entries differ from the rounded sine on purpose of the table: 71 and 72 would round to
    // 95, and 85..89 to 100. With 99 there, 90 degrees alone gives the full 100.
    t[71] = t[72] = 96;
    for (int i = 85; i <= 89; ++i) t[static_cast<size_t>(i)] = 99;
    return t;
  }();
  if (a == 360) a = 0;
  // An angle outside the circle counts as no push at all.
  if (a < 0 || a > 360) return 0;
  if (a <= 90) return table[static_cast<size_t>(a)];
  if (a <= 180) return table[static_cast<size_t>(180 - a)];
  if (a <= 270) return -table[static_cast<size_t>(a - 180)];
  return -table[static_cast<size_t>(360 - a)];
}

void TMir_CtrlBoat::ComputePower() {
  // Paint calls this before it draws the power bar, so a change of wind, sail, crew or sailors
  // shows with the next picture without any further call.
  int32_t manned = 0;
  for (size_t i = 1; i <= 7; ++i)
    if (Crew[i] != 0 && CrewPosts[i] >= 1 && CrewPosts[i] <= 3) ++manned;
  int32_t sum = 0;
  // Furled sails give nothing, and neither does a wind direction of 0xFFFF, which stands for no
  // wind.
  if (SailsFurled == 0 && WindDirection != 0xFFFF) {
    for (int32_t m = 1; m <= manned && m <= 5; ++m) {
      const MastRecord& r = Masts[static_cast<size_t>(m)];
      // The angle between wind and sail decides the push. At 90 degrees a mast gives its full
      // power, at 150 half of it. At 270 the sine is -100, so the mast takes its whole power away
      // from the sum.
      const int32_t a = std::abs(static_cast<int32_t>(WindDirection) - r.SailAngle);
      sum += RoundEven(SailSine(a) / 100.0 * r.SailPower);
    }
  }
  const int32_t base = ShipKind <= 8 ? kPanelBasePower[ShipKind] : 0;
  const int32_t rowing = Rowing != 0 ? RoundEven(Sailors() * 0.1) : 0;
  // Without sailors the base power counts half and nobody rows: kind 1 has 25 instead of 50. With
  // sailors a tenth of their number is added, but only while rowing is on.
  int32_t p = Sailors() == 0 ? sum + RoundEven(base * 0.5) + PartsBonus : sum + rowing + base + PartsBonus;
  // Sails set against the wind can make the sum negative; the bar and its width need a value from
  // 0 up.
  Power = std::max(0, p);
}

// Sector 0 lies around 0 degrees, from 339 over 360 to 23, and the numbers fall as the degrees
// rise: 24..68 is 7, 249..293 is 2. The test for more than 360 has to come first, or 0xFFFF would
// end up in sector 0 instead of 8, the sector for no wind.
uint8_t TMir_CtrlBoat::SectorOfWind(int32_t d) {
  if (d > 360) return 8;
  if (d <= 23 || d >= 339) return 0;
  if (d <= 68) return 7;
  if (d <= 113) return 6;
  if (d <= 158) return 5;
  if (d <= 203) return 4;
  if (d <= 248) return 3;
  if (d <= 293) return 2;
  return 1;
}

// A new wind can turn the sail to the other side, so the pending heading is worked out again from
// the chosen one. Heading itself does not change.
void TMir_CtrlBoat::UpdateWindSector() {
  WindSector = SectorOfWind(WindDirection);
  PendingHeading = WindAdjustedHeading(Heading);
}

// Headings 8 apart are opposite each other, so adding or taking 8 turns the sail by half a circle
// to the side the wind can use. In sector 2, heading 3 (135 degrees) becomes 11 (315 degrees). The
// ranges for plus end at 8 and those for minus start at 9, which keeps the result in 1..16. Sector
// 8 changes nothing.
uint8_t TMir_CtrlBoat::WindAdjustedHeading(uint8_t h) const {
  auto in = [h](int lo, int hi) { return h >= lo && h <= hi; };
  bool plus = false, minus = false;
  switch (WindSector) {
    case 0: plus = in(6, 8); minus = in(9, 13); break;
    case 1: plus = in(4, 8); minus = in(9, 11); break;
    case 2: plus = in(1, 8); break;
    case 3:
      if (h == 16) return 8;
      plus = in(1, 7);
      break;
    case 4: plus = in(1, 4); minus = in(13, 16); break;
    case 5: plus = in(1, 2); minus = in(11, 16); break;
    case 6: minus = in(9, 16); break;
    case 7: plus = in(7, 8); minus = in(9, 14); break;
    default: break;
  }
  if (plus) return static_cast<uint8_t>(h + 8);
  if (minus) return static_cast<uint8_t>(h - 8);
  return h;
}

// Takes the heading whose table angle is the last one at or below the given angle: 100 gives 1 (90
// degrees), 350 gives 12 (338 degrees). The loop handles 90..337; the part around 0 is tested by
// hand because the table starts again there. A negative angle gives 5.
uint8_t TMir_CtrlBoat::HeadingIndexOfAngle(int32_t a) {
  if (a > 360) a -= 360;
  for (int32_t i = 1; i <= 11; ++i)
    if (HeadingDegrees[static_cast<size_t>(i)] <= a && a < HeadingDegrees[static_cast<size_t>(i + 1)]) return static_cast<uint8_t>(i);
  if (a >= 338 && a < 360) return 12;
  if (a >= 0 && a < 23) return 13;
  if (a >= 23 && a <= 44) return 14;
  if (a >= 45 && a <= 67) return 15;
  if (a >= 68) return 16;
  return 5;
}

// ---- supplies ------------------------------------------------------------------

void TMir_CtrlBoat::ApplySupplies() {
  // Copies the stored rows to the values the panel shows. Row 1 is food, row 2 sailors, and rows
  // 3..8 hold ammunition kinds 1..6. To be called after any change of the whole table, so that
  // total and selection fit it again.
  ShownFood = Food();
  ShownSailors = Sailors();
  TotalAmmo = 0;
  for (size_t k = 3; k <= 8; ++k) TotalAmmo += Supplies[k];
  FourthCounter = 0;
  SelectFirstAmmo();
}

void TMir_CtrlBoat::SelectFirstAmmo() {
  // Kind k lies in row k + 2. When no kind is left, HasAmmo becomes 0 while SelectedAmmo keeps its
  // last value, so HasAmmo has to be tested before the selection is used.
  HasAmmo = 0;
  for (uint8_t k = 1; k <= 6; ++k)
    if (Supplies[static_cast<size_t>(k + 2)] != 0) {
      SelectedAmmo = k;
      HasAmmo = 1;
      return;
    }
}

// Takes one shot of the kind off the supplies. An unknown kind or an empty row changes nothing, so
// the count cannot wrap below 0. Using up the last shot of a kind moves the selection to the
// lowest kind still in stock.
void TMir_CtrlBoat::UseAmmo(uint8_t kind) {
  if (kind < 1 || kind > 6) return;
  uint16_t& n = Supplies[static_cast<size_t>(kind + 2)];
  if (n == 0) return;
  --n;
  if (TotalAmmo > 0) --TotalAmmo;
  if (n == 0) SelectFirstAmmo();
}

// Only sets the start values; StepAnimation moves the steps on and clears Firing at the end.
void TMir_CtrlBoat::StartFireAnimation() {
  FireStep = 0;
  FireInterval = 100;
  FireStart = FrameNow;
  Firing = 1;
}

// ---- ship events ------------------------------------------------------------------

void TMir_CtrlBoat::HandleShipEvent(const std::string& message) {
  // The first byte is the sub-code, and the reader starts right behind it. Several cases check the
  // length of their record list before they change anything, so that a message cut short does not
  // leave a half-filled crew or supply table.
  if (message.empty()) return;
  const auto sub = static_cast<uint8_t>(message[0]);
  MessageReader r(message, 1);
  const int32_t own = PanelOwnId();
  switch (sub) {
    // Answer to an invitation aboard: 1 is a yes and puts the name into the invitation window if
    // it is open. The crew slot is filled later, by sub-code 18.
    case 16: {
      const int32_t id = r.Id();
      const uint8_t answer = r.U8();
      const std::string name = PanelPlayerName(id);
      if (answer == 1) {
        if (InviteAboardWindow != nullptr) InviteAboardWindow->AddName(name);
        PanelNotice(name + "愿意跟你一起遨游大海");
      } else {
        PanelNotice(name + "不愿意上你的船");
      }
      return;
    }
    case 18: {
      const int32_t id = r.Id();
      // New crew members are taken in while the ship is not yet at sea; the own character is not
      // entered through this message.
      if ((SeaShips != nullptr && SeaShips->SeaFlag != 0) || id == own) return;
      const int32_t slot = FreeCrewSlot();
      if (slot == 0) return;
      const std::string name = PanelPlayerName(id);
      Crew[static_cast<size_t>(slot)] = id;
      CrewNames[static_cast<size_t>(slot)] = name;
      // A slot may have been used before, so the post is set back to standby together with the new
      // id and name.
      CrewPosts[static_cast<size_t>(slot)] = 0;
      SetShipOfCharacter(id, SeaShips != nullptr ? SeaShips->CurrentShip : 0);
      if (OwnIsCaptain() && InviteAboardWindow != nullptr) InviteAboardWindow->AddName(name);
      PanelNotice(name + "已经登上船");
      return;
    }
    // Someone leaves the ship. For the own character this ends the whole voyage; for anyone else
    // it frees the slot and the post.
    case 19: {
      const int32_t id = r.Id();
      SetShipOfCharacter(id, 0);
      if (id == own) {
        if (SeaShips != nullptr) {
          SeaShips->SeaFlag = 0;
          SeaShips->CurrentShip = 0;
        }
        ReturnToPort();
        // Has to run while the panel still exists, as Crew belongs to it and ClosePanel frees it
        // below.
        for (int32_t c : Crew) SetShipOfCharacter(c, 0);
        PanelNotice("船长请你下船");
        if (SeaShips != nullptr) SeaShips->ClearOtherShips();
        ClosePanel();  // frees this panel: nothing after it
        return;
      }
      const int32_t slot = IndexOfCrew(id);
      if (slot == 0) return;
      // A copy, because the slot's name is cleared below and the notice at the end still needs it.
      const std::string name = CrewNames[static_cast<size_t>(slot)];
      if (InviteAboardWindow != nullptr) InviteAboardWindow->RemoveName(name);
      RemoveFromPosts(id);
      Crew[static_cast<size_t>(slot)] = 0;
      CrewNames[static_cast<size_t>(slot)].clear();
      CrewPosts[static_cast<size_t>(slot)] = 0;
      PanelNotice(name + "已经离开船");
      return;
    }
    // The result of handing out work. On success the records of crew id and post code replace all
    // previous posts, so someone who is not named goes back to standby.
    case 20: {
      const uint8_t result = r.U8();
      if (result != 1) {
        PanelNotice("分配工作失败");
        return;
      }
      // Tested before the posts are cleared; a broken list leaves the old assignment standing.
      if (r.Left() % 5 != 0) throw RangeError("work record cut short");
      CrewPosts.fill(0);
      OwnAtMast = OwnAtCannon = OwnAtRepair = 0;
      OwnMastCode = OwnCannonCode = OwnRepairCode = 0;
      CaptainMastCode = 0;
      const bool captain = OwnIsCaptain();
      while (!r.AtEnd()) {
        const int32_t id = r.I32();
        const uint8_t code = r.U8();
        const int32_t slot = IndexOfCrew(id);
        if (slot == 0) continue;
        CrewPosts[static_cast<size_t>(slot)] = code;
        // The captain may appear in several records, one for each kind of post. CrewPosts has room
        // for one code per person and keeps the last, so the captain's three posts are held in
        // these flags and codes.
        if (captain && id == own) {
          if (code >= 1 && code <= 3) {
            OwnAtMast = 1;
            OwnMastCode = code;
          } else if (code >= 10 && code <= 16) {
            OwnAtCannon = 1;
            OwnCannonCode = code;
          } else if (code >= 20 && code <= 26) {
            OwnAtRepair = 1;
            OwnRepairCode = code;
          }
        }
        // Slot 1 is the captain's. The remembered code keeps SendCaptainPosts from asking for the
        // posts again.
        if (slot == 1 && code >= 1 && code <= 3) CaptainMastCode = code;
        // Tested before RebuildPosts, which for a crew member resets OwnOnStandby; afterwards it
        // could no longer be seen that the own role was standing on deck.
        if (OwnOnStandby != 0 && SeaShips != nullptr && SeaShips->OnBoardMode != 0 && id == own && GameStage != nullptr)
          GameStage->LeaveDeckView();
      }
      // First the posts, then the largest power, which depends on who stands at the masts.
      RebuildPosts();
      ComputeSailPower();
      return;
    }
    // These sub-codes are accepted and change nothing in the panel.
    case 21:
    case 22:
    case 54: return;
    case 23: {
      const uint16_t degrees = r.U16(), x = r.U16(), y = r.U16();
      const uint8_t direction = r.U8();
      if (TMir_Boat* ship = PanelOwnShip()) {
        ship->Heading = static_cast<int16_t>(degrees);
        ship->Direction = direction;
        // The captain's own ship takes heading and direction from the message but not the target
        // point; on the other crew members' screens the ship is steered to it.
        if (!OwnIsCaptain()) ship->SteerToward(x, y);
      }
      return;
    }
    case 24: {
      const uint8_t m = r.U8();
      const uint16_t angle = r.U16();
      // Masts and MastPosts are checked apart because their sizes may differ. Index 0 is unused,
      // so mast 0 is refused as well.
      if (m < 1 || m >= Masts.size()) throw RangeError("mast out of range");
      Masts[m].SailAngle = angle;
      if (m < MastPosts.size()) MastPosts[m].SailFrame = HeadingIndexOfAngle(angle);
      return;
    }
    // Setting out (1) or the end of the voyage (any other value).
    case 25: {
      const uint8_t sail = r.U8();
      const bool captain = OwnIsCaptain();
      const int32_t ship = SeaShips != nullptr ? SeaShips->CurrentShip : 0;
      if (sail == 1) {
        // Asks for the captain's posts at departure unless a mast code is already known.
        SendCaptainPosts();
        if (SeaShips != nullptr) {
          SeaShips->GuestFlag = 1;
          SeaShips->SeaFlag = 1;
        }
        for (int32_t c : Crew) SetShipOfCharacter(c, ship);
        if (OwnRole != nullptr) OwnRole->ShipOwnerId = ship;
        SetShipOfCharacter(own, ship);
        if (captain) {
          // For the captain the ship panel takes the place of the control bar; ClosePanel brings
          // the bar back.
          ReturnRequested = 0;
          SetFormShown(this, true);
          SetFormShown(ControlBar, false);
        }
        if (TMir_Boat* s = PanelOwnShip()) {
          // The steering point starts at the ship's own position, so it has no leftover target
          // from an earlier voyage.
          s->State = TMir_Boat::Moving;
          SteerPointX = s->X;
          SteerPointY = s->Y;
        }
        if (SeaShips != nullptr && GameScene != nullptr) SeaShips->ZoneName = SeaZoneName(GameScene->MapNumber);
        if (GameCursor != nullptr) GameCursor->SetMode(11);
        return;
      }
      // Done first, because ReturnToPort works from the map number of the scene that is being
      // left.
      if (!captain && GameScene != nullptr && GameScene->SavedSceneKind == 1) ReturnToPort();
      if (SeaShips != nullptr) {
        SeaShips->SeaFlag = 0;
        SeaShips->CurrentShip = 0;
        SeaShips->ClearOtherShips();
      }
      ClosePanel();  // frees this panel: nothing after it
      return;
    }
    case 26:
      if (SeaShips != nullptr) SeaShips->LeaveShip();
      return;
    // The list of those aboard. Ids already in the crew are skipped, so the message may repeat
    // without making doubles; ids beyond the last free slot are dropped.
    case 31: {
      if (r.Left() % 4 != 0) throw RangeError("crew id cut short");
      while (!r.AtEnd()) {
        const int32_t id = r.Id();
        const int32_t slot = FreeCrewSlot();
        if (slot == 0 || IndexOfCrew(id) != 0) continue;
        Crew[static_cast<size_t>(slot)] = id;
        CrewNames[static_cast<size_t>(slot)] = PanelPlayerName(id);
      }
      return;
    }
    // The post code comes before the id here, the reverse of sub-code 20. The codes are just
    // stored, and the posts on the panel follow with the next RebuildPosts. An id has to be in the
    // crew already, so sub-code 31 must have come before.
    case 32: {
      if (r.Left() % 5 != 0) throw RangeError("crew post cut short");
      while (!r.AtEnd()) {
        const uint8_t code = r.U8();
        const int32_t id = r.I32();
        const int32_t slot = IndexOfCrew(id);
        if (slot == 0) continue;
        CrewNames[static_cast<size_t>(slot)] = PanelPlayerName(id);
        CrewPosts[static_cast<size_t>(slot)] = code;
      }
      return;
    }
    // Supplies as records of three bytes: a row 1..8 and a 16-bit amount. Each row number is
    // tested first because it is used as an index into Supplies below.
    case 33: {
      const std::string records = r.Rest();
      if (records.size() % 3 != 0) throw RangeError("supply record cut short");
      for (size_t at = 0; at < records.size(); at += 3)
        if (static_cast<uint8_t>(records[at]) < 1 || static_cast<uint8_t>(records[at]) > 8)
          throw RangeError("supply row out of range");
      if (OwnIsCaptain() && GameScene != nullptr) {
        const uint16_t map = GameScene->MapNumber;
        // What the captain sees depends on the place: in scene kind 1, or on maps 9853..9856, the
        // supply window; in scene kind 0, kind 1 ships get the question whether to set sail, and
        // other kinds the invitation window unless it is already open.
        if (GameScene->SceneKind == 1 || (map >= 9853 && map <= 9856)) {
          OpenSupplyWindow(1, records);
        } else if (GameScene->SceneKind == 0) {
          if (ShipKind != 1 && InviteAboardWindow == nullptr) OpenInviteAboardWindow();
          if (ShipKind == 1 && SharedConfirmBox != nullptr)
            SharedConfirmBox->AskWithTag(927, "确定要出海吗？", TMir_BoatManager::ConfirmSetSail, nullptr);
        }
      }
      for (size_t at = 0; at < records.size(); at += 3)
        Supplies[static_cast<uint8_t>(records[at])] = BytesToWordAt(records, static_cast<int64_t>(at + 2));
      ApplySupplies();
      return;
    }
    // The money left and the new supplies after a purchase. Both are tested in full before either
    // is stored, so money and goods cannot drift apart through a broken message.
    case 41: {
      const int32_t money = r.I32();
      const std::string records = r.Rest();
      if (money < 0) throw RangeError("negative money");
      if (records.size() % 3 != 0) throw RangeError("supply record cut short");
      for (size_t at = 0; at < records.size(); at += 3)
        if (static_cast<uint8_t>(records[at]) < 1 || static_cast<uint8_t>(records[at]) > 8)
          throw RangeError("supply row out of range");
      if (OwnRole != nullptr) OwnRole->SetAttribute(60, money);
      for (size_t at = 0; at < records.size(); at += 3)
        Supplies[static_cast<uint8_t>(records[at])] = BytesToWordAt(records, static_cast<int64_t>(at + 2));
      ApplySupplies();
      return;
    }
    // A repair has been done: the id is that of the person who did it, the value the new
    // durability. Panel, ship object and ship list each hold a copy, and all three are set.
    case 43: {
      const int32_t id = r.I32();
      const uint16_t value = r.U16();
      Durability = value;
      if (TMir_Boat* s = PanelOwnShip()) s->Durability = static_cast<int16_t>(value);
      if (SeaShips != nullptr) SeaShips->SetShipDurability(SeaShips->CurrentShip, value);
      PanelNotice(PanelPlayerName(id) + "辛苦修复船只，耐久度为 " + std::to_string(value));
      return;
    }
    case 50: {
      const uint8_t c = r.U8(), k = r.U8();
      // Kinds 1..5 load for as many seconds as their number, kind 6 for 3, and any other value for
      // 5.
      const int16_t seconds = static_cast<int16_t>(k >= 1 && k <= 5 ? k : (k == 6 ? 3 : 5));
      // The message numbers cannons from 1 and post codes start at 10, so cannon 2 is code 11. The
      // bar is started only for the cannon the own role stands at.
      if (OwnAtCannon != 0 && OwnCannonCode == c + 9) {
        LoadBar = std::make_unique<TMir_TimeBar>();
        LoadBar->Setup(4, Rect{74, 138, 143, 145}, seconds, 0xF800, 0x0841, Rect{19, 142, 87, 149});
        // Stays set until FireAt, which blocks a second loading and a change of ammunition in the
        // meantime.
        ReloadFlag = 1;
      }
      return;
    }
    // 0xFFFF for no wind ends up in sector 8 and leaves the chosen heading as it is.
    case 61:
      WindDirection = r.U16();
      UpdateWindSector();
      return;
    case 70:
      if (r.U8() == 1) {
        AnchorHint = "停泊";
      } else {
        // The steering point goes to where the ship is, so that no old target is left over.
        AnchorHint = "起锚";
        if (TMir_Boat* s = PanelOwnShip()) {
          SteerPointX = s->X;
          SteerPointY = s->Y;
        }
      }
      SetHint(2, AnchorHint);
      return;
    // The server's word on the sails replaces what DoAction has set ahead of the answer; anything
    // but 1 means furled.
    case 71: SailsFurled = r.U8() != 1 ? 1 : 0; return;
    case 72: Rowing = r.U8() == 1 ? 1 : 0; return;
    case 73: OpenSupplyWindow(3, r.Rest()); return;
    // The regular state of the ship. All fields are read before the first is stored, so a short
    // message changes nothing.
    case 74: {
      const uint16_t food = r.U16(), sailors = r.U16();
      const uint8_t counter = r.U8();
      const uint16_t durability = r.U16();
      Supplies[1] = food;
      Supplies[2] = sailors;
      FourthCounter = counter;
      Durability = durability;
      if (TMir_Boat* s = PanelOwnShip()) {
        s->Durability = static_cast<int16_t>(durability);
        // The picture depends on how damaged the ship is, so it is chosen again with the new
        // durability, except for a ship in state 3.
        if (s->State != 3 && SeaShips != nullptr) SeaShips->UpdateShipPicture(*s, durability, s->MaxDurability);
      }
      ShownFood = food;
      ShownSailors = sailors;
      return;
    }
    // The stock of the six ammunition kinds, read completely before the table changes. The
    // selection goes back to the lowest kind in stock.
    case 76: {
      std::array<uint16_t, 6> counts{};
      for (uint16_t& c : counts) c = r.U16();
      TotalAmmo = 0;
      for (size_t k = 0; k < 6; ++k) {
        Supplies[k + 3] = counts[k];
        TotalAmmo += counts[k];
      }
      SelectFirstAmmo();
      return;
    }
    // Someone moves on deck; of interest only while the own role is on deck too. With the deck
    // shown the character walks there, otherwise the place is just noted for later.
    case 81: {
      const int32_t id = r.I32();
      const uint16_t x = r.U16(), y = r.U16();
      if (OwnOnStandby == 0 || id == own) return;
      Tgk_Man* m = PanelMan(id);
      if (m == nullptr) return;
      if (SeaShips != nullptr && SeaShips->OnBoardMode != 0) {
        m->WalkTo(x, y);
      } else {
        m->DeckX = x;
        m->DeckY = y;
      }
      return;
    }
    default: return;
  }
}

// ---- actions -----------------------------------------------------------------------

void TMir_CtrlBoat::DoAction(int32_t action) {
  // Repairing (7) is open to any crew member at a repair post; the rest is for the captain. The
  // test stands here because keys and buttons both come through this method.
  if (action != 7 && action >= 1 && action <= 8 && !OwnIsCaptain()) {
    PanelNotice("你不是船长，无法使用");
    return;
  }
  const uint16_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  TMir_Boat* ship = PanelOwnShip();
  switch (action) {
    case 1:
      if (map == 9857 && ControlBar != nullptr && ControlBar->SeaHeadquartersFlag != 0) {
        PanelNotice("海上总坛无法战斗");
      } else if (ShipKind == 7) {
        PanelNotice("幽灵船不能肉搏");
      } else if (GameCursor != nullptr) {
        GameCursor->SetMode(1);
        // The click comes later, perhaps after the panel has been closed, so the action looks up
        // ShipPanel again and captures nothing.
        GameCursor->ArmClickAction([](uint8_t, uint8_t) {
          if (ShipPanel != nullptr && GameMenuHandler != nullptr) ShipPanel->PickBoardingTarget(GameMenuHandler->Hover());
        });
      }
      return;
    case 2:
      // A destination of 0, 0 means the ship has never been given a course.
      if (ship == nullptr || (ship->DestX == 0 && ship->DestY == 0)) {
        PanelNotice("请先点画面，启动行驶方向");
        return;
      }
      PanelSend(40, std::string(1, AnchorFlag == 1 ? 2 : 1));
      AnchorFlag = AnchorFlag == 1 ? 0 : 1;
      return;
    case 3:
      // 1 sets the sails and 2 furls them. The state changes at once, without waiting for sub-code
      // 71, and the hint then names the opposite action: after setting sail it reads "收帆".
      if (SailsFurled != 0) {
        SailsHint = "收帆";
        PanelSend(41, std::string(1, 1));
      } else {
        SailsHint = "扬帆";
        PanelSend(41, std::string(1, 2));
      }
      SailsFurled = SailsFurled != 0 ? 0 : 1;
      SetHint(3, SailsHint);
      return;
    case 4:
      if (ship != nullptr && ship->VelX != 0 && ship->VelY != 0) {
        PanelNotice("请先把船停泊");
      } else if (GameCursor != nullptr) {
        GameCursor->SetMode(6);
        GameCursor->ArmClickAction([](uint8_t, uint8_t) {
          if (ShipPanel != nullptr && GameMenuHandler != nullptr) ShipPanel->PickAidTarget(GameMenuHandler->Hover());
        });
      }
      return;
    case 5: {
      bool any = false;
      // Slot 1 is the captain, so the search for someone to give work to starts at 2.
      for (size_t i = 2; i <= 7; ++i) any = any || Crew[i] != 0;
      if (!any) {
        PanelNotice("没有船员可以分配工作");
        return;
      }
      OpenCrewWorkWindow(2);
      return;
    }
    case 6:
      // 1 starts the rowing and 2 stops it; as with the sails, the hint names what the next click
      // will do.
      if (Rowing != 0) {
        RowingHint = "用水手划";
        PanelSend(42, std::string(1, 2));
      } else {
        RowingHint = "无水手划";
        PanelSend(42, std::string(1, 1));
      }
      Rowing = Rowing != 0 ? 0 : 1;
      SetHint(6, RowingHint);
      return;
    case 7: {
      const int32_t slot = IndexOfCrew(PanelOwnId());
      // The captain can hold several posts while CrewPosts keeps one code per person, so the
      // captain's repair post is read from OwnRepairCode.
      const uint8_t code = OwnIsCaptain() ? OwnRepairCode : (slot != 0 ? CrewPosts[static_cast<size_t>(slot)] : 0);
      if (code >= 20 && code <= 26) {
        // The question carries the number of the repair room as its tag: code 22 gives 3. The
        // ship's id is read when the answer comes, and a panel closed in the meantime ends it
        // there.
        if (SharedConfirmBox != nullptr)
          SharedConfirmBox->AskWithTag(code - 19, "你现在要修复船只吗？",
                                       [](DialogContext, bool ok, int32_t tag) {
                                         if (!ok || ShipPanel == nullptr) return;
                                         const int32_t id = SeaShips != nullptr ? SeaShips->CurrentShip : 0;
                                         PanelSend(23, IntToBytes(static_cast<uint32_t>(id)) +
                                                           std::string(1, static_cast<char>(tag)));
                                       },
                                       nullptr);
      } else {
        PanelNotice(OwnIsCaptain() ? "船内没有修复室或修复室已满" : "你担任的工作不是修复师");
      }
      return;
    }
    case 8:
      if (map == 9857) {
        PanelNotice("特殊场景不能使用此指令");
        return;
      }
      if (GameCursor != nullptr) {
        GameCursor->LoadShapeFromFile(0, 49, "cursor\\cur54_02.ani");
        GameCursor->SetMode(49);
        GameCursor->ArmClickAction([](uint8_t, uint8_t) {
          if (ShipPanel != nullptr && GameCursor != nullptr) ShipPanel->PickLandingPoint(GameCursor->MapX, GameCursor->MapY);
        });
      }
      return;
    default: return;
  }
}

// The cast gives null when the mouse is over nothing or over something that is not a ship, and
// then the click has no effect.
void TMir_CtrlBoat::PickBoardingTarget(HoverObject* object) {
  auto* target = dynamic_cast<TMir_Boat*>(object);
  const TMir_Boat* own = PanelOwnShip();
  if (target == nullptr || own == nullptr) return;
  // The distance is tested for x and y apart, so the reach is a square of 100 to each side and not
  // a circle.
  if (std::abs(own->X - target->X) > 100 || std::abs(own->Y - target->Y) > 100) {
    PanelNotice("船只太远，无法肉搏");
    return;
  }
  // Hull kinds 7 and 8 are passed over without a notice, as is the own ship.
  if (target != own && target->HullKind >= 1 && target->HullKind <= 6)
    PanelSend(33, IntToBytes(static_cast<uint32_t>(target->Id)));
}

// The own ship is not a target. The id of the chosen one is kept in the command bar after the
// request has gone out.
void TMir_CtrlBoat::PickAidTarget(HoverObject* object) {
  auto* target = dynamic_cast<TMir_Boat*>(object);
  if (target == nullptr || target == PanelOwnShip()) return;
  if (target->VelX != 0 && target->VelY != 0) {
    PanelNotice("对方船要在停泊状态");
    return;
  }
  PanelSend(43, IntToBytes(static_cast<uint32_t>(target->Id)));
  if (CommandBar != nullptr) {
    CommandBar->AidTarget = target->Id;
    CommandBar->PendingValue = target->Id;
  }
}

void TMir_CtrlBoat::PickLandingPoint(int32_t x, int32_t y) {
  // The cursor is given back first, so a refused place also ends the choosing and the player has
  // to start the action again.
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  const TMir_Boat* own = PanelOwnShip();
  if (own == nullptr) return;
  if (std::abs(own->X - x) > 200 || std::abs(own->Y - y) > 200) {
    PanelNotice("距离太远，无法登陆");
    return;
  }
  // IsSea takes map coordinates, IsBlocked takes cells of 16 by 16: x = 330 is cell 20.
  if (GroundMap != nullptr && GroundMap->IsSea(x, y) && !GroundMap->IsBlocked(x / 16, y / 16)) {
    PanelSend(52, WordToBytes(static_cast<uint16_t>(x)) + WordToBytes(static_cast<uint16_t>(y)));
    PanelNotice("登岸后，可利用〔指令〕->〔行动〕->〔出海〕按钮出海");
  }
}

// ---- steering --------------------------------------------------------------------

namespace {

// Common condition for turning, confirming and cancelling: the own role at a mast, the ship at
// sea, the sails set. A notice appears for furled sails alone; to someone who has no mast the
// buttons simply do nothing.
bool SteeringAllowed(const TMir_CtrlBoat& p) {
  if (p.OwnAtMast == 0 || SeaShips == nullptr || SeaShips->SeaFlag == 0) return false;
  if (p.SailsFurled != 0) {
    PanelNotice("现在是收帆状态");
    return false;
  }
  return true;
}

}  // namespace

// One step against the clock, from 1 (90 degrees) round to 16 (68 degrees). Nothing is sent yet:
// Heading is the player's choice, PendingHeading the same after the wind has been taken into
// account, and ConfirmHeading sends the latter.
void TMir_CtrlBoat::TurnLeft() {
  if (!SteeringAllowed(*this)) return;
  Heading = Heading <= 1 ? 16 : static_cast<uint8_t>(Heading - 1);
  PendingHeading = WindAdjustedHeading(Heading);
  HeadingPending = 1;
  Focus();
}

// The mirror of TurnLeft; after 16 comes 1.
void TMir_CtrlBoat::TurnRight() {
  if (!SteeringAllowed(*this)) return;
  Heading = Heading >= 16 ? 1 : static_cast<uint8_t>(Heading + 1);
  PendingHeading = WindAdjustedHeading(Heading);
  HeadingPending = 1;
  Focus();
}

// Makes the pending heading the valid one and sends it as degrees: heading 5 goes out as 180.
// Without a turn waiting, nothing is sent.
void TMir_CtrlBoat::ConfirmHeading() {
  if (HeadingPending == 0 || !SteeringAllowed(*this)) return;
  ConfirmedHeading = PendingHeading;
  HeadingPending = 0;
  // The flashing may have stopped on the bright picture, so the plain one is put back.
  if (ConfirmButton != nullptr) ConfirmButton->SetPicture("seaf52");
  uint8_t post = 0;
  if (OwnAtMast != 0) post = OwnMastCode;
  else if (OwnAtCannon != 0) post = static_cast<uint8_t>(OwnCannonCode - 9);
  else if (OwnAtRepair != 0) post = static_cast<uint8_t>(OwnRepairCode - 19);
  const int32_t id = SeaShips != nullptr ? SeaShips->CurrentShip : 0;
  PanelSend(17, IntToBytes(static_cast<uint32_t>(id)) + std::string(1, static_cast<char>(post)) +
                    WordToBytes(static_cast<uint16_t>(HeadingDegrees[ConfirmedHeading])));
}

// Goes back to the last confirmed heading, which is the one already adjusted to the wind.
void TMir_CtrlBoat::CancelHeading() {
  if (HeadingPending == 0 || !SteeringAllowed(*this)) return;
  Heading = ConfirmedHeading;
  HeadingPending = 0;
}

// ---- the cannon --------------------------------------------------------------------

void TMir_CtrlBoat::LoadCannon() {
  // The first half of a shot: this sends the request, and the loading bar starts with the server's
  // sub-code 50. Then come Aim, once the bar is full, and FireAt with the target.
  if (OwnAtCannon == 0 || SeaShips == nullptr || SeaShips->SeaFlag == 0 || ReloadFlag != 0) return;
  if (HasAmmo == 0) {
    PanelNotice("弹药用尽了");
    return;
  }
  const TMir_Boat* own = PanelOwnShip();
  if (own != nullptr && GameScene != nullptr && IsInSafeArea(GameScene->MapNumber, own->X, own->Y)) {
    PanelNotice("船只在安全区域不能发炮");
    return;
  }
  // A bar still there means a load is under way or waiting to be fired.
  if (LoadBar != nullptr) return;
  const std::string id = IntToBytes(static_cast<uint32_t>(SeaShips->CurrentShip));
  // As with repairs, the captain's cannon is taken from OwnCannonCode, and a crew member's from
  // CrewPosts. The command counts cannons from 1, so code 12 is sent as 3.
  if (OwnIsCaptain()) {
    PanelSend(30, id + std::string(1, static_cast<char>(OwnCannonCode - 9)) + std::string(1, static_cast<char>(SelectedAmmo)));
    return;
  }
  const int32_t slot = IndexOfCrew(PanelOwnId());
  const uint8_t code = slot != 0 ? CrewPosts[static_cast<size_t>(slot)] : 0;
  if (code > 9)
    PanelSend(30, id + std::string(1, static_cast<char>(code - 9)) + std::string(1, static_cast<char>(SelectedAmmo)));
}

void TMir_CtrlBoat::Aim() {
  if (OwnAtCannon == 0 || SeaShips == nullptr || SeaShips->SeaFlag == 0) return;
  if (HasAmmo == 0) {
    PanelNotice("弹药用尽了");
    return;
  }
  // Goes on only with a full loading bar and when the target cursor is not already showing.
  if ((GameCursor != nullptr && GameCursor->Mode == 46) || LoadBar == nullptr || LoadBar->Done == 0) return;
  // The bar goes, but ReloadFlag stays set until FireAt, so no new load can begin while the player
  // is aiming.
  LoadBar.reset();
  int32_t angle = 0;
  // The conditional yields a temporary copy whose life the reference extends, so the SetText below
  // does not change this text.
  const std::string& text = AngleInput != nullptr ? AngleInput->Text : std::string();
  // A character that is no digit counts as 0 in its place: "4x" is read as 40.
  for (char c : text) angle = angle * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  // An angle outside 15..85 or an empty field becomes 45, and the field shows it, so the player
  // sees what is really used.
  if (text.empty() || angle < 15 || angle > 85) {
    angle = 45;
    if (AngleInput != nullptr) AngleInput->SetText("45");
  }
  FiringAngle = static_cast<uint8_t>(angle);
  if (GameCursor != nullptr) {
    GameCursor->LoadShapeFromFile(0, 46, "cursor\\cur52_02.ani");
    GameCursor->SetMode(46);
  }
}

// Called with the chosen target. The load is spent even when the target is refused for lying in a
// safe area: the flag is cleared first and the bar went in Aim, so loading starts over.
void TMir_CtrlBoat::FireAt(int32_t x, int32_t y) {
  ReloadFlag = 0;
  if (GameCursor != nullptr) GameCursor->SetMode(0);
  if (GameScene != nullptr && IsInSafeArea(GameScene->MapNumber, x, y)) {
    PanelNotice("安全区域不能炮击");
    return;
  }
  const int32_t id = SeaShips != nullptr ? SeaShips->CurrentShip : 0;
  PanelSend(31, IntToBytes(static_cast<uint32_t>(id)) + std::string(1, static_cast<char>(OwnCannonCode - 9)) +
                    WordToBytes(static_cast<uint16_t>(x)) + WordToBytes(static_cast<uint16_t>(y)) +
                    std::string(1, static_cast<char>(FiringAngle)) + std::string(1, static_cast<char>(CannonClass)));
}

// Looks downwards for the next kind in stock and skips empty ones; below kind 1 it stops without
// wrapping. With kinds 1 and 4 in stock it goes from 4 straight to 1. Barred while a load is under
// way, because the kind has already been sent with it.
void TMir_CtrlBoat::PreviousAmmo() {
  if (OwnAtCannon == 0 || ReloadFlag != 0) return;
  if (HasAmmo == 0) {
    PanelNotice("弹药用尽了");
    return;
  }
  for (int32_t k = SelectedAmmo - 1; k >= 1; --k)
    if (Supplies[static_cast<size_t>(k + 2)] != 0) {
      SelectedAmmo = static_cast<uint8_t>(k);
      return;
    }
}

// The same upwards, ending at kind 6.
void TMir_CtrlBoat::NextAmmo() {
  if (OwnAtCannon == 0 || ReloadFlag != 0) return;
  if (HasAmmo == 0) {
    PanelNotice("弹药用尽了");
    return;
  }
  for (int32_t k = SelectedAmmo + 1; k <= 6; ++k)
    if (Supplies[static_cast<size_t>(k + 2)] != 0) {
      SelectedAmmo = static_cast<uint8_t>(k);
      return;
    }
}

// Chooses the fighting deck by size: hulls 3..6 are big, 1 and 2 small. Two big ones meet on 9900,
// a mixed pair such as 4 and 2 on 9901, two small ones on 9904.
int32_t TMir_CtrlBoat::BoardingMap(uint8_t ownKind, uint8_t enemyKind) {
  const bool ownBig = ownKind >= 3 && ownKind <= 6, enemyBig = enemyKind >= 3 && enemyKind <= 6;
  const bool ownSmall = ownKind >= 1 && ownKind <= 2, enemySmall = enemyKind >= 1 && enemyKind <= 2;
  if (ownBig && enemyBig) return 9900;
  if ((ownBig && enemySmall) || (ownSmall && enemyBig)) return 9901;
  if (ownSmall && enemySmall) return 9904;
  // A ghost or explosive hull has no boarding deck of its own: the small
  // deck serves.
  return 9904;
}

void TMir_CtrlBoat::StartBoardingFight(int32_t attacker, int32_t enemyShip) {
  // Noted on every screen that gets here, before the attacker is singled out.
  CrewValueId = attacker;
  CrewValue = enemyShip;
  // Only the attacker's own client goes on; otherwise the attack would be sent more than once.
  if (attacker != PanelOwnId()) return;
  AnchorFlag = 1;
  AnchorHint = "起锚";
  SetHint(2, AnchorHint);
  PanelSend(40, std::string(1, 2));
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  const TMir_Boat* own = PanelOwnShip();
  const TMir_Boat* enemy = SeaShips != nullptr ? SeaShips->ShipAt(SeaShips->IndexOfShip(enemyShip)) : nullptr;
  const uint8_t ownKind = own != nullptr ? own->HullKind : ShipKind;
  // An enemy that is not in the ship list can still be judged when its id is that of a
  // computer-run ship, whose last digit is the hull kind. Otherwise the kind is 0, and BoardingMap
  // falls back to the small deck.
  const uint8_t enemyKind = enemy != nullptr ? enemy->HullKind : static_cast<uint8_t>(TMir_BoatManager::IsNpcShipId(enemyShip) ? enemyShip % 10 : 0);
  const int32_t map = BoardingMap(ownKind, enemyKind);
  const int64_t random = RandomBelow(113465536);
  if (GameSender != nullptr) GameSender->SendAttack(enemyShip, 1, 1, 0, 8, 1, 1, random, map * 100, 0, 0);
}

// ---- chat --------------------------------------------------------------------------

void TMir_CtrlBoat::SelectChannel(int32_t index) {
  // The channel lives in three places, this panel, its button and the control bar's button, and is
  // set in all of them, because SendChat speaks through the control bar.
  Channel = static_cast<uint8_t>(index);
  if (ChannelButton != nullptr) ChannelButton->SetChannel(Channel);
  if (ControlBar != nullptr && ControlBar->ChannelButton != nullptr) ControlBar->ChannelButton->SetChannel(Channel);
}

// For a choice made by the player: in addition to SelectChannel the focus goes to the chat line,
// and channel 1, the whisper, clears the window for the partner's name if it is open.
void TMir_CtrlBoat::ChooseChannel(int32_t index) {
  SelectChannel(index);
  if (GameMenuHandler != nullptr && ChatInput != nullptr) GameMenuHandler->SetFocus(ChatInput);
  if (index == 1 && WhisperTargetWindow != nullptr) WhisperTargetWindow->ResetInput();
}

// An id without a player leaves target and channel as they are. The control bar gets the target
// too, since it is the one that sends the line.
void TMir_CtrlBoat::SetTalkTarget(int32_t id) {
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  if (p == nullptr) return;
  TalkTarget = id;
  if (ControlBar != nullptr) ControlBar->WhisperTarget = id;
  if (MessageLog != nullptr) MessageLog->AddChatLine("交谈对象设为 " + p->GetName(), 3);
  SelectChannel(1);
}

// Turns the name into an id for SetTalkTarget; a name not in the list gives a notice and keeps the
// old partner.
void TMir_CtrlBoat::SetTalkTargetByName(const std::string& name) {
  const int i = PlayerRoster != nullptr ? PlayerRoster->IndexOfName(name) : -1;
  const Tgk_Player* p = i >= 0 ? PlayerRoster->GetByIndex(i) : nullptr;
  if (p == nullptr) {
    PanelNotice(name + " 不在游戏中");
    return;
  }
  SetTalkTarget(p->Id);
}

// Lends the text to the control bar's editor and lets the bar send it, so the rules for chat are
// kept in one place.
void TMir_CtrlBoat::SendChat() {
  if (ControlBar == nullptr || ControlBar->ChatEditor == nullptr || ChatInput == nullptr) return;
  ControlBar->ChatEditor->SetText(ChatInput->Text);
  ControlBar->SendChatLine();
  // A changed text in the bar's editor is the sign that the line was taken. If it is unchanged,
  // the player's line stays for another try.
  if (ControlBar->ChatEditor->Text != ChatInput->Text) ChatInput->Clear();
}

// With the focus on the panel itself, A and D steer; in the chat line they are letters. The turn
// buttons call this so that the keys work straight after a click.
void TMir_CtrlBoat::Focus() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
}

// ---- input -------------------------------------------------------------------------

void TMir_CtrlBoat::KeyDown(uint16_t& key, uint8_t shift) {
  const bool ownFocus = GameMenuHandler != nullptr && GameMenuHandler->Focus == this;
  constexpr uint16_t kF1 = 0x70, kEnter = 0x0D, kSpace = 0x20;
  // Steers as the turn buttons do, but changes only the heading that waits; the conditions for
  // sending it are tested in ConfirmHeading.
  if ((key == 'A' || key == 'D') && ownFocus) {
    if (key == 'A') Heading = Heading <= 1 ? 16 : static_cast<uint8_t>(Heading - 1);
    else Heading = Heading >= 16 ? 1 : static_cast<uint8_t>(Heading + 1);
    PendingHeading = WindAdjustedHeading(Heading);
    HeadingPending = 1;
    return;
  }
  // F1 to F6 stand for actions 1 to 6; repairing and landing have no key here.
  if (key >= kF1 && key <= kF1 + 5) {
    DoAction(key - kF1 + 1);
    return;
  }
  if (key == kEnter) {
    ConfirmHeading();
    return;
  }
  if (key == kSpace) {
    Aim();
    return;
  }
  if (key == 'C') {
    LoadCannon();
    return;
  }
  // Moves the angle by one degree and stops at 85 and 15, the limits Aim accepts.
  if ((key == 'W' || key == 'S') && AngleInput != nullptr && !AngleInput->Text.empty()) {
    int32_t angle = 0;
    for (char c : AngleInput->Text) angle = angle * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    if (key == 'W' && angle < 85) ++angle;
    if (key == 'S' && angle > 15) --angle;
    AngleInput->SetText(std::to_string(angle));
  }
  (void)shift;
  // A key that none of the branches above returned for takes the focus to the chat line, so the
  // player can start to write without a click.
  if (ownFocus && GameMenuHandler != nullptr && ChatInput != nullptr) GameMenuHandler->SetFocus(ChatInput);
}

void TMir_CtrlBoat::MouseDown(uint8_t, int32_t, int32_t) {}

// ---- drawing -----------------------------------------------------------------------

void TMir_CtrlBoat::StepAnimation() {
  // The mast picture runs through frames 1..3 and the wind picture through 1..4; both start at 1
  // because Paint's cells are counted from 1.
  if (FrameNow - AnimationTick >= 350) {
    AnimationTick = FrameNow;
    MastFrame = MastFrame >= 3 ? 1 : static_cast<uint8_t>(MastFrame + 1);
    WindFrame = WindFrame >= 4 ? 1 : static_cast<uint8_t>(WindFrame + 1);
  }
  // Steps 0, 1 and 2 last 100 each, step 3 lasts 150 and step 4 lasts 250, so a shot takes 700 in
  // all, measured in FrameNow. After step 4 everything goes back to its start for the next shot.
  if (Firing != 0 && FrameNow - FireStart >= FireInterval) {
    FireStart = FrameNow;
    ++FireStep;
    if (FireStep > 2) FireInterval = 150;
    if (FireStep == 4) FireInterval = 250;
    if (FireStep > 4) {
      FireStep = 0;
      FireInterval = 100;
      Firing = 0;
    }
  }
  // While a turn waits for its confirmation, the button changes between two pictures every 200.
  if (HeadingPending != 0 && FrameNow - ConfirmFlashTick >= 200) {
    ConfirmFlashTick = FrameNow;
    ConfirmFlash = ConfirmFlash != 0 ? 0 : 1;
    if (ConfirmButton != nullptr) ConfirmButton->SetPicture(ConfirmFlash != 0 ? "seaf53" : "seaf52");
  }
}

void TMir_CtrlBoat::Paint(Surface& target) {
  // Moved on once per picture, before the frames are used.
  StepAnimation();
  auto pic = [&](const char* name, int32_t x, int32_t y) {
    if (WidgetPics != nullptr) WidgetPics->DrawPic(WidgetPics->IndexOfPic(name), target, Left + x, Top + y, true);
  };
  auto part = [&](const char* name, int32_t x, int32_t y, const Rect& r) {
    if (WidgetPics != nullptr) WidgetPics->DrawPicRect(WidgetPics->IndexOfPic(name), target, Left + x, Top + y, r, true);
  };
  // Cuts one cell out of a picture strip: columns count from 1, rows from 0. Cell 2 of 76 x 76 in
  // row 1 is 76, 76 to 152, 152.
  auto cell = [](int32_t n, int32_t w, int32_t h, int32_t row) { return Rect{(n - 1) * w, row * h, n * w, (row + 1) * h}; };
  pic("seaf37", 0, 0);
  pic("seaf77", 556, 36);
  pic("seaf77", 586, 36);
  if (OwnAtMast != 0) {
    part("seaf38", 358, 33, cell(MastFrame, 76, 76, 0));
    part("seaf39", 358, 33, cell(DirectionFrame, 76, 76, 0));
    if (SailsFurled == 0) {
      // The 16 headings lie in two rows of eight: heading 11 is column 3 of the second row.
      part("seaf40", 358, 33, cell((ConfirmedHeading - 1) % 8 + 1, 76, 76, ConfirmedHeading > 8 ? 1 : 0));
      if (HeadingPending != 0) part("seaf41", 358, 33, cell((PendingHeading - 1) % 8 + 1, 76, 76, PendingHeading > 8 ? 1 : 0));
    }
    if (WindSector != 8) part("seaf42", 358, 33, cell(WindFrame, 76, 76, WindSector));
  } else {
    part("seaf45", 358, 33, Rect{0, 92, 75, 169});
  }
  const char* labels = IsSimplifiedChinese(0) ? "seaf65" : "seaf44";
  part(labels, 680, 45, Rect{0, 0, 101, 14});
  part(labels, 687, 68, Rect{0, 16, 101, 30});
  part(labels, 695, 91, Rect{0, 32, 101, 46});
  part(labels, 699, 112, Rect{0, 48, 101, 62});
  part(labels, 23, 39, Rect{0, 64, 102, 78});
  // The icons of the four groups: three at 245, 267 and 291, the third moved by 2 more, and the
  // standby group apart at 480. HoverCrewGroups tests about the same places.
  for (int32_t g = 0; g < 4; ++g) part("seaf63", g < 3 ? 245 + 22 * g + (g == 2 ? 2 : 0) : 480, 35, Rect{0, 18 * g, 18, 18 * g + 18});
  pic("seaf69", 504, 35);
  // The bar is 69 wide when full: 300 of 400 gives 51, the fraction being dropped. Without a
  // largest value there is nothing to divide by, and no bar is drawn.
  if (MaxDurability != 0) part("seaf45", 712, 142, Rect{74, 132, 74 + 69 * Durability / MaxDurability, 139});
  ComputePower();
  // The power can rise above MaxPower when the latter has not been computed again, so it is capped
  // to keep the bar within its frame.
  if (MaxPower != 0) part("seaf45", 592, 142, Rect{74, 126, 74 + 69 * std::min(Power, MaxPower) / MaxPower, 133});
  if (LoadBar != nullptr) {
    // The loading bar moves on here, with each picture; Aim waits for its Done.
    LoadBar->Advance();
    LoadBar->Draw(target);
  }
  if (HasAmmo != 0) {
    const auto& at = kPanelAmmoIcon[SelectedAmmo];
    part("seaf45", 36, 109, Rect{at[0], at[1], at[0] + 26, at[1] + 26});
  }
  static constexpr std::array<int32_t, 5> kSailX = {0, 182, 213, 557, 588};
  for (size_t m = 1; m <= 4; ++m) {
    const Post& p = MastPosts[m];
    // An empty post, or one without a sail frame, shows no sail.
    if (p.Id == 0 || p.SailFrame == 0) continue;
    part("seaf56", kSailX[m], 37, cell((p.SailFrame - 1) % 8 + 1, 22, 23, p.SailFrame > 8 ? 1 : 0));
  }
  // Step 0, the first interval of a shot, is frame 0: left of the strip, so nothing shows.
  if (Firing != 0 && FireStep != 0) part("seaf43", 120 - Left, 377 - Top, cell(FireStep, 86, 83, 0));
  auto number = [&](int32_t v, int32_t x, int32_t y) {
    DrawWidgetText(target, {0, Left + x, Top + y, 0, 0xFFE0, 0, 100, 15, std::to_string(v), true});
  };
  number(ShownFood, 723, 45);
  number(TotalAmmo, 727, 68);
  number(ShownSailors, 736, 91);
  number(FourthCounter, 740, 113);
}

void TMir_CtrlBoat::Render(Tgk_MenuHandler& handler) {
  // Shots are drawn before the test for visibility, so they also show while the panel is hidden.
  // Scene kinds 2 and 12 are left out.
  if (GameScene == nullptr || (GameScene->SceneKind != 2 && GameScene->SceneKind != 12)) {
    if (SeaShips != nullptr && MapView != nullptr) SeaShips->DrawShots(MapView->OriginX, MapView->OriginY);
  }
  if (Visible == 0) return;
  RenderSelfAndChildren(handler);
  // After the children, so that the labels lie on top of them.
  HoverCrewGroups(handler);
}

// Shows the name of the crew group under the mouse and, after a rest of more than 400, the pop-up
// with its people. It works in screen coordinates: 477 is the panel's top, 442, plus 35.
void TMir_CtrlBoat::HoverCrewGroups(Tgk_MenuHandler& handler) {
  static constexpr std::array<const char*, 5> kLabels = {"桅杆", "炮台", "修复室", "待命人员", "位置"};
  static constexpr std::array<int32_t, 5> kLabelX = {244, 267, 291, 480, 504};
  for (int32_t g = 1; g <= 5; ++g) {
    const int32_t x = g <= 3 ? 245 + 22 * (g - 1) : 480 + 22 * (g - 4);
    if (handler.MouseX < x || handler.MouseX >= x + 18 || handler.MouseY < 477 || handler.MouseY >= 495) continue;
    // Set at each call, so an open pop-up follows the mouse to another group.
    if (InfoPop != nullptr) InfoPop->Mode = static_cast<uint8_t>(g);
    // The clock starts when no rest is running; going straight from one group to the next does not
    // start it again.
    if (HoverGroup == 0) {
      HoverGroup = static_cast<uint8_t>(g);
      HoverStart = FrameNow;
    }
    if (FrameNow - HoverStart > 400 && InfoPop != nullptr && InfoPop->Visible == 0) Tgk_PopForm::PopupAt(InfoPop, 0, 0);
    if (handler.Target != nullptr)
      DrawWidgetText(*handler.Target, {0, Left + kLabelX[static_cast<size_t>(g - 1)], Top + 55, 0, 0xFFFF, 0, 100, 15,
                                       kLabels[static_cast<size_t>(g - 1)], true});
  }
  // A rest that opened the pop-up ends; the next rest waits again.
  if (HoverGroup != 0 && FrameNow - HoverStart > 400 && InfoPop != nullptr && InfoPop->Visible == 0) HoverGroup = 0;
}

// ---- closing -----------------------------------------------------------------------

void TMir_CtrlBoat::ClosePanel() {
  TMir_CtrlBoat* panel = ShipPanel;
  if (panel == nullptr) return;
  // Done while the panel still exists, since the crew list is part of it; id by id the characters
  // lose their ship.
  for (int32_t id : panel->Crew) SetShipOfCharacter(id, 0);
  // A target cursor left over would go on aiming for a panel that is gone.
  if (GameCursor != nullptr && GameCursor->Mode == 46) GameCursor->SetMode(0);
  // Frees the panel, so from here on only globals are used, not the local pointer.
  CloseHeldForm(ShipPanel);
  if (OwnRole != nullptr) OwnRole->ShipOwnerId = 0;
  if (MapCharacters != nullptr) MapCharacters->OwnCharacter().ShipId = 0;
  SetFormShown(ControlBar, true);
}
