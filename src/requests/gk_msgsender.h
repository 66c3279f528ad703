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
  // 106: deletes life-skill levels (kind 3) or martial arts (kind 2); the
  // data is the skill deletion window's. Carries secrets: queued and wiped.
  bool SendSkillDeletion(const std::string& password, const std::string& darkCode, uint8_t kind,
                         const std::string& data);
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
  bool RequestMailList();
  // The mailbox event's answer (type 36, byte 21).
  bool SendMailboxAnswer();
  bool RequestMailRead(const std::vector<uint8_t>& bytes);
  bool DeleteMails(const std::vector<uint8_t>& bytes);
  bool SendMail(const std::string& head, const std::string& body);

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
  // The trade's offered coins (28, 1, 5) and training points (28, 1, 6).
  bool SendTradeCoins(uint32_t amount);
  bool SendTradeTrainingPoints(uint32_t amount);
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
  bool SendBookLearning(uint16_t item, uint16_t key, uint8_t extra);
  bool SendTypedMessage(uint8_t type, const std::string& payload);
  bool SendEventStep1();
  bool SendEventStep2();
  // Dropped (false) while the study window does not exist: a study request
  // to a teaching NPC (teacher, skill, points) and to the own master.
  bool SendStudyPoints(uint16_t a, uint16_t b, uint16_t c);
  bool SendMasterStudyRequest(int32_t masterId, uint16_t skill, uint16_t points);
  // The quick point state's study asks the server for its start signal.
  bool SendQuickStudyStart();
  // The practice request (0x63): art, kind, serial, check byte and the
  // practice window's practice item (0 without the window); an item other
  // than 0 then closes the window (unregistered, queued for freeing, global
  // cleared).
  bool SendDrill(uint16_t art, uint8_t step);

  // ---- party, organisation and social ----
  bool SendCreateTeam(const std::string& name);
  bool SendTeamCommand39();
  bool SendJoinTeam(int64_t character);
  bool SendLeaveParty();
  bool SendInviteToTeam(int64_t character);
  bool SendPartyInviteAnswer(uint8_t answer, int64_t inviter);
  // Organisation and family answers: an invitation into an organisation
  // (79: answer 1 accept, 0 refuse, inviter id), a divorce request (138/12:
  // spouse id, answer 1 yes, 2 no) and the faction merge (158/61). The
  // answer to a diplomacy proposal is SendOrgDiplomacyAnswer.
  bool SendOrgInviteAnswer(uint8_t answer, int64_t inviter);
  bool SendDivorceAnswer(int64_t spouse, uint8_t answer);
  bool SendMergeRequest();
  // The reaction 1..4 to a roadside encounter (9E 36 n).
  bool SendEncounterAnswer(uint8_t answer);
  // A member's vote on the faction merge (158/60: 1 agree, 2 refuse).
  bool SendMergeVote(uint8_t vote);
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
  // Gathering: sub-code 1 start, 2 step, 3 stop (kind and zone 0), the work
  // kind, the zone, the tool's item id, second key and extra byte.
  bool SendWork(uint8_t sub, uint8_t kind, uint8_t zone, uint16_t item, uint16_t secondKey, uint8_t extra);
  // Sowing a farm plot with the seed item.
  bool SendWorkChoice(uint8_t plot, uint16_t seed);
  // Farming a plot: sub-code 1 farm, 2 finish, with the hoe.
  bool SendWorkResult(uint8_t plot, uint8_t sub, uint16_t item, uint16_t secondKey, uint8_t extra);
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
  // The result of a hosted game to reward (also called SendActivityResult).
  // Refused silently while a fight runs or the scene kind is 2.
  bool SendActivityEnd(uint8_t kind, uint8_t result);
  // points: the rebirth window's seven point values, in its order (their low
  // bytes are sent); kind: the window's kind, which picks the mode byte.
  bool SendRebirth(int32_t kind, const std::array<int32_t, 7>& points);

  // ---- game master ----
  // Settings of the jail log: its file name (reduced to a plain name in the
  // program folder) and the own character ids whose jail commands it logs.
  std::string JailLogFileName = "DOV_GM_Prison.txt";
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

  // ==== the second half of the request families ==========================
  // Conventions of these operations, beyond the ones above:
  // - A 2-byte field takes 0..65535 and a count byte 0..255; anything else
  //   raises RangeError before anything is queued.
  // - A sub-code or form that an operation does not accept builds an empty
  //   message, which the link refuses with RangeError: nothing is queued.
  // - data is a payload the caller prepares; it is appended unchanged.
 public:
  // ---- command bar, diplomacy, marriage and fireworks ----
  // To every friend marked for chat whom the player roster knows (at most
  // 255); false, with nothing queued, when there is none.
  bool SendFriendsChat(const std::string& text);
  bool SendOrgMailStart();
  bool SendOrgMail(const std::string& mail);
  bool SendDataSums(uint8_t kind, const std::string& data);
  bool SendOnOffSwitch(uint8_t kind);
  bool SendBarRequest119();
  bool SendWorldMapOpen();
  bool SendFlowerGift(int64_t flower, int64_t zero, uint8_t value, int64_t id);
  // The first n of ids, 2 bytes each; n must not exceed ids.size(). A creature the own
  // character engages goes out in 130, one it lets go in 131 (one id each).
  bool SendCreatureAction130(int n, const std::vector<int64_t>& ids);
  bool SendCreatureAction131(int n, const std::vector<int64_t>& ids);
  bool SendOrgDiplomacy(uint8_t kind, const std::string& org);
  // The answer to another organisation's proposal (137): the kind as
  // received (1 war, 2 aid, 3 peace, 4 alliance), answer 1 yes or 2 no, the
  // proposing organisation's name (also known as SendDiplomacyAnswer).
  bool SendOrgDiplomacyAnswer(uint8_t kind, uint8_t answer, const std::string& org);
  bool SendMarriageCommand(const std::string& data);
  bool SendMarriageSub(uint8_t kind, const std::string& data);
  bool SendProposeMarriage(int64_t id);
  bool SendMarriageItemUse(int64_t item, int64_t slot, uint8_t page);
  bool SendMarriageRequest11(int64_t id);
  bool SendMarriageAnswer(int64_t id, uint8_t answer);
  bool SendMarriageRequest14(int64_t id);
  bool SendOrgRequest140();
  // Kinds 1 and 2 carry shape item - 37006, kind 5 item - 37012 (low byte).
  // The first n of ids are sent; n must not exceed 255 nor ids.size().
  bool SendFirework(uint8_t kind, int64_t item, int64_t slot, uint8_t page, int64_t x, int64_t y, uint8_t rnd,
                    const std::vector<int64_t>& ids, int n, const std::string& text);
  bool SendNpcRequest143(int64_t npc);
  // Kind 1: value; kind 2: value (the level) and amount as 8 bytes.
  bool SendOrgMoneyCommand(uint8_t kind, uint8_t value, int32_t amount);
  bool SendNpcRequest154(int64_t npc);

  // ---- work, NPC commands, event reports and contests ----
  bool SendEventConfirm();
  bool SendEventConfirm4();
  bool SendEventConfirm5();
  bool SendEventConfirm6();
  // Carries the own character's map and an additive sum over its body.
  bool SendMapEventReport(int64_t event, int32_t total, const std::vector<int64_t>& conditions,
                          const std::vector<int64_t>& effects);
  bool SendMapEventEffect(int64_t event, int64_t effect);
  // The appearance choice (also called SendAppearanceChoice): figure a,
  // face b; kind is appended only when it is 1, 2 or 3.
  bool SendFaceOff(uint8_t a, uint8_t b, int kind);
  // Kinds 0 and above 15 send the type byte alone.
  bool SendWorkCommand(int kind, int64_t value, const std::string& data);
  // Kinds 0 and 24..255 are refused.
  bool SendNpcCommand(int kind, int64_t value, const std::string& data, uint8_t b);
  bool SendContestCommand(uint8_t kind, const std::string& data);

  // ---- pets, mercenaries and the imp ----
  bool SendHireMercenary(uint8_t index, const std::string& name);
  bool SendPetRequest2();
  bool SendPetRequest3();
  bool SendCollectMercenary(uint8_t value);
  // Form 0: value and data; form 1: the byte.
  bool SendPetListChoice(int form, int64_t value, uint8_t byte, const std::string& data);
  bool SendDismissMercenary(uint8_t value);
  // Kind 1 with the choice, kind 2 alone.
  bool SendPetStore(int kind, uint8_t choice);
  bool SendRenamePet(const std::string& name);
  bool SendTakeOutPet();
  bool SendDepositPet();
  bool SendCollectPet(uint8_t value);
  bool SendAbandonPet(uint8_t value);
  bool SendPetFeed(int64_t item);
  bool SendPetItemUse14();
  bool SendPetItemUse15(int64_t item);
  bool SendPunishPet();
  bool SendScoldPet();
  bool SendPetPoints(const std::string& data);
  bool SendHealPet();
  bool SendRestPet();
  bool SendPetRequest21(int64_t value);
  bool SendPetRequest22(uint8_t value);
  bool SendPetTrade(uint8_t kind, const std::string& data);
  bool SendPetTradeAmount(int64_t amount);
  bool SendPetRequest25();
  bool SendMercenaryListRequest();
  bool SendPetSkillDevelop(const std::string& data);
  // Kinds 28 and 29 send data and keep it as the stage machine's pending
  // pet-bank text of that kind; kinds 31 and 32 send value.
  bool SendPetBankCommand(int kind, const std::string& data, int64_t value);
  // Kinds 1..4 send data, kind 5 value and data (both keep data as the
  // pending life-skill text), kind 6 value alone.
  bool SendPetLifeSkill(int kind, int64_t value, const std::string& data);
  bool SendPetRequest33();
  bool SendPetRequest34();
  bool SendPetRequest35();
  bool SendImpName(uint8_t kind, const std::string& name);
  bool SendImpRelease(uint8_t kind);
  bool SendImpFeed(int64_t item, int64_t slot, uint8_t page);
  // Kinds 44 and 46 alone; kind 45 with data, b and c.
  bool SendImpCommand(int kind, const std::string& data, uint8_t b, uint8_t c);

  // ---- game tables, board games and lotteries ----
  // The board games' sub-codes in order: Go 81, 82, 80, 83; five-in-a-row
  // 112, 111, 110, 113.
  static constexpr uint8_t BoardGameCodes[8] = {81, 82, 80, 83, 112, 111, 110, 113};
  // Accepted kinds: 2, 3, 8..12, 14..29, 90..163, 171..175, 177..193 with
  // data; 4, 5, 6 without.
  bool SendGameTableCommand(int kind, const std::string& data);
  // The text is padded with spaces to 8 bytes; a longer one is a RangeError.
  bool SendSkyLantern(int64_t id, int64_t lantern, const std::string& text);
  bool SendPasswordConfirm152(const std::string& password, const std::string& darkCode);
  // Kind 41 without data, kinds 43..53 with it.
  bool SendMahjongCommand(int kind, uint8_t table, const std::string& data);
  bool SendChessRequest60(const std::string& data);
  bool SendChessRequest61(const std::string& data);
  bool SendChessRequest62(const std::string& data);
  bool SendChessRequest63(const std::string& data);
  bool SendChessRequest65(const std::string& data);
  bool SendChessRequest66(const std::string& data);
  bool SendGoMove(uint8_t table, uint8_t seat, uint8_t stone, uint8_t v, uint8_t u);
  bool SendGoRequest81(uint8_t table, uint8_t seat);
  bool SendGoRequest82(uint8_t table, uint8_t seat, uint8_t c, uint8_t d);
  bool SendGoAnswer(uint8_t table, uint8_t answer);
  bool SendGoBangMove(uint8_t table, uint8_t seat, uint8_t stone, uint8_t v, uint8_t u);
  bool SendGoBangRequest111(uint8_t table, uint8_t seat, uint8_t c, uint8_t d);
  bool SendGoBangAnswer(uint8_t table, uint8_t answer);
  bool SendGoBangRequest113(uint8_t table, uint8_t seat, uint8_t stone, uint8_t w, uint8_t v, uint8_t u);
  bool SendItemEffectCommand(const std::string& data);
  // The wedding item (138/10 with item id, second key, extra byte) and the
  // two event steps (87/5, 87/6 with the serial and a check byte).
  bool SendWeddingItem(uint16_t item, uint16_t key, uint8_t extra);
  bool SendEventStep(uint8_t step);
  // Needs the own role (its two catching values).
  bool SendCatchingGameResult(int64_t count);
  bool SendStudyRequest170();
  bool SendBabyCommand(const std::string& data);
  bool SendLotteryKind(uint8_t kind);
  bool SendLotteryCardRequest();
  // The answer to a card-exchange question: type 162, sub-code 5, the
  // requester's id, then 1 for yes or 2 for no.
  bool SendCardExchangeAnswer(bool yes, int32_t requester);
  bool SendLotteryRequest2(const std::string& data);
  bool SendLotteryWordChoice(uint8_t word);
  // Ends with 2 for form 0, 1 for form 1, nothing for other forms.
  bool SendLotteryRequest5(int form, int64_t value);
  bool SendLotteryRequest6(const std::string& data);
  bool SendLotteryNumber(int64_t number);
  bool SendLotteryRequest21(const std::string& data);
  bool SendLotteryRequest22(int64_t value);
  bool SendLotteryRequest23(const std::string& data);
  bool SendLotteryRequest24(const std::string& data);
  bool SendLotteryRequest25(const std::string& data);
  bool SendLotteryRange(int64_t number, int64_t value);
  bool SendLotteryPeriod(int64_t period);
  // Also keeps the value in the control bar.
  bool SendLotteryRequest29(int64_t value);

  // ---- carts, apprentices, study, strong box and teleport ----
  bool SendEscortCommand(const std::string& data);
  bool SendApprenticeRequest6(const std::string& data);
  bool SendApprenticeRequest7(const std::string& data);
  bool SendApprenticeRequest8(const std::string& data);
  bool SendApprenticeRequest9(const std::string& data);
  bool SendApprenticeRequest10(const std::string& data);
  bool SendApprenticeRequest11(const std::string& data);
  bool SendArtTrainRequest12(const std::string& data);
  bool SendArtTrainRequest13(const std::string& data);
  bool SendLearnRestriction(const std::string& data);
  bool SendTeacherRegister();
  bool SendApprenticeRequest16(const std::string& data);
  bool SendArtTrainInfo(const std::string& data);
  // False, with nothing built, while the study window does not exist.
  bool SendStudyArt(int64_t id, int64_t art, int64_t count);
  bool SendPasswordConfirm153(const std::string& password, const std::string& darkCode);
  bool SendApprenticeRequest20(const std::string& data);
  // Reads (and for kind 33 clears) the own role's pending teleport place;
  // false, with nothing queued, where the rule sends nothing.
  bool SendTeleportCommand(uint8_t kind, uint8_t value);
  bool SendStrongBoxRequest36(const std::string& text);
  bool SendPorterStore(const std::string& data);
  bool SendStrongBoxRequest38(const std::string& data);
  bool SendStrongBoxItem(int64_t item, int64_t slot, uint8_t page);
  // Type 153, sub-code 40 and the data (byte 1 pays the safe box's rent).
  bool SendStrongBoxRent(const std::string& data);
  bool SendStrongBoxRequest44(const std::string& text);

  // ---- ships, stalls, advanced skills, factions, role and children ----
  // Kinds 1..70; after queueing, ends the scene's running scripted effect.
  bool SendShipCommand(int kind, const std::string& data);
  bool SendStallCommand(int kind, const std::string& data);    // kinds 1..50
  bool SendFactionCommand(int kind, const std::string& data);  // kinds 1..40
  // 158/58: asks the master of another player-made faction to merge.
  bool SendFactionMergeInvite(int32_t masterId);
  // 158/59: the answer to a merge invitation, 1 yes, 2 no.
  bool SendFactionMergeAnswer(uint8_t answer);
  bool SendRoleCommand(int kind, const std::string& data);     // kinds 1..20
  bool SendChildCommand(uint8_t kind, const std::string& data);  // any kind
  bool SendSkillWorkRequest(const std::string& data);
  bool SendRadarRequest(const std::string& data);
  // Authorises the character to work in the own resource area.
  bool SendAuthoriseWorker(uint16_t area, int32_t characterId);
  // Sub-code sub, or 4 when sub is 0.
  bool SendSkillPractice(uint8_t kind, uint8_t skill, uint8_t sub, uint8_t b, int64_t w3, int64_t w2, int64_t w1);
  // Book practice of the advanced skill (category, skill).
  bool SendBookPractice(uint8_t category, uint8_t skill);
  // Who may work in a resource area: the 2-byte area number.
  bool SendAreaPermitQuery(const std::string& data);
  // Restores an item: its id, second key, extra byte and restore key.
  bool SendRestoreItem(const std::string& data);
  // Invites the character to a repair with the tool.
  bool SendRepairInvite(int32_t characterId, uint16_t tool, uint16_t toolKey, uint8_t toolExtra);
  // The repair window's requests (160/12..17): the item to repair (id,
  // second key, extra byte, recipe number), a crystal added or taken out,
  // a payment item (1 add or 2 remove first), the money offered (32-bit)
  // and the answer (1 agree, 2 cancel).
  bool SendRepairItem(const std::string& data);
  bool SendRepairCrystalAdd(const std::string& data);
  bool SendRepairCrystalRemove(const std::string& data);
  bool SendRepairPayItem(const std::string& data);
  bool SendRepairMoney(const std::string& data);
  bool SendRepairAnswer(const std::string& data);
  // Plain practice of the advanced skills (no data).
  bool SendPlainPractice();
  // The furnace: the recipe number of the product to craft (160/29), and
  // the ask for the crafted item's result (160/30).
  bool SendGoldStoveCommand(int64_t value);
  bool SendGoldStoveTick();
  bool SendSkillRequest31();

  // ---- home storage, housing, services and mail notices ----
  bool SendMailNotice(uint8_t value);
  bool PayConfession(uint8_t value);
  bool SendStorageKind(uint8_t kind);
  bool SendStorageView(uint8_t kind, uint8_t value);
  bool SendStorageRequest14(uint8_t kind, uint8_t value);
  bool SendHomeLayout(uint8_t kind, const std::string& data);
  bool SendStorageItem(uint8_t kind, uint8_t value, int64_t x, int64_t y, uint8_t z);
  bool SendStorageData157a(const std::string& data);
  bool SendStorageData157b(const std::string& data);
  bool SendStorageData157c(const std::string& data);
  bool SendStorageData157d(const std::string& data);
  bool SendStorageData157e(const std::string& data);
  bool SendStorageData157f(const std::string& data);
  bool SendHomeBuildRequest(int kind);  // kinds 1 and 4
  // ---- rights to a placed furniture object (157) ----
  bool SendFurnitureOrgPermitOn(uint8_t object);
  bool SendFurnitureOrgPermitOff(uint8_t object);
  bool SendFurniturePermitListQuery(uint8_t object);
  bool SendFurnitureClearPermits(uint8_t object);
  // The object, then each name's length byte and bytes (names above 255
  // bytes are cut on a character boundary).
  bool SendFurniturePermitNames(uint8_t object, const std::vector<std::string>& names);
  bool SendFurnitureUnpermitNames(uint8_t object, const std::vector<std::string>& names);
  bool SendServantCommand(uint8_t kind, const std::string& data);
  // Asks for a gathering tool of the advanced-skill gathering (158/39).
  bool SendGatherToolRequest(uint8_t value);
  // ---- houses and plots (158) ----
  bool SendPlotBuy(uint16_t map, uint8_t plot);
  bool SendBuildHouse(const std::string& data);
  bool SendHouseSell();
  bool SendHousePermitName(const std::string& name);
  bool SendHouseUnpermitName(const std::string& name);
  bool SendHouseClearPermits();
  bool SendHousePermitListQuery();
  bool SendHouseOrgPermitOn();
  bool SendHouseOrgPermitOff();
  // The sign: its kind byte and name, or no data.
  bool SendHouseRequest9(const std::string& data);
  // 1 opens, 2 closes the door of the own floor.
  bool SendHouseDoor(uint8_t state);
  bool SendHouseRentOffer(uint32_t renterId, uint32_t rent);
  // Answers 1 accept, 2 refuse.
  bool SendRentOfferAnswer(uint16_t map, uint32_t ownerId, uint32_t price, uint8_t answer);
  bool SendLoanInstalment();
  // The deed item 40840, the house's first-floor map and its house class.
  bool SendHouseTax(uint16_t houseMap, uint8_t houseClass);
  bool SendBuyingStallOpen();
  // An order of the house's buying stall: its slot index, item, count, the
  // money paid for them all.
  bool SendBuyingStallAdd(uint8_t slot, uint16_t itemId, uint16_t count, uint32_t amount);
  bool SendWantedWithdraw(uint8_t slot);
  bool SendWantedSell(uint8_t slot);
  bool SendSellingStallOpen();
  bool SendSaleItemPrice(uint8_t place, uint16_t itemId, uint16_t key, uint8_t extra, uint32_t price);
  bool SendSaleItemWithdraw(uint8_t slot);
  // The chosen goods of a house's selling stall: 6-byte records (position,
  // item id, second key, extra byte).
  bool SendSellingStallBuy(const std::string& data);
  bool SendHomeQuery();
  bool SendPlotSellToSystem(uint16_t map, uint8_t plot);
  bool SendPlotSellOffer(uint16_t map, uint8_t plot, uint32_t buyerId, uint32_t price);
  bool SendPlotSaleAnswer(uint16_t map, uint8_t plot, uint32_t ownerId, uint32_t price, uint8_t answer);
  bool SendSellingStallLeave();
  // Leaves the buying stall of a house.
  bool SendBuyingStallLeave();
  bool SendPlotTax(uint16_t map, uint8_t plot);
  bool SendBoardUsePrice(uint32_t price);
  bool SendRestUsePrice(uint32_t price);
  bool SendGameBoardRequest();
  bool SendRestRequest();
  // The visitor accepts the fee of a rest, of the game board (158/35 and
  // 158/36; SendRestFeeAccepted and SendMiniGameFeeAccepted elsewhere).
  bool SendRestConfirm();
  // The paid overnight rest in a house began: type 87 with the message
  // serial and its check byte.
  bool SendRestBegin();
  bool SendGameBoardConfirm();
  bool SendPorterListRequest();
  // Shows its notice after queueing.
  bool SendPorterCancel();
  bool SendServiceRequest39(uint8_t value);
  bool SendLogisticsRequest40();
  // The bank deposit's item, second key and amount.
  bool SendBankDeposit(uint16_t itemId, uint16_t secondKey, uint16_t amount);
  bool SendLogisticsRequest42();
  // Grants (action 1) or revokes (2) a name's use of the own logistics
  // centre; other actions send nothing.
  bool SendCenterUserRights(int action, const std::string& name);
  bool SendLogisticsRequest44();
  bool SendServiceRequest45(const std::string& data);
  // A deposit into the centre of its owner: item, second key and amount.
  bool SendCenterDeposit(int32_t owner, uint16_t itemId, uint16_t secondKey, uint16_t amount);
  bool SendLogisticsRequest47();
  // The next step of a craft practice with an item: the practised record.
  bool SendCraftPracticeStep(uint8_t record);
  bool SendSkillTraining(const std::string& data);
  bool SendServiceRequest50();
  bool SendOwlCommand(uint8_t value);
  bool SendHireServant();
  bool SendServiceRequest53();
  bool SendServiceRequest54(uint8_t value);
  bool SendHirePageBoy(uint8_t value);
  bool SendServiceRequest56();
  bool SendServiceRequest57();
  bool SendServiceRequest58(const std::string& data);
  bool SendServiceRequest59(const std::string& data);
  bool SendServiceRequest60(const std::string& data);
  bool SendServiceRequest61();
  // The wishing lights: the light number, then the light number and the
  // wish text to the end of the message.
  bool SendWishText(const std::string& data);
  bool SendWishLightChoice(uint8_t light);
  bool SendServiceRequest64();
  bool SendJewelBoxRequest65(const std::string& data);
  bool SendJewelBoxRequest66(const std::string& data);
  bool SendServiceRequest67(const std::string& data);
  bool SendServiceRequest68(const std::string& data);
  bool SendServiceRequest69(const std::string& data);
  // Kind 70 alone (refused with a notice while the command bar blocks the
  // entry: false, nothing queued), kind 71 with data; others refused.
  bool SendHqWarEntry(int kind, const std::string& data);
  bool SendServiceRequest72();
  bool SendServiceRequest73(const std::string& data);
  bool SendServiceRequest74(const std::string& data);
  bool SendServiceRequest75(const std::string& data);
  // The crystal furnace lit, and its three slot items (0 for an empty one).
  bool SendFurnaceStart();
  bool SendFurnaceItems(uint16_t slot1, uint16_t slot2, uint16_t slot3);
  bool SendServiceRequest79(const std::string& data);
  bool SendServiceRequest80(const std::string& data);
  bool SendServiceRequest81(const std::string& data);
  bool SendServiceRequest82(const std::string& data);
  bool SendServiceRequest83(const std::string& data);
  bool SendServiceRequest84(const std::string& data);
  bool SendServiceRequest85(const std::string& data);
  // The next step of a mastery practice: the low byte of the item id.
  bool SendMasteryPracticeStep(uint8_t itemLow);
  bool SendBookTraining(const std::string& data);

  // ---- jail, organisation merge, horses, arcade, sea and raw messages ----
  bool SendOrgRequest2(const std::string& data);
  // Kind 4: text; kind 5: value and text; kind 6: value; others refused.
  bool SendOrgRequest(int kind, const std::string& text, int64_t value);
  bool SendOrgMemberQuery();
  bool SendJailRescue(int64_t index);
  bool SendJailRequest2(int64_t index, int64_t value);
  bool SendJailRequest3(int64_t value);
  bool SendArcadeCommand(const std::string& data);
  bool SendArcadeRequest1(const std::string& data);
  bool SendHorseCommand(uint8_t value);
  bool SendHorseRequest3();
  bool SendHorseRequest4();
  // The jump of the own character from its point to a target (0x9F 7).
  // The request timer of the own role ran out (49 7).
  bool SendRequestTimerEnd();
  bool SendJump(int32_t ownX, int32_t ownY, int32_t x, int32_t y);
  // The own character's walk target on a ship's deck (0x9C 46).
  bool SendDeckWalkTarget(int32_t x, int32_t y);
  bool SendHorseRequest5();
  bool SendHorseRequest6(uint8_t value);
  bool SendLeap(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY);
  // Type 165: the learning-point conversion (sub-code 1, no data, starts it).
  bool SendSeaRequest165(uint8_t kind, const std::string& data);
  bool SendSeaBaseCommand(uint8_t kind, const std::string& data);
  bool SendBarMail(const std::string& mail);
  bool SendStageData199(const std::string& data);
  // Queues the caller's whole message unchanged; an empty one is refused.
  bool SendRawMessage(const std::string& message);
};

// How many lines the last ReadServerNames stored.
extern int ServerNameCount;

// The builder: created when the login stage begins, freed when the game
// stage ends; null outside stages 1 to 3.
extern Tgk_MsgSender* GameSender;
