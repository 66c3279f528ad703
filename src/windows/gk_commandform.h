// The command bar: six tabbed pages of picture buttons, each standing for a
// numbered command (talk channels, actions toward others, inner force,
// emotions, organisation affairs, system functions). A left press runs the
// button's command six frames later with the bar hidden; a right drag puts
// the command on a tag button of the control bar. A hint box names the
// command under the mouse. The bar also keeps the pending values of its
// commands' prompts and pickers.
//
// What callers rely on:
// - A command code is the tab base (1000, 2000, 3000, 4000, 5000, 8000)
//   plus the position; ExecuteCommand turns it into the command's own code
//   after the refusals all commands share.
// - Tab 3 positions 10 and 11 give codes 3020 and 3021, which have no
//   picture: a tag button given one of them stays empty.
// - The countdown only runs while the bar is rendered visible; a second
//   press before it ends replaces the pending command.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"
#include "ui/gk_scrollbar.h"
#include "windows/rqel_guninfo.h"
#include "windows/tip_file.h"

class Tgk_CommandForm;

// One command slot of the bar: column 0..7, row 0..3 of the page.
class Tgk_CommandButton : public Tgk_Button {
 public:
  explicit Tgk_CommandButton(Tgk_CommandForm* bar);

  uint8_t Dragging = 0;
  std::function<void(int32_t column, int32_t row)> OnCommand;
  NotifyEvent OnDragStart;
  std::function<void(Tgk_CommandButton* button, HoverObject* target)> OnDrop;
  int32_t Column = 0;
  int32_t Row = 0;
  // Drawings of the pressed frame so far.
  int32_t PressedDraws = 0;

  // The position of the slot in the bar's current tab.
  int32_t Position() const;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void ShowHint(Surface& target) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseUp(uint8_t shift, int32_t x, int32_t y) override;

 protected:
  bool HitTest(int32_t mx, int32_t my) override;

 private:
  void Update();
  void DrawFace(Surface& target);
  Tgk_CommandForm* bar_;
};

class Tgk_CommandForm : public Tgk_Form {
 public:
  static constexpr int32_t kColumns = 8;
  static constexpr int32_t kRows = 4;
  static constexpr int32_t kCountdownFrames = 6;

  // At (150, 30), 523 x 458, hidden, tab 1 current.
  Tgk_CommandForm();

  // Set when the player starts a house command that asks for the own
  // houses; cleared when the answer says the player has none.
  uint8_t HouseCommandMark = 0;

  // Set while the player may not enter the headquarters war.
  uint8_t HqEntryBlocked = 0;
  // The place chosen in the teleport list.
  uint8_t TeleportPlace = 0;
  // The battle mode 0..2 (peace, service, all) that the contests' messages
  // set; the battle's command panel shows command 34 in it.
  uint8_t BattleMode = 0;
  // Ends a target-picking command: the own character's mark is cleared,
  // the cancel request (163/11) goes out and the cursor's mode ends.
  void CancelTargeting();
  // The order given to the own companion, carried over a scene change.
  bool HasPetOrder = false;
  uint16_t PetOrder = 0;
  // Whether the bar may be offered (maps 17011..17090 hide it).
  bool Shown = true;

  uint8_t Emotion = 0;
  int32_t Countdown = 0;
  uint32_t HelpTime = 0;
  uint32_t OrganisationTime = 0;
  int32_t PendingCommand = 0;
  // The invitation the command bar answers next (5: a combined martial art).
  uint8_t InvitationValue = 0;
  // The own martial art being created, kept here because it outlives the
  // creation window: the tier (1..3; during the self-challenge the weapon
  // class of the chosen kind, which the equipment rules read), the chosen
  // kind's basic-skill level, the kind of a combined art (0 after a refusal
  // or cancel), the partner who accepted, and whether an invitation waits.
  uint8_t OwnArtTier = 0;
  uint16_t OwnArtBasicLevel = 0;
  int32_t OwnArtCombinedKind = 0;
  int32_t OwnArtPartnerId = 0;
  bool OwnArtInvitePending = false;
  // The first failing requirement (1..6) of own-art tier 1..3 on the own
  // role, 0 when all hold.
  static int CheckSelfMadeArtTier(int tier);
  // The current target (a character or NPC id; 0 none).
  int32_t TargetId = 0;
  // The world object the last grill or workers request was about; the
  // answer's handler takes it and clears it.
  int32_t PendingObjectId = 0;
  // 1 when the wedding table as loaded held the own name (the booking
  // answer then opens no gift window), 0 otherwise.
  uint8_t WeddingBookedFlag = 0;
  // The refused-mail request under way: the name being added and the list
  // index being removed (-1 none).
  std::string PendingMailName;
  int32_t PendingMailIndex = -1;
  // A value other windows keep between a question and its answer (58204
  // while a shop an organisation NPC opened is open).
  int32_t PendingValue = 0;
  // The last sea-zone equipment list (194/1, after its sub-code), read
  // again when the own ship changes sides.
  std::string SeaZoneList;
  // The seed pair (0..2) the event fights take their two seeds from.
  uint8_t SeedChoice = 0;
  // The ship the ship panel's aid action last picked (its supply answer
  // names the ship by it).
  int32_t AidTarget = 0;
  uint8_t InventoryAllowed = 1;
  std::array<uint8_t, 2> CastrationFlags{};
  // The NPC switches NpcSwitch1..NpcSwitch6 (index 1..6, 0 unused) that the
  // contest messages set; event NPCs show while theirs is on.
  std::array<uint8_t, 7> NpcSwitch{};
  // The kind of the last sparring challenge: 0 single, 1 group.
  uint8_t SparringKind = 0;
  // Three event values of the contest messages (169/116).
  std::array<uint16_t, 3> EventValues{};
  // The tag the next solo spar's waiting box gets (cleared when a spar
  // starts; the card duel sets 2).
  uint8_t PendingTag = 0;

  // The picture ids of the commands by tab 1..6 (index 0 unused) and
  // position, and the hint texts of tabs 1..5 and 8 (tab 6 under 8, as the
  // control bar reads them by the code's first digit).
  std::array<std::vector<int32_t>, 10> CommandPictures;
  std::array<std::vector<std::string>, 10> CommandNameTables;
  std::array<int32_t, 6> FirstRow{};
  std::array<int32_t, 6> LastFirstRow = {0, 1, 0, 0, 0, 0};
  std::array<Tgk_TabButton*, 6> TabButtons{};
  std::array<Tgk_CommandButton*, 32> CommandButtons{};
  Tgk_ScrollBar* RowScroll = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;

  // The current tab 1..6 (the form's tag).
  int32_t CurrentTab() const { return Tag; }
  // The command's picture id by the control bar's group (the code's first
  // digit, 8 read as 6) and index; -1 when none.
  int32_t CommandPicture(int32_t group, int32_t index) const;
  int32_t PictureOf(int32_t tab, int32_t position) const;
  std::string HintOf(int32_t tab, int32_t position) const;
  int32_t ShortcutCode(int32_t tab, int32_t position) const;
  // Positions in the tab now (tab 1 has 13 with the role's channel-8 flag).
  int32_t PositionCount(int32_t tab) const;

  void ButtonClick(int32_t column, int32_t row);
  void TabClick();
  void ScrollChanged();
  void DropButton(Tgk_CommandButton* button, HoverObject* target);
  // Shows the bar, or hides it when shown (the side button).
  void Toggle();

  // Runs a command after the refusals all commands share; LastCommand keeps
  // the own code of the last command that ran. The code is a bar code,
  // except the own codes of commands without a place on the bar (3012..3020,
  // 8025, 8026), which no bar code reaches.
  void ExecuteCommand(int32_t code);
  // Runs a command by its own code, past the bar's numbering, after the same
  // refusals: for the commands without a place on the bar whose own code is
  // also a bar code (the gun loading list 2026, bar code 2026 being another
  // command).
  void ExecuteOwnCommand(int32_t own);
  int32_t LastCommand = -1;
  // The quick point-removal state (a pill's use starts it): its flag, its
  // rate in points per second and the game tick it started (it ends after
  // eight minutes).
  uint8_t QuickPointRemoval = 0;
  uint16_t QuickPointRate = 0;
  uint32_t QuickStateStart = 0;
  // The master the own player studies from (the learn-from-master pick).
  int32_t MasterStudyId = 0;
  // The practice: the pair-practice partner asked, the three third-turn
  // arts practised automatically (ultimate, ultimate inner, guarding; 0
  // none) and the game tick their auto-practice started (0 none).
  int32_t PendingPracticePartner = 0;
  // The spouse asked to become the own child's guardian (0 none).
  int32_t PendingGuardian = 0;
  std::array<uint16_t, 3> ThirdTurnArts{};
  uint32_t AutoPracticeStart = 0;
  // The item whose use the player started last; the roast taken from a grill
  // sets it too (a second take of the same roast gives no notice) and the
  // grill's close clears it.
  uint16_t LastUsedItemId = 0;
  // The master and apprentice commands: teaching, learning from the own
  // master, and a master's offer to take the own player as apprentice.
  uint8_t MasterOfferRequested = 0;
  uint8_t StudyFromMasterActive = 0;
  uint8_t MasterInvitePending = 0;
  // What the apprentice choice list does with the chosen apprentice: 1
  // expel, 2 send a warning letter, 3 cancel a warning.
  uint8_t ApprenticeAction = 0;
  // Set once the own character greeted its master that came near.
  uint8_t MasterGreeted = 0;
  // The game tick of the server's start signal of a quick study (0 none).
  uint32_t StudyStartTick = 0;
  // The own character's last state-effect code with its changed mark.
  uint16_t OwnEffectCode = 0;
  uint8_t OwnEffectChanged = 0;
  // The tick from which the message log counts its 60-second reminders (0
  // while no bonus state runs).
  uint32_t ReminderStart = 0;
  // The armed cursor's click while a close-range spar picks its opponent;
  // the opponent pick comes with the command bar's spar commands.
  void SparTargetClicked(uint8_t button, uint8_t shift);
  // The name of the bar's current target (the assessment line names it),
  // or the wish written for the wish tree (at most 32 bytes), hung by the
  // next click on the tree in cursor mode 58.
  std::string TargetName;
  // The answer to a party invitation asked with the inviter's id as tag.
  void AnswerPartyInvite(bool ok, int32_t inviter);

  // ---- the sacrifice book's answer (command_pickers.cpp) ----
  // Yes uses the book 58005 the question kept.
  static void SacrificeAnswer(void* context, bool ok, int32_t tag);

  // ---- fight commands of tab 2 (command_fights.cpp) ----
  // The pickers of the target modes, given what the press in the world hit
  // (null: nothing) and the cursor mode at the press (mode 10 with Ctrl
  // held reads as mode 2).
  void PickPkTarget(HoverObject* hit, int32_t mode);
  void PickBattleTarget(HoverObject* hit, int32_t mode);
  void ConfirmPkPlayer(bool yes, int32_t targetId);
  void ConfirmPkNpc(bool yes, int32_t mapKey);
  // ---- party, skill and service commands of tab 2 (command_party.cpp) ----
  void PickEvaluateTarget(HoverObject* hit);
  void PickRecruitTarget(HoverObject* hit);
  void PickExpelTarget(HoverObject* hit);
  void PickIntimidateTarget(HoverObject* hit);
  void PickBegTarget(HoverObject* hit);
  void PickAlmsTarget(HoverObject* hit);
  // The party name's answer: the create request unless on a carriage line.
  void CreatePartyNamed(bool ok, const std::string& name);
  // The NPC the last intimidation picked (its number and map key).
  int32_t IntimidatedNpc = 0;
  int32_t IntimidatedMapKey = 0;
  // ---- inner force and emotions of tabs 3 and 4 (command_inner.cpp) ----
  void SendEmotion(HoverObject* hit);
  void PickRapportTarget(HoverObject* hit);
  void ConfirmCastration(bool yes);
  // ---- the faction guide and window (command_inner.cpp) ----
  // The faction window's tab (1..3) kept across openings; what the next
  // pick in the faction member list does (4 hand over the master's seat, 1
  // send a warning letter, 2 withdraw a warning, 3 set a rank title, 111
  // lineage list, 112 expel a trainee); the command group reopened when the
  // explanation pages' message box closes (1 teaching, 2 apprenticeship, 3
  // the faction window).
  uint8_t FactionTab = 1;
  int32_t PendingFactionAction = 0;
  uint8_t GuideGroup = 0;
  void ReopenGuideGroup();
  // The founding wait's countdown ran out: the server is told (161/33).
  void FoundingWaitEnded(bool ok);
  // The tick of the cursor's last inner-force use.
  uint32_t InnerForceTime = 0;
  bool InnerForceUsed = false;

  // ---- organisation commands of tab 5 (command_orgs.cpp) ----
  // Set when a diplomacy request went out.
  uint8_t DiplomacyPending = 0;
  // Set while the sea war runs (message 182, answer 20): the sea
  // headquarters' services refuse and its arranging ends.
  uint8_t SeaWarActive = 0;
  void DeclareWarNamed(bool ok, const std::string& text);
  void AskHelpNamed(bool ok, const std::string& text);
  void MakePeaceNamed(bool ok, const std::string& text);
  void AllyNamed(bool ok, const std::string& text);
  void EndAllianceNamed(bool ok, const std::string& text);
  void ConfirmOrgMail(bool ok);
  void ConfirmDepose(bool ok);
  // The sect master's member prompts (the look-up prompt's answers) and
  // the sect member id they keep between a prompt and its confirmation.
  int32_t SectMemberId = 0;
  void WarnSectMemberNamed(bool ok, const std::string& text);
  void UnwarnSectMemberNamed(bool ok, const std::string& text);
  void GiveSectTitleNamed(bool ok, const std::string& text);
  void SetSectTitle(bool ok, const std::string& text);
  void PassMasterSeatNamed(bool ok, const std::string& text);
  void ConfirmPassMasterSeat(bool ok);
  // ---- system commands of tab 6 and their lists (command_system.cpp) ----
  // The tips read from the tips file, once per bar while non-empty.
  std::vector<TipRecord> Tips;
  int32_t LoadTips();
  void ShowTipsList();
  void ShowTip(int32_t row);
  // The rename prompts' answers: an invalid text is refused with a notice;
  // a nickname goes to the nickname request, a name to 49/59 with 37750.
  void OnNewNicknameEntered(bool ok, const std::string& text);
  void OnNewNameEntered(bool ok, const std::string& text);
  void AuthorizeCorpseNamed(bool ok, const std::string& text);
  void PickTradeTarget(HoverObject* hit);

  // ---- answers, pickers and fireworks (command_answers.cpp) ----
  // The item a question about an item use was asked for (id, second key,
  // extra byte), and the text of the next text firework.
  // The gun rows of the gun loading list (command 2026) and the row whose
  // loading window is open (1-based; 0 none).
  // (Rqel_GunInfo is the gun window's GunEntry.)
  std::vector<Rqel_GunInfo> GunRows;
  int32_t CurrentGunIndex = 0;
  // Set when a repair was started with the tools 45416 or 45436: the own
  // repair then checks the repairer's skill level; cleared by a cancel.
  uint8_t RepairSkillCheck = 0;
  void ShowGunList();
  // Command 8025: the server migration list, refused while a pet follows
  // and in jail.
  void OpenMigrationList();
  uint16_t LastItemId = 0;
  uint16_t LastItemKey = 0;
  uint8_t LastItemExtra = 0;
  std::string FireworkText;
  // The resource area whose workers list came last: a worker picked from
  // that window is authorised for it.
  uint16_t WorkersArea = 0;
  void ConfirmDivorce(bool ok);
  void ConfirmSoleDivorce(bool ok);
  void ConfirmLoveTrial(bool ok);
  void AnswerPairedPractice(bool ok, int32_t inviter);
  void ConfirmBuyBlastShip(bool ok);
  void ConfirmDollCart(bool ok);
  void EndDiscipleWait();
  void CloseAfterDelete();
  void PickMarriageTarget(HoverObject* hit);
  void PickEventPartner(HoverObject* hit);
  void PickLoveTarget(HoverObject* hit);
  void PickGiftAskTarget(HoverObject* hit);
  // The firework cursor's click and the text firework's launch.
  void LaunchFirework(uint16_t item, uint16_t value, uint8_t byte);
  // ---- world-click and prompt callbacks (world_click_callbacks.cpp) ----
  // The picked arrest target (index in the map characters, -1 none), the
  // watched auction item.
  int32_t ArrestTarget = -1;
  std::string WatchedItemName;
  // When the own role will be deleted (a day count; 0 none; event 123).
  double RoleDeletionTime = 0;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

  // Stops the own character, ends the armed action and asks for the fight.
  void StartFight(int64_t target, uint8_t kind, uint8_t f1, uint8_t f2, uint8_t f3, uint16_t mapKey);

 private:
  void RunOrgCommand(int32_t own);
  void RunSystemCommand(int32_t own);
  // The own code of a tab position, -1 for an empty or unknown one.
  static int32_t OwnCode(int32_t code);
  // The first shared refusal that applies: true when the command ends.
  bool Refused(int32_t code, int32_t own);
  // The shared refusals, then the command of the own code.
  void RunCommand(int32_t code, int32_t own);
  void RunTalkCommand(int32_t own);
  void RunFightCommand(int32_t own);
  void RunPartyCommand(int32_t own);
  bool DiceTableOpen() const;
  void RunAffection();
  void HirePorterOrServant();
  void DismissPorterOrServant();
  void RunInnerCommand(int32_t own);
  void RunEmotionCommand(int32_t own);
  void CycleChannel();
  int32_t background_ = -1;
};

// What the commands ask of the rest of the game: the game installs these
// with its other hooks at start-up (InstallGameHooks); an unset hook answers
// no (0).
struct CommandSeams {
  // A busy flag of the main window (a character is attacked only while it
  // is clear) and the scene's busy flag (inner force, practice and the
  // techniques wait while it is set). Nothing in the program keeps either
  // flag, so neither is installed and neither refuses.
  std::function<bool()> MainWindowBusy;
  std::function<bool()> SceneBusy;
  // The own ship is the ghost ship (hull kind 7).
  std::function<bool()> OnGhostShip;
  // The art set on the inner-force lantern slot (0 none), and whether the
  // role has any basic inner force (level or proficiency).
  std::function<int32_t()> ChosenInnerArt;
  std::function<bool()> HasBasicInnerForce;
  std::function<bool()> ThirdTurn;
  // The own character's sect (its faction id; 0 none).
  std::function<uint8_t()> OwnSect;
  // Stamps the scene's talisman aiming (time and flag) for its next press
  // in the world.
  std::function<void(uint32_t now)> TalismanAimed;
  // A window of another subsystem by its class name.
  std::function<void(const std::string& name)> OpenWindow;
  // A dice table is open.
  std::function<bool()> DiceTableOpen;
};
extern CommandSeams CommandHooks;

// What lies under the mouse at a press in the world (null: nothing).
HoverObject* PressedObject();

// True when the text is not empty and holds no single-byte character of
// code 32 or below; a lead byte with nothing after it is not printable.
bool IsPrintableName(const std::string& text);

// The porter's storage choice (row 1 the bank, 2 the safe box): opens the
// store window in porter set-up.
void OnPorterTargetChosen(int32_t row);
// Whether a map point lies at least 150 pixels inside every edge.
bool AffectionPlaceOk(int32_t x, int32_t y, int32_t mapWidth, int32_t mapHeight);
// The command bar; null outside the game.
extern Tgk_CommandForm* CommandBar;
