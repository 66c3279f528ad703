// The ship panel: the control window of the ship the player is aboard. It
// keeps the crew and their posts, the ship's parts as the panel counts
// them, supplies and ammunition, heading and wind, the power value and the
// durability, reacts to the ship messages the stage hands it, and gives the
// player the ship's actions by buttons and keys (each a ship command, 156).
// It takes the control bar's place across the bottom of the screen while
// the player sails.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/ships/ship_tables.h"
#include "ui/gk_form.h"

class TMir_TimeBar;
class TMir_DlgButton;
class TMir_ChannelPop;
class Tgk_Button;
class Tgk_Editor;
class Tgk_GrBasic;

class TMir_CtrlBoat : public Tgk_Form {
 public:
  TMir_CtrlBoat();
  ~TMir_CtrlBoat() override;

  // ---- crew ----
  // Crew entries 1..7 (0 unused); entry 1 holds the captain. Id 0 = free.
  std::array<int32_t, 8> Crew{};
  std::array<std::string, 8> CrewNames;
  // Post codes: 0 standby, 1..3 masts, 10..16 cannons 1..7, 20..26 repair
  // rooms 1..7.
  std::array<uint8_t, 8> CrewPosts{};
  struct Post {
    int32_t Id = 0;
    std::string Name;
    uint8_t Code = 0;       // cannon, repair and standby posts
    uint8_t SailFrame = 0;  // masts: the frame of the sail strip (1..16)
  };
  // Mast posts 1..4, cannon posts 1..7, repair posts 1..7 (index 0 unused)
  // and the standby list in order of arrival.
  std::array<Post, 5> MastPosts{};
  std::array<Post, 8> CannonPosts{};
  std::array<Post, 8> RepairPosts{};
  std::vector<Post> StandbyPosts;
  // Where the own character works, and the captain's mast of the last work
  // assignment.
  uint8_t OwnAtMast = 0, OwnAtCannon = 0, OwnAtRepair = 0, OwnOnStandby = 0;
  uint8_t OwnMastCode = 0, OwnCannonCode = 0, OwnRepairCode = 0;
  uint8_t CaptainMastCode = 0;

  // ---- parts ----
  // Part codes of classes 1, 2 and 5 as decimal texts, sorted; the cannon
  // codes (class 2) in that order (cannon n is entry n - 1).
  std::vector<std::string> PartCodes;
  std::vector<uint8_t> CannonCodes;
  uint8_t MastCount = 0, CannonCount = 0, RepairCount = 0;
  uint16_t FoodCapacity = 0, SailorCapacity = 0, AmmoCapacity = 0;
  int16_t PartsBonus = 0;
  std::array<uint16_t, 4> MastPower{};
  int32_t Durability = 0;
  int32_t MaxDurability = 0;
  std::vector<ShipItemRecord> ShipItems;
  // The ship and captain the crew pop-up names.
  int32_t ShipId = 0;
  std::string CaptainName;

  // ---- supplies ----
  // By the server's supply row: 1 food, 2 sailors, 3..8 ammunition kinds
  // 1..6 (index 0 unused).
  std::array<uint16_t, 9> Supplies{};
  int32_t ShownFood = 0, ShownSailors = 0, TotalAmmo = 0;
  uint8_t FourthCounter = 0;
  uint8_t SelectedAmmo = 1;
  uint8_t HasAmmo = 0;
  uint16_t Food() const { return Supplies[1]; }
  uint16_t Sailors() const { return Supplies[2]; }

  // ---- steering and wind ----
  static const std::array<int16_t, 17> HeadingDegrees;
  uint8_t Heading = 5, PendingHeading = 5, ConfirmedHeading = 5;
  uint8_t HeadingPending = 0;
  uint16_t WindDirection = 0xFFFF;
  uint8_t WindSector = 0;
  struct MastRecord {
    int32_t Id = 0;
    uint16_t SailAngle = 0;
    uint8_t SailPower = 0;
  };
  std::array<MastRecord, 6> Masts{};
  // The compass frame of the own ship's direction (1..8).
  uint8_t DirectionFrame = 1;

  // ---- other state ----
  uint8_t AnchorFlag = 1;
  std::string AnchorHint = "起锚";
  // The captain steered: the anchor is up ("停泊" lets it down again).
  void SetAnchorDown() {
    AnchorFlag = 1;
    AnchorHint = "停泊";
    SetHint(2, AnchorHint);
  }
  uint8_t SailsFurled = 1;
  std::string SailsHint = "扬帆";
  uint8_t Rowing = 0;
  std::string RowingHint = "用水手划";
  uint8_t ShipKind = 0;
  int32_t Power = 0, MaxPower = 0;
  uint8_t ReloadFlag = 0;
  uint8_t CannonClass = 1;
  uint8_t FiringAngle = 45;
  int32_t SteerPointX = 0, SteerPointY = 0;
  uint8_t ReturnRequested = 0;
  // The firing animation: Firing while it runs; the step starts at 0 and
  // rises each interval to 4, and the animation ends back at 0.
  uint8_t Firing = 0;
  uint8_t FireStep = 0;
  uint32_t FireInterval = 100, FireStart = 0;
  uint8_t MastFrame = 1, WindFrame = 1;
  uint32_t AnimationTick = 0;
  uint32_t ConfirmFlashTick = 0;
  uint8_t ConfirmFlash = 0;
  // The cannon's loading bar while one runs.
  std::unique_ptr<TMir_TimeBar> LoadBar;
  // The deck mode that chooses the deck elements the battle shows (2..6).
  uint8_t DeckMode = 0;
  uint8_t Flag = 0;
  // The last boarding-fight value of sub-code 80.
  int32_t CrewValueId = 0;
  int32_t CrewValue = 0;

  // ---- chat ----
  // The panel's chat channel (the channel button's) and whisper partner.
  uint8_t Channel = 0;
  int32_t TalkTarget = 0;

  // ---- widgets ----
  std::array<Tgk_Button*, 9> ActionButtons{};
  Tgk_Editor* ChatInput = nullptr;
  TMir_DlgButton* ChannelButton = nullptr;
  Tgk_Button* ChannelListButton = nullptr;
  Tgk_Button* ConfirmButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_Button* TurnLeftButton = nullptr;
  Tgk_Button* TurnRightButton = nullptr;
  Tgk_Button* AimButton = nullptr;
  Tgk_Button* LoadButton = nullptr;
  Tgk_Button* PrevAmmoButton = nullptr;
  Tgk_Button* NextAmmoButton = nullptr;
  Tgk_Editor* AngleInput = nullptr;
  // Made with the panel and freed with it.
  TMir_ChannelPop* ChannelList = nullptr;
  class TMir_WorkerPop* InfoPop = nullptr;
  // The crew group under the mouse (1..5, 0 none) and since when.
  uint8_t HoverGroup = 0;
  uint32_t HoverStart = 0;

  // ---- the state's operations ----
  void LoadShipParts(const std::string& parts);
  void RebuildPosts();
  void PlaceCrewOnDeck();
  std::string BuildCaptainPosts() const;
  void SendCaptainPosts() const;
  void ComputeSailPower();
  void ComputePower();
  void UpdateWindSector();
  uint8_t WindAdjustedHeading(uint8_t heading) const;
  static uint8_t HeadingIndexOfAngle(int32_t angle);
  static uint8_t SectorOfWind(int32_t degrees);
  // 100 x sin of 0..360 degrees as the panel reckons it (negative beyond
  // 180, 0 above 360).
  static int32_t SailSine(int32_t degrees);
  void ApplySupplies();
  void SelectFirstAmmo();
  void UseAmmo(uint8_t kind);
  void StartFireAnimation();
  uint8_t ShipItemCapacity(uint8_t code) const;
  std::string ShipItemName(uint8_t code) const;
  int32_t IndexOfCrew(int32_t id) const;
  int32_t FreeCrewSlot() const;
  bool IsAtPost(int32_t id) const;
  bool OwnIsCaptain() const;
  // Handles one whole ship message (sub-code first). A record cut short
  // or out of range raises RangeError before anything of it is stored.
  void HandleShipEvent(const std::string& message);

  // ---- the window ----
  void DoAction(int32_t action);
  void TurnLeft();
  void TurnRight();
  void ConfirmHeading();
  void CancelHeading();
  void LoadCannon();
  void Aim();
  // The mode-46 click: fires the own cannon at the map point.
  void FireAt(int32_t mapX, int32_t mapY);
  void PreviousAmmo();
  void NextAmmo();
  void StartBoardingFight(int32_t attacker, int32_t enemyShip);
  static int32_t BoardingMap(uint8_t ownKind, uint8_t enemyKind);
  void ChooseChannel(int32_t index);
  void SelectChannel(int32_t index);
  void SetChannel(int32_t index) { SelectChannel(index); }
  void SetTalkTarget(int32_t id);
  void SetTalkTargetByName(const std::string& name);
  void SendChat();
  void Focus();
  // The cursor picks armed by the actions.
  void PickBoardingTarget(class HoverObject* object);
  void PickAidTarget(class HoverObject* object);
  void PickLandingPoint(int32_t mapX, int32_t mapY);

  void KeyDown(uint16_t& key, uint8_t shift) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  // The five crew icons: a rest of more than 400 ms on one pops up the
  // information of that group (the icon's label shows meanwhile).
  void HoverCrewGroups(Tgk_MenuHandler& handler);

  // Clears the crew's aboard ids, unregisters and frees the panel, clears
  // ShipPanel and the own aboard ids and shows the control bar again.
  static void ClosePanel();

 private:
  void ShowCannonControls(bool shown);
  void StepAnimation();
  Post* PostOfCrew(int32_t id);
  void RemoveFromPosts(int32_t id);
  void SetHint(int32_t action, const std::string& hint);
};

// The panel; null while the player is not aboard.
extern TMir_CtrlBoat* ShipPanel;
