// One character on the current map: the own character (slot 0 of the roster)
// and every other character the server reports in view. Names, faction,
// organisation and figure codes live in the character's known-player record;
// the character keeps its place, walk, animation, worn items, followers and
// timed effects. Walks are computed from their start every frame, never
// integrated, so a late frame does not move anyone to a different place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_car.h"
#include "chars/gk_horse.h"
#include "chars/vy_pet.h"
#include "platform/surface.h"
#include "res/gk_memsur.h"
#include "res/hover_slot.h"
#include "text/kept_text_handle.h"
#include "world/ground/flashpicmanager.h"

class Tgk_Group;
class Tgk_MemSur;
class Tgk_Player;

// A character is a hover object: its figure's opaque pixels make it the
// object under the mouse, which the click routing and the label read.
class Tgk_Man : public HoverObject {
 public:
  Tgk_Man();
  ~Tgk_Man() override;
  Tgk_Man(const Tgk_Man&) = delete;
  Tgk_Man& operator=(const Tgk_Man&) = delete;

  // ---- drawing state ---------------------------------------------------------
  uint8_t Tint = 0;
  uint32_t TintSwitchTick = 0;
  // ms per animation frame while walking: 26000 / speed, at most 100.
  uint32_t WalkFrameInterval = 100;
  uint8_t ShownOnMap = 1;
  int32_t BubbleOffsetX = -83;
  int32_t BubbleOffsetY = -118;
  uint8_t BubbleShown = 0;
  uint32_t BubbleStartTick = 0;
  std::string BubbleText;
  // The kept forms of the two name lines and of the bubble's name and text.
  KeptTextHandle NameTexts[2];
  KeptTextHandle BubbleTexts[2];
  // Whether the item links in the bubble's text are checked when it is drawn.
  uint8_t BubbleChecksLinks = 0;
  // Shows the text in the speech bubble from now.
  void Say(const std::string& text, bool checkLinks);
  uint32_t StatusIconFrameTick = 0;
  int32_t StatusIconFrame = 0;

  // ---- identity and place ------------------------------------------------------
  int32_t Id = 0;
  uint16_t MapNumber = 0;
  // The map position in pixels (read and written through GetX/SetX and
  // friends by the walk rules).
  int32_t X = 0;
  int32_t Y = 0;
  // The position on the sea while aboard a ship.
  int32_t SeaX = 0;
  int32_t SeaY = 0;
  // The position on a ship's deck, moved instead of X/Y in the deck view.
  int32_t DeckX = 0;
  int32_t DeckY = 0;

  // ---- walk ------------------------------------------------------------------
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  int32_t MoveStartX = 0;
  int32_t MoveStartY = 0;
  uint32_t MoveStart = 0;  // tick the current walk, leap or circling leg began
  // Speed value: speed / 2000 pixels per ms (260 walks 130 pixels a second).
  int32_t Speed = 260;
  int32_t ReportedGroupSpeed = 0;
  // 0 stand, 1 walk, 4 leap, 5 special move, 6 circling flight; 2 and 3
  // make the character unselectable.
  uint8_t Action = 0;
  uint8_t Direction = 4;
  uint8_t AnimFrame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameDuration = 100;
  uint32_t AnimFrameTick = 0;
  // Leap: ground-plane start, velocities and the rising time.
  float LeapStartX = 0, LeapStartY = 0, LeapStartHeight = 0;
  float LeapVelocityX = 0, LeapVelocityY = 0, LeapVelocityHeight = 0;
  int32_t LeapRiseTime = 0;
  uint8_t PoseOverride = 0;
  int32_t SavedX = 0;
  int32_t SavedY = 0;

  // ---- group -----------------------------------------------------------------
  Tgk_Group* Group = nullptr;  // not owned
  // The id the character is acted on by while grouped: its group's id,
  // which is the leader's character id (0 when free). The group formation
  // calls it the group id.
  int32_t GroupTargetId = 0;
  uint8_t GroupLeader = 0;
  // The party as the scene change reads it: party id (0 none) and the
  // party-leader byte.
  int32_t PartyId = 0;
  uint8_t PartyLeader = 0;

  // ---- name colour, marks, effects ---------------------------------------------
  int32_t EvilValue = 0;
  int32_t RedNameValue = 0;
  int32_t FacePicture = -1;
  uint8_t FaceShown = 0;
  uint32_t FaceStartTick = 0;
  int32_t FaceFrameCount = 0;
  uint8_t FightMarkShown = 0;
  uint32_t FightMarkStartTick = 0;
  std::string FightMarkPicture;
  // A timed visual state, kinds 1..4 (0 none).
  uint32_t TimedStateStart = 0;
  uint32_t TimedStateDuration = 0;
  int32_t TimedStateKind = 0;
  uint8_t SpecialFigure = 0;
  int32_t EffectFrameCounter = 0;
  uint8_t HoldOff = 0;
  uint32_t HoldOffTick = 0;
  // Worn slots 1..3 (index 0..2): item categories 1, 3 and 6.
  struct WornSlot {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Extra = 0;
  };
  std::array<WornSlot, 3> Worn{};
  // Low 6 bits: the server's status code (10 = not drawn); bits 6 and 7 two
  // more tint flags.
  uint8_t StatusCode = 0;
  uint8_t TintBits = 0;
  uint8_t FactionMark = 0;
  uint8_t LifeSkillTitle = 0;
  uint8_t MoveEffectOn = 0;
  int32_t MoveEffectOffsetX = 0;
  int32_t MoveEffectOffsetY = 0;
  uint8_t MoveEffectKind = 0;
  int32_t MoveEffectId = 0;
  uint32_t MoveEffectStart = 0;
  uint32_t MoveEffectDuration = 0;

  // ---- followers (owned) -------------------------------------------------------
  std::unique_ptr<Tgk_Car> Cart;
  std::unique_ptr<Tgk_Car> Escort;
  // The hired experts: slot A (Third) for kinds outside 59000..59999, slot
  // B (Fourth) for those (AttachExpert and AttachExpertB elsewhere).
  std::unique_ptr<Tgk_Car> Third;
  std::unique_ptr<Tgk_Car> Fourth;
  // 1 while the character's owl is at home; the owl choice reads the own
  // character's.
  uint8_t OwlAtHome = 0;
  std::unique_ptr<Tvy_Pet> Pet;
  std::unique_ptr<Tgk_Horse> Horse;
  uint8_t Riding = 0;
  int32_t CarriageId = 0;
  int32_t ShipId = 0;
  // The carriage or ferry the character rides (0 none).
  int32_t VehicleId = 0;
  // Non-zero while the character is aboard a ship on the sea map.
  uint8_t AboardShip = 0;
  // The id of the companion that follows the character (0 none), and on a
  // companion the order it carries (flag 1 and the order's value).
  int32_t CompanionId = 0;
  uint8_t CarriesOrder = 0;
  uint16_t OrderValue = 0;
  // The guardian-god kind (1..6) that follows the character and the one
  // that possesses it; 0 for none.
  uint8_t FollowingGod = 0;
  uint8_t PossessingGod = 0;

  // The three flash pictures played over the character.
  std::array<TSingleFlashPicDraw, 3> FlashSlots;
  // Starts picture n in the first slot that is not showing or already
  // holds n; false when none or when the slot refuses it.
  bool StartFlashPicture(int32_t id, int32_t value);
  // Clears the first slot showing picture n; false when none does.
  bool StopFlashPicture(int32_t id);
  // The first slot holding picture n, the third when none does.
  TSingleFlashPicDraw& FlashSlotOf(int32_t id);

  // ---- teleport effect ------------------------------------------------------------------
  // The ring on the ground, the figure rising with its caption, and the
  // burst in which it vanishes. Kinds 0 and 2 are destination teleports,
  // 1 and 3 teleports to the remembered place.
  struct TeleportEffectState {
    uint8_t Active = 0;
    uint8_t Kind = 0;
    uint32_t StartTick = 0;
    uint32_t Elapsed = 0;
    uint8_t RingFrame = 0;
    uint8_t BurstFrame = 0;
    int32_t BaseY = 0;
    int32_t DrawnY = 0;
    uint8_t SoundPlayed = 0;
    // Shared by every character that teleports: read from the archive once.
    std::shared_ptr<const Tgk_Mem8bit> Ring;
    std::shared_ptr<const Tgk_Mem8bit> Burst;
  };
  TeleportEffectState Teleport;
  // The kind the server's kind byte names.
  static uint8_t TeleportKindOfByte(uint8_t b) { return static_cast<uint8_t>((b + 3) % 4); }
  // Flag 0 stops the effect; otherwise it (re)starts with the kind.
  void StartTeleportEffect(uint8_t active, uint8_t kind);
  // One step, every frame.
  void UpdateTeleportEffect();
  // Full size (scene maps) and 3/4 size (ground maps); nothing unless the
  // action state is 5.
  void DrawTeleportEffect(int32_t vx, int32_t vy, int32_t action, std::array<uint16_t, 3>& worn, int32_t tint);
  void DrawTeleportEffectSmall(int32_t vx, int32_t vy, int32_t action, std::array<uint16_t, 3>& worn,
                               int32_t tint);
  // The own character's effect ends at once (battle start, cancelling).
  void EndOwnTeleport();

  // ---- figure variants ------------------------------------------------------------------
  // A disguise code of at most 10,000 is a figure code, a higher one a
  // numbered sprite. The state effects of message 184 (its effect shown,
  // effect code and effect start tick) are these disguise fields and the
  // blink tick.
  uint8_t Disguised = 0;
  uint16_t DisguiseCode = 0;
  uint32_t BlinkTick = 0;
  uint8_t StatusMarkShown = 0;
  uint8_t MarkSpriteKind = 0;
  uint8_t SideKind = 0;
  uint8_t HeadMarkIndex = 0;
  uint8_t OneShotAction = 0;
  uint32_t ActionClock = 0;
  void PlayThrowAction(int32_t x, int32_t y);
  void DrawDisguised(int32_t vx, int32_t vy, int32_t action, std::array<uint16_t, 3>& worn, int32_t tint);
  void DrawDisguisedSmall(int32_t vx, int32_t vy, int32_t action, std::array<uint16_t, 3>& worn, int32_t tint);
  void DrawRankCostume(int32_t vx, int32_t vy, int32_t action, std::array<uint16_t, 3>& worn, int32_t tint,
                       uint8_t size, int32_t rank, int32_t characterId);
  void DrawStatusMark(int32_t vx, int32_t vy, int32_t action, int32_t tint);
  void DrawMarkSprite(int32_t vx, int32_t vy, int32_t action, int32_t tint, uint8_t kind);
  void DrawSideSprite(int32_t vx, int32_t vy, int32_t action, int32_t tint, uint8_t kind);
  void DrawHeadMark(int32_t vx, int32_t vy, uint8_t index);
  bool IsMarkedB() const;
  // The map-3345 look: the special walk value drawn as a disguise code is
  // (a figure code up to 10,000, else a numbered sprite), 3/4 or full size.
  void DrawSpecialMapFigure(int32_t vx, int32_t vy, int32_t tint, std::array<uint16_t, 3>& worn, int32_t action);
  void DrawSpecialMapFigureFull(int32_t vx, int32_t vy, int32_t tint, std::array<uint16_t, 3>& worn,
                                int32_t action);
  // The extra effects: the flag's routine and the routines of the three
  // kind bytes (kind 0 draws nothing). Their pictures go through the
  // character blitter's ExtraEffect.
  void DrawExtraEffectA(int32_t vx, int32_t vy, int32_t tint, int32_t action);
  void DrawExtraEffect1(int32_t vx, int32_t vy, uint8_t kind, int32_t tint, int32_t action);
  void DrawExtraEffect2(int32_t vx, int32_t vy, uint8_t kind, int32_t tint, int32_t action);
  void DrawExtraEffect3(int32_t vx, int32_t vy, uint8_t kind, int32_t tint, int32_t action);

  // ---- overlays -------------------------------------------------------------------------
  // The staged animation: three picture strips that play in turn over the
  // character while this flag is set; it clears itself at the end.
  // (EffectStripsOn elsewhere; StartTripleEffect is LoadEffectStrips.)
  uint8_t TripleActive = 0;
  std::array<std::unique_ptr<Tgk_Mem8bit>, 3> TripleStrips;
  uint32_t TripleTick = 0;
  std::array<uint8_t, 3> TripleFrames{};
  void StartTripleEffect();
  void DrawTripleEffect(int32_t vx, int32_t vy);
  // The staged animation at its place among the marks over the head.
  void DrawStagedAnimation(int32_t vx, int32_t vy) { DrawTripleEffect(vx, vy); }
  struct TimedOverlay {
    uint8_t Active = 0;
    int16_t Frame = 0;
    uint8_t PlayOnce = 0;
    uint32_t Tick = 0;
  };
  std::array<TimedOverlay, 7> Overlays{};
  void AdvanceOverlays();
  void DrawOverlays(int32_t x, int32_t y);
  int16_t GlowA = 0, GlowB = 0;
  uint32_t GlowTick = 0;
  std::array<int16_t, 7> AuraFrames{};
  uint32_t AuraTick = 0;
  void StepItemGlow();
  bool WearsGlowWeapon() const;
  bool HasAura() const;
  // The stall sign: five lines shown in turn every 3 s.
  std::array<std::string, 5> StallLines;
  uint8_t StallSignPresent = 0;
  uint8_t StallLine = 0;
  uint32_t StallTick = 0;
  uint16_t StallColour = 0xFFFF;
  // How many call-out sentences the stall's last sign message gave.
  uint8_t StallLineCount = 0;
  int32_t StallX = 0, StallY = 0;
  void DrawStallSign(int32_t vx, int32_t vy);

  // The pet-visit effect request: the next draw starts the 15-second face
  // animation above the character.
  uint8_t GreetingTrigger = 0;
  uint8_t GreetingShown = 0;
  uint32_t GreetingStartTick = 0;
  // Set to 1 and 10102 when the character is reported on map 3345.
  uint8_t SpecialWalk = 0;
  int32_t SpecialWalkValue = 0;
  std::array<uint8_t, 7> StatusEffects{};  // 21..27
  // The effect bytes of status counters 15 and 19.
  uint8_t StatusEffect15 = 0;
  uint8_t StatusEffect19 = 0;
  // The qi the own character shows (the role's Qi after a role message),
  // and the page-3 index of the entry of item 48012 or 48015 that last
  // filled a hole of that page.
  int32_t ShownQi = 0;
  int32_t Item48012Index = -1;
  // A bank visit running through the portable-bank item: the flag, and the
  // page-3 index of that item (set by the item's use, cleared by the bank).
  uint8_t PortableBankFlag = 0;
  int32_t PortableBankSlot = 0;
  uint8_t TintOverride21 = 0;
  uint8_t TintOverride22 = 0;
  uint8_t Hidden = 0;
  uint8_t ExtraEffectFlag = 0;
  // 1 hit effect A, 2 circling, 4 mark, 16 hit effect B.
  uint8_t EffectBits = 0;
  // The love actions between spouses: hearts shown over the character and
  // the character it is paired with (0 none).
  uint8_t ShowsHearts = 0;
  int32_t LovePartner = 0;
  uint8_t EffectFrame = 0, EffectKind = 0, EffectValue = 0, EffectFrameTime = 0;
  uint32_t EffectStartTick = 0;
  // The inner-pill marks of the seven slots (1 shown).
  std::array<uint8_t, 7> InnerPillMarks{};

  // ---- circling flight ---------------------------------------------------------
  std::array<uint16_t, 8> CircleX{};
  std::array<uint16_t, 8> CircleY{};
  uint8_t CirclingFrame = 0, CirclingStep = 0, CirclingFrameTime = 0, CirclingHeight = 0, CirclingSpeed = 0,
          CirclingPictureShown = 0;
  uint32_t CirclingFrameTick = 0;
  int32_t CirclingDuration = 0;  // seconds
  uint32_t CirclingStartTick = 0;
  uint8_t Landing = 0;
  uint8_t Circling = 0;

  std::array<uint8_t, 3> ExtraEffects{};
  uint8_t HasChild = 0;
  // A child follows another character: it leaves the children manager with
  // its parent (the roster calls this when it frees the character).
  void DropChildRecord();
  std::array<int32_t, 3> ContestValues{};
  uint8_t ContestHighlight = 0;
  // The character's home server (1..200) and its name, for players met on
  // a cross-server connection, and its cross-server battle record.
  uint16_t ServerNumber = 0;
  std::string ServerName;
  int32_t PXQWins = 0;
  int32_t PXQLosses = 0;
  int32_t PXQRank = 0;
  // The cross-server game (1..500) whose seats the character uses; 0 none.
  uint16_t PXQGameIndex = 0;
  // Non-zero while a martial-art move animation plays on the character.
  uint8_t MoveAnimating = 0;
  // The frame rows of the two suit marks.
  std::array<int32_t, 2> SuitRows{};
  // The frame rows of the title-grade mark by the player record's title
  // grade 1..10 (index 0 unused).
  std::array<int16_t, 11> TitleRows{};

  // ---- identity and the player record --------------------------------------------
  // Stores the id and links the known-player record of that id, adding one
  // when there is none (and none when the known players are full).
  void SetId(int32_t id);
  // The linked record, null when there is none.
  Tgk_Player* Player() const;
  std::string GetName() const;
  void SetName(const std::string& name);
  std::string GetSecondName() const;
  uint8_t GetProfession() const;
  void SetProfession(uint8_t code);
  uint8_t GetFigure() const;
  void SetFigure(uint8_t code);
  int32_t GetAttribute23() const;
  void SetMap(uint16_t map) { MapNumber = map; }
  void SetShownOnMap(uint8_t flag) { ShownOnMap = flag; }
  // The name as labels and bubbles show it: a blank code or blank byte at
  // either end becomes visible (A1 B7, 0x0A); empty for a cut pair.
  std::string GetDisplayName() const;
  // The own character is the one the roster keeps in slot 0.
  bool IsOwn() const;

  // ---- position ------------------------------------------------------------------
  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
  void SetX(int32_t x) { X = x; }
  void SetY(int32_t y) { Y = y; }
  void SetPosition(int32_t x, int32_t y) {
    X = x;
    Y = y;
  }

  // ---- tests and click ids ---------------------------------------------------------
  bool IsSelectable() const;
  int32_t GetClickId() const;
  int32_t GetTargetId() const;
  int32_t GetBattleTargetId() const;
  int32_t GetIdOutsideBattle() const { return StatusCode == 2 ? -1 : Id; }
  // Whether the screen point lies in reach of the character for the own
  // role's held tool, its compose tool, or the kind given.
  bool IsInToolReach(int32_t x, int32_t y) const;
  bool IsInComposeReach(int32_t x, int32_t y) const;
  bool IsInReachFor(int32_t kind, int32_t x, int32_t y) const;

  // ---- worn items ----------------------------------------------------------------
  // Category 1, 3 or 6 chooses worn slot 1, 2 or 3; others do nothing.
  void SetWornItem(int32_t category, uint16_t itemId, uint8_t extra, uint16_t value);
  void ClearWornItem(int32_t category);
  // Slots 1 and 2; slot 3 (category 6) stays.
  void ClearWornItems();

  // ---- followers -----------------------------------------------------------------
  void AttachCart(int32_t kind);
  void FreeCart() { Cart.reset(); }
  void AttachEscort(int32_t kind, const std::string& name);
  void DetachEscort() { Escort.reset(); }
  void AttachThird(int32_t kind);
  void FreeThird() { Third.reset(); }
  void AttachFourth(int32_t kind);
  void FreeFourth() { Fourth.reset(); }
  void ShowPet(int32_t kind, const std::string& name);
  void HidePet() { Pet.reset(); }
  void Mount(int32_t kind);
  void Dismount();
  void RideOn();
  void RideOff();
  // (number of followers, place of the asking follower in the line).
  void LinePlaceFirst(int32_t& count, int32_t& place) const;
  void LinePlaceAfterCart(int32_t& count, int32_t& place) const;
  void LinePlaceAfterEscort(int32_t& count, int32_t& place) const;
  void LinePlaceAfterThird(int32_t& count, int32_t& place) const;
  void LinePlaceLast(int32_t& count, int32_t& place) const;

  // ---- timed state and effects ------------------------------------------------------
  void SetTimedStateFromRecord(int32_t v);
  void SetTimedStateByItem(uint16_t itemId);
  void ClearTimedState() { TimedStateKind = 0; }
  // A timed mark (kinds 1..4) shown over the character for MarkMs from now;
  // kind 0 ends the mark.
  static constexpr uint32_t MarkMs = 1000000;
  int32_t MarkKind = 0;
  uint32_t MarkStart = 0;
  void StartMark(int32_t kind, uint32_t now) {
    MarkKind = kind;
    MarkStart = now;
  }
  // The server's action state and state flags of the character, and its two
  // display bytes.
  uint8_t ActionState = 0;
  uint8_t StateFlags = 0;
  std::array<uint8_t, 2> DisplayBytes{};
  // The character state flags 1..10 of the master and apprentice family
  // (flag n at index n - 1); their drawing belongs to the character's look.
  std::array<uint8_t, 10> CharacterFlags{};
  // Event values the contest messages set: the own character's event flag
  // (169/99), three bytes of any character (169/109, 187, 188) and the
  // event bits (bit 0: the zodiac draw's mark, 169/212).
  uint8_t EventFlag = 0;
  uint8_t EventByteA = 0, EventByteB = 0, EventByteC = 0;
  uint8_t EventBits = 0;
  void ShowFightMark();
  // One step of the move effect at the screen point: the move's animation
  // (loaded or found by the effect id) played from the point to itself at
  // the normal step; kind 0 plays it as a map animation.
  void PlayMoveEffect(int32_t x, int32_t y, uint8_t kind, int32_t effectId);
  void SetMoveEffect(int32_t offsetX, int32_t offsetY, uint32_t duration, uint32_t start, uint8_t kind,
                     int32_t effectId);
  void ShowItemEffect(uint16_t itemId);

  // ---- records ---------------------------------------------------------------------
  // The character record: id (0, read and not used), name with its length
  // byte (4), second name with its length byte (21), map (38), x (42), y (46).
  static constexpr size_t RecordSize = 50;
  static constexpr size_t AppearanceSize = 90;
  static constexpr size_t AppearanceUpdateSize = 48;
  // RangeError, with nothing changed, for a record shorter than its size or a
  // text longer than its field.
  void LoadFromRecord(const std::string& record);
  // Take a 90- or 48-byte appearance record off the front of the text.
  void LoadAppearance(std::string& text);
  void LoadAppearanceUpdate(std::string& text);

  // ---- action and placement ----------------------------------------------------------
  // Nothing when the state is already current; else the state, frame,
  // frame duration and frame count.
  void SetAction(uint8_t state, uint8_t frame, uint16_t duration, uint8_t count);
  void Stand() { SetAction(0, 0, 100, 8); }
  void PlaceAt(int32_t x, int32_t y, uint8_t direction);
  void PlaceFacing(int32_t x, int32_t y);
  void SetDeckPosition(int32_t x, int32_t y);

  // ---- walking by time -------------------------------------------------------------
  // speed = 14 v - 20, 20 below 3; the walk frame interval follows.
  void SetSpeed(uint8_t v);
  int32_t GetSpeed() const { return Speed; }
  // The slowest of the character and its group.
  int32_t GetWalkSpeed();
  void SettleMoveClock();
  void WalkTo(int32_t x, int32_t y);
  void WalkFromTo(int32_t reportedX, int32_t reportedY, int32_t x, int32_t y);
  void WalkToOnDeck(int32_t x, int32_t y);
  void LeapTo(int32_t fromX, int32_t fromY, int32_t x, int32_t y);
  void StopHere();
  void Step();
  void StepOnDeck();
  void StepCircling(uint32_t elapsed);

  // ---- drawing, once per frame ----------------------------------------------------
  // The draw-pass entry: the figure on the map or the deck, and the move
  // effect. (vx, vy) is the view origin.
  void Draw(int32_t vx, int32_t vy);
  // The per-frame work and the figure on the map.
  // The race on the race map: merchants on the race mount, the runners on
  // their mounts 20 pixels lower than their figures; true when the race
  // took the character (others are not drawn while it shows).
  static constexpr int32_t kRaceMountSprite = 20581;
  bool DrawRaceFigure(int32_t vx, int32_t vy, int32_t tint, int32_t kind, std::array<uint16_t, 3>& worn);
  void DrawFigure(int32_t vx, int32_t vy);
  // The figure on a ship's deck.
  void DrawOnDeck(int32_t vx, int32_t vy);
  // The overlay passes, onto the display surface.
  void DrawStatusIcon(Surface& target, int32_t vx, int32_t vy);
  // The same icon, stepped alike, over a figure standing at the screen
  // point (x, y) of a picture, boxed as on a ground map (the battle field
  // draws its fighters so).
  void DrawStatusIconAt(Tgk_PlainPic& target, int32_t x, int32_t y);
  void DrawEffects(Surface& target, int32_t vx, int32_t vy);
  void DrawFightMark(Surface& target, int32_t vx, int32_t vy);
  // The light spot of the timed state, into the light map.
  void DrawLightSpot(int32_t vx, int32_t vy);
  void DrawHearts(int32_t vx, int32_t vy);
  void DrawMarkEffect(int32_t vx, int32_t vy);
  // One frame of an effect picture added onto the display, clipped to the
  // 800 x 490 map area; key colour 0.
  static void DrawEffectAnim(Surface& target, const Tgk_MemSur& picture, int32_t x, int32_t y, const Rect& source);
  // The tint of this frame: the rotation over the active tint sources (the
  // deck uses the tint and status bits only). Updates Tint and its tick.
  uint8_t ChooseTint(bool deck);
  // The tint of the figure this frame: the rotation, then the overrides
  // 21 and 22 (22 wins).
  int32_t FigureTint();
  // The animation kind of this frame's figure (may clear the pose override).
  int32_t AnimationKind();
  // The worn list handed to the sprite engine; tint 10 when slot 2's item
  // 27068 is worn in the small hours.
  std::array<uint16_t, 3> WornList(int32_t& tint) const;
  // Where the bubble and hearts of a ship's character are: its deck.
  int32_t ShownX() const { return ShipId != 0 ? DeckX : X; }
  int32_t ShownY() const { return ShipId != 0 ? DeckY : Y; }

  // ---- labels, bubbles and faces -----------------------------------------------------
  // RGB565 colours of the label name and of the bubble's speaker.
  static uint16_t NameColour(int32_t redName, int32_t evil);
  static uint16_t SpeakerColour(int32_t redName, int32_t evil);
  void DrawLabels(Surface& target, int32_t vx, int32_t vy);
  // Where the organisation's badges go (places 8..1, then 9) on the map or,
  // counting places 1..8 only, in the vehicle view; places beyond the
  // offset tables are left out.
  struct BadgeSpot {
    int32_t Place, X, Y;
    bool operator==(const BadgeSpot&) const = default;
  };
  std::vector<BadgeSpot> BadgeSpots(int32_t vx, int32_t vy, bool vehicle) const;
  // "伐木新手" .. "厨师宗师" for 1..110; empty otherwise.
  static std::string LifeSkillTitleText(uint8_t v);
  void DrawVehicleLabel(Surface& target, int32_t vx, int32_t vy);
  void DrawBubble(Surface& target, int32_t vx, int32_t vy);
  // Starts face picture 0..27 and writes its sentence to the chat log;
  // other kinds do nothing.
  void ShowFaceMessage(int32_t kind, int32_t otherId);
  static constexpr int32_t FaceKinds = 28;
  // The face picture's name ("fce001".."fce028").
  std::string FaceName;
  // ---- the map view's overlay passes ----------------------------------------------------
  // The display surface the overlay passes draw on (set by the scene while
  // they run; nothing is drawn without it) and the entries the map view
  // calls, at its view origin.
  static Surface* OverlaySurface;
  void DrawStatusIcon(int32_t vx, int32_t vy);
  void DrawBubble();
  void DrawEffects();
  // The character's sign (its stall sign), in the third overlay pass.
  void DrawSign(int32_t vx, int32_t vy) { DrawStallSign(vx, vy); }
  void DrawLabels();
  void DrawVehicleLabel();
  void DrawFightMark();

 public:
  // The own role's timed request, kill-intent and practice pills: ended
  // with their notices once run out, or on leaving the practice cave; the
  // battle runs them in its logic step while the map does not draw.
  void RunOwnTimers();

 private:
  // Where the player record was found last (checked by id before use).
  mutable int playerIndex_ = -1;
  // The shown form of the last name asked for (the label asks every frame),
  // and whether that name ends in a cut pair, which shows nothing.
  mutable std::string shownNameOf_;
  mutable std::string shownName_;
  mutable bool shownNameCut_ = false;
  void DrawFigureOnMap(int32_t vx, int32_t vy, int32_t tint, int32_t kind, int32_t sceneKind);
  void DrawOverheadMarks(int32_t vx, int32_t vy, bool ground);
  // The arena battle mode's players on the own maps 17011..17090 are drawn
  // by the first extra-effect routine only; true when this is one.
  bool DrawAsArenaPlayer(int32_t vx, int32_t vy, int32_t tint, int32_t action);
  // The teleport effect, a disguise or a rank costume in place of the
  // figure (true when one was drawn), then the ground maps' marks.
  bool DrawFigureVariant(int32_t vx, int32_t vy, int32_t tint, int32_t kind, std::array<uint16_t, 3>& worn,
                         bool small, bool ground);
  void DrawCommonTail(int32_t vx, int32_t vy, int32_t tint, int32_t action);
  void StartWalk(int32_t x, int32_t y);
  void StepAnimation(bool mapStep);
  // The walk formula from the move start toward the target after e ms at
  // speed s, clamped at the target; false when the walk has no length.
  void WalkPoint(int32_t s, uint32_t e, int64_t& nx, int64_t& ny) const;
  void ExpireBubble();
  // The first steps of a walk on the position (px, py): no walk (standing
  // now), a jump onto a target outside the ±3000 box, or a move forward.
  enum class WalkResult { NoWalk, Jumped, Moved };
  WalkResult WalkOn(int32_t& px, int32_t& py, int32_t s, uint32_t e);
  // Standing on arrival; the own character's walked distance grows.
  void EndWalkStep(int32_t px, int32_t py, int32_t x0, int32_t y0);
  void ApplyAppearance(const std::string& r, size_t worn, size_t evil, size_t status, size_t cart, size_t timed,
                       size_t escort, size_t pet, size_t speed);
  void BeginCirclingLeg(bool capsSetSpeed);
};

// The roster's ranked list (ranks 1..4, 0 when absent) and its three mark
// lists; IsMarkedPlayerB's three are the ones family message 47/9 names
// (prize exchanges offer them a bonus, battle kind 28 tallies them).
int32_t PlayerRankOf(int32_t id);
bool IsMarkedPlayerA(int32_t id);
bool IsMarkedPlayerB(int32_t id);
bool IsMarkedPlayerC(int32_t id);

#include "chars/gk_manmanager.h"
