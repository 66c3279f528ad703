// The record of the running battle. It exists from battle start to battle
// end; CurrentFight is null otherwise. Every routine of the battle code tests
// CurrentFight first and then works on it directly.
//
// What callers rely on:
// - A new record is zero everywhere (counters, flags, tables, grid cells,
//   strings); TBX_Fight::Create adds the start-of-battle defaults (music,
//   NPC hold) and TBX_Fight::Destroy runs the end-of-battle steps before
//   freeing it. Constructing one directly (tests) does neither.
// - `Human` is trivially copyable: its texts live in fixed arrays and its
//   stopwatches and timers are handles into tables of the fight, so the
//   fighter index (`DrawTable`) is rebuilt by plain copies.
// - The three cell grids (walk cells, grid cells with their 255 occupancy
//   counters, cell effects; about 36 MB) are allocated once for the program
//   and zeroed for each new record. Cell accessors check their indices and
//   raise RangeError outside the grid.
//
// Other names of the same fields used by the battle rules: `CharacterId` is
// `CharId`, `Facing` is `Direction`, `GridMax` is `GridExtent`, `StepCost` is
// `Range` (cells per move), `FighterSlot` is a people or NPC slot.
// The event-fight messages name some of them again: `Human.Id` is `CharId`,
// `Human.NpcKind` is `Number` (NPC table), `LifeDown` is `Hurt`, `LifeUp` is
// `Healed`, `LifeDelta` is `LastDamage`, `ScreenX`/`ScreenY` are
// `PosX`/`PosY`, `ActionState` is `ActionStage`, `LastRow`/`LastColumn` are
// `PrevRow`/`PrevColumn`, `TargetRow`/`TargetColumn` are
// `AimRow`/`AimColumn`; a grid cell's `ObjectId` is `CellItem` and its
// `ObjectAux` is `CellItem2`; the fight's `GridChanged` is `RedrawField`, its
// `FlagHolders` are `GoalHolder1`/`GoalHolder2` at (`GoalRow1`,
// `GoalColumn1`) and (`GoalRow2`, `GoalColumn2`); its third table of 500
// fighters is `DrawTable`.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "battle/ktime.h"
#include "battle/tgtime.h"

// A Pascal short string of at most N bytes, stored inline.
template <size_t N>
struct ShortText {
  uint8_t Length = 0;
  char Bytes[N]{};

  void Set(std::string_view text) {
    Length = static_cast<uint8_t>(text.size() < N ? text.size() : N);
    std::memcpy(Bytes, text.data(), Length);
  }
  void Clear() { Length = 0; }
  bool Empty() const { return Length == 0; }
  std::string Str() const { return std::string(Bytes, Length); }
};

// One timed state of a fighter: code byte, kind byte, on byte, the value
// left and the full value.
struct FighterTimedState {
  uint8_t Code = 0;
  uint8_t Kind = 0;
  uint8_t On = 0;
  int32_t Remaining = 0;
  int32_t Full = 0;
};

// One fighter of the battle (a person or an NPC). Timers are handles: 0
// none, else an index + 1 into the fight's tables (FighterWatch, KTimers,
// Images).
struct Human {
  uint8_t CommandReady = 0;
  uint8_t InUse = 0;
  // Person: character id; NPC: NPC kind (38179 is the guardian kind).
  int32_t Number = 0;
  // The character id; NPC fighters have ids of 100,000,000 and more.
  int32_t CharId = 0;
  int32_t Life = 0;
  int32_t MaxLife = 0;
  int32_t OwnerId = 0;
  int32_t MasterSlot = 0;
  ShortText<20> ShortName;
  uint8_t Camp = 0;
  uint8_t SavedCamp = 0;
  // Set when the fighter stepped on a poison mine.
  uint8_t SteppedOnMine = 0;
  uint16_t OrganisationId = 0;
  int32_t LinkedSlot = 0;
  int32_t FollowerSlot = 0;
  ShortText<4> HitText;
  int32_t HitTextX = 0, HitTextY = 0;
  uint8_t LifeChanged = 0;
  uint8_t Hurt = 0, Healed = 0;
  uint8_t MoveNameTimer = 0;
  uint8_t HitTextOn = 0;
  ShortText<30> FloatText1;
  int32_t FloatText1X = 0, FloatText1Y = 0;
  uint8_t FloatText1Phase = 0;
  ShortText<8> FloatText2;
  int32_t FloatText2X = 0, FloatText2Y = 0;
  ShortText<30> FloatText3;
  int32_t FloatText3X = 0, FloatText3Y = 0;
  uint8_t FloatText2Phase = 0, FloatText3Phase = 0;
  ShortText<30> FloatText4;
  int32_t FloatText4X = 0, FloatText4Y = 0;
  uint8_t FloatText4Phase = 0;
  uint8_t Down = 0;
  int32_t LastDamage = 0;
  int32_t ShownValue[31]{};
  ShortText<30> MoveName;
  int32_t ShownArtId = 0;
  int32_t MoveNameX = 0, MoveNameY = 0;
  uint8_t CoopStart = 0;
  uint8_t ShowCodeA = 0;
  uint8_t EffectFrameA = 0;
  uint8_t ArtEffect3 = 0;
  uint8_t HitState = 0;
  uint8_t EffectFrameB = 0, EffectFrameC = 0;
  uint8_t ShowCodeB = 0;
  uint8_t EffectFrameD = 0;
  int32_t AbsorbOn[4]{};
  int32_t AbsorbAmount[4]{};
  int32_t StartDelay = 0;
  uint8_t ActionCode = 0;
  uint8_t ActionResult = 0;
  int32_t DeployArt = 0;
  int32_t CurrentArt = 0;
  uint8_t RingOn = 0;
  int16_t ItemSlots[12]{};
  uint16_t LookIndex = 0;
  uint8_t ListKind = 0;  // DrawTable: 1 person, 2 NPC
  int32_t PosX = 0, PosY = 0;
  uint8_t AnimFrame = 0;
  uint8_t Direction = 0;
  uint8_t AimColumn = 0, AimRow = 0;
  uint8_t SecondColumn = 0, SecondRow = 0;
  uint8_t AreaColumn = 0, AreaRow = 0;
  int32_t RosterIndex = 0;
  uint8_t JoinOrder = 0;
  uint8_t Placed = 0;
  uint8_t Column = 0;
  uint8_t Row = 0;
  int32_t DestX = 0, DestY = 0;
  uint8_t MaskedAimColumn = 0, MaskedAimRow = 0;
  uint8_t MoveColumn = 0, MoveRow = 0;
  int32_t RestX = 0, RestY = 0;
  uint8_t PrevRow = 0, PrevColumn = 0;
  uint8_t Jumping = 0;
  int32_t JumpHeight = 0;
  int32_t MoveDistance = 0;
  int32_t RemainingLength = 0;
  uint8_t Arrived = 0;
  uint8_t Gauge = 0;
  uint8_t OnHoverCell = 0;
  uint8_t AreaHit = 0;
  int32_t AnimCounter = 0;
  int32_t TargetSlot = 0;
  uint8_t TargetTable = 0;
  uint8_t Range = 0;
  uint8_t JumpRange = 0;
  uint8_t ActionStage = 0;
  int32_t MoveId = 0;
  uint16_t MoveLevel = 0;
  uint16_t NpcLevel = 0;
  uint8_t NpcBehaviour = 0;
  uint8_t BehaviourCopy[32]{};
  uint16_t ActionTimer = 0;  // KTimers handle
  uint8_t GunAimed = 0;
  uint8_t Hidden = 0;
  uint8_t BlinkStep = 0;
  uint8_t NewDirection = 0;
  uint8_t NotDrawn = 0;
  uint16_t WeaponItemId = 0;
  int32_t CoopArt = 0;
  ShortText<30> CoopArtName;
  uint8_t CoopShow1 = 0, CoopShow2 = 0;
  uint8_t SectSkillPoints = 0;
  uint16_t SectSkillTimer = 0;  // KTimers handle
  uint8_t SectSkillCharging = 0;
  uint16_t EffectImage = 0;  // Images handle
  uint16_t Watch = 0;        // FighterWatch handle
  int32_t MoveStyle = 0;
  uint8_t StyleBase = 0, StyleBase2 = 0;
  int32_t InnerForce = 0;
  int32_t BigBattleSlow = 0;
  // The 28 status counters, numbered as the own role's.
  int16_t StatusValues[28]{};
  // Battle kind 19 flags 1..74 (index 0 unused): 35 SeeInvisible, 36
  // Invisible.
  uint8_t StatusFlags[75]{};
  int32_t BaseDelay = 0;
  int32_t ActionDelay = 0;
  int32_t DelayCounter = 0;
  uint8_t AuraOn = 0;
  uint32_t EffectStamp = 0;
  int16_t EffectCounters[3]{};
  uint8_t EffectBytes[2]{};
  uint16_t RoleByte = 0;
  int32_t ActionCount = 0;
  uint8_t HitToggle = 0, FacesOwner = 0;
  uint8_t SeeHidden = 0, Cloaked = 0;
  uint8_t MountIsFigure = 0, MountShown = 0;
  // The shield an event puts on the fighter: its kind, what it still holds
  // (the loss display counts while both are set) and a third word.
  int16_t MountSprite = 0;
  int32_t MountLife = 0;
  uint16_t MountWord = 0;
  uint8_t EffectFrameF = 0;
  int32_t EffectValueF2 = 0;
  uint8_t EffectFrameG = 0;
  int32_t EffectValueG = 0;
  uint8_t SiegeRole = 0;
  int32_t GroupFormation = 0;
  uint8_t FormationProgress = 0, FormationBonus = 0, FormationFormed = 0;
  uint8_t FormationCells[5][6]{};
  uint8_t LastGroupFormation = 0;
  uint8_t SpriteShow = 0;
  int32_t EffectCounterE = 0;
  int32_t MoneyShown = 0;
  uint8_t FootprintSize = 0;
  uint8_t NpcShape = 0, NpcShapeUnit = 0;
  uint8_t SpanRows = 0, SpanColumns = 0;
  uint8_t AiStep = 0;
  uint8_t AiSubStep = 0;
  int32_t FleeRow = 0, FleeColumn = 0;
  uint16_t Figure = 0;
  uint16_t Profession = 0;
  uint16_t HealItemId = 0;
  uint16_t PreparedArtId = 0;
  uint8_t PreparedItemKind = 0;
  uint16_t PreparedItemIndex = 0;
  uint16_t PreparedItemPlace = 0;
  uint8_t PreparedItemSlot = 0;
  uint8_t PreparedItemCount = 0;
  uint8_t MoveFlag = 0;
  int32_t WaypointX = 0, WaypointY = 0;
  // The planned path (battle rules): up to 8 entries of column, row and a
  // spare byte; entry 0 is the destination. The count of entries written
  // and the entry being walked to.
  uint8_t Waypoints[8][3]{};
  uint8_t WaypointCount = 0;
  uint8_t WaypointIndex = 0;
  // Formations: the fighter stands in an established formation; the
  // members of its camp counted in formation.
  uint8_t InFormation = 0;
  uint8_t FormationMembers = 0;
  // NPC decisions: the fighter is busy with an action and decides nothing;
  // a per-person counter of some event battles; the fighter is an
  // objective of its battle.
  uint8_t Busy = 0;
  uint8_t EventCount = 0;
  uint8_t ObjectiveMark = 0;
  // Kinds 40116..40122 may escape toward FleeRow/FleeColumn; once escaped
  // the NPC has left the fight.
  uint8_t EscapeCapable = 0;
  uint8_t Escaped = 0;
  uint8_t HoldsTally = 0;
  uint8_t TallyFlag2 = 0;
  int32_t StatusMark = 0;
  uint8_t FadeLevel = 0;
  // The drawing's memory: the mount sprite last drawn (people) and the
  // giant's last drawn frame (NPCs).
  int16_t LastMountSprite = 0;
  uint8_t LastGiantFrame = 0;
  uint8_t GuardHold = 0;
  uint8_t RoleIndex = 0;
  // 0 off, 1 switched on, 2 confirmed.
  uint8_t SwitchState = 0;
  // Timed states of kinds 1, 2, 3 and 24, in that order.
  FighterTimedState TimedStates[4]{};
  // NPC decisions: the NPC was hit (it may then strike back); the art slot
  // 0..2 of its chosen art and that art's category and trait bytes.
  uint8_t Provoked = 0;
  uint8_t ArtSlot = 0;
  uint8_t ArtCategory = 0, ArtTrait = 0;
  // The own fighter: 1 while the own sect skill lasts.
  int32_t SkillState = 0;
  // ---- what the event-fight messages keep per fighter ----
  // The NPC's decisions were started by a life list.
  uint8_t AiStarted = 0;
  // A poison mark (200 while marked) and its value.
  int32_t PoisonValue = 0;
  uint16_t PoisonMark = 0;
  // Special states A (with its count) and B (with its point).
  uint8_t SpecialA = 0, SpecialB = 0;
  uint16_t SpecialCount = 0;
  uint16_t SpecialX = 0, SpecialY = 0;
  // An effect mark: its kind and whether it shows.
  uint8_t EffectKind = 0;
  int32_t EffectOn = 0;
  // A state label over the fighter and where it is drawn.
  uint8_t LabelShown = 0;
  ShortText<30> LabelText;
  int32_t LabelX = 0, LabelY = 0;
  // A special action (trap moves, event skills): its step, the flag, the
  // skill and the frames before it starts.
  uint8_t ActionStep = 0;
  uint8_t SpecialAction = 0;
  int32_t SpecialSkill = 0;
  int32_t ActionCountdown = 0;
  // Battle kind 13: the event mark copied from the own role; battle kind
  // 28: one of the three leaders.
  uint16_t EventMark = 0;
  uint8_t TopRank = 0;
  // ---- the hero battle (kind 19) ----
  // The participant slot 1..14 of a hero, a random byte drawn at placement,
  // the turn (count, phase, wait, with the copies the drawing compares),
  // the sight radius and its phase, and the gauge's phase.
  uint8_t VexaSlot = 0;
  uint8_t RandomByte = 0;
  int32_t TurnCount = 0, TurnCountCopy = 0;
  double TurnPhase = 0, TurnPhaseCopy = 0;
  int32_t TurnWait = 0;
  uint8_t SightRadius = 0;
  double SightPhase = 0;
  double GaugePhase = 0;
  // The fallen own hero waits to be placed again.
  uint8_t AwaitingRevival = 0;
  // A watched action was seen; a skill shows (its animation code) and the
  // kind of the action.
  uint8_t ActionWatch = 0, ActionSeen = 0;
  uint8_t SkillActive = 0;
  int32_t SkillAnimation = 0;
  int32_t ActionKind = 0;
  // The event marks 1..4 (index 0 unused) and the event state byte the
  // event messages give the fighter.
  uint8_t StatusMarks[5]{};
  uint8_t EventState = 0;
};
static_assert(std::is_trivially_copyable_v<Human>);

// A large NPC or field structure (256 of them).
struct BattleStructure {
  uint8_t InUse = 0;
  int32_t Id = 0;
  uint16_t RuleValue = 0;
  int32_t NpcIndex = 0;
  int32_t Kind = 0;
  // Where its element's picture is drawn from its anchor cell.
  int32_t DrawX = 0, DrawY = 0;
  int32_t Row = 0, Column = 0;
  int32_t Width = 0, Depth = 0;
  uint8_t ActionState = 0;
  int32_t Strength = 0;
  // The hovered cell lies on it; it is a target of the pending own attack.
  uint8_t Hovered = 0, Targeted = 0;
  uint8_t Attackable = 0;
  uint8_t Camp = 0;
};

// A battle object (1,501 of them, index 0..1500).
struct BattleObject {
  uint8_t InUse = 0;
  uint16_t Kind = 0;
  int32_t NpcIndex = 0;
  int32_t Id = 0;
  uint16_t Template = 0;
  uint16_t Row = 0, Column = 0;
  uint8_t Byte1 = 0;
  uint8_t HeightSteps = 0;
  uint8_t RuinFrame = 0;
  uint8_t Mode = 0;
  int32_t Strength = 0, Depth = 0, Width = 0;
  uint8_t BarShown = 0;
  uint8_t Frame = 0;
  uint8_t HitFlag = 0;
  uint8_t TargetFlag = 0;
  uint8_t Attackable = 0;
  uint8_t Camp = 0;
  uint8_t ActionState = 0;
  uint8_t TargetRow = 0, TargetColumn = 0;
  uint8_t Switch = 0;
};

// One entry of a command button's list.
struct WugonRd {
  ShortText<30> Name;
  int32_t ArtId = 0;
  int16_t Level = 0;
};

// A command button of the battle panel (and, as CommandState, the command
// menu's own state).
struct TableStructure {
  uint8_t Enabled = 0;
  int32_t X = 0, Y = 0;
  ShortText<20> Caption;
  TGTime Watch;
  uint8_t CaptionLatch = 0;
  uint8_t EntryCount = 0;
  WugonRd Entries[17];
};

// The command menu's state (the bytes of the extra TableStructure).
struct CommandMenuState {
  uint8_t CommandMenuOpen = 0;
  uint8_t CommandMenuLevel = 0;
  int32_t SubMenuShiftX = 0, SubMenuShiftY = 0;
  uint8_t ChosenCommand = 0;
  uint8_t HighlightedItem = 0;
  // Index 1: the command being prepared (OwnActionMode); 2: the chosen
  // sub-menu entry (OwnSubChoice).
  uint8_t CommandPath[6]{};
  uint8_t RepeatLevel = 0, RepeatCommand = 0, RepeatChoice = 0;
  uint8_t RepeatPending = 0;
  uint8_t RepeatBlocked = 0;
  uint8_t& OwnActionMode() { return CommandPath[1]; }
  uint8_t& OwnSubChoice() { return CommandPath[2]; }
};

// A story line of a scripted battle.
struct StoryLine {
  uint16_t SpeakerKindId = 0;  // 0 ends the story, 65535 no particular speaker
  int32_t TextId = 0;
  uint8_t Bytes[2]{};
};

// A preset fighter of the battle set.
struct PresetRecord {
  uint8_t Row = 0, Column = 0;
  int16_t PresetId = 0;
  uint8_t Value = 0;
  uint8_t Bytes[3]{};
};

// An NPC preset of the first-frame set-up.
struct NpcPreset {
  uint16_t Kind = 0;
  uint16_t LookIndex = 0;
  ShortText<20> NpcNames;
  uint8_t Byte = 0;
  uint8_t MemberCount = 0;
  uint8_t Bytes[4]{};
};

// The 26-byte end rules record, kept as its bytes (read whole from the rule
// file) with accessors for the fields the judgement reads.
struct EndRules {
  static constexpr size_t Size = 26;
  uint8_t Raw[Size]{};

  uint8_t WipeWinRule() const { return Raw[0]; }
  uint8_t OwnFallRule() const { return Raw[1]; }
  uint16_t FallKindId() const { return Word(2); }
  uint16_t TimeLimit() const { return Word(5); }
  uint8_t CellColumn() const { return Raw[7]; }
  uint8_t CellRow() const { return Raw[8]; }
  uint16_t WeakKindId() const { return Word(10); }
  int32_t WeakLife() const {
    return static_cast<int32_t>(static_cast<uint32_t>(Raw[12]) | static_cast<uint32_t>(Raw[13]) << 8 |
                                static_cast<uint32_t>(Raw[14]) << 16 | static_cast<uint32_t>(Raw[15]) << 24);
  }
  uint8_t RuleMode() const { return Raw[16]; }
  uint8_t EndRuleByte() const { return Raw[17]; }
  uint16_t Word(size_t at) const { return static_cast<uint16_t>(Raw[at] | Raw[at + 1] << 8); }
  void SetWord(size_t at, uint16_t v) {
    Raw[at] = static_cast<uint8_t>(v);
    Raw[at + 1] = static_cast<uint8_t>(v >> 8);
  }
};

// A record of a marker list.
struct MarkerRecord {
  uint8_t InUse = 0;
  int32_t Id = 0;
  int32_t X = 0;
  int32_t Y = 0;
};

// The fight's countdown banner.
class TJumpTimeText {
 public:
  uint8_t Active = 0;
  uint8_t Kind = 0;
  int32_t Seconds = 0;
  TGTime Watch;

  void Reset();
  void Start(uint8_t kind, int32_t seconds);
  bool IsShowing();
  // Kind 1: "模拟比武再过 " + the duration + " 即将结束"; other kinds leave
  // text as it was.
  void GetText(std::string& text) const;
};

// A timed picture of a fighter: the part of the picture to draw and the
// picture's name (its pixels belong to the picture cache).
struct TKImage {
  int32_t SourceRect[4]{};
  std::string Picture;
};

// The three grids of the battle field.
struct WalkCell {
  uint8_t Walkable = 0;
  uint8_t AreaCamp = 0;
  uint8_t FleePoint = 0;
  uint8_t CellLevel = 0;
};

struct FieldGridCell {
  uint8_t MoveMark = 0;
  uint8_t TargetMark = 0;
  uint8_t AreaMark = 0;
  uint8_t FormationMark = 0;
  int32_t FormationId = 0;
  uint8_t FormationCamp = 0;
  uint8_t FormationNeed = 0, FormationSchool = 0, FormationRoleA = 0, FormationRoleB = 0;
  uint8_t FormationSpare = 0;
  int32_t CellX = 0, CellY = 0;
  uint8_t OnScreen = 0;
  int32_t FieldX = 0, FieldY = 0;
  uint8_t MoveRuleByte = 0;
  uint16_t PresetId = 0;
  uint8_t PresetValue = 0;
  uint16_t CellItem = 0;
  uint16_t CellItem2 = 0;
  uint8_t CellItemKind = 0;
  // How many of the ground item lie there (the hero battle's items).
  uint8_t CellItemCount = 0;
  int32_t FormationCount[4]{};
  // The field object on the cell (0 none; 1, 2, 3, 9) and which of its
  // pictures (0..3), placed by the field preparation.
  uint8_t GroundKind = 0;
  uint8_t GroundVariant = 0;
  // The anchor cell of what stands on the cell (event blocks).
  uint8_t AnchorRow = 0, AnchorColumn = 0;
};

struct CellEffect {
  uint8_t EffectKind = 0;
  uint8_t EffectOn = 0;
  uint8_t EffectAge = 0;
};

struct BattleGrids {
  static constexpr int Size = 251;  // rows and columns 0..250
  static constexpr int Camps = 255;
  WalkCell Walk[Size][Size];
  FieldGridCell Cells[Size + 1][Size + 1];  // rows and columns -1..250
  // The count each camp holds on a cell, rows and columns -1..250 as the
  // cells. Camp by camp rather than inside the cells: a cost field reads the
  // first camps' counts of every cell around each fighter, and a row of
  // counts is a few cache lines where a row of cells is dozens.
  uint16_t Occupancy[Camps][Size + 1][Size + 1];
  // The four reach marks of the cells (move cost, reach cost, occupancy
  // total, other-camp occupancy), mark by mark, rows and columns -1..250 as
  // the cells: a cost field rewrites one mark over a square around every
  // fighter, a few cache lines per row where the cells are dozens.
  uint16_t ReachMarks[4][Size + 1][Size + 1];
  CellEffect Effects[Size][Size];
  // The trap cells an event revealed: value, shown flag, spare.
  uint8_t RevealedCells[Size][Size][3]{};
  // What the move-cost field last written into the reach marks was asked
  // with: a move often asks again for the field it was planned on, and with
  // nothing written in between the marks already hold it. The fight's
  // non-const accessors of the walk cells, counts and reach marks forget it;
  // code writing those arrays directly must call ForgetCostField (or, for
  // the walk cells and counts, WalkRowChanged or CountRowChanged below).
  struct CostFieldInputs {
    int32_t Row, Column, Radius, HighestCamp, Extent;
    uint8_t Camp, Leap, Valid;
  };
  CostFieldInputs LastCostField{};
  void ForgetCostField() { LastCostField.Valid = 0; }

  // Kept for the move-cost field, which reads them row by row around every
  // fighter: each walk cell's openness (1 or 0) and step cost as planes of
  // bytes, rows and columns -1..251 (the border closed), and the camps'
  // counts summed (at most 65535), laid out as the counts. They follow the
  // walk cells and counts a row at a time: a row handed out for writing is
  // marked changed (the fight's non-const accessors do it; code writing Walk
  // or Occupancy directly must call WalkRowChanged or CountRowChanged), and
  // the field brings the rows it reads up to date before reading them.
  static constexpr int KeptStride = 256;
  uint8_t KeptOpens[Size + 2][KeptStride];
  uint8_t KeptSteps[Size + 2][KeptStride];
  uint16_t CountTotals[Size + 1][Size + 1];
  // Rows changed since they were last brought up to date: walk rows 0..250,
  // count rows by plane row 0..251 (grid row -1..250).
  uint64_t WalkRowsChanged[4];
  uint64_t CountRowsChanged[4];
  // No camp above this one has ever had a count handed out for writing, so
  // the totals are the sum of camps 0..TopCountedCamp.
  uint8_t TopCountedCamp;
  void WalkRowChanged(int32_t r) {
    WalkRowsChanged[r >> 6] |= uint64_t{1} << (r & 63);
    ForgetCostField();
  }
  void CountRowChanged(int32_t r, int32_t camp) {
    CountRowsChanged[(r + 1) >> 6] |= uint64_t{1} << ((r + 1) & 63);
    if (camp > TopCountedCamp) TopCountedCamp = static_cast<uint8_t>(camp);
    ForgetCostField();
  }
};

// A contest cell mark.
struct ContestCell {
  uint8_t Row = 0, Column = 0;
  uint8_t Bytes[4]{};
};

class TBX_Fight {
 public:
  static constexpr int32_t SlotCount = 250;
  static constexpr int32_t LargeNpcSlots = 256;
  static constexpr int32_t ObjectSlots = 1501;
  static constexpr int32_t ButtonCount = 35;
  static constexpr int32_t MarkerCapacity = 100;
  static constexpr int32_t StoryLineCount = 65;

  // Throws std::bad_alloc when the grids cannot be had.
  TBX_Fight();
  ~TBX_Fight() = default;
  TBX_Fight(const TBX_Fight&) = delete;
  TBX_Fight& operator=(const TBX_Fight&) = delete;

  // The battle start's record: a new zero record with its defaults (music
  // phase 2, the NPC hold of game masters).
  static TBX_Fight* Create();
  // The battle end's steps, then frees the record.
  static void Destroy(TBX_Fight* fight);
  // Phase 2: remember the music and play the battle's; phase 1: play "sea"
  // on maps 9800..9899, else the remembered music.
  void SwitchMusic(int32_t phase);
  std::string MusicBeforeBattle;
  // The music the fight last asked for.
  std::string PlayedMusic;

  // ---- header ----
  int32_t ViewX = 0, ViewY = 0;
  int32_t FieldOriginX = 0, FieldOriginY = 0;
  int32_t FieldWidth = 0, FieldHeight = 0;
  TGTime BattleClock;
  TGTime AnimClock;
  int32_t MouseX = 0, MouseY = 0;
  TGTime WaitClock;
  TGTime StoryClock;
  TGTime StepClock;
  TGTime SpareClock;
  std::optional<TGTime> PillTimer1, PillTimer2, ShoeTimer;
  TJumpTimeText JumpText;
  int32_t SceneOffsetX = 0, SceneOffsetY = 0;
  std::string SavedBarText;
  KTime KTimer;
  uint8_t Frozen = 0;
  uint8_t JudgeNow = 0;
  uint16_t ResultCode = 0;
  uint8_t PrevResultCode = 0;
  uint8_t JudgeRequest = 0;

  // ---- item state ----
  std::vector<ContestCell> ContestCells;
  int32_t TargetItemId = 0;
  int32_t ContestCellCount = 0;
  uint8_t ItemActSent = 0;

  // ---- fighters ----
  // The persons (slot 0 is the own fighter) and the NPC fighters.
  Human People[SlotCount];
  Human Npcs[SlotCount];
  BattleStructure LargeNpcs[LargeNpcSlots];
  uint8_t SpecialStructureDown = 0;
  uint8_t LargeNpcBytes[2]{};
  uint8_t WallAimed = 0;
  // The combined fighter index: people below PeopleHighWater, then NPCs
  // below NpcHighWater (RebuildFighterIndex).
  Human DrawTable[2 * SlotCount];
  BattleObject Objects[ObjectSlots];

  // ---- flags and panels ----
  uint8_t ObjectStrikeFlag = 0;
  uint8_t SelectMode = 0;
  uint8_t LeaveRequested = 0;
  uint8_t ScrollUp = 0, ScrollDown = 0, ScrollRight = 0, ScrollLeft = 0;
  uint8_t HoverColumn = 0, HoverRow = 0;
  uint8_t MoveRequested = 0;
  uint8_t GridExtent = 0;
  uint8_t PanelDirty = 0;
  uint8_t PointerDown = 0;
  uint8_t ItemTargeting = 0;
  uint8_t DraggingButton = 0;
  uint8_t DraggedButton = 0;
  // A draw-list entry: screen x, depth (screen y) and id (a draw-table
  // index, 1000 + an object index, -1 empty).
  struct DrawEntry {
    int32_t Depth = 0;
    int32_t Kind = 0;
    int32_t Index = 0;
    int32_t X = 0;
    int32_t Id = -1;
  };
  std::vector<DrawEntry> DrawList, DrawList2;
  int32_t DrawListCount = 0;
  int32_t ObjectCount = 0;
  int32_t LargeNpcCount = 0;

  struct AddNpcRd {
    int32_t AddNpcId = 0;
    int32_t Value = 0;
    std::string Text;
  } AddNpc;

  // ---- counts ----
  uint8_t CampPeople1 = 0, CampPeople2 = 0, CampPeopleHigh = 0;
  uint8_t OwnMoved = 0;
  uint8_t MarksChanged = 0;
  uint8_t NpcMoved = 0;
  uint8_t PlacementStage = 0;
  uint8_t WatchCentreDone = 0;
  uint8_t FighterLimit = 0;
  uint8_t PeopleHighWater = 0;
  uint8_t NpcHighWater = 0;
  double PlacementMix = 0;
  uint8_t DuelOpponent = 0;

  // ---- buttons ----
  TableStructure Tables[ButtonCount];

  // ---- thinker, story, presets ----
  uint8_t ThinkerFlag = 0;
  uint8_t StoryCurrent = 0;
  StoryLine StoryLines[StoryLineCount];
  PresetRecord PresetRecords[SlotCount];
  struct BehaviourRecord {
    uint8_t Bytes[32]{};
  } Behaviour[SlotCount];
  EndRules LoseRules, WinRules;

  // ---- grids (the record's own, zero-filled with it) ----
  // Made with the record and freed with it, so that no battle's grids stay
  // behind it. They are taken zero-filled from the system rather than
  // cleared: a page of them takes memory only once a battle writes to it,
  // and most battles write to few of the 255 camps' counts.
  BattleGrids* Grids = nullptr;
  // Walk cell (r, c), r and c 0..250; RangeError outside. The non-const form
  // marks the row changed for the cost field's kept copies: code that only
  // reads calls the const one (std::as_const).
  WalkCell& Walk(int32_t r, int32_t c);
  const WalkCell& Walk(int32_t r, int32_t c) const;
  // Grid cell (r, c), r and c -1..250; RangeError outside.
  FieldGridCell& Cell(int32_t r, int32_t c);
  // The count camp 0..254 holds on cell (r, c), r and c -1..250; RangeError
  // outside.
  uint16_t& Occupancy(int32_t r, int32_t c, int32_t camp);
  uint16_t Occupancy(int32_t r, int32_t c, int32_t camp) const;
  // Reach mark 0..3 of cell (r, c), r and c -1..250; RangeError outside.
  uint16_t& ReachMark(int32_t r, int32_t c, int32_t mark);
  uint16_t ReachMark(int32_t r, int32_t c, int32_t mark) const;
  CellEffect& Effect(int32_t r, int32_t c);

  // ---- tail ----
  uint8_t SiegeShotKind = 0, SiegeShotOn = 0, SiegeShotOffset = 0;
  int32_t BlinkCounter = 0;
  MarkerRecord MarkerLists[3][MarkerCapacity];
  int32_t MarkerCounts[3]{};
  // Commands 30..33: the command's effect still runs (the attribute weapons).
  uint8_t EffectRunning[4]{};
  uint8_t ContestTable1[336]{};
  uint8_t ContestTable2[48]{};
  uint8_t ContestTable3[48]{};
  // The skill item whose clay figure acts for the own move (0 none).
  int32_t PuppetActive = 0;
  int32_t PuppetSavedMove = 0, PuppetSavedLevel = 0, PuppetSavedStyle = 0;
  int32_t ShiftX1 = 0, ShiftY1 = 0, ShiftX2 = 0, ShiftY2 = 0;
  uint8_t CtrlMark = 0;
  uint8_t ContinuousLevel = 0;
  uint8_t ContinuousAction = 0;
  uint8_t ContinuousRow = 0, ContinuousColumn = 0;
  uint8_t ContinuousPath[6]{};
  uint8_t StoryBase = 0;
  uint8_t AutoActionOn = 0;
  uint8_t TablesChanged = 0, CampsChanged = 0;
  int32_t WatchedId = 0;
  uint8_t BattleKind = 0;
  int32_t BattleNumber = 0;
  uint8_t FieldSide = 0;
  int32_t FieldVariant = 0, FieldLayout = 0, AreaMapNumber = 0;
  uint8_t ObjectMode = 0;
  uint8_t ViewMode = 0;  // 6: this client only watches
  uint8_t NpcPresetCount = 0;
  uint8_t NpcCount = 0;
  NpcPreset NpcPresets[SlotCount];
  int32_t SceneNumber = 0;
  uint8_t EndRuleByte = 0;
  uint32_t FightSeed = 0;
  uint8_t StoryIndex = 0;
  int32_t LastActClock = 0;
  uint8_t CtrlHeld = 0;
  uint8_t NpcHold = 0;
  uint8_t LockstepToggle = 0;
  uint8_t FormationNoSpace = 0, DeployRefresh = 0;
  int32_t LastHoverRow = 0, LastHoverColumn = 0;
  int32_t HoverPointX = 0, HoverPointY = 0;
  uint8_t LagPeak = 0;
  int32_t StoryDuration = 0;
  uint8_t TargetInReach = 0;
  uint8_t CountdownRunning = 0, HolyBeastDestroyed = 0;
  int32_t ObjectIdBase = 0;
  uint16_t LinkedNpcKind = 0;
  int32_t ArmedObjectCount = 0;
  uint8_t TallyColumn = 0, TallyRow = 0;
  uint8_t GoalColumn1 = 0, GoalRow1 = 0;
  int32_t GoalHolder2 = 0;
  uint8_t GoalColumn2 = 0, GoalRow2 = 0;
  int32_t GoalHolder1 = 0;
  uint8_t CountdownKind = 0;
  uint8_t Trail[31][4]{};
  uint8_t TrailIndex = 0;
  uint16_t LearnPointsAtStart = 0;
  int64_t RoleTotalAtStart = 0;
  // The fight is an escort robbery (the server's result notice 101): the
  // own side may not flee while it carries the robbed goods (item 51323).
  uint8_t RobberyMark = 0;
  uint8_t SpecialItemCount = 0;
  uint8_t GuardSummoned = 0;
  uint8_t FleeResult = 0;
  // Set whenever an own-role value changes during the battle, so the battle
  // screen refreshes what it shows of the role.
  uint8_t RoleChanged = 0;
  uint8_t GridItemsShown = 0;
  // The hero battle: the own fighter left the grid (1), and the own state (6
  // while the fallen own hero waits to be placed again).
  uint8_t OwnAbsent = 0;
  uint8_t OwnState = 0;
  uint8_t HighestCamp = 0;
  int32_t TargetIdFilter = 0;
  uint8_t SleepMark = 0, ShakeView = 0;
  // The own fighter's event marks 1..4 (index 0 unused).
  uint8_t OwnStatusMarks[5]{};
  uint8_t GiantAnchorFrame = 0;
  int32_t GiantAnchorX = 0, GiantAnchorY = 0;
  uint8_t ReanchorCounter = 0;
  int32_t LastAnimatedMoveId = 0;
  uint8_t SnakeShowOn = 0;
  uint8_t PendingAttackArt = 0, PendingUltimateArt = 0;
  CommandMenuState CommandState;

  // ---- the control bar's battle values (kinds 11, 13, 15) ----
  // The mode value and its maximum, the mode power, and the fighter (1..23)
  // whose maximum bounds the power in kind 13.
  int32_t ModeValue = 0;
  int32_t ModeMax = 0;
  int32_t ModePower = 0;
  uint8_t ModeCharacter = 0;
  int32_t CharacterPowerMax[24]{};
  // How often the equipment effects were rebuilt from the own role.
  int32_t EquipEffectRefreshes = 0;

  // ---- the battle rules' own state ----
  // A walk or leap mark was removed by the zone rule / an attack mark lies
  // in the safe zone: the zone notices are due.
  uint8_t ZoneNoticePending = 0;
  uint8_t AttackNoticePending = 0;
  // 5 and 6: the object table was filled by battle messages and is kept.
  uint8_t EntryMode = 0;
  // The last tower target (combined-list index, -1 none), an object was
  // destroyed, the objects changed, the field needs redrawing, the attack
  // marks are shown.
  int32_t TowerTarget = -1;
  uint8_t ObjectDestroyed = 0;
  uint8_t ObjectsChanged = 0;
  uint8_t RedrawField = 0;
  uint8_t AttackMarksShown = 0;
  // Command marks and formations: the player's command input waits for an
  // own action; an area attack would reach a battle item; a formation cell
  // was laid or emptied.
  uint8_t ActionBusy = 0;
  uint8_t AreaItemInArea = 0;
  uint8_t FormationCellsChanged = 0;

  // ---- event fights (the contest family's fight rows) ----
  // The fighters' lives changed by a life list (the screen redraws them).
  uint8_t LifeListChanged = 0;
  // Three event timers and the poison countdown: a stopwatch each while it
  // runs, its text the name or the digit shown.
  std::array<std::optional<TGTime>, 3> EventTimers;
  std::optional<TGTime> PoisonTimer;
  // The event mode of trap kinds 10..12 (1..3), whether it runs, its step.
  uint8_t EventMode = 0, EventModeOn = 0, EventModeStep = 0;
  // Ten cell tags (entries 1..10 at 0..9; value 0 free).
  struct CellTag {
    uint8_t Row = 0, Column = 0;
    uint16_t Value = 0;
  };
  std::array<CellTag, 10> CellTags{};
  // The four event bosses 60720..60723: their stage (2..4 choose an
  // overlay) and their damage tables of seven attackers with the leader.
  static constexpr int32_t FirstStagedBoss = 60720;
  std::array<uint8_t, 4> BossStages{};
  struct DamageEntry {
    int32_t AttackerId = 0;
    int32_t Damage = 0;
  };
  struct BossDamageTable {
    std::array<DamageEntry, 7> Entries{};
    int32_t LeaderId = 0;
  };
  std::array<BossDamageTable, 4> BossDamage{};
  // Two spot lists of eight entries (a value and two bytes).
  struct SpotEntry {
    int32_t Value = 0;
    uint8_t A = 0, B = 0;
  };
  std::array<std::array<SpotEntry, 8>, 2> SpotLists{};
  // The fight's two seeds, a pair of the seed table chosen by the command
  // bar.
  std::array<int32_t, 2> FightSeeds{};

  // ---- owned timers (the handles of Human) ----
  // Watch handle 1: people slot 0; 2 + k: NPC slot k.
  TGTime FighterWatches[1 + SlotCount];
  std::vector<KTime> KTimers;
  std::vector<TKImage> Images;
  TGTime& WatchOf(const Human& h);
  // A new interval timer or picture; the handle to store in a Human.
  uint16_t NewKTimer();
  KTime* TimerOf(uint16_t handle);
  uint16_t NewImage(const std::string& picture);
  TKImage* ImageOf(uint16_t handle);

  // ---- queries ----
  // Whether the weapon worn by the own role suits the skill item 58603..58635.
  bool WeaponFitsSkillItem(uint16_t itemId) const;
  // The own fighter (people slot 0).
  Human& Own() { return People[0]; }
  // Person by character id in slots 0..bound-1 (FighterLimit when bound is
  // negative); null when none.
  Human* FindPerson(int32_t charId, int32_t bound = -1);
  // NPC by its whole id (slot from the id); null when none. RangeError for
  // an id whose slot is above 249.
  Human* FindNpc(int32_t id);

  // ---- the logic (bx_tick.cpp, bx_judge.cpp) ----
  bool BattleTick();
  void LogicStep();
  void StepEffectTimers();
  void RebuildFighterIndex();
  struct Standing {
    uint8_t C1 = 0, C2 = 0, Other = 0, OwnHigh = 0;
  };
  // False in battle kinds 5, 7, 11, 13, 15 (nothing counted).
  bool CountStanding(Standing& out) const;
  void JudgeResult();
  void ResetWaitState(uint8_t camp);
  bool IsSoleCampFighter() const;

  // ---- the view (bx_view.cpp) ----
  void CameraStep();
  void Reanchor();
  void PlayStoryLines();
  void ResetView();

  // ---- set-up (bx_screen.cpp) ----
  void FirstFrameSetup();

  // ---- grid queries (bx_occupancy.cpp) ----
  // The shared draw: diagonal cell i = (index + FightSeed) mod 256 of the
  // battle screen's random table, modulo range (0 for a range below 1).
  uint8_t RandomFromTable(int32_t index, int32_t range) const;
  // Stores and answers whether the cell's point lies on the screen.
  bool CellOnScreen(int32_t row, int32_t column);
  bool PointOnScreen(int32_t x, int32_t y) const;
  void NoteCamp(int32_t camp);
  bool IsRobberWithLoot() const;

  // ---- the field's extras (bx_draw.cpp, bx_field.cpp) ----
  // The object style of the grid-cell objects of battle kinds 4 and 9.
  int32_t ObjectStyle = 0;
  // The field objects of the draw pass: x, y, frame, type (marker cells keep
  // column and row in the two bytes).
  struct FieldObject {
    int32_t X = 0, Y = 0;
    uint8_t Frame = 0, Type = 0;
  };
  std::vector<FieldObject> FieldObjects;
  // The placement mixing value's start.
  static constexpr double PlacementMixStart = 1.0;

  // ---- the scene's battle set-up: opponents and war values ----
  // An opponent of the fight (31 bytes in the original record).
  struct Opponent {
    int32_t Id = 0;
    uint16_t NpcNumber = 0;
    uint16_t ObjectIndex = 0;
    std::string Name;  // at most 20 bytes
    uint8_t Kind = 0;
    uint8_t Members = 0;
  };
  uint8_t OpponentCount = 0;
  uint8_t OpponentTotal = 0;
  std::vector<Opponent> Opponents;
  int32_t OpponentValue = 0;
  uint16_t EventNumber = 0;
  uint8_t ContestFlag = 0;
  std::array<uint8_t, 2> WarBytes{};

  // ---- what the battlefield overlays read (bx_overlay.cpp) ----
  // Battle kind 4: the gate value (2: the large gate picture shows) and the
  // side it stands on (0 or 1).
  int32_t GateValue = 0;
  uint8_t GateSide = 0;
  // Battle kind 13: the ten items lying on the field (entries 1..10; item 0
  // none).
  struct FieldItemEntry {
    uint8_t Column = 0, Row = 0;
    uint16_t ItemId = 0;
  };
  std::array<FieldItemEntry, 11> FieldItems{};

 private:
  struct FreeGrids {
    void operator()(BattleGrids* grids) const;
  };
  std::unique_ptr<BattleGrids, FreeGrids> ownGrids_;
};

// Rebuilds the command buttons' art lists from the own role's 15 battle-art
// slots and its weapon (bx_art_lists.cpp); counts the rebuilds.
void RefreshBattleEquipEffects(TBX_Fight& fight);

// The weapon class 11..15 of an item by its item-table kind 1..5; 0 for
// every other item.
int32_t WeaponClassOf(uint16_t itemId);

// Asks the next camera step to bring a fighter at (x, y) to the screen
// centre (a watcher's view follows the watched fighter, a bodyguard's owner
// the bodyguard).
void CenterViewOnOwnFighter(TBX_Fight& fight, int32_t x, int32_t y);

// The marker lists 1..3: remove 0 appends (dropped when the list is full),
// remove 1 takes out the record at (x, y). Other list numbers do nothing.
void UpdateBattleMarkers(TBX_Fight& fight, int32_t list, int32_t x, int32_t y, int32_t id, int32_t remove);
// Index of the first of the 100 records of the list at (x, y), else -1.
int32_t FindMarker(const TBX_Fight& fight, int32_t list, int32_t x, int32_t y);
// The pause in ms the sender waits after the own fighter's attack; stores
// the move's timing in LastAttackTiming.
int32_t AttackDelay(TBX_Fight& fight);
extern int32_t LastAttackTiming;

extern TBX_Fight* CurrentFight;

// Ends the own player's pending battle selection (the role's pending byte).
void CancelBattleSelection();
