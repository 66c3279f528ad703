// Type 185, the master and apprentice family: the arts a master teaches,
// the answers to master and apprentice requests, warning letters, the
// master's data and the apprentices, character state flags; the memory
// points; the safe box and the porter. The family handler keeps the
// carriage lines (0..11) and the other features (41..47) for itself; the
// rest goes through this table with the body after the sub-code.
#include <algorithm>
#include <cmath>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "res/text_helpers.h"
#include "windows/qel_wugontrain.h"
#include "windows/qel_wugontraininfo.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/orgs/gk_factionmanager.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_studywugon.h"
#include "windows/qel_strongbox.h"
#include "windows/vrn_kfmanager.h"

namespace {

using S = Tgk_StageCtrl;

// Serves the teaching, apprentice, memory-point, safe-box and porter messages. The table pairs
// sub-codes with handlers, MasterSubCodes hands it out, and the handlers parse the body and update
// OwnRole, KFData, SafeBoxItems or a window. Flags on the command bar decide where a list of arts
// or a teaching text goes, and HandleMasterOffer sets one of them, so the order of messages
// matters. Questions go through SharedConfirmBox, whose callbacks send the reply. A RangeError
// ends a message, and handlers that store while reading keep the entries stored before it.
constexpr S::SubCodeRow kRows185[] = {
    {12, 12, &S::HandleTeachingArts, "HandleTeachingArts"},
    {13, 13, &S::HandleMasterRequestResult, "HandleMasterRequestResult"},
    {14, 14, &S::HandleApprenticeRequestResult, "HandleApprenticeRequestResult"},
    {15, 15, &S::HandleTeachingText, "HandleTeachingText"},
    {16, 16, &S::HandleApprenticeRequest, "HandleApprenticeRequest"},
    {17, 17, &S::HandleMasterOffer, "HandleMasterOffer"},
    {18, 18, &S::HandleApprenticeExpelResult, "HandleApprenticeExpelResult"},
    {19, 19, &S::HandleExpelledByMaster, "HandleExpelledByMaster"},
    {20, 20, &S::HandleWarningLetterResult, "HandleWarningLetterResult"},
    {21, 21, &S::HandleWarningLetterReceived, "HandleWarningLetterReceived"},
    {22, 22, &S::HandleWarningCancelResult, "HandleWarningCancelResult"},
    {23, 23, &S::HandleWarningCancelReceived, "HandleWarningCancelReceived"},
    {24, 24, &S::HandleArtConditions, "HandleArtConditions"},
    {25, 25, &S::HandleMasterInfo, "HandleMasterInfo"},
    {26, 26, &S::HandleApprenticeList, "HandleApprenticeList"},
    {27, 27, &S::HandleSelfMadeArtPowers, "HandleSelfMadeArtPowers"},
    {28, 28, &S::HandleFactionFeatures, "HandleFactionFeatures"},
    {29, 29, &S::HandleCharacterStateFlags, "HandleCharacterStateFlags"},
    {30, 30, &S::HandleStudyResult, "HandleStudyResult"},
    {31, 33, &S::HandleMemoryPointMessage, "HandleMemoryPointMessage"},
    {34, 34, &S::HandleSafeBoxApply, "HandleSafeBoxApply"},
    {35, 35, &S::HandlePorterItemsStored, "HandlePorterItemsStored"},
    {36, 36, &S::HandleSafeBoxContents, "HandleSafeBoxContents"},
    {37, 37, &S::HandlePorterFee, "HandlePorterFee"},
    {38, 38, &S::HandleSafeBoxTaken, "HandleSafeBoxTaken"},
    {39, 39, &S::HandleSafeBoxRentDue, "HandleSafeBoxRentDue"},
    {40, 40, &S::HandlePorterOpen, "HandlePorterOpen"},
    {48, 48, &S::HandleMemoryPointMessage, "HandleMemoryPointMessage"},
};
// Checked at compile time: a row added out of sequence stops the build, so new rows go in by
// sub-code, as 48 does after 40.
static_assert(S::RowsInOrder(kRows185));

// Without a message log the text is dropped, so handlers need no check of their own.
void Notice185(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string ArtName185(uint16_t art) { return KFData != nullptr ? CutGbkText(KFData->GetKFName(art, 0), 18) : std::string(); }

// Faction id 0 means no faction. Together with OwnTrainee185 this separates trainees, who are
// refused strong self-made arts, from full members, who lose levels when their master expels them.
bool OwnFactionMember185() { return OwnRole != nullptr && OwnRole->GetFactionId() != 0; }
bool OwnTrainee185() { return FactionTable != nullptr && FactionTable->OwnTrainee == 1; }

// An art the trainee of a faction may not learn from a player master: a
// self-made art whose power is above 31.
bool HeldBackForTrainee(uint16_t art) {
  // Ids below 10000 are never held back. The others are looked up in the powers that sub-code 27
  // delivers, and an art missing there is let through. A power of 31 passes, 32 does not.
  if (KFData == nullptr || art < 10000) return false;
  for (const auto& p : KFData->SelfMadeArtPowers)
    if (p.ArtId == art && p.Power > 31) return true;
  return false;
}

// The position is the result code minus one, here and in the two tables below, so moving a text
// changes what a code shows.
constexpr const char* kMasterRequestTexts[] = {"对方愿意收你为徒", "对方不愿意收你为徒", "对方师徒关系未打开 不能收徒",
                                               "对方尚未达到收徒资格", "对方已经达到收徒上限"};
constexpr const char* kApprenticeRequestTexts[] = {"对方愿意拜你为师", "对方不愿意拜你为师",
                                                   "对方师徒关系未打开 不能拜师", "对方已经有门派或师承",
                                                   "你已经达到收徒上限"};
constexpr const char* kWarningLetterTexts[] = {
    "寄发警告函成功", "你今天已经寄过警告函给该徒弟了,寄发警告函失败", "你今天已经寄过3封警告函了,寄发警告函失败",
    "你已经寄过3封警告函给该徒弟 寄发警告函失败", "对方物品已满 寄发警告函失败"};

// N comes from the table itself, so the accepted range grows with it. With five texts, result 5
// shows the last one, while 0 and 6 show nothing.
template <size_t N>
void ResultNotice185(const char* const (&texts)[N], const std::string& body) {
  MessageReader r(body);
  const uint8_t result = r.U8();
  if (result >= 1 && result <= N) Notice185(texts[result - 1]);
}

// The item's name from the item table; an id the table does not know ends
// the handling of the message.
std::string KnownItemName185(uint16_t id) {
  // Index 0 marks an id without a row, so the record at position 0 never supplies a name.
  const uint16_t index = ItemIdIndex[id];
  if (index == 0) throw RangeError("item " + std::to_string(id) + " is not in the item table");
  return ItemTable[index].Name();
}

}  // namespace

std::span<const S::SubCodeRow> Tgk_StageCtrl::MasterSubCodes() { return kRows185; }

// ---- master and apprentice ----

namespace {

// Runs a list's fill and then shows the count it stored, also when a bad
// entry stops the fill (the error still goes on to the dispatch).
template <class Fill, class Count>
void FillThenCount(Fill fill, Count count) {
  // The bare throw passes on the same exception, so the count is shown once on either path and the
  // caller still learns of the failure.
  try {
    fill();
  } catch (...) {
    count();
    throw;
  }
  count();
}

}  // namespace

// One message serves three cases, told apart by command-bar flags: studying from a master, looking
// at a master's offer, and otherwise the player's own teaching list. Studying is tested first and
// returns, so it wins when an offer flag is set as well.
void Tgk_StageCtrl::HandleTeachingArts(uint8_t, const std::string& body) {
  if (KFData == nullptr) return;
  VRN_KFManager& kf = *KFData;
  MessageReader r(body);
  const bool learn = CommandBar != nullptr && CommandBar->StudyFromMasterActive != 0;
  const bool offer =
      CommandBar != nullptr && (CommandBar->MasterOfferRequested != 0 || CommandBar->MasterInvitePending != 0);
  if (learn) {
    const bool trainee = OwnFactionMember185() && OwnTrainee185();
    size_t next = 0;
    // Emptied before reading so that a shorter list leaves no old rows behind. The loop that fills
    // the window stops at the first art id of 0 and depends on this.
    kf.MasterOffer = {};
    while (!r.AtEnd()) {
      const uint16_t art = r.U16(), level = r.U16();
      // A skipped art takes no row, so the kept ones stay without gaps: of three arts with the
      // second held back, rows 0 and 1 are filled and the count is 2.
      if (trainee && HeldBackForTrainee(art)) continue;
      // Held-back arts do not count towards the capacity. The throw comes before the window is
      // replaced, so a study window already open stays.
      if (next >= VRN_KFManager::TeachCapacity) throw RangeError("more arts than the teaching table holds");
      kf.MasterOffer.Entries[next++] = {art, level, ArtName185(art)};
    }
    kf.MasterOffer.Count = static_cast<int32_t>(next);
    // A new study window for every learning list.
    if (StudyWugonForm != nullptr) {
      // The global is cleared and the menu handler told before the delete, so neither still points
      // at the window when it is freed.
      TMir_StudyWugon* old = StudyWugonForm;
      StudyWugonForm = nullptr;
      if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(old);
      delete old;
    }
    StudyWugonForm = new TMir_StudyWugon();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(StudyWugonForm);
    for (const auto& e : kf.MasterOffer.Entries) {
      // Art id 0 marks the first unused row, and the rows after it are unused too.
      if (e.ArtId == 0) break;
      StudyWugonForm->AddArt(e.Name, e.ArtId, e.Level);
    }
    // HandleMasterInfo fills MasterName, so the title shows whatever name the last such message
    // left.
    if (OwnRole != nullptr) StudyWugonForm->Title = OwnRole->MasterName;
    if (GameSender != nullptr) GameSender->SendStateFlag(5, 2);
    StudyWugonForm->ShowLearned(1);
    return;
  }
  // The window is made first; its scroll bar takes the count stored, also
  // when a bad entry stops the list.
  if (offer) {
    Tqel_WuGonTrainInfo* window = OpenApprenticeOfferWindow();
    // The second lambda reads the count when it is called, after the fill, and not when it is
    // made. A list that breaks off therefore still shows the number stored up to then.
    FillThenCount([&] { kf.FillMasterOffer(body); }, [&] { window->SetOfferCount(kf.MasterOffer.Count); });
    return;
  }
  // The master's own list: the window is made, not shown.
  Tqel_WuGonTrain* window = OpenTeachingWindow();
  FillThenCount([&] { kf.FillTeachingList(body); }, [&] { window->RightBar->SetItemCount(kf.TeachingList.Count); });
}

void Tgk_StageCtrl::HandleMasterRequestResult(uint8_t, const std::string& body) {
  ResultNotice185(kMasterRequestTexts, body);
}

void Tgk_StageCtrl::HandleApprenticeRequestResult(uint8_t, const std::string& body) {
  ResultNotice185(kApprenticeRequestTexts, body);
}

void Tgk_StageCtrl::HandleTeachingText(uint8_t, const std::string& body) {
  // While the player studies from a master, the text is ignored altogether.
  if (CommandBar != nullptr && CommandBar->StudyFromMasterActive != 0) return;
  // Another player's text: colour markup and broken characters never reach
  // the screen.
  const std::string text = PlainPlayerText(body);
  // The same two flags steer HandleTeachingArts, so a master's text and arts end up in the same
  // offer window. Without them the text becomes the player's own teaching introduction.
  if (CommandBar != nullptr && (CommandBar->MasterOfferRequested != 0 || CommandBar->MasterInvitePending != 0)) {
    OpenApprenticeOfferWindow()->ShowOffer(text);
    return;
  }
  if (KFData != nullptr) KFData->FillTeachingIntro(text);
}

// Runs when the confirm box is answered; requester is the tag given to AskWithTag. Refusing sends
// a reply too, so only a missing sender or stage leaves the request unanswered.
void Tgk_StageCtrl::OnApprenticeRequestAnswered(void*, bool ok, int32_t requester) {
  if (GameSender == nullptr || GameStage == nullptr) return;
  std::string data;
  // The question carries its requester: a second request arriving while it
  // is open must not change whom the answer is for.
  const auto id = static_cast<uint32_t>(requester);
  // The id goes out low byte first, followed by 1 for yes or 2 for no. Requester 258 accepted
  // gives the bytes 2, 1, 0, 0, 1.
  for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((id >> (8 * i)) & 0xFF));
  data.push_back(static_cast<char>(ok ? 1 : 2));
  GameSender->SendApprenticeRequest16(data);
}

void Tgk_StageCtrl::HandleApprenticeRequest(uint8_t, const std::string& body) {
  MessageReader r(body);
  // Stored before the roster lookup, so it changes even when the requester is unknown. In that
  // case there is no name to ask with, and no question appears.
  PartnerId = r.I32();
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(PartnerId) : nullptr;
  if (p == nullptr || SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(PartnerId, p->GetName() + "要拜你为师", OnApprenticeRequestAnswered, this);
}

void Tgk_StageCtrl::HandleMasterOffer(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t master = r.I32();
  // From here on, teaching arts and texts go to the offer window, unless the player is studying
  // from a master.
  if (CommandBar != nullptr) CommandBar->MasterInvitePending = 1;
  InvitingMasterId = master;
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(master) : nullptr;
  // An inviter missing from the roster empties the name, so that of an earlier inviter does not
  // stay beside the new id.
  InvitingMasterName = p != nullptr ? CutGbkText(p->GetName(), 16) : std::string();
}

void Tgk_StageCtrl::HandleApprenticeExpelResult(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t result = r.U8();
  if (result == 1) Notice185("开除徒弟成功");
  if (result == 2) Notice185("寄给该徒弟的警告函未达3封,开除徒弟失败");
}

void Tgk_StageCtrl::HandleExpelledByMaster(uint8_t, const std::string&) {
  Notice185("你的师父已经把你开除了");
  if (OwnRole == nullptr) return;
  OwnRole->MasterPlayer = 0;
  OwnRole->MasterTrainee = 0;
  // Only a full faction member goes on to the loss of levels; trainees and players without a
  // faction keep theirs.
  if (!OwnFactionMember185() || OwnTrainee185()) return;
  // A full faction member keeps four fifths of every level.
  auto lower = [](uint16_t level) { return static_cast<uint16_t>(std::lround(level * 0.8)); };
  // lround goes to the nearest whole number: 12 becomes 9.6 and then 10, 3 becomes 2.4 and then 2.
  // Levels 1 and 2 come out unchanged, so no level above 0 falls to 0.
  for (BasicSkillEntry& s : OwnRole->BasicSkills) s.Level = lower(s.Level);
  for (MartialArtSlot& a : OwnRole->MartialArts) a.Level = lower(a.Level);
}

void Tgk_StageCtrl::HandleWarningLetterResult(uint8_t, const std::string& body) {
  ResultNotice185(kWarningLetterTexts, body);
}

void Tgk_StageCtrl::HandleWarningLetterReceived(uint8_t, const std::string& body) {
  MessageReader r(body);
  // The number of letters comes from the message; nothing is counted here.
  Notice185("你的师父寄警告函给你  目前你已经收到" + std::to_string(r.U8()) + "封警告函了");
}

void Tgk_StageCtrl::HandleWarningCancelResult(uint8_t, const std::string&) { Notice185("取消警告函成功"); }

void Tgk_StageCtrl::HandleWarningCancelReceived(uint8_t, const std::string&) { Notice185("你的师父寄取消警告函给你"); }

void Tgk_StageCtrl::HandleArtConditions(uint8_t, const std::string& body) {
  if (KFData != nullptr) KFData->FillLearnConditions(body);
}

void Tgk_StageCtrl::HandleMasterInfo(uint8_t, const std::string& body) {
  if (OwnRole == nullptr) return;
  MessageReader r(body);
  OwnRole->SetAttribute(66, 0);
  OwnRole->MasterPlayer = r.I32();
  // The name has no length of its own: it is whatever follows the id, so the id must be read
  // first.
  OwnRole->MasterName = CutGbkText(r.Rest(), 16);
}

void Tgk_StageCtrl::HandleApprenticeList(uint8_t, const std::string& body) {
  if (OwnRole == nullptr) return;
  // The message carries the whole list, so the old one goes first and an empty body leaves no
  // apprentices.
  OwnRole->ApprenticeList.clear();
  MessageReader r(body);
  while (!r.AtEnd()) {
    const int32_t id = r.Id();
    const std::string name = CutGbkText(r.ShortString(), 16);
    // Tested before the entry is added, so the list never grows past its capacity and the
    // apprentices already read stay.
    if (OwnRole->ApprenticeList.size() >= Tgk_Role::ApprenticeCapacity) throw RangeError("more than 100 apprentices");
    OwnRole->ApprenticeList.push_back({id, name});
  }
}

void Tgk_StageCtrl::HandleSelfMadeArtPowers(uint8_t, const std::string& body) {
  if (KFData != nullptr) KFData->FillSelfMadeArtPowers(body);
}

void Tgk_StageCtrl::HandleFactionFeatures(uint8_t, const std::string& body) {
  FactionFeaturesKnown = 1;
  // An eleventh feature stops the list; the ten before it stay.
  for (size_t i = 0; i < body.size(); ++i) {
    if (i >= FactionFeatures.size()) throw RangeError("more than 10 faction features");
    // Each byte carries its value plus 100, so 95 means -5 and 110 means 10. The cast to unsigned
    // keeps bytes above 127 positive: 200 gives 100. Features beyond the end of the body keep
    // their earlier values.
    FactionFeatures[i] = static_cast<int16_t>(static_cast<uint8_t>(body[i]) - 100);
  }
}

void Tgk_StageCtrl::HandleCharacterStateFlags(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : 0;
  while (!r.AtEnd()) {
    const int32_t id = r.Id();
    const uint8_t state = r.U8(), value = r.U8();
    // An unknown state skips the entry after all its fields are read, so the next one still starts
    // at the right place. The range also keeps state - 1 within 0..9.
    if (state < 1 || state > 10) continue;
    Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
    if (man == nullptr) continue;
    const uint8_t on = value == 1 ? 1 : 0;
    // State 3 of the player's own character is not written here; it goes only through
    // SetFighterSwitch below, which receives the raw value and not the 0 or 1 of the flag.
    if (state != 3 || id != own) man->CharacterFlags[state - 1] = on;
    // States 4..10 of other characters become fighter statuses 21..27, since 4 + 17 is 21. States
    // 1 and 2 set the flag and nothing else.
    if (state == 3)
      SetFighterSwitch(id, value);
    else if (state >= 4 && id != own)
      SetFighterStatus(id, value, state + 17);
  }
}

void Tgk_StageCtrl::HandleStudyResult(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t skill = r.U16(), level = r.U16();
  const int32_t proficiency = r.I32();
  const uint16_t points = r.U16(), energy = r.U16();
  if (StudyWugonForm == nullptr) return;
  std::string text;
  // The window takes one text with an @ after every number, the last included: 12, 3, 450, 7 and
  // 90 become "12@3@450@7@90@". All five are widened to int64_t because the braced list needs a
  // single type.
  for (const int64_t v : {int64_t{skill}, int64_t{level}, int64_t{proficiency}, int64_t{points}, int64_t{energy}})
    text += std::to_string(v) + "@";
  StudyWugonForm->ApplyStudyResult(text);
}

// ---- the safe box and the porter ----

void Tgk_StageCtrl::HandleSafeBoxApply(uint8_t, const std::string&) {
  // The notice names the price: exactly that much is enough.
  if (OwnRole != nullptr && OwnRole->Money >= SafeBoxPrice) {
    OpenStrongBoxCode(0);
    return;
  }
  Notice185("你的金钱不足 申请保险箱需要300万");
}

void Tgk_StageCtrl::HandlePorterItemsStored(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t money = r.NonNegative();
  // The message gives the new total and not the amount spent, so it replaces Money.
  if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
  while (!r.AtEnd()) {
    const uint16_t item = r.U16(), key = r.U16();
    const uint8_t extra = r.U8();
    const uint16_t count = r.U16();
    // The arguments are ordered differently from RemoveItem: here extra comes before the 0.
    if (OwnRole != nullptr) OwnRole->RemoveItems(item, key, extra, 0, count);
  }
}

void Tgk_StageCtrl::HandleSafeBoxContents(uint8_t, const std::string& body) {
  MessageReader r(body);
  auto& entries = SafeBoxItems.Entries;
  // Rows are overwritten in place and the vector is never shortened here, so n, not
  // entries.size(), is the length of the new list. Five entries after eight leave rows 5 to 7 with
  // old data.
  size_t n = 0;
  while (!r.AtEnd()) {
    SafeBoxEntry e;
    e.ItemId = r.U16();
    e.SecondKey = r.U16();
    e.Extra = r.U8();
    e.Count = r.U16();
    // This check and the name lookup both come before the row is written. If either throws, the
    // rows before it are already replaced, but the list is not shown.
    if (n >= SafeBoxContents::Capacity) throw RangeError("more than 5,000 safe-box entries");
    e.Name = CutGbkText(KnownItemName185(e.ItemId), 20);
    if (entries.size() <= n) entries.resize(n + 1);
    entries[n++] = e;
  }
  ShowSafeBoxList(n);
}

void Tgk_StageCtrl::HandlePorterFee(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t item = r.U16();
  const int32_t fee = r.I32();
  // An answer that arrives after the store window has closed is dropped.
  if (SafeBoxStoreWindow != nullptr) SafeBoxStoreWindow->FeeAnswered(item, fee);
}

void Tgk_StageCtrl::HandleSafeBoxTaken(uint8_t, const std::string& body) {
  MessageReader r(body);
  int32_t last = 0;
  while (!r.AtEnd()) {
    const uint16_t item = r.U16(), key = r.U16();
    const uint8_t extra = r.U8();
    const uint16_t count = r.U16();
    last = count;
    // Units are added one by one until AddItem returns something other than 1. The rest of that
    // entry is then given up, and the next entry is still tried.
    for (uint16_t i = 0; i < count && OwnRole != nullptr; ++i)
      if (OwnRole->AddItem(item, key, extra, 0) != 1) break;
  }
  // The flag is cleared first so that one withdrawal is reported once. The report must come before
  // the block below, which may blank the entry and its name.
  if (SafeBoxItems.OneUnitTaken) {
    SafeBoxItems.OneUnitTaken = false;
    if (const SafeBoxEntry* e = SafeBoxItems.Pending()) SafeBoxWithdrawn(e->Name);
  }
  if (SafeBoxEntry* e = SafeBoxItems.Pending()) {
    // Signed, so a count larger than the stock also ends in the else branch. Ten in the box and
    // three taken leave seven; three and three blank the entry. Blanking rather than erasing keeps
    // the other entries at their positions.
    const int32_t left = e->Count - last;
    if (left > 0) {
      e->Count = static_cast<uint16_t>(left);
      const int32_t row = SafeBoxItems.PendingRow;
      // PendingRow counts from 1, so row 4 is Rows[3]. A row outside the list leaves the texts
      // alone.
      if (OptionListForm != nullptr && row >= 1 && row <= static_cast<int32_t>(OptionListForm->Rows.size()))
        OptionListForm->Rows[static_cast<size_t>(row - 1)] = SafeBoxRowText(*e);
    } else {
      *e = SafeBoxEntry{};
    }
  }
  if (OptionListForm != nullptr) OptionListForm->CloseList();
}

void Tgk_StageCtrl::OnSafeBoxRentConfirmed(void*, bool ok, int32_t rent) {
  if (!ok) return;
  // The sign is tested before the cast, because a negative rent would turn into a huge unsigned
  // number. Money equal to the rent is enough. Nothing is deducted here; the request only goes
  // out.
  if (rent >= 0 && (OwnRole == nullptr || OwnRole->Money < static_cast<uint32_t>(rent))) {
    Notice185("你的金钱不足 缴月租费失败");
    return;
  }
  if (GameSender != nullptr) GameSender->SendStrongBoxRent(std::string(1, '\x01'));
}

void Tgk_StageCtrl::HandleSafeBoxRentDue(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t rent = r.I32();
  if (SharedConfirmBox == nullptr) return;
  // The rent travels as the tag, so the callback checks the same amount the question named.
  SharedConfirmBox->AskWithTag(rent, "保险箱的月租费将到期 你是否要续缴月租费" + std::to_string(rent) + "元",
                               OnSafeBoxRentConfirmed, this);
}

void Tgk_StageCtrl::HandlePorterOpen(uint8_t, const std::string&) { OpenSafeBoxStore(0); }
