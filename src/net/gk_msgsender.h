// The request builder: one operation per request the client sends. Each
// operation builds its message byte for byte and hands it to the link's send
// queue (GameLink->QueueMessage); it never frames, enciphers or touches the
// socket. Besides the builders it keeps the little state some requests carry:
// the message serial, the last walk or position target, the position at the
// last walk, a walk counter, a 30-minute mark and the server lines.
//
// What callers rely on:
// - An operation returns true when it queued its message(s) and false when it
//   refused; a refused request has queued nothing (and changed nothing).
// - A value a field cannot carry (a negative 4-byte value, a text longer than
//   its 1-byte count, a list longer than its count) raises RangeError before
//   anything is queued. A guarded request before the first key-schedule run
//   raises RangeError too (no check byte can be chosen yet).
// - GameLink must exist while an operation runs.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A group member as the group requests carry it.
struct GroupMember {
  int32_t Id = 0;
  int32_t X = 0;
  int32_t Y = 0;
};

class Tgk_MsgSender {
 public:
  static constexpr int MaxServerNames = 10001;
  static constexpr uint16_t RaceMap = 6457;
  // A type-8 scene entry carries the marker byte at most once per this long.
  static constexpr uint32_t SceneMarkInterval = 1800000;
  // The distance a walk reports when the real one does not fit.
  static constexpr uint16_t FarDistance = 20000;

  Tgk_MsgSender();

  int32_t LastTargetX = 0;
  int32_t LastTargetY = 0;
  int32_t LastWalkX = 0;
  int32_t LastWalkY = 0;
  int32_t Serial = 0;
  uint32_t SceneMark = 0;
  int32_t WalkCount = 0;
  std::vector<std::string> ServerNames;  // MaxServerNames slots

  // ---- core ----
  int32_t GetSerial() const { return Serial; }
  void SetSerial(int32_t value) { Serial = value; }
  // The serial for one message: 1 on the second server (and Serial := 1),
  // otherwise Serial grows by a random step of 1..5. OverflowError past the
  // signed 32-bit range (Serial unchanged).
  int32_t NextSerial();
  static std::string WordToBytes(uint16_t value);
  // RangeError for a value outside 0..4,294,967,295.
  static std::string IntToBytes(int64_t value);
  static bool InRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x, int32_t y);
  void ResetLastTarget();
  // Reads the whole lines of SERVER.INI in the program folder into
  // ServerNames and ServerNameCount. FileError when it cannot be opened;
  // RangeError at line 10,002 (the first 10,001 stay stored).
  void ReadServerNames();

  // ---- login, account and character ----
  bool SendLogin(const std::string& account, const std::string& password);
  bool SendDarkCode(const std::string& code1, const std::string& code2);
  bool SendChangePassword(const std::string& oldPassword, const std::string& newPassword,
                          const std::string& again);
  bool SendCreateRole(uint8_t slot, const std::string& record);
  bool SendRoleEntryCheck();
  bool SendChooseRole(uint8_t slot, const std::string& record);
  bool SendDeleteRole(const std::string& password, const std::string& darkCode);
  bool SendConfirmedAction(const std::string& password, const std::string& darkCode);
  bool SendDeleteSkill(const std::string& password, const std::string& darkCode, uint8_t skill,
                       const std::string& skillName);
  bool SendNickname(const std::string& nickname);
  bool SendAddressReport();
  bool SendLogout();
  bool SendEchoValue(int64_t value);
  bool SendIntroducer(int64_t playerId, int64_t value);
  // Has no effect; queues nothing.
  bool SendNothing();

  // ---- chat, mail and switches ----
  bool SendChannelChat(uint8_t channel, const std::string& text);
  bool SendPrivateChat(int64_t target, const std::string& text);
  bool SendListChat(const std::string& payload);
  bool SendChannelSwitches(const std::string& payload);
  bool SendSpecialSwitches(const std::string& payload);
  bool SendInteractionState(uint8_t value);
  bool SendInteractionClosed(uint8_t kind);
  bool SendInteractionOpened(uint8_t kind);
  bool SendStateFlag(uint8_t kind, uint8_t value);
  bool SendCloseAuction();
  bool SendValueList(const std::string& payload);
  bool SendMailCheck();
  bool SendListChoice(const std::vector<uint8_t>& bytes);
  bool SendMailSelection(const std::vector<uint8_t>& bytes);
  bool SendArchivedMail(const std::string& head, const std::string& body);

  // ---- movement, scene and group ----
  // False when the target repeats the last one (nothing queued, nothing
  // changed). On the race map the walk goes out as race messages.
  bool SendWalk(int32_t curX, int32_t curY, int32_t tgtX, int32_t tgtY);
  bool SendPosition(int32_t x, int32_t y, uint8_t mode);
  // count: 0..6 and at most members.size(), else RangeError.
  bool SendGroupPositions(int32_t x, int32_t y, uint8_t mode, const std::vector<GroupMember>& members,
                          int count);
  bool SendEnterSceneAlt(int32_t map, int32_t x, int32_t y, uint8_t mode);
  bool SendEnterScene(int32_t map, int32_t x, int32_t y, uint8_t mode);
  // count: 1..6 and at most members.size(), else RangeError.
  bool SendGroupMove(int count, const std::vector<GroupMember>& members);
  bool SendGroupEnter(int32_t map, uint8_t mode, const std::vector<GroupMember>& members, int count);
  bool SendGroupFollow(uint8_t kind);
  // count: 0..255 and at most viewers.size(), else RangeError.
  bool SendActionToViewers(int64_t target, uint8_t kind, const std::vector<int32_t>& viewers, int count);
  bool SendPlaced();
  bool SendSceneNotice43();
  bool SendSceneNotice59();
  bool SendSceneNotice86();
  bool SendBoardChoice(uint8_t choice);
  bool SendSceneNotice133();

  // ---- items, storage, trade and shops ----
  bool SendUseItem(uint16_t item, uint16_t key, uint8_t flag, uint8_t amount, int64_t extra);
  bool SendDropItem(uint16_t item, uint16_t key, uint8_t amount, int32_t x, int32_t y);
  bool SendDropPrepared(const std::string& payload);
  bool SendPickUp(int32_t x, int32_t y, uint8_t kind, uint16_t id, uint16_t key);
  bool SendEquip(uint8_t slot, uint16_t item, uint16_t key, uint8_t flag);
  bool SendUnequip(uint8_t slot);
  bool SendStoreItem(uint8_t kind, uint16_t item, uint16_t key, uint8_t flag, uint16_t count);
  bool SendBankMoney(uint8_t kind, int64_t amount);
  bool SendBankTransfer(uint8_t kind, int64_t amount, const std::string& name);
  // Refused with a notice while the own role's money is locked.
  bool SendOpenMoneyBox();
  bool SendEscortHire(uint8_t kind, int64_t value);
  bool SendStoreCheck(uint16_t a, uint16_t b, uint8_t c);
  bool SendOpenAuction();
  bool SendAuctionBid(uint8_t entry, int64_t price);
  bool SendAuctionOffer(uint8_t a, uint16_t b, uint16_t c, uint8_t d, uint8_t e, int64_t price);
  // Refused silently while the own character's id is a staff id
  // (71..350 or 361..400).
  bool SendTradeRequest(int64_t partner);
  bool SendTradeAction(uint8_t kind);
  bool SendTradeItem(uint8_t kind, uint16_t item, uint16_t key, uint8_t flag, uint8_t amount);
  bool SendTradeMoney(int64_t total);
  bool SendOpenService(uint16_t service);
  bool SendStoreRequest(const std::string& payload);
  bool SendZoneStoreRequest(const std::string& payload);

  // ---- combat, martial arts and events ----
  // Refused silently from an own id in 71..400 unless b5 is 6. With w1 not 0
  // the target goes out as 0 (the check byte still covers the real target).
  bool SendAttack(int64_t target, uint8_t kind, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5,
                  int64_t i1, int64_t i2, uint16_t w1, uint16_t w2);
  bool SendSelectMartialArt(uint8_t slot, uint16_t art);
  // Sub-codes 4..13; any other builds an empty message, which the queue
  // refuses with RangeError.
  bool SendSkillCommand(uint8_t sub, const std::string& payload);
  bool SendStateReport(uint8_t kind);
  bool SendUseInnerForce(uint8_t kind, int64_t target);
  bool SendInnerPowerChoice(uint8_t choice);
  bool SendBookLearning(uint16_t a, uint16_t b, uint8_t c);
  bool SendTypedMessage(uint8_t type, const std::string& payload);
  bool SendEventStep1();
  bool SendEventStep2();
  // Dropped (false) while the study window does not exist.
  bool SendStudyPoints(uint16_t a, uint16_t b, uint16_t c);
  // Carries the practice window's close code (0 without the window); a code
  // other than 0 then closes the window (unregistered, freed, global cleared).
  bool SendDrill(uint16_t art, uint8_t step);

  // ---- party, organisation and social ----
  bool SendCreateTeam(const std::string& name);
  bool SendTeamCommand39();
  bool SendJoinTeam(int64_t character);
  bool SendLeaveParty();
  bool SendInviteToTeam(int64_t character);
  bool SendPartyInviteAnswer(uint8_t answer, int64_t inviter);
  bool SendChallengeAnswer(uint8_t answer, int64_t challenger);
  bool SendLookAt(int64_t target);
  bool SendNpcQuery(int64_t npc);
  bool SendCorpsePicker(int64_t character);
  bool SendMentorVote(int64_t character);
  bool SendNominate(int64_t character);
  bool SendOrgName(const std::string& name);
  bool SendAbdicate(int64_t character);
  bool SendSetMemberRank(int64_t character, uint8_t rank, const std::string& name);
  bool SendOrgMemberCommand(uint8_t kind, int64_t value);
  bool SendSetMemberTitle(int64_t character, const std::string& title);
  bool SendRecruit(int64_t character);
  bool SendOrgDecision(uint8_t kind, int64_t value);
  bool SendExpelOrgMember(int64_t character, const std::string& name);
  bool SendOrgRuleRequest(uint8_t kind);
  bool SendOrgLeaderCommand(uint8_t kind);
  bool SendOrgRules(const std::string& payload);
  bool SendPartnerSet(uint8_t kind, int64_t character);
  bool SendPartnerAnswer(uint8_t kind, int64_t value, uint8_t answer);
  bool SendPartnerCommand(uint8_t kind);

  // ---- work, crafting and escort agency ----
  bool SendWork(uint8_t kind, uint8_t b, uint8_t c, uint16_t d, uint16_t e, uint8_t f);
  bool SendWorkChoice(uint8_t a, uint16_t value);
  bool SendWorkResult(uint8_t a, uint8_t b, uint16_t c, uint16_t d, uint8_t e);
  // Hands the tool to the own role first.
  bool SendBeginWork(uint16_t tool, uint16_t value, uint8_t amount);
  bool SendOddJob(uint16_t a, uint16_t b, uint8_t c);
  bool SendCompose(uint16_t item, uint16_t b, uint16_t c, uint8_t d);
  bool SendEscortJobKind(uint8_t kind);
  bool SendEscortJobRequest();
  bool SendEscortAccept(uint16_t a, uint16_t b, uint8_t c);
  bool SendConsignment(const std::string& name, uint16_t a, uint16_t b, uint8_t c, uint8_t d);
  bool SendReceiveGoods(const std::string& text);
  bool SendBountyLicence(const std::string& text, int64_t value);
  bool SendBountyRequest();

  // ---- recreation, lottery and rebirth ----
  bool SendRecreation(uint8_t kind);
  bool SendDiceBet(const std::string& payload);
  bool SendTeamDice(uint8_t kind, int64_t value);
  bool SendTeamDiceCommand(uint8_t kind);
  bool SendLotteryNumbers(uint8_t a, uint8_t b, uint8_t c);
  // Refused silently while a fight runs or the scene kind is 2.
  bool SendActivityEnd(uint8_t kind, uint8_t result);
  // points: the rebirth window's seven point values, in its order (their low
  // bytes are sent); kind: the window's kind, which picks the mode byte.
  bool SendRebirth(int32_t kind, const std::array<int32_t, 7>& points);

  // ---- game master ----
  // Settings of the jail log: its file name (reduced to a plain name in the
  // program folder) and the own character ids whose jail commands it logs.
  std::string JailLogFileName = "GM_Prison.txt";
  std::vector<int32_t> JailLogIds;

  // Carries the panel's text when it is not empty.
  bool SendGmCommand(int64_t target, uint8_t command);
  bool SendGmCommandText(int64_t target, uint8_t command, const std::string& text);
  // value: 0..65535, else RangeError.
  bool SendGmCommandValue(int64_t target, uint8_t command, int64_t value);
  bool SendGmCommandExt(int64_t target, uint8_t command, int64_t value, uint8_t extra);
  // Queues, then (for an own id in JailLogIds) appends a line to the jail
  // log; FileError after queueing when the log or SERVER.INI fails.
  bool SendGmJail(int64_t target, uint8_t command, uint8_t days);
  // Kinds 0..3; a larger kind builds an empty message (RangeError).
  bool SendGmInspect(uint8_t kind, int64_t value);
  bool SendHqScene();
  // The server name of a SERVER.INI line for a socket address: the text in
  // front of the address less the one separator before it. The address must
  // stand whole in the line (not inside a longer address); empty when no
  // line of the table holds it.
  std::string ServerNameFor(const std::string& address) const;

 private:
  static bool Queue(const std::string& message);
  std::string Guard(uint8_t type, std::initializer_list<uint32_t> fields, uint32_t serial = 0) const;
  std::string GroupList(const std::vector<GroupMember>& members, int count, int maxCount) const;
  void RaceWalk(int32_t curX, int32_t curY, int32_t tgtX, int32_t tgtY);
};

// How many lines the last ReadServerNames stored.
extern int ServerNameCount;

// The builder: created when the login stage begins, freed when the game
// stage ends; null outside stages 1 to 3.
extern Tgk_MsgSender* GameSender;
