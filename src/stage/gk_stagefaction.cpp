// The player-made faction messages (191, sub-codes 1..51): founding by
// support votes and naming, masters and officers, titles, punishments,
// members joining and leaving, money and letters. Sub-codes 61..103 of the
// same message are the family's (gk_stagefamily.cpp).
#include <string>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/org_windows.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/list_popups.h"

namespace {

// Applies the faction messages to the client's own records and tells the player what changed.
// HandleFactionMessage reads each body front to back through one MessageReader, so the order of
// the reads is the message layout and must not change. The results go to shared globals such as
// FactionTable, PlayerRoster and OwnRole, which are tested for null before use, so a missing one
// costs just its own effect. Two exchanges send something back: the support question, answered
// through AnswerFactionSupport, and the naming prompt, whose text OnFactionNameEntered checks
// before sending. The table at the end routes message 191 by sub-code range.
void FactionNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Null stands both for no roster and for an id the roster does not hold, so callers test the
// result before they write to the player.
Tgk_Player* FactionPlayer(int32_t id) {
  if (PlayerRoster == nullptr) return nullptr;
  return PlayerRoster->GetById(id);
}

// An unknown id gives an empty name, not an error. A notice built from it still appears, with the
// name left out.
std::string FactionPlayerName(int32_t id) {
  const Tgk_Player* p = FactionPlayer(id);
  return p != nullptr ? p->GetShownName() : std::string();
}

// 0 means no faction, and is also the result before the role exists. A caller comparing a
// message's faction with this must first rule out 0, or two missing factions would count as a
// match.
int32_t OwnFactionId() { return OwnRole != nullptr ? OwnRole->GetFactionId() : 0; }

std::string FactionNameOf(int32_t id) {
  const Tgk_Faction* f = FactionTable != nullptr ? FactionTable->Find(id) : nullptr;
  return f != nullptr ? f->Name : std::string();
}

// The faction commands a master grants, by number 1..15.
const char* const kFactionCommandNames[15] = {"位阶封号", "门派发信", "门派特赦", "物品管理", "门派状况",
                                              "门派规范", "门派捐款", "门派物品", "掌门罢免", "掌门推举",
                                              "门派记事", "查推举票", "正式入派", "警告名单", "并派投票"};
// The punishment reasons 1..5.
const char* const kFactionPunishmentNames[5] = {"PK 值", "同门相残", "不准吃荤", "杀气", "善恶值"};

// Strips spaces from both ends and keeps inner ones: for " ab " the first other character is at 1
// and the last at 2, so two bytes are kept. Text of spaces alone returns early, because substr
// would throw on a start of npos.
std::string FactionTrimmed(const std::string& text) {
  const size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return std::string();
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

// Opens the shared prompt for the faction name. The callback captures nothing and looks GameStage
// up again, since the answer comes later and the stage may be gone by then.
void AskFactionName() {
  if (SharedTextPrompt == nullptr || GameStage == nullptr) return;
  SharedTextPrompt->AskText(
      "请输入要创立门派的名字",
      [](DialogContext, bool ok, const std::string& text) {
        if (GameStage != nullptr) GameStage->OnFactionNameEntered(ok, text);
      },
      GameStage);
}

}  // namespace

// Receives the answer to the question asked by sub-code 38. The tag handed to the box comes back
// as the founder's id, and the reply is that id followed by one byte, 1 for yes and 0 for no.
void Tgk_StageCtrl::AnswerFactionSupport(void* /*context*/, bool ok, int32_t founder) {
  if (GameSender != nullptr)
    GameSender->SendFactionCommand(32, Tgk_MsgSender::IntToBytes(founder) + std::string(1, ok ? '\1' : '\0'));
}

void Tgk_StageCtrl::OnFactionNameEntered(bool ok, const std::string& text) {
  // Sub-code 39 narrows this shared editor to 8 for the faction name. The limit goes back to 16
  // before the first return, so cancelling or a rejected name restores it too.
  if (SharedTextPrompt != nullptr && SharedTextPrompt->TextEditor != nullptr)
    SharedTextPrompt->TextEditor->SetMaxLength(16);
  if (!ok) return;
  if (text.empty()) {
    FactionNotice("门派名称不能空白");
    AskFactionName();
    return;
  }
  // An empty or filtered text opens the prompt again, while a name refused by the later check ends
  // the exchange without another question.
  if (IsFilteredWord(text)) {
    FactionNotice("请输入正确名称");
    AskFactionName();
    return;
  }
  // A repeated prompt runs with the limit of 16, so the text can be longer than a faction name.
  // The cut keeps what is checked next and sent at 8 bytes or fewer.
  const std::string name = text.substr(0, 8);
  // The comparison with the built-in names uses a trimmed copy, so padding with spaces does not
  // get one of those names through.
  if ((FactionTable != nullptr && FactionTable->IsBuiltInName(FactionTrimmed(name))) || !IsValidPlayerName(name)) {
    FactionNotice("请输入适用名称");
    return;
  }
  if (GameSender != nullptr) GameSender->SendFactionCommand(1, name);
}

void Tgk_StageCtrl::HandleFactionMessage(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 1: {
      const int32_t founder = r.Id();
      const uint16_t faction = r.U16();
      const uint8_t feature = r.U8();
      const std::string name = r.Rest();
      // The new faction is entered in the table for whoever founded it. The rest of the case then
      // splits: the founder pays and gets the feature window, the other players get a
      // congratulation.
      if (FactionTable != nullptr) FactionTable->FoundFaction(founder, faction, name);
      if (Tgk_Player* p = FactionPlayer(founder)) {
        p->FactionId = faction;
        p->SetFactionName(name);
      }
      if (founder == OwnId) {
        // The founding fee is taken from the local money and stops at zero: 6000000 leaves
        // 1000000, while 3000000 leaves 0 and not a negative sum.
        if (OwnRole != nullptr) OwnRole->Money = OwnRole->Money > 5000000 ? OwnRole->Money - 5000000 : 0;
        if (OpenFeatureWindow(FactionFeatureWindow)) FactionFeatureWindow->SetData(feature, std::string());
      } else {
        FactionNotice("恭贺" + FactionPlayerName(founder) + "创立了「" + name + "」门派");
      }
      return;
    }
    case 2:
      FactionNotice("系统已经处罚" + std::to_string(r.U16()) + "人");
      return;
    case 3: {
      const uint8_t kind = r.U8();
      const uint8_t points = r.U8();
      static const char* const kKinds[3] = {"「关监狱」", "「无法学习武功」", "「无法使用门频」"};
      std::string line = "门派公告: ";
      // The kind counts from 1 and picks the text at kind - 1. A kind outside 1..3 adds nothing,
      // which leaves the bare heading in the chat line.
      if (kind >= 1 && kind <= 3) line += std::string("掌门人处罚你") + kKinds[kind - 1] + "，处罚" + std::to_string(points) + "分";
      if (MessageLog != nullptr) MessageLog->AddChatLine(line, 11);
      return;
    }
    case 4: {
      const int32_t oldMaster = r.I32();
      const int32_t newMaster = r.I32();
      const uint16_t faction = r.U16();
      if (FactionTable != nullptr) FactionTable->SetMaster(faction, newMaster);
      // The table takes the new master for any faction, but the notice is for members. Testing for
      // 0 first keeps a player without a faction from matching a message that carries 0.
      if (faction != 0 && faction == OwnFactionId())
        FactionNotice(FactionPlayerName(oldMaster) + "将掌门位置让给" + FactionPlayerName(newMaster));
      return;
    }
    case 5: {
      const int32_t member = r.Id();
      const uint8_t command = r.U8();
      const uint8_t granted = r.U8();
      // The number indexes the name array at command - 1, so 2 gives 门派发信. Without this check 0 or
      // 16 would read outside the 15 entries.
      if (command < 1 || command > 15) throw RangeError("faction command out of 1..15");
      FactionNotice(FactionPlayerName(member) + (granted == 1 ? "被授权使用指令「" : "被取消使用指令「") +
                    kFactionCommandNames[command - 1] + "_");
      return;
    }
    case 6:
      // A rule window that is already open keeps its contents, and the message is dropped unread.
      if (FactionRuleWindow) return;
      FactionRuleWindow = std::make_unique<TMir_FactionRule>(
          FactionTable != nullptr && FactionTable->IsMaster(OwnFactionId(), OwnId) ? 1 : 2);
      FactionRuleWindow->SetData(r.Rest());
      return;
    case 7:
      HandleFactionStatus(r.Rest(), FactionTable != nullptr && FactionTable->IsMaster(OwnFactionId(), OwnId),
                          CommandBar != nullptr ? CommandBar->FactionTab : 1);
      return;
    case 8:
    case 17:
    case 24:
    case 43:
    case 49:
      ShowListPopupByCode(191, sub, r.Rest());
      return;
    // Faction 0 means the character has left: the name stays empty and the same assignments clear
    // the player's record. Any other number joins the character to that faction.
    case 10: {
      const int32_t character = r.I32();
      const uint16_t faction = r.U16();
      const std::string name = faction != 0 ? FactionNameOf(faction) : std::string();
      if (Tgk_Player* p = FactionPlayer(character)) {
        p->SetFactionName(name);
        p->FactionId = faction;
      }
      // For the own character the role must follow the player record, since OwnFactionId reads the
      // role. A joiner starts as a trainee, and sub-code 35 ends that state.
      if (character == OwnId && FactionTable != nullptr && OwnRole != nullptr) {
        if (faction != 0) {
          OwnRole->SetFactionId(faction);
          FactionTable->OwnTrainee = 1;
          const std::string own = MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetName() : std::string();
          FactionNotice(own + "已经成为" + name + "门派");
        } else {
          FactionTable->OwnTrainee = 0;
          OwnRole->SetFactionId(0);
        }
      }
      return;
    }
    case 11: {
      const int32_t member = r.I32();
      const std::string title = r.Rest();
      Tgk_Player* p = FactionPlayer(member);
      // A title for a player who is not in the roster is dropped. Otherwise it is stored, and the
      // confirmation is shown just to the master of that same faction.
      if (p == nullptr) return;
      p->SetFactionTitle(title);
      if (p->FactionId != 0 && p->FactionId == OwnFactionId() && FactionTable != nullptr &&
          FactionTable->IsMaster(OwnFactionId(), OwnId))
        FactionNotice(p->GetShownName() + "的门派封号已成功改变成" + title);
      return;
    }
    case 12: {
      const int32_t master = r.I32();
      FactionNotice(FactionPlayerName(master) + "改掉你的门派封号为" + r.Rest());
      return;
    }
    case 13:
      FactionNotice(FactionPlayerName(r.I32()) + "特赦你的门派处罚");
      return;
    case 14: {
      const int32_t money = r.I32();
      const uint16_t letters = r.U16();
      FactionNotice("门派尚余金钱：" + std::to_string(money) + "，成功寄发" + std::to_string(letters) + "封");
      return;
    }
    case 15: {
      // Items stored in the faction: they leave the bag.
      const uint16_t item = r.U16();
      const uint16_t key = r.U16();
      const uint8_t extra = r.U8();
      const uint16_t count = r.U16();
      const int32_t money = r.Id();
      // The deposit is taken out of the local bag here, as one removal of the whole count.
      // Sub-code 16 is the way back and adds the pieces one at a time.
      if (OwnRole != nullptr) OwnRole->RemoveItems(item, key, extra, 0, count);
      uint16_t index = 0;
      if (MessageLog != nullptr)
        MessageLog->AddChatLine("你的" + GetItemRecord(item, index).Name() + "成功存入_门派尚余金钱：" +
                                    std::to_string(money),
                                10);
      return;
    }
    case 16: {
      const uint16_t item = r.U16();
      const uint16_t key = r.U16();
      const uint8_t extra = r.U8();
      const uint16_t count = r.U16();
      if (OwnRole != nullptr)
        for (uint16_t i = 0; i < count; ++i) OwnRole->AddItem(item, key, extra, 0);
      return;
    }
    case 18:
      FactionNotice(r.U8() == 1 ? "设定门派特色值成功" : "设定门派特色值失败");
      return;
    case 19: {
      const uint16_t votes = r.U16();
      const uint8_t result = r.U8();
      if (result == 1) FactionNotice("投票成功，目前掌门的罢免票数：" + std::to_string(votes));
      if (result == 2) FactionNotice("已经投过");
      return;
    }
    case 20:
      if (OpenFeatureWindow(FactionFeatureWindow)) FactionFeatureWindow->SetData(0, r.Rest());
      return;
    case 21: {
      const uint16_t faction = r.U16();
      const uint8_t reason = r.U8();
      // Reasons 1 and 6 leave the faction standing without a master, and other reasons dissolve
      // it. Reason 6 also takes the master out of the faction, so GetMaster has to run before
      // ClearMaster below empties that entry.
      if (reason == 6 && PlayerRoster != nullptr) {
        const int32_t master = FactionTable != nullptr ? FactionTable->GetMaster(faction) : -1;
        if (Tgk_Player* p = FactionPlayer(master)) {
          p->FactionId = 0;
          p->SetFactionName(std::string());
        }
      }
      if ((reason == 1 || reason == 6) && FactionTable != nullptr) FactionTable->ClearMaster(faction);
      if (faction != 0 && faction == OwnFactionId()) {
        static const char* const kReasons[5] = {"掌门人被罢免成功", "门派被解散，因为门派缴不出钱",
                                                "门派被解散，因为门下无弟子",
                                                "门派被解散，因为门派持续现实1个月未满10人", "门派解散(server)"};
        FactionNotice(reason >= 1 && reason <= 5 ? kReasons[reason - 1] : "");
        // The role is cleared after the comparison with OwnFactionId above, because that
        // comparison reads the very id being reset.
        if (reason != 1 && reason != 6 && OwnRole != nullptr) OwnRole->SetFactionId(0);
      }
      if (reason != 1 && reason != 6 && FactionTable != nullptr) FactionTable->RemoveFaction(faction);
      return;
    }
    case 22: {
      const uint16_t faction = r.U16();
      const Tgk_Faction* f = FactionTable != nullptr ? FactionTable->Find(faction) : nullptr;
      // A faction the table does not know changes nothing, so the role never gets an id here whose
      // name cannot be found.
      if (f == nullptr) return;
      if (OwnRole != nullptr) OwnRole->SetFactionId(faction);
      if (Tgk_Player* p = FactionPlayer(OwnId)) p->SetFactionName(f->Name);
      return;
    }
    case 23: {
      const uint8_t reason = r.U8();
      const uint8_t minutes = r.U8();
      // The reason is an index from 1 into the five punishment names. Any other value raises an
      // error before the array is read.
      if (reason < 1 || reason > 5) throw RangeError("punishment reason out of 1..5");
      FactionNotice(std::string("你被门派以违反规定处罚") + kFactionPunishmentNames[reason - 1] + "，尚余" +
                    std::to_string(minutes) + "分钟");
      return;
    }
    case 25:
      FactionNotice("门派尚余金钱：" + std::to_string(r.I32()));
      return;
    case 26: {
      // An empty body is allowed here and shows nothing. Without this test the read of the result
      // byte would run past the end.
      if (r.AtEnd()) return;
      const uint8_t result = r.U8();
      if (result == 1) FactionNotice("扣缴门派费成功");
      // The missing amount is read for result 2 alone, so a body with result 1 needs no more than
      // its one byte.
      if (result == 2) FactionNotice("目前门派经费不足扣缴，请尽快汇款" + std::to_string(r.I32()) + "钱补足");
      return;
    }
    case 27:
      if (OpenFeatureWindow(FactionNotesWindow)) FactionNotesWindow->SetData(r.Rest());
      return;
    case 28: {
      // The count is read in its own statement because the operands of + may be evaluated in
      // either order, and Rest would take the count byte along with the name.
      const uint8_t count = r.U8();
      FactionNotice(r.Rest() + "已经收到" + std::to_string(count) + "封警告函");
      return;
    }
    case 29: {
      // The id is not used, but it has to be read so that Rest starts at the name.
      r.Id();
      FactionNotice(r.Rest() + "已经被门派师辈们公投开除");
      return;
    }
    case 30:
      FactionNotice("刚刚警告" + r.Rest() + "失败，因为一天内不能同时发二封警告函给同一人");
      return;
    case 31: {
      const int32_t candidate = r.Id();
      const uint8_t votes = r.U8();
      const uint8_t result = r.U8();
      if (result != 1)
        FactionNotice("推举失败");
      else if (FactionPlayer(candidate) != nullptr)
        FactionNotice("推举" + FactionPlayerName(candidate) + "当掌门，其得票数：" + std::to_string(votes));
      return;
    }
    case 32: {
      const int32_t voter = r.I32();
      FactionNotice(FactionPlayerName(voter) + "推举你当掌门，目前得票数：" + std::to_string(r.U8()));
      return;
    }
    case 33:
      FactionNotice("目前推举票数：" + std::to_string(r.U8()));
      return;
    case 34: {
      const int32_t master = r.I32();
      const uint16_t faction = r.U16();
      if (FactionTable != nullptr) FactionTable->SetMaster(faction, master);
      FactionNotice("恭贺" + FactionPlayerName(master) + "接掌" + FactionNameOf(faction) + "门派");
      return;
    }
    case 35: {
      const int32_t member = r.I32();
      const uint16_t faction = r.U16();
      if (FactionPlayer(member) != nullptr && FactionTable != nullptr && FactionTable->Find(faction) != nullptr)
        FactionNotice(FactionPlayerName(member) + "正式加入" + FactionNameOf(faction) + "门派");
      // Formal entry ends the trainee state that sub-code 10 set. It is cleared even when the
      // notice above is skipped because the player or faction is unknown.
      if (member == OwnId && FactionTable != nullptr) FactionTable->OwnTrainee = 0;
      return;
    }
    case 36: {
      // Each declarator is finished before the next one starts, so the four bytes are taken from
      // left to right. Moved into the arguments of one call, they would lose that order.
      const uint8_t trainee = r.U8(), founded = r.U8(), third = r.U8(), roleByte = r.U8();
      if (FactionTable != nullptr) {
        FactionTable->OwnTrainee = trainee;
        FactionTable->OwnHasFounded = founded;
        FactionTable->ThirdState = third;
      }
      if (OwnRole != nullptr) OwnRole->ApprenticeSupport = roleByte;
      return;
    }
    case 37: {
      const uint8_t count = r.U8();
      if (OwnRole != nullptr) OwnRole->RemoveItems(58137, 0, 0, 0, count);
      FactionNotice("掌门已经取消对你的警告");
      return;
    }
    case 38: {
      const int32_t founder = r.I32();
      // The question needs a founder whose name can be shown. The founder's id goes along as the
      // tag, and AnswerFactionSupport sends it back with the answer.
      if (FactionPlayer(founder) != nullptr && SharedCountdownConfirmBox != nullptr)
        SharedCountdownConfirmBox->AskWithCountdown(founder, FactionPlayerName(founder) + "要求你要不要支持创派",
                                                    &Tgk_StageCtrl::AnswerFactionSupport, 60, this);
      return;
    }
    case 39: {
      const uint16_t votes = r.U16();
      // Ten votes are needed: 10 opens the naming prompt and 9 is refused.
      if (votes > 9) {
        FactionNotice("同意你的票数有" + std::to_string(votes) + "票，恭喜你可以创派了");
        // The limit is set before the prompt opens, and OnFactionNameEntered puts it back to 16
        // when the answer comes.
        if (SharedTextPrompt != nullptr && SharedTextPrompt->TextEditor != nullptr)
          SharedTextPrompt->TextEditor->SetMaxLength(8);
        AskFactionName();
      } else {
        FactionNotice("同意你的票数不足，无法创派");
      }
      return;
    }
    case 40: {
      const int32_t voter = r.I32();
      FactionNotice(FactionPlayerName(voter) + "目前累积票数：" + std::to_string(r.U16()));
      return;
    }
    case 41: {
      const int32_t voter = r.I32();
      r.U8();
      FactionNotice(FactionPlayerName(voter) + "同意你创派，目前累积票数：" + std::to_string(r.U16()));
      return;
    }
    case 42: {
      const int32_t member = r.I32();
      if (Tgk_Player* p = FactionPlayer(member)) p->SetFactionTitle(r.Rest());
      return;
    }
    case 44:
      r.Id();
      FactionNotice(r.U8() == 1 ? "投同意开除票成功" : "投同意开除票失败");
      return;
    case 45:
      while (!r.AtEnd()) {
        // Each record is an id, a length byte and a name of that length. The name is read even for
        // a player who is not in the roster, so that the next record starts in the right place and
        // the notice still has a name.
        const int32_t member = r.I32();
        const std::string name = r.Bytes(r.U8());
        if (Tgk_Player* p = FactionPlayer(member)) {
          p->FactionId = 0;
          p->SetFactionName(std::string());
        }
        FactionNotice(name + "已经被门派开除");
      }
      return;
    case 46: {
      // Officer slots are numbered from 1 in list order; each listed
      // player's own faction gets its slot, and a list longer than the
      // slots ends there.
      size_t slot = 1;
      while (!r.AtEnd()) {
        const int32_t id = r.I32();
        // The check comes before the store, so the first entry beyond the last slot raises an
        // error while the slots already filled stay set.
        if (slot > Tgk_Faction::HolderSlots) throw RangeError("more duty holders than slots");
        if (FactionTable != nullptr) FactionTable->SetDutyHolder(static_cast<int32_t>(slot), id);
        ++slot;
      }
      return;
    }
    case 47: {
      const int32_t donor = r.I32();
      FactionNotice(FactionPlayerName(donor) + "捐给门派" + std::to_string(r.I32()) + "钱两");
      return;
    }
    case 48:
      ShowListPopupByCode(255, 107, r.Rest());
      return;
    case 50:
      r.Skip(2);
      while (!r.AtEnd()) {
        const int32_t id = r.I32();
        const uint8_t n = r.U8();
        // The title field takes 8 bytes whatever its used length n, which keeps the records
        // aligned. With n = 6 the first six bytes become the title, and an n above 8 yields the
        // whole field.
        const std::string title = r.Bytes(8);
        if (Tgk_Player* p = FactionPlayer(id)) p->SetFactionTitle(title.substr(0, n));
      }
      return;
    case 51:
      if (OwnRole != nullptr) OwnRole->ApprenticeSupport = r.U8();
      return;
    // The sub-codes that the table below routes here have their own cases, so this is reached just
    // by a direct call with another number.
    default:
      return;
  }
}

// The payload goes in whole, sub-code included. Despite the name this is the entry for the faction
// sub-codes as well, as kRows191 lists both groups.
void Tgk_StageCtrl::HandleFamilyMessage(const std::string& payload) { RunSubCodeTable(191, payload); }

// Drops spaces and the double-byte symbols A1A1 to A1A8 from a name and copies the rest. The bytes
// 41 20 A1 A1 B0 A1 become 41 B0 A1: the space and the pair A1A1 go, and B0A1 is copied whole.
std::string StripNameSymbols(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto b = static_cast<uint8_t>(name[i]);
    if (b == ' ') continue;
    if (b >= 0x80 && i + 1 < name.size()) {
      const auto t = static_cast<uint8_t>(name[i + 1]);
      if (!(b == 0xA1 && t >= 0xA1 && t <= 0xA8)) out.append(name, i, 2);
      // Steps over the second byte of the pair, so it is not tested as a space or taken for the
      // start of another pair. A high byte at the very end has no partner and is copied alone
      // below.
      ++i;
      continue;
    }
    out.push_back(static_cast<char>(b));
  }
  return out;
}

namespace {

using S = Tgk_StageCtrl;

// Message 191: the player-made factions (1..51) and the family (61..103);
// 9, 52..60, 88 and 89 are ignored.
constexpr S::SubCodeRow kRows191[] = {
    {1, 8, &S::HandleFactionMessage, "HandleFactionMessage"},
    {9, 9},
    {10, 51, &S::HandleFactionMessage, "HandleFactionMessage"},
    {52, 60},
    {61, 87, &S::HandleChildMessage, "HandleChildMessage"},
    {88, 89},
    {90, 103, &S::HandleChildMessage, "HandleChildMessage"},
};
// Checked while compiling, so a row edited into the wrong place stops the build. The rows as they
// stand cover 1 to 103 without a gap, the ignored numbers having rows without a handler.
static_assert(S::RowsInOrder(kRows191));

}  // namespace

// The span is a view and owns nothing. It stays valid because the table is a constant with static
// lifetime.
std::span<const S::SubCodeRow> Tgk_StageCtrl::FamilySubCodes() { return kRows191; }
