// The advanced-skill work and training of the own role.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Surface;
class Tgk_Man;

class Tqel_HighLevelSkill {
 public:
  // 1 while the player is choosing whom to authorise; the up to five names
  // authorised so far (empty slots unused).
  uint8_t PermitAction = 0;
  // The owl's errand: 1..3 the resource sought, 4 called back.
  uint8_t OwlErrand = 0;
  std::array<std::string, 5> PermitNames;
  // The players who authorised the own player to collect from their
  // logistics centres (names of at most 16 bytes; the first empty one ends
  // the list).
  static constexpr size_t AuthoriserCapacity = 20;
  std::array<std::string, AuthoriserCapacity> Authorisers;
  // 1 while the monster-lure effect lasts: creatures wait less and engage
  // again sooner.
  uint8_t MonsterLureOn = 0;
  // Set while an advanced-skill operation waits for its answer: the
  // inventory does not open meanwhile.
  uint8_t OperationPending = 0;
  // The running activity's start tick and state (0 none), which the stage
  // controller records and restarts; a map change, a battle or a reclaimed
  // area ends it.
  uint32_t WorkStart = 0;
  int32_t WorkState = 0;
  void EndActivity() {
    WorkStart = 0;
    WorkState = 0;
  }
  // The work state: 1 idle, 0 working on a resource area (set by the
  // resource areas' clicks), 2 after an advanced seed is sown, 3 while an
  // ordinary seed is taken up (item use sets these two; the role's hoe
  // rule reads them).
  int32_t AreaWorkState = 1;
  void SetWorkState(int32_t state) { AreaWorkState = state; }
  // The zone type and area number of the resource area worked on.
  uint8_t WorkZone = 0;
  uint16_t WorkArea = 0;
  // The own role's energy suffices: at least 30 less an eighth of its
  // strength and constitution.
  bool HasWorkEnergy() const;
  // The mouse lies within the held tool's reach of the own character (any
  // point while no tool is held).
  bool IsInWorkRange(int32_t mouseX, int32_t mouseY) const;
  // Whether the tool gathers on the area kind (1 wood, 2 fish, 3 ore).
  static bool IsGatherToolFor(uint16_t tool, uint8_t kind);

  // ---- the skill tests ----
  // The grade of an advanced skill level: how many entries of a 30-entry
  // product or resource list it reaches (0 for level 0, 30 at 100).
  static int32_t AdvancedSkillGrade(int32_t level);
  // The own role's entry (skill, category) reaches grade n; a missing entry
  // or level 0 never does.
  bool HasGradeFor(int32_t n, uint8_t skill, uint8_t category) const;
  // An entry of the skill at the level at least: kinds 21..23 stand for the
  // categories 1..3, 20 and 24 for any category, other kinds are the
  // category itself.
  bool HasSkillLevel(int32_t kind, uint8_t skill, int32_t level) const;
  // The own role has the advanced skill the tool asks for (never for ids
  // outside the tool table).
  bool HasSkillForTool(uint16_t toolId) const;
  // The mastery record the master tool (45401..45440) names has a level
  // above 0.
  bool HasMasteryForTool(uint16_t toolId) const;
  // The gathering result (189 sub-code 6): item id, count, category, skill,
  // new level and experience. A count of 0 posts the area kind's complaint;
  // otherwise the item is named and added to the role. The entry takes the
  // new level and experience and becomes the last changed one. Short data
  // changes nothing.
  void ApplyGatherResult(const std::string& data, uint32_t now);
  // Starts the automatic work in a resource area and sends its request:
  // the advanced work request (160/4) with action 1, the zone type, the
  // area, the tool's item id and second key and its extra byte.
  void StartAutoWork(uint8_t kind, uint16_t area, uint8_t extra, uint16_t secondKey, uint16_t tool);
  // The porter flag, the furnace state, and the pending work value and
  // work flag that a press during a timed action clears.
  uint8_t PorterFlag = 0;
  uint8_t FurnaceState = 0;
  int32_t PendingWorkValue = 0;
  uint8_t WorkFlag = 0;
  // The next step of the work on the area (the work request, action 2).
  void ContinueWork(uint8_t kind, uint16_t area, uint8_t extra, uint16_t secondKey, uint16_t tool);
  // Ends the work on the area: the training state clears, the work request
  // with action 3 goes, the state is idle again with no entry changed or
  // practised, the cursor is the plain one and the scene's work no longer
  // runs; then "工作结束".
  void StopWork(uint8_t kind, uint16_t area, uint8_t extra, uint16_t secondKey, uint16_t tool);
  // The same two with the area worked on and the held tool.
  void ContinueAreaWork();
  void StopAreaWork();
  // The value and mode byte of the running work or training, and whether
  // the running activity is training (kind 2) or work (kind 1).
  int32_t WorkValue = 0;
  uint8_t WorkMode = 0;
  uint8_t ActivityKind = 0;
  // While 1, the recovery tick does not lower the own role's satiety
  // (KeepFedSatiety) or water (KeepFedWater).
  uint8_t KeepFedSatiety = 0;
  uint8_t KeepFedWater = 0;
  // The gathering kind (0 none, 1 or 2) while gathering.
  uint8_t GatherKind = 0;
  // The special value of the advanced skills: while not 0 a random encounter
  // may start at any step.
  int32_t SpecialValue = 0;
  // The craft entry (index + 1, 0 none) a result changed last and the tick
  // of that change: the message log shows its progress for 10 s.
  uint8_t LastChangedEntry = 0;
  uint32_t LastChangeTick = 0;
  // The running training (practice): its start tick (0 while none runs;
  // setting it to 0 stops the practice's repeats), its kind (0 book,
  // 1 plain, 2 item), the practised craft entry (index + 1), the first skill
  // table's record practised with an item and the item of kind 2.
  uint32_t TrainingActive = 0;
  uint8_t TrainingKind = 0;
  uint8_t PracticedEntry = 0;
  uint8_t PracticeRecord = 0;
  uint16_t PracticeItem = 0;
  // The item the player chose to work or practise with (0 none); a refused
  // skill book clears it.
  int32_t ChosenItem = 0;
  // The two scroll slots (the weapon and the armour scroll): the item being
  // used and its start tick; a start of 0 means the slot is free.
  struct ScrollSlot {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    uint32_t Start = 0;
  };
  std::array<ScrollSlot, 2> ScrollSlots{};
  // 1..4 while a proficiency-doubling state runs.
  uint8_t DoubleProficiency = 0;
  // Set when the role owns a safe box.
  uint8_t HasSafeBox = 0;
  // The hired porter: where it carries (0 none, 1 the bank, 2 the safe box),
  // the three items it carries and the tick of its last round (0 idle).
  struct PorterSlot {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
  };
  uint8_t PorterKind = 0;
  std::array<PorterSlot, 3> PorterSlots{};
  uint32_t PorterTick = 0;
  // The alchemy furnace's run: a hired servant crafts for the player, the
  // grade chosen (1..6, it also sets the servant's money per item), the
  // items still to make (without a servant) and the grade's product.
  uint8_t ServantHired = 0;
  uint8_t CraftRow = 0;
  int32_t CraftCount = 0;
  int32_t CraftProduct = 0;
  // A repair invitation is open, and it was made on the own character.
  uint8_t RepairPending = 0;
  uint8_t SelfRepair = 0;
  // The restore list's rows (item id, second key, the composing record
  // number that keys the restore, extra byte, the smelting or weaving level
  // the restore asks and the item's name) and the chosen row's index (-1
  // none): the restore result takes that item away.
  struct RestoreCandidate {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint16_t RestoreKey = 0;
    uint8_t Extra = 0;
    uint16_t RequiredLevel = 0;
    std::string Name;
  };
  static constexpr size_t MaxRestoreRows = 501;
  std::vector<RestoreCandidate> RestoreCandidates;
  int32_t ChosenCandidate = -1;
  const RestoreCandidate* ChosenRestore() const {
    return ChosenCandidate >= 0 && static_cast<size_t>(ChosenCandidate) < RestoreCandidates.size()
               ? &RestoreCandidates[static_cast<size_t>(ChosenCandidate)]
               : nullptr;
  }
  // Prospecting: the resource list offers as many resources of the skill
  // and category as the entry's grade reaches; without the grade only a
  // notice.
  void ShowProspectList(uint8_t skill, uint8_t category);
  // The names the list offers: the first grade-many of the entry's
  // resource list (empty for a skill that prospects nothing).
  std::vector<std::string> ProspectNames(uint8_t skill, uint8_t category) const;
  // Restoring with a powder (id, key, extra; kept as the command bar's
  // pending item): the weapons (page 1) and armour (page 2) of the powder's
  // grade that the role's smelting or weaving entry of that system is high
  // enough for. With none, only a notice.
  void ShowRestoreList(uint16_t powderId, uint16_t powderKey, uint8_t powderExtra);
  void CollectRestoreCandidates(uint16_t powderId);
  // The powder's grade (1..3; 0 for any other item).
  static int32_t RestorePowderGrade(uint16_t powderId);
  // The armed cursor actions: the press on a map character that authorises
  // it for the workers window's area, and the one that invites it to repair
  // with the pending repair tool. The target is the pressed character (null
  // for a press elsewhere, which does nothing).
  void AuthoriseWorkerClick(const Tgk_Man* target);
  void InviteRepairTarget(const Tgk_Man* target);
  // The item ids of the book list's rows and the chosen book kind (1
  // secret books, 2 manuals).
  std::array<uint16_t, 245> BookTable{};
  uint8_t BookKind = 0;
  // ---- practice ----
  // The book's skill, category and grade (1..10); false for an id that is
  // no practice book.
  static bool PracticeBookOf(uint16_t bookId, uint8_t& skill, uint8_t& category, int32_t& grade);
  // One step of book practice with the book: the role's entry must exist,
  // its level fit the grade (10g - 10 < L <= 10g) and the essence reach 40;
  // then the practice cursor and the book request. A refusal stops the
  // practice (start tick 0).
  void PracticeFromBook(uint16_t bookId);
  // One step of practice with a craft practice item (58901..58922) or a
  // mastery practice item (63182..63511).
  void PracticeWithItem(uint16_t itemId);
  // The craft practice item fits its record's level (30..70, or 71..100 for
  // the upper items); stores the record and the upper flag.
  bool CheckCraftPracticeItem(uint16_t itemId);
  // One step of plain practice.
  void PracticeWithoutBook();
  // The practice result (189 sub-code 19).
  void ApplyPracticeResult(const std::string& data, uint32_t now);
  // 1 for the upper-range craft practice items.
  uint8_t PracticeUpper = 0;
  // The essence practice needs.
  static constexpr uint16_t kPracticeEssence = 40;

  // ---- per-frame upkeep ----
  // The porter's rounds, the practice repeat, the in-use notice, expired
  // defence charms and timed pills.
  void Update(uint32_t now);
  // The in-use notice: the text (followed by " 使用中") and the tick of the
  // last one (0 none); repeated every 600,000 ms.
  std::string ItemInUseName;
  uint32_t ItemInUseTick = 0;
  // The four defence charms (sun, moon, star, ice): start ticks, 0 when off.
  // An expired charm's end request goes out on every update until the
  // server turns the charm off.
  std::array<uint32_t, 4> DefenceCharms{};
  static constexpr uint32_t kCharmDuration = 1200000;
  // Turns charm c (1..4) on or off (188 sub-code 91): the sun, moon
  // and star charms add or take 200 from their defence total.
  void SetDefenceCharm(int32_t charm, bool on, uint32_t now);
  // The 17 timed pill slots: item id, second key, extra byte and start tick
  // (0 when off), and the end of the large pill of slot 12 as a wall-clock
  // date-time (days).
  struct TimedPillSlot {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    uint32_t Start = 0;
  };
  static constexpr size_t kPillSlots = 17;
  std::array<TimedPillSlot, kPillSlots> PillSlots{};
  double BigPillEnd = 0;
  // The duration of slot j (0 for slot 12, which ends by the wall clock).
  static uint32_t PillDuration(size_t slot);
  bool PorterHired() const { return PorterKind != 0 || PorterTick != 0; }
  // Dismisses the porter: its kind, its items and its tick.
  void ClearPorter() {
    PorterKind = 0;
    PorterSlots = {};
    PorterTick = 0;
  }
  // ---- the bank and logistics-centre deposits ----
  // A listed item of the bank (up to 100) or of another player's centre
  // (up to 500) with its count and name, the owner of that centre, and the
  // deposit chosen from either (item, second key, amount).
  struct DepositEntry {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint16_t Count = 0;
    std::string Name;
  };
  static constexpr size_t kBankEntries = 100;
  static constexpr size_t kCenterEntries = 500;
  std::vector<DepositEntry> BankItems;
  std::vector<DepositEntry> AuthoriserItems;
  int32_t AuthoriserId = 0;
  struct ChosenDepositItem {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint16_t Amount = 0;
  };
  ChosenDepositItem ChosenDeposit;
  // The amount prompt's answers for the entry of the stage's pending row:
  // a cancel, 0 or -1 gives the list back its modal state; more than the
  // entry holds is refused; else the deposit is kept and confirmed by a
  // question.
  void AskBankDeposit(bool ok, int32_t amount);
  void AskCenterDeposit(bool ok, int32_t amount);
  // The question's answers: the list is modal again; yes sends the deposit
  // when the money carried is above 9,999 ("金钱不够 交易失败" otherwise).
  void ConfirmBankDeposit(bool ok);
  void ConfirmCenterDeposit(bool ok);
  // The name prompt's answers of the centre's user rights: nothing unless
  // ok; the own character's name is refused; a name that fails the text
  // gate is not sent; else the grant (1) or revoke (2) request, whose
  // action the stage keeps for the answer.
  void GrantCenterUser(bool ok, const std::string& name);
  void RevokeCenterUser(bool ok, const std::string& name);

  // ---- advanced equipment statistics ----
  // Recomputes the six system totals and the attack and defence bonuses
  // from the worn pieces, their system stones, the suits, the charms
  // carried, the arts, the running charms and the defence levels. Flag 1
  // (after a worn slot was emptied) takes the stones away instead and keeps
  // every system total at 0 or above.
  void RecalcEquipStats(uint8_t flag);
  // Recomputes ice attack and defence; every caller runs it right after
  // RecalcEquipStats.
  void RecalcIceStats(uint8_t flag = 0);
  // One worn piece's system stones by the inlay word's opened sockets.
  void AddInlayBonus(uint16_t itemId, uint16_t inlayWord, uint8_t flag);
  void AddArtAndCharmBonus();
  // The (kind, value) byte pairs of 194 sub-code 6: kind 1..4 sun, moon,
  // star and ice defence levels; other kinds skipped.
  void SetDefenceLevels(const std::string& data);
  // The bonus an art's level gives to the values the battle shows.
  uint16_t ArtLevelBonus(uint16_t artId) const;
  int32_t SunAttack = 0, MoonAttack = 0, StarAttack = 0;
  int32_t AttackBonus = 0, DefenceBonus = 0;
  int32_t IceAttack = 0;
  std::array<uint8_t, 4> DefenceLevels{};
  // Draws the six totals, the attack and defence lines and the ice values
  // on the equipment window (left x, top y; flag: the window's button is
  // visible; mode: its display mode).
  void DrawAdvancedStats(Surface& target, int32_t x, int32_t y, bool flag, int32_t mode) const;
  void RestartWork(int32_t value, uint8_t mode, uint32_t now) {
    WorkValue = value;
    WorkMode = mode;
    WorkStart = now;
    WorkState = 1;
    ActivityKind = 1;
  }
  void RestartTraining(int32_t value, uint8_t mode, uint32_t now) {
    RestartWork(value, mode, now);
    ActivityKind = 2;
  }
  // Advanced defence totals (sun, moon, star and ice).
  int32_t SunDefence = 0;
  int32_t MoonDefence = 0;
  int32_t StarDefence = 0;
  int32_t IceDefence = 0;
  // Whether the item is one of the charms the totals count.
  static bool IsStatCharm(uint16_t itemId);
};

// The advanced-skill state; created by the world set-up.
extern Tqel_HighLevelSkill* AdvancedSkillState;
