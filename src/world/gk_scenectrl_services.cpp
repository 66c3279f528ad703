// The NPC services of the map events: effect kind 19 carries out service
// number Code, kind 27 service Code with the value Arg. A service checks the
// player's state, refuses with a notice, opens a feature window, asks a
// question or sends a request; all but a few end the effect in the frame
// they run (see ServiceStaysRunning).
#include <algorithm>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/org_windows.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/ship_windows.h"
#include "chars/gk_horse.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "chars/vy_pet.h"
#include "games/casino/mir_casino.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "games/shark_record.h"
#include "stage/gk_stagectrl.h"
#include "stage/guardian_gods.h"
#include "text/character_form.h"
#include "ui/gk_cursor.h"
#include "ui/mir_form.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_textinputform.h"
#include "windows/choice_answers.h"
#include "windows/confession_service.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/housing/qel_homehandle.h"
#include "windows/tool_group_exchange.h"
#include "windows/vy_purelistform.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/qel_movingpics.h"
#include "world/npc_services.h"

std::function<void(const std::string&, int32_t, int32_t)> OpenServiceWindow;

namespace {

Tgk_Man* SvcOwn() { return MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr; }
int32_t SvcOwnId() { return MapCharacters != nullptr ? MapCharacters->OwnId() : 0; }
int64_t SvcMoney() { return OwnRole != nullptr ? static_cast<int64_t>(OwnRole->Money) : 0; }
int32_t SvcSchool() { return OwnRole != nullptr ? OwnRole->GetFactionId() : 0; }
bool SvcInParty() {
  const Tgk_Man* own = SvcOwn();
  return own != nullptr && own->PartyId != 0;
}
bool SvcLeader() {
  const Tgk_Man* own = SvcOwn();
  return own != nullptr && own->PartyId != 0 && own->PartyLeader != 0;
}
// The members beside the leader of the formation the own character leads
// (0 when it leads none).
int32_t SvcFormationMembers() {
  const Tgk_Group* g = GroupTable != nullptr ? GroupTable->LedFormation(SvcOwnId()) : nullptr;
  return g != nullptr ? static_cast<int32_t>(g->Members.size()) : 0;
}
bool SvcMerchant() {
  const Tgk_Man* own = SvcOwn();
  return own != nullptr && Tgk_SceneCtrl::IsMerchantFigure(own->GetFigure());
}
bool SvcOnlineEnough(int32_t units = 1200) { return GameStage != nullptr && GameStage->OnlineTime >= units; }
// At least n of the item (free, on the bar or worn).
// The carried entries of the item on every page.
bool SvcHas(uint16_t item, int32_t n = 1) { return OwnRole != nullptr && OwnRole->CountItem(item) >= n; }
bool SvcHasExactly(uint16_t item, int32_t n) { return OwnRole != nullptr && OwnRole->CountItem(item) == n; }
// The extra byte of the item's first entry on the fifth page (a waiting
// item's rest time); 0 for none.
uint8_t SvcPage5Extra(uint16_t item) {
  if (OwnRole == nullptr) return 0;
  const InventoryPage& pg = OwnRole->Pages[4];
  for (int32_t i = 0; i < pg.Length && i < InventoryPage::Capacity; ++i)
    if (pg.Entries[i].Filled != 0 && pg.Entries[i].ItemId == item) return pg.Entries[i].Extra;
  return 0;
}
bool SvcRate() { return OwnRole != nullptr && OwnRole->CanSendRequest(); }
bool SvcPetFollows() { return OwnRole != nullptr && OwnRole->PetSelector != 0; }
// The following pet is away on an outing or in training (its map object
// marks it).
bool SvcPetOut() {
  const Tgk_Man* own = SvcOwn();
  return own != nullptr && own->Pet != nullptr && (own->Pet->Away != 0 || own->Pet->Training != 0);
}
bool SvcPetSlotsFull() { return OwnRole != nullptr && OwnRole->PetListFull(); }
// The weapon slot (worn slot 6).
const WornItemSlot* SvcWeapon() { return OwnRole != nullptr ? &OwnRole->WornSlots[5] : nullptr; }
// The basic skills the meridian service tests, in its order: inner force,
// body movement, parrying, dodging.
constexpr int kMeridianSkills[4] = {5, 7, 13, 12};
// The basic skill whose lantern slot holds the chosen inner art.
constexpr int kInnerForceSkill = 5;
// The organisation holding headquarters slot 9, the sea base.
int32_t SvcSeaBaseHolder() { return OrgTable != nullptr ? OrgTable->HqOwnerIds[9] : 0; }

// The role is married while its spouse (attribute 67) is set.
bool SvcMarried() { return OwnRole != nullptr && (OwnRole->SpouseId != 0 || !OwnRole->SpouseName.empty()); }
// The command bar's headquarters-war flag.
bool SvcSeaWarActive() { return CommandBar != nullptr && CommandBar->SeaWarActive != 0; }

void SvcNotice(const std::string& text, int kind = 0) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

const Tgk_NPC* SvcTriggerNpc(const TTev_Context& trigger) {
  if (NpcList == nullptr || trigger.Empty()) return nullptr;
  const Tgk_NPC* npc = trigger.Slot >= 0 ? NpcList->FindByObjectIndex(trigger.Slot) : nullptr;
  if (npc == nullptr && trigger.Npc != 0) npc = NpcList->FindByNumber(trigger.Npc);
  return npc;
}

void SvcWindow(const std::string& name, int32_t a = 0, int32_t b = 0) {
  if (OpenServiceWindow) OpenServiceWindow(name, a, b);
}

std::string SvcByte(int32_t v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }
std::string SvcWord(int32_t v) { return Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(v)); }
std::string SvcInt(int64_t v) { return Tgk_MsgSender::IntToBytes(v); }

// A raw request: the type byte and the bytes as given, as they are.
void SvcRaw(int32_t type, const std::string& bytes) {
  if (GameLink != nullptr) GameLink->QueueMessage(SvcByte(type) + bytes);
}
void SvcRaw49(std::initializer_list<int32_t> bytes) {
  std::string b;
  for (int32_t v : bytes) b += SvcByte(v);
  SvcRaw(49, b);
}
void SvcRaw209(std::initializer_list<int32_t> bytes) {
  std::string b;
  for (int32_t v : bytes) b += SvcByte(v);
  SvcRaw(209, b);
}

// The campaign waits: the first waiting item with a rest time refuses.
bool SvcWaiting(std::initializer_list<uint16_t> items) {
  if (OwnRole == nullptr) return false;
  for (uint16_t item : items) {
    const uint8_t n = SvcPage5Extra(item);
    if (n != 0) {
      SvcNotice("已开启过此战役,尚需等待 " + std::to_string(n * 5) + "分,方可在启动", 2);
      return true;
    }
  }
  return false;
}

bool SvcOnline(const char* refusal = "上线时数,需大于25小时才能开启此战役") {
  if (SvcOnlineEnough()) return true;
  SvcNotice(refusal);
  return false;
}

const char* const kConditionTexts[] = {"不可组队",         "实战不足500万",    "名声不足5万",
                                       "江湖历练不足5万", "Quenkar币不足25万", "上线时间不足25小时"};

void SvcConditionText(int i) { SvcNotice(kConditionTexts[i]); }

// The option list with its frame and rows.
void SvcOptionList(const char* key, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& caption,
                   uint16_t captionColour, int32_t captionTop, int32_t rowLeft,
                   const std::vector<std::string>& rows, uint8_t mode, int32_t rowsTop = -1,
                   ListCallback onChoose = nullptr) {
  if (OptionListForm == nullptr) return;
  TMir_Form& f = *OptionListForm;
  // A list asked for over an open one replaces it.
  f.CloseList();
  f.SetBounds(x, y, w, h);
  f.PictureKey = key;
  f.Caption = caption;
  f.CaptionColor = captionColour;
  if (captionTop >= 0) f.CaptionTop = static_cast<uint8_t>(captionTop);
  f.RowColor = 31;
  f.RowLeft = static_cast<uint8_t>(rowLeft);
  f.ClearRows();
  // A menu without an answer of its own never runs the last list's.
  f.OnChoose = std::move(onChoose);
  f.ChooseContext = &f;
  for (const auto& r : rows) f.AddRow(r);
  // Showing lays the rows out over the whole list; a fixed list then takes
  // its own pitch and top, or its rows fall on each other.
  f.ShowList(mode);
  if (mode == 1) f.SetPageRows(30);
  if (rowsTop >= 0) f.SetRowsTop(static_cast<int16_t>(rowsTop));
}

std::string SvcItemName(uint16_t id) {
  const uint16_t index = ItemIdIndex[id];
  return index != 0 ? ItemTable[index].Name() : std::string();
}

// The slot machine of a kind (its window is another subsystem's).
void SvcSlotMachine(int32_t kind) { SvcWindow("TMir_Laba", kind); }

// The three party services of the contests (86, 87, 90).
void SvcTeamContest(uint8_t command, const char* noTeam) {
  if (IsSimplifiedChinese(0)) return;
  if (SvcInParty()) {
    if (SvcLeader()) {
      if (GameSender != nullptr) GameSender->SendContestCommand(command, std::string());
    } else {
      SvcNotice("你不是队长");
    }
    return;
  }
  SvcNotice(noTeam);
}

// The pet checks shared by 45 and 46.
void SvcPetCare(const char* outText, int64_t fee, bool rest) {
  if (!SvcPetFollows()) {
    SvcNotice("目前无Q宝跟随,无法使用此指令");
    return;
  }
  if (SvcPetOut()) {
    SvcNotice(outText);
    return;
  }
  if (SvcMoney() > fee) {
    if (GameSender != nullptr) rest ? GameSender->SendRestPet() : GameSender->SendHealPet();
    return;
  }
  SvcNotice("银两不足,无法使用此功能");
}

// A weapon record the stage holds (an empty one has neither key nor owner).
bool SvcRecordHeld(const Tgk_StageCtrl::WeaponAttributeRecord& r) { return r.Key != 0 || r.OwnerId != 0; }

// The weapon services 143 and 144: the first of the stage's cultivated
// weapon records 1..4 with the worn weapon's key.
void SvcWeaponRequest(uint8_t code) {
  const WornItemSlot* weapon = SvcWeapon();
  if (weapon == nullptr || GameStage == nullptr) return;
  for (size_t i = 1; i <= 4; ++i) {
    const auto& r = GameStage->OwnWeaponAttributes[i];
    if (SvcRecordHeld(r) && r.Key == weapon->SecondKey) {
      SvcRaw(49, SvcByte(code) + SvcWord(r.Key));
      return;
    }
  }
}

// The guardian god of record 1 or 2 is fostered (its time is positive and
// the record holds a god).
bool SvcGuardianFostered(int32_t slot) {
  const GuardianGodRecord god = GuardianGod(slot);
  return god.Held() && god.WorshipTime > 0;
}

bool SvcAttributeWeapon() {
  const uint16_t id = SvcWeapon() != nullptr ? SvcWeapon()->ItemId : 0;
  if (id < 15901 || id > 15906) {
    SvcNotice("请先装备属性武器");
    return false;
  }
  return true;
}

}  // namespace

uint32_t Tgk_SceneCtrl::RollBelow(uint32_t n) {
  if (n == 0) return 0;
  if (Random) return Random(n) % n;
  return static_cast<uint32_t>(rng_() % n);
}

void Tgk_SceneCtrl::StartCampaign(int32_t number, uint8_t kind, uint32_t randomBelow) {
  if (GameSender == nullptr) return;
  GameSender->SendAttack(0, 1, 1, 0, kind, 0, 0, number, RollBelow(randomBelow), 0, 0);
}

bool Tgk_SceneCtrl::IsReservedService(int32_t service) {
  switch (service) {
    case 13: case 14: case 18: case 19: case 37: case 39: case 48: case 51:
    case 52: case 58: case 84: case 86: case 87: case 88: case 89:
      return true;
    default:
      return false;
  }
}

bool Tgk_SceneCtrl::RunService(int32_t n, const TTev_Context& trigger) {
  if (IsReservedCharacter(SvcOwnId()) && !IsReservedService(n)) return true;
  if ((n == 20 || n == 28 || n == 128 || n == 130 || n == 131) && SvcMerchant()) return true;
  const Tgk_NPC* npc = nullptr;
  if (NpcList != nullptr) {
    if (trigger.Slot >= 0) npc = NpcList->FindByObjectIndex(trigger.Slot);
    if (npc == nullptr && trigger.Npc != 0) npc = NpcList->FindByNumber(trigger.Npc);
  }
  const int32_t npcKind = npc != nullptr ? npc->NpcId : 0;
  Tgk_MsgSender* s = GameSender;
  Tgk_Man* own = SvcOwn();
  if (n <= 99) return RunServiceLow(n, trigger);
  switch (n) {
    case 100:
      SvcWindow("TMir_LottoPrize");
      return false;
    case 101:
      SvcHas(58216) ? SvcSlotMachine(1) : SvcNotice("身上无拉霸卷");
      break;
    case 102:
      SvcWindow("Tgk_DeleteRoleForm", 6);
      break;
    case 104:
      SvcHas(58240) ? SvcSlotMachine(2) : SvcNotice("身上无拉霸卷");
      break;
    case 110:
      if (s) s->SendGameTableCommand(177, std::string());
      break;
    case 112:
      if (SvcInParty())
        SvcNotice("组队状况下,不能使用此指令");
      else if (SvcMoney() > 999)
        SvcRaw49({8});
      else
        SvcNotice("金钱不足");
      break;
    case 114:
      if (!SvcMerchant())
        SvcNotice("不是商人 无法购买枭");
      else if (SvcHas(58384))
        SvcNotice("已经有一支枭了");
      else if (OwnRole != nullptr && OwnRole->MerchantLevel > 75) {
        if (OwnRole->CountCarriedItems(true) < 300) {
          if (s) s->SendTypedMessage(158, SvcByte(50));
        } else {
          SvcNotice("空间或负重不足");
        }
      } else {
        SvcNotice("等级过低 无法购买枭");
      }
      break;
    case 115:
      if (s) s->SendContestCommand(16, SvcByte(1));
      break;
    case 117:
      SvcRaw49({21});
      break;
    case 118: {
      const int64_t combat = OwnRole != nullptr ? OwnRole->GetCombatExperience() : 0;
      const uint32_t fame = OwnRole != nullptr ? OwnRole->Fame : 0;
      const uint32_t jianghu = OwnRole != nullptr ? OwnRole->WorldExperience : 0;
      const uint16_t art = OwnRole != nullptr ? OwnRole->PreparedArts[kInnerForceSkill] : 0;
      int32_t basic[4] = {};
      for (int i = 0; i < 4 && OwnRole != nullptr; ++i) basic[i] = OwnRole->BasicSkills[kMeridianSkills[i]].Level;
      if (OwnRole != nullptr && OwnRole->MeridiansOpened != 0)
        SvcNotice("你已经是舒精活脉状态 还来找我做什么");
      else if (combat <= 19999999)
        SvcNotice("实战经验不足 无法舒精活脉");
      else if (fame <= 499)
        SvcNotice("名声不足 无法舒精活脉");
      else if (jianghu <= 499)
        SvcNotice("江湖历练不足 无法舒精活脉");
      else if (basic[0] <= 119)
        SvcNotice("基本内功等级不足 无法舒精活脉");
      else if (basic[1] <= 119)
        SvcNotice("基本身法等级不足 无法舒精活脉");
      else if (basic[2] <= 119 || basic[3] <= 119)
        SvcNotice("基本内功等级不足 无法舒精活脉");
      else if (art == 2202 || art == 2203 || art == 3004 || art == 3843 || (art >= 4023 && art <= 4032))
        SvcNotice("勾选影响精气神的内功,无法舒精活脉");
      else if (s)
        s->SendTypedMessage(158, SvcByte(56));
      break;
    }
    case 121: {
      const int32_t school = SvcSchool();
      if (s) s->SendContestCommand(8, SvcByte(school > 100 ? school : 101) + std::string(3, '\0'));
      break;
    }
    case 122:
      SvcWindow("Tgk_FactionRaceForm", SvcSchool() > 100 ? SvcSchool() : 101);
      break;
    case 123:
      if (SvcInParty())
        SvcNotice("请解散队伍");
      else
        SvcWindow("TEminentFight_SelectNpc", 2, 1);
      break;
    case 124:
      if (!SvcWaiting({51869, 51870}) && SvcOnline()) StartCampaign(819100);
      break;
    case 125:
      if (SvcOnline()) StartCampaign(999911, 15);
      break;
    case 126:
      switch (npcKind) {
        case 59005: SvcRaw49({12, 1}); break;
        case 59009: SvcRaw49({12, 2}); break;
        case 59010: SvcRaw49({12, 3}); break;
        case 59013: SvcRaw49({12, 4}); break;
        default: break;
      }
      break;
    case 127:
      if (SvcOnline()) {
        if (SvcMoney() > 299)
          SvcRaw(155, SvcByte(41));
        else
          SvcNotice("玩家身上无足够金额！");
      }
      break;
    case 128: {
      static constexpr int32_t kKinds[] = {59000, 59001, 59002, 59003, 59004, 59006, 59007,
                                           59008, 59011, 59012, 59014, 59015, 59016, 59017,
                                           59018, 59019, 59020, 59021, 59022, 59023, 59024};
      for (int32_t i = 0; i < 21; ++i)
        if (kKinds[i] == npcKind) {
          StartCampaign(57001 + i, 3, 99999);
          break;
        }
      break;
    }
    case 129:
      if (s) s->SendGameTableCommand(179, std::string());
      break;
    case 130:
      if (OwnRole != nullptr && OwnRole->SpentSpecialSkillPoints() > (OwnRole->ThirdRebirthDone != 0 ? 249 : 209))
        SvcNotice("无剩余绝技点数");
      else
        SvcWindow("Tdov_ExchangePoint");
      break;
    case 131:
      // The NPC's first extra byte is the first of its list entry's bytes.
      if (npc != nullptr && npcKind >= 56660 && npcKind <= 56665 && npc->Looks1[0] > 0)
        SvcRaw49({13, npc->Looks1[0]});
      break;
    case 132:
      if (SvcSeaWarActive())
        SvcNotice("你码帮帮忙!外面打得火热,您跑来里面乘凉...");
      else if (SvcSeaBaseHolder() != 0 && OwnRole != nullptr &&
               SvcSeaBaseHolder() == OwnRole->GetOrganisationId())
        SvcOptionList("cwugon2", 280, 140, 295, 326, "海上总坛", 1344, -1, 40,
                      {"1.布置海上总坛", "2.蛟龙特殊合成", "3.圣兽喂养", std::string("4.") + "设定收购金额"}, 2, -1,
                      OnSeaBaseChosen);
      else
        SvcNotice("你不是海上总坛组织人员");
      break;
    case 133:
      SvcWindow("ConfirmBox:要买爆炸船吗?(一艘2万)");
      break;
    case 134:
      if (!SvcWaiting({51934}) && SvcOnline()) StartCampaign(380200);
      break;
    case 135:
      if (!SvcWaiting({51953}) && SvcOnline()) StartCampaign(127505);
      break;
    case 136:
      SvcRaw49({88});
      break;
    case 140:
      if (SvcOnline("『参赛资格不符』")) {
        if (SvcMoney() > 99999)
          SvcRaw49({48});
        else
          SvcNotice("玩家身上无足够金额！");
      }
      break;
    case 141:
      SvcRaw49({49});
      break;
    case 142:
      if (!SvcOnlineEnough())
        SvcNotice("上线时数不足");
      else if (SvcMerchant())
        SvcNotice("商人不能拥有此武器");
      else if (GameStage != nullptr && SvcRecordHeld(GameStage->OwnWeaponAttributes[1]) &&
               SvcRecordHeld(GameStage->OwnWeaponAttributes[2]))
        SvcNotice("养成武器数量上限已满");
      else if (SvcHas(44025, 2) && SvcHas(44015, 3) && SvcHas(44170, 5))
        SvcWindow("ChoicePopup", 0, 5);
      else
        SvcNotice("所需原料不足");
      break;
    case 143:
      if (!SvcAttributeWeapon()) break;
      if (SvcMoney() <= 299999)
        SvcNotice("金钱不足");
      else if (!SvcHas(44015))
        SvcNotice("所需原料不足");
      else
        SvcWeaponRequest(57);
      break;
    case 144:
      if (!SvcAttributeWeapon()) break;
      if (SvcMoney() <= 499999) {
        SvcNotice("金钱不足");
      } else if (OwnRole != nullptr &&
                 (OwnRole->Essence * 3 < OwnRole->EssenceMax || OwnRole->Qi * 3 < OwnRole->QiMax ||
                  OwnRole->Spirit * 3 < OwnRole->SpiritMax || OwnRole->Qi < 1)) {
        SvcNotice("精气神不足");
      } else {
        SvcWeaponRequest(58);
      }
      break;
    case 145:
      if (s) s->SendServantCommand(86, std::string());
      break;
    case 146:
      if (SvcMoney() > 9999) {
        if (OwnShark.Owned())
          SvcNotice("你已经有鲨鱼了！");
        else if (s)
          s->SendArcadeCommand(SvcByte(8));
      } else {
        SvcNotice("金钱不足！");
      }
      break;
    case 147:
      OwnShark.Owned() ? SvcWindow("TWyl_SharkMenu") : SvcNotice("你没有鲨鱼了！");
      break;
    case 148:
      if (!OwnShark.Owned()) {
        SvcNotice("你没有鲨鱼了！");
      } else if (OwnShark.Fullness() > 10) {
        if (s) s->SendArcadeCommand(SvcByte(19));
        SvcWindow("TWyl_SharkRaceMenu");
      } else {
        SvcNotice("饱食度不足，无法参与比赛...");
      }
      break;
    case 149:
      SvcWindow("TWyl_store");
      break;
    case 150:
      SvcWindow("TWyl_Inlay", 1);
      break;
    case 152:
      SvcWindow("Tqel_ApplyStrongBox", 3);
      break;
    case 153:
      if (SvcPage5Extra(64012) == 0 && !SvcWaiting({64011}) && SvcOnline())
        StartCampaign(491300);
      break;
    case 154:
    case 192: {
      const uint16_t longItem = n == 154 ? 64019 : 64572;
      const uint16_t shortItem = n == 154 ? 64020 : 64573;
      const std::string name = own != nullptr ? own->GetName() : std::string();
      if (SvcPage5Extra(longItem) != 0)
        SvcNotice(name + " 请休息现实时间3小时后再来挑战吧！");
      else if (SvcPage5Extra(shortItem) != 0)
        SvcNotice(name + " 休息是为了走更长远的路，请等现实时间10分钟再来打吧！被人打那么惨还不检讨一下");
      else if (SvcOnline())
        SvcRaw209({1, n == 154 ? 1 : 4});
      break;
    }
    case 155:
      SvcHas(63055) ? SvcSlotMachine(3) : SvcNotice("身上无游乐卷");
      break;
    case 156:
      if (MapNumber == 17011) SvcWindow("TDov_VexaStore", 0);
      break;
    case 157:
      SvcRaw209({15});
      break;
    case 158:
      SvcRaw209({1, 2});
      break;
    case 174:
      if (!SvcWaiting({64109}) && SvcOnline()) StartCampaign(211200);
      break;
    case 175:
      if (!SvcWaiting({64110, 64111}) && SvcOnline()) StartCampaign(1713100);
      break;
    case 176:
      if (SvcInParty())
        SvcConditionText(0);
      else if (OwnRole == nullptr || OwnRole->GetCombatExperience() <= 4999998)
        SvcConditionText(1);
      else if (OwnRole->Fame <= 49998)
        SvcConditionText(2);
      else if (OwnRole->WorldExperience <= 49998)
        SvcConditionText(3);
      else if (SvcMoney() <= 249998)
        SvcConditionText(4);
      else if (!SvcOnlineEnough())
        SvcConditionText(5);
      else
        SvcRaw49({95});
      break;
    case 177:
      if (!SvcWaiting({64480, 64481}) && SvcOnline()) SvcRaw209({1, 3});
      break;
    case 178: SvcRaw49({96}); break;
    case 179: SvcRaw49({97}); break;
    case 180:
      if (!SvcWaiting({64494, 64495}) && SvcOnline()) StartCampaign(251200);
      break;
    case 181: SvcRaw49({101}); break;
    case 182: SvcRaw49({107}); break;
    case 183: {
      const uint16_t id = SvcWeapon() != nullptr ? SvcWeapon()->ItemId : 0;
      const uint16_t key = SvcWeapon() != nullptr ? SvcWeapon()->SecondKey : 0;
      for (size_t i = 1; i <= 20 && GameStage != nullptr; ++i) {
        const auto& r = GameStage->WeaponAttributes[i];
        if (r.ItemId != 0 && r.ItemId == id && r.Key == key) {
          SvcRaw(49, SvcByte(117) + SvcWord(r.Key));
          return true;
        }
      }
      SvcNotice("请先装备上古武器");
      break;
    }
    case 193: SvcRaw49({98}); break;
    case 194: SvcRaw49({134}); break;
    case 195: SvcRaw49({135}); break;
    case 196:
      SvcMoney() < 60000 ? SvcNotice("钱不够") : SvcSlotMachine(4);
      break;
    case 197:
      if (SvcInParty())
        SvcNotice("请解散队伍");
      else if (SvcMoney() > 6665)
        SvcRaw49({137});
      else
        SvcNotice("钱不够");
      break;
    case 198:
      // The NPC's instance number is the slot of the map object it stands
      // for (the key the roster finds it by).
      if (npc != nullptr && npcKind == 60918 && npc->ObjectIndex < 3) {
        if (MapNumber >= 15935 && MapNumber <= 15949)
          SvcRaw49({180, 3, npc->ObjectIndex});
        else
          SvcRaw49({138, npc->ObjectIndex});
      }
      break;
    case 199:
      if (MapNumber == 15933)
        SvcRaw49({139});
      else if (MapNumber == 15949)
        SvcRaw49({180, 4});
      break;
    case 200: SvcRaw49({99}); break;
    case 201:
      if (SvcHas(44091, 10) && SvcHas(37185, 3) && SvcMoney() >= 3600000)
        SvcWindow("ChoicePopup", 0, 34);
      else
        SvcNotice("条件不足");
      break;
    case 202:
      if (SvcGuardianFostered(1) || SvcGuardianFostered(2))
        SvcWindow("ChoicePopup", 0, 35);
      else
        SvcNotice("没有寄祀的守护神");
      break;
    case 203:
      OwnRole == nullptr || OwnRole->Fame < 2 ? SvcNotice("声望值太低..") : SvcRaw49({150});
      break;
    case 204: SvcRaw49({165}); break;
    case 205: SvcRaw49({166}); break;
    case 206:
      SvcWindow("TWyl_LogoutStudy");
      break;
    case 207:
      if (OwnRole != nullptr) OwnRole->SlotMachineFlag = 0;
      SvcRaw49({169});
      SvcSlotMachine(5);
      break;
    case 208:
      ShowConfessionMenu();
      break;
    case 209:
      SvcWindow("Tqel_Game_BoardForm");
      break;
    case 210:
      if (!SvcMerchant()) {
        if (SvcPage5Extra(64597) != 0 || SvcPage5Extra(64598) != 0)
          SvcNotice("玩家条件不符。");
        else if (SvcOnline())
          StartCampaign(1736404);
      }
      break;
    case 211:
      SvcHas(37287) ? SvcSlotMachine(6) : SvcNotice("身上无拉霸卷");
      break;
    case 212:
      if (SvcInParty())
        SvcNotice("组队不能报名。");
      else if (SvcMoney() > 4999) {
        if (SvcPage5Extra(64609) != 0)
          SvcNotice("您已经报名过了。");
        else
          SvcRaw49({173});
      } else {
        SvcNotice("报名费不足。");
      }
      break;
    case 213:
      SvcHas(37293) ? SvcSlotMachine(7) : SvcNotice("身上无天神币");
      break;
    case 214:
      SvcOptionList("add004", 302, 228, 196, 144, "", 31, -1, 0, {"制作天勤武器", "强化天勤武器"}, 1, 50,
                    OnWeaponCraftChosen);
      break;
    case 215: {
      std::vector<std::string> rows;
      for (uint16_t id = 37309; id <= 37313; ++id) rows.push_back(SvcItemName(id));
      SvcOptionList("add005", 280, 120, 238, 210, "选择五行内丹", 2113, 16, 0, rows, 1, 50, OnElementPillChosen);
      break;
    }
    case 216:
      ShowElementPillConversion(own != nullptr && std::any_of(own->InnerPillMarks.begin() + 2,
                                                              own->InnerPillMarks.end(),
                                                              [](uint8_t m) { return m != 0; }));
      break;
    case 217:
      if (!SvcOnlineEnough(576)) {
        SvcNotice("上线时数不足");
      } else if (!SvcInParty()) {
        SvcNotice("你尚未组队无法报名");
      } else if (!SvcLeader()) {
        SvcNotice("你不是队长");
      } else if (SvcFormationMembers() <= 5) {
        SvcNotice("组队人数未满七人");
      } else {
        bool carries = false;
        for (uint16_t id = 58940; id <= 58946; ++id) carries = carries || SvcHas(id);
        carries ? SvcRaw49({176}) : SvcNotice("你身上没有此活动物品");
      }
      break;
    case 218:
      SvcInParty() ? SvcNotice("组队不能进入") : SvcRaw49({178});
      break;
    case 219:
      if (!SvcOnlineEnough()) {
        SvcNotice("上线时数不足");
      } else if (SvcMoney() > 9998) {
        if (GameCursor != nullptr) {
          GameCursor->SetMode(6);
          GameCursor->ArmClickAction([this](uint8_t, uint8_t) { OnPlayerPicked(); });
        }
      } else {
        SvcNotice("钱不够");
      }
      break;
    case 220: SvcRaw49({180, 1}); break;
    case 221:
      SvcInParty() ? SvcNotice("请解散队伍") : SvcRaw49({180, 2});
      break;
    case 222:
      if (SvcPage5Extra(64637) != 0)
        SvcRaw49({182, 1});
      else if (SvcInParty())
        SvcConditionText(0);
      else if (OwnRole == nullptr || OwnRole->GetCombatExperience() < 5000000)
        SvcConditionText(1);
      else if (SvcMoney() > 49999)
        SvcOnlineEnough() ? SvcRaw49({182, 1}) : SvcConditionText(5);
      else
        SvcNotice("钱不够");
      break;
    case 223:
      // The bar's request carries its own type byte.
      if (ControlBar != nullptr && !ControlBar->PendingContestRequest.empty() && GameLink != nullptr)
        GameLink->QueueMessage(ControlBar->PendingContestRequest);
      break;
    case 224:
      if (SvcMoney() > 499999) {
        if (!SvcHas(44015, 3))
          SvcNotice("条件不足");
        else
          SvcWindow("TMir_Form.ShowEquipChoice", 1);
      } else {
        SvcNotice("钱不够");
      }
      break;
    case 225: SvcRaw49({188}); break;
    case 226:
      if (!SvcMerchant()) {
        if (SvcPage5Extra(64644) != 0 || SvcPage5Extra(64645) != 0)
          SvcNotice("玩家条件不符。");
        else if (SvcOnline())
          SvcMoney() > 9999 ? StartCampaign(1739700) : SvcNotice("钱不够");
      }
      break;
    case 227:
      SvcOptionList("cwugon2", 280, 140, 295, 326, "请点选要查询的物品效用", 2113, 42, 0, {"根骨令牌", "胆识令牌"}, 2, -1,
                    OnTokenEffectChosen);
      break;
    case 228:
      if (!SvcMerchant() && SvcOnline()) SvcMoney() > 99999 ? SvcRaw49({190}) : SvcNotice("钱不够");
      break;
    case 229: SvcRaw49({194, 1}); break;
    case 230: SvcRaw49({194, 2}); break;
    case 232:
      if (OwnRole != nullptr && OwnRole->GetCombatExperience() > 49999999)
        OwnRole->GetOrganisationId() == 0 ? SvcNotice("没有组织不能使用") : SvcRaw49({200});
      else
        SvcNotice("实战经验不足");
      break;
    case 233: SvcRaw49({201}); break;
    case 234:
      if (s) s->SendNpcCommand(21, 0, std::string(), 0);
      break;
    case 235: SvcRaw49({202}); break;
    case 236: SvcRaw49({204}); break;
    default:
      // Unlisted numbers (and everything above 236) end at once.
      break;
  }
  return true;
}

namespace {

// The fee of recording an art by the reading level's step; steps past the
// table charge its last fee.
bool SvcOnPage(int page, uint16_t item) {
  const InventoryPage& pg = OwnRole->Pages[page];
  for (int32_t i = 0; i < pg.Length && i < InventoryPage::Capacity; ++i)
    if (pg.Entries[i].Filled != 0 && pg.Entries[i].ItemId == item) return true;
  return false;
}

// Service 41: the first page's tokens 40544..40718 and the fifth page's
// 50805..50999 and 53001..53047 go, in page order.
void SvcRemoveTokens() {
  for (int page : {0, 4}) {
    std::vector<InventoryEntry> gone;
    const InventoryPage& pg = OwnRole->Pages[page];
    for (int32_t i = 0; i < pg.Length && i < InventoryPage::Capacity; ++i) {
      const InventoryEntry& e = pg.Entries[i];
      if (e.Filled == 0) continue;
      const uint16_t id = e.ItemId;
      const bool match = page == 0 ? (id >= 40544 && id <= 40718)
                                   : ((id >= 50805 && id <= 50999) || (id >= 53001 && id <= 53047));
      if (match) gone.push_back(e);
    }
    for (const auto& e : gone) OwnRole->RemoveItem(e.ItemId, e.SecondKey, e.State, e.Extra);
  }
}

int64_t SvcRecordingFee(int32_t level) {
  static constexpr int64_t kFees[] = {50000, 40000, 30000, 25000, 20000, 15000,
                                      10000, 9000,  8000,  7000,  6000,  5000};
  const int32_t k = level <= 0 ? 0 : level / 10 + 1;
  return kFees[k > 11 ? 11 : k];
}

}  // namespace

bool Tgk_SceneCtrl::RunServiceLow(int32_t n, const TTev_Context& trigger) {
  Tgk_MsgSender* s = GameSender;
  Tgk_Man* own = SvcOwn();
  const int32_t school = SvcSchool();
  switch (n) {
    case 0:
      if (s) s->SendEventConfirm();
      if (MapEvents != nullptr) MapEvents->WaitingForServer = true;
      return false;
    case 1:
      if (s) s->SendBoardChoice(1);
      break;
    case 3:
      SvcWindow("VRN_PostOfficeHandle");
      if (s) s->SendTypedMessage(59, std::string());
      break;
    case 4:
      if (SvcRate()) SvcWindow("VRN_BodyGaurdHandle.OpenConsignForm", 1);
      break;
    case 5:
      if (SvcRate()) SvcWindow("VRN_BodyGaurdHandle.RequestJobs", 2);
      break;
    case 6:
      SvcWindow("VRN_BodyGaurdHandle.AskJobKind", 3);
      break;
    case 7:
      if (TalkWindow != nullptr) TalkWindow->Visible = false;
      SvcWindow("NumberPrompt:请输入存款金额");
      break;
    case 8:
      if (s) s->SendOpenMoneyBox();
      SvcWindow("BankBoxMode", 0);
      break;
    case 9:
      if (SvcRate()) {
        SvcWindow("BankItemBox");
        if (TalkWindow != nullptr) TalkWindow->Visible = false;
      }
      break;
    case 10:
      if (SvcRate()) {
        if (s) s->SendOpenMoneyBox();
        SvcWindow("BankBoxMode", 1);
      }
      break;
    case 11:
    case 12:
      if (OwnRole != nullptr && OwnRole->HasEscortCargo())
        SvcWindow(n == 11 ? "VRN_BodyGaurdHandle.Deliver" : "VRN_PostOfficeHandle.Deliver");
      else
        SvcNotice("您的身上没有打工物品");
      break;
    case 13:
      if (s) s->SendBoardChoice(9);
      break;
    case 14:
    case 18:
    case 19:
      SvcWindow("TMir_billboard", n == 14 ? 1 : n == 18 ? 2 : 3);
      break;
    case 15:
      SvcWindow("VRN_PrizeHunterHandle.AskName");
      break;
    case 16:
      if (OwnRole != nullptr && OwnRole->PkValue != 0)
        SvcNotice("您的PK值需为零");
      else if (SvcHas(40147))
        SvcNotice("您身上已经有赏金猎人执照了");
      else
        SvcWindow("VRN_PrizeHunterHandle.Licence");
      break;
    case 17:
      SvcWindow("VRN_DelSKillForm");
      break;
    case 20:
      if (SvcMarried()) {
        SvcNotice("你已婚");
      } else if ((school == 10 && !SvcHasExactly(50060, 1)) || (school == 19 && !SvcHasExactly(50521, 1))) {
        SvcNotice("俗家弟子才能结婚");
      } else if (school == 23 && !SvcHasExactly(50606, 1)) {
        SvcWindow("ConfirmBox:贵门派结婚会触发叛派，确定要结婚吗？", 1);
      } else {
        if (GameCursor != nullptr) GameCursor->SetMode(6);
        SvcWindow("SpousePick");
        SvcNotice("请慎重点选你的结婚对象");
      }
      break;
    case 21:
      if (OwnRole != nullptr && OwnRole->SpouseId != 0 && !OwnRole->SpouseName.empty())
        SvcWindow("ConfirmBox:你确定要离婚吗？", 0);
      else
        SvcNotice("你不是已婚者");
      break;
    case 23:
      if (OwnRole != nullptr && OwnRole->MercenarySelector != 0) {
        if (s) s->SendTypedMessage(151, SvcByte(2));
      } else {
        SvcNotice("目前无佣兵跟随,无法使用此指令");
      }
      break;
    case 24:
      SvcWindow("Tvy_MercenaryForm", 2);
      if (s) s->SendTypedMessage(151, SvcByte(3));
      break;
    case 25:
      if (OwnRole != nullptr && SvcOnPage(0, 40322)) {
        if (s) s->SendTypedMessage(133, std::string());
      } else {
        SvcNotice("您的身上没有字花");
      }
      break;
    case 26:
      SvcWindow("VRN_BodyGaurdHandle.Valuable", 3);
      break;
    case 27:
      SvcWindow("VRN_LotteryHandle");
      break;
    case 28:
      if ((school == 10 && !SvcHasExactly(50060, 1)) || (school == 19 && !SvcHasExactly(50521, 1))) {
        SvcNotice("俗家弟子才能结婚");
      } else if (SvcMoney() > 1999) {
        if (SvcMarried())
          SvcNotice("已婚者不能预约婚礼");
        else if (school == 23 && !SvcHasExactly(50606, 1))
          SvcWindow("ConfirmBox:贵门派结婚会触发叛派，确定要结婚吗？", 0);
        else if (s)
          s->SendMarriageCommand(SvcByte(1));
      } else {
        SvcNotice("钱不够");
      }
      break;
    case 29:
      if (s) s->SendMarriageCommand(SvcByte(9));
      break;
    case 32:
    case 34: {
      // A trigger NPC names the jail by its jail kind; the list is asked for
      // with it. Without one the window opens and asks nothing.
      const Tgk_NPC* keeper = SvcTriggerNpc(trigger);
      const int32_t jail = keeper != nullptr ? Tvy_PureListForm::JailMapOfFaction(keeper->JailKind()) : 0;
      SvcWindow("Tvy_PureListForm:狱中玩家名单", n == 32 ? 0 : 2, jail);
      if (s && keeper != nullptr) s->SendJailRescue(jail & 0xFFFF);
      break;
    }
    case 35:
      SvcWindow("Tvy_FaceOffForm", OwnRole != nullptr ? OwnRole->Profession : 0,
                own != nullptr ? own->GetFigure() : 0);
      break;
    case 36:
      if (GameCursor != nullptr) GameCursor->SetMode(6);
      SvcWindow("TargetPick");
      break;
    case 37:
      SvcWindow("TTev_ZoneStoreResForm");
      return false;
    case 38:
    case 44:
      if (SvcPetSlotsFull())
        SvcNotice("你目前拥有的Q宝已达最大数量,无法再雇用!");
      else if (SvcPetFollows())
        SvcNotice("身上已有一只Q宝,无法再购买,请先寄养");
      else if (n == 38)
        SvcWindow("Tvy_PetStoreForm");
      else if (s)
        s->SendPetStore(2, 0);
      break;
    case 39:
      if (s) s->SendMarriageCommand(SvcByte(13));
      break;
    case 40:
      SvcWindow("TextPrompt:请输入对方姓名", 2);
      break;
    case 41:
      if (OwnRole != nullptr) SvcRemoveTokens();
      break;
    case 42:
      if (!SvcPetFollows())
        SvcNotice("目前无Q宝跟随,无法使用此指令");
      else if ((OwnRole != nullptr && OwnRole->GetPetMoney() != 0) || Tgk_Role::PetBagsHaveItems())
        SvcNotice("目前Q宝还有金钱或物品,无法寄养");
      else if (SvcPetOut())
        SvcNotice("目前Q宝外出,无法寄放Q宝");
      else if (SvcMoney() > 999) {
        if (s) s->SendDepositPet();
      } else {
        SvcNotice("银两不足,无法使用此功能");
      }
      break;
    case 43:
      if (OwnRole == nullptr || !OwnRole->HasPet())
        SvcNotice("目前无Q宝可供领取");
      else if (SvcPetFollows())
        SvcNotice("身上已有一只Q宝,无法再领取,请先寄养");
      else if (s)
        s->SendTakeOutPet();
      break;
    case 45:
      SvcPetCare("目前Q宝外出,无法治疗", 499, false);
      break;
    case 46:
      SvcPetCare("目前Q宝外出,无法休息", 99, true);
      break;
    case 47:
      if (OrgTalkWindow) break;
      if (BattleScreen != nullptr && BattleScreen->HqSiegeState == 1)
        SvcWindow("TMir_NpcTalk", 3);
      else if (BattleScreen == nullptr || BattleScreen->HqSiegeState == 0)
        SvcHas(53071) ? SvcWindow("EnterMap6111") : SvcWindow("TMir_NpcTalk", 4);
      break;
    case 48:
      if (s) s->SendNpcCommand(8, 0, std::string(), 0);
      break;
    case 49:
      if (s) s->SendContestCommand(1, SvcByte(1));
      break;
    case 50:
      if (s) s->SendContestCommand(2, SvcByte(1));
      break;
    case 51:
      SvcWindow("Tdov_Pop_5", 3, 1);
      break;
    case 52:
      SvcWindow("Tdov_Pop_5", 3, 0);
      break;
    case 53:
      SvcWindow("Tdov_Pop_5", 3, 2);
      break;
    case 57:
      if (!SvcHasExactly(40787, 1)) {
        SvcNotice("身上无武功手札");
      } else {
        const int64_t fee = SvcRecordingFee(OwnRole != nullptr ? OwnRole->Skill15Level : 0);
        if (SvcMoney() >= fee)
          SvcWindow("ConfirmBox:记录武功要花银两" + std::to_string(fee) + "，要记录吗？", 0);
        else
          SvcNotice("钱不够，纪录费用：" + std::to_string(fee));
      }
      break;
    case 58: {
      // Leaving the house: out to the door of its plot on the street map.
      // The request's direction byte carries the style group of the house's
      // kind; its variant goes with the picture, not the facing.
      if (SvcInParty() || HouseState == nullptr) break;
      // Off a home map there is no street to go out to (the request would
      // name no map and hold the scene change pending).
      if (MapNumber / 1000 != 23 && MapNumber / 1000 != 24) break;
      const uint16_t home = static_cast<uint16_t>(MapNumber);
      HouseState->SelectPlotOfHouseMap(home);
      HouseState->SelectExitOfHouseMap(home);
      if (s) s->SendInteractionState(2);
      ChangePending = 1;
      PendingSince = FrameNow;
      if (own != nullptr) own->StopHere();
      if (GameStage != nullptr)
        GameStage->SendEnterScene(HouseState->CurPlotMap, HouseState->ExitX, HouseState->ExitStyle,
                                  HouseState->ExitY);
      break;
    }
    case 59:
    case 60:
      if ((SeaShips == nullptr || SeaShips->OwnHullKind() != 7) && s) {
        s->SendShipCommand(50, SvcByte(n == 59 ? 1 : 2));
        return false;  // the ship request ended it
      }
      break;
    case 61:
      // Rain at sea, unless it rains already or the own hull is the ghost ship.
      if (SeaShips != nullptr && SeaShips->RainFlag == 0 && SeaShips->OwnHullKind() != 7 && s) {
        SeaShips->StartRain();
        s->SendShipCommand(50, SvcByte(3));
        return false;
      }
      break;
    case 62:
      if (MapNumber == 9857 && SvcSeaWarActive()) break;
      // The request goes once until the panel clears its flag (setting sail,
      // steering); without a panel there is no flag to hold it.
      if ((ShipPanel == nullptr || ShipPanel->ReturnRequested == 0) && s) {
        if (ShipPanel != nullptr) ShipPanel->ReturnRequested = 1;
        s->SendShipCommand(19, std::string());
        return false;
      }
      break;
    case 63:
    case 64:
      if (CasinoLobby != nullptr)
        SvcNotice("请先离开娱乐场");
      else if (!SvcInParty() && DockMenu == nullptr)
        SvcWindow("TMir_MainSelForm", n == 63 ? 1 : 2, n == 63 ? 2 : MapNumber == 66 ? 5 : 3);
      break;
    case 67:
      if (own != nullptr && own->Horse != nullptr)
        SvcNotice("已有马匹跟随");
      else if (s)
        s->SendTypedMessage(159, SvcByte(3));
      break;
    case 68:
      if (own != nullptr && own->Horse != nullptr) {
        if (s) {
          if (own->Riding != 0) s->SendHorseCommand(2);
          s->SendTypedMessage(159, SvcByte(4));
        }
      } else {
        SvcNotice("无马匹跟随");
      }
      break;
    case 69:
      if (!SvcInParty() && DockMenu == nullptr) SvcWindow("TMir_MainSelForm", 2, 4);
      break;
    case 78:
      // The prompt's answer comes to OnShipNameEntered.
      SvcWindow("TextPrompt:请输入船名");
      break;
    case 79:
    case 80: {
      // The profession skill also needs the pet's map object.
      if (!SvcPetFollows() || (n == 79 && (own == nullptr || own->Pet == nullptr))) {
        SvcNotice("目前无Q宝跟随,无法使用此指令");
        break;
      }
      if (SvcPetOut()) {
        SvcNotice("Q宝外出或修行去,无法使用此指令");
        break;
      }
      const int32_t growth = OwnRole->GetPetGrowth();
      const int32_t condition = OwnRole->GetPetCondition();
      const int32_t fatigue = OwnRole->GetPetFatigue();
      const char* weak = "Q宝成长值不足或修行学费不足也有可能太疲劳或情绪不好 无法修行";
      if (n == 80) {
        if (growth > 4999 && SvcMoney() > 2999 && condition > 49 && fatigue < 200)
          SvcWindow("Tqel_SelSkillForm");
        else
          SvcNotice(weak);
        break;
      }
      if (OwnRole->GetPetKind() == 52009)
        SvcNotice("猫头鹰和蝙蝠不能开发职业技能");
      else if (OwnRole->GetPetLifeSkill(1) > 0)
        SvcNotice("你的Q宝已开发过职业技能");
      else if (growth < 30000 || SvcMoney() < 30000 || condition < 50 || fatigue > 199)
        SvcNotice(weak);
      else if (s)
        s->SendPetSkillDevelop(SvcByte(0));
      break;
    }
    case 81:
      if (s) s->SendTypedMessage(151, SvcByte(33));
      break;
    case 83:
      if (SvcMoney() > 2999999)
        SvcWindow("ConfirmBox:你确定要离婚吗？", 0, 1);  // the paid sole divorce
      else
        SvcNotice("身上钱不够");
      break;
    case 84:
      if (OwnRole != nullptr && OwnRole->GetOrganisationId() != 0) {
        if (s) s->SendGameTableCommand(94, std::string());
      } else {
        SvcNotice("你不是组织成员");
      }
      break;
    case 85:
      if (s) s->SendGameTableCommand(92, std::string());
      break;
    case 86:
      SvcTeamContest(11, "你尚未组队无法报名");
      break;
    case 87:
      SvcTeamContest(12, "你尚未组队无法取消报名");
      break;
    case 88:
      if (!IsSimplifiedChinese(0)) SvcWindow("Tdov_NpcRaceForm");
      break;
    case 90:
      SvcTeamContest(16, "你尚未组队无法报名");
      break;
    case 99:
      SvcWindow("LottoPurchase");
      return false;
    default:
      break;
  }
  return true;
}

bool Tgk_SceneCtrl::RunParamService(int32_t n, int32_t p, const TTev_Context& trigger) {
  const bool reservedOk = n == 2 || n == 4 || n == 6 || n == 12;
  if (IsReservedCharacter(SvcOwnId()) && !reservedOk) return true;
  if ((n == 4 || n == 39) && SvcMerchant()) return true;
  Tgk_MsgSender* s = GameSender;
  switch (n) {
    case 1:
      if (OwnRole != nullptr && OwnRole->MercenaryListFull())
        SvcNotice("你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!");
      else
        SvcWindow("Tvy_MercenaryForm", 1);
      break;
    case 2:
      if (s) s->SendOrgMoneyCommand(1, static_cast<uint8_t>(p), 0);
      break;
    case 3:
      // The headquarters of the guard; the amount goes out with it.
      if (OrgTable != nullptr) OrgTable->SelectedHq = static_cast<uint8_t>(p);
      if (OrgTable == nullptr || OrgTable->GetOwnRank() != 1)
        SvcNotice("非帮主");
      else if (SharedTextPrompt != nullptr)
        SharedTextPrompt->AskNumber(
            "请输入要竞标的价钱", 0,
            [](DialogContext, bool ok, int32_t amount) {
              if (OrgTable != nullptr) OrgTable->OnBidAmount(ok, amount);
            },
            nullptr);
      break;
    case 4:
      if (OrgTable != nullptr) OrgTable->SelectedHq = static_cast<uint8_t>(p);
      if (OwnRole != nullptr && OwnRole->GetOrganisationId() != 0) {
        if (s) s->SendNpcCommand(8, 0, std::string(), static_cast<uint8_t>(p));
      } else {
        SvcNotice("你不是组织成员");
      }
      break;
    case 5:
      SvcWindow("TMir_CartTicket", p);
      break;
    case 6:
      SvcWindow("TMir_CartSchedule", p);
      break;
    case 9:
      SvcWindow("Tgk_FactionRaceForm", p);
      break;
    case 10:
      if (s) s->SendContestCommand(8, SvcByte(p) + std::string(3, '\0'));
      break;
    case 12:
      if (GameCursor != nullptr) {
        GameCursor->WorkDuration = static_cast<uint32_t>(p) * 1000;
        GameCursor->LoadShapeFromFile(0, 53, "cursor\\Cur40_02.ani");
      }
      WorkStart = FrameNow;
      WorkRunning = 1;
      return false;
    case 32:
      SvcWindow("ListPopup", 255, 110);
      break;
    case 33: {
      if (p == 3) {
        std::vector<std::string> rows;
        for (const char* t : {"渔夫", "猎人", "厨师"}) rows.push_back(std::string("进阶") + t + "工具组");
        for (const char* t : {"农夫", "工匠", "裁缝", "铸剑", "打铁", "织布", "采矿", "伐木"})
          for (const char* v : {"日系", "月系", "星系"}) rows.push_back(std::string("进阶") + v + t + "工具组");
        SvcOptionList("get003", 280, 85, 411, 368, "请选择工具组", 65028, 22, 45, rows, 2);
        if (OptionListForm != nullptr) {
          // White rows on the dark panel; the bar moves in to x 361, its
          // buttons to 362 with the down button at 313, then all by -2, -28.
          TMir_Form& f = *OptionListForm;
          f.RowColor = 0xFFFF;
          f.ScrollBar->SetBounds(361, f.ScrollBar->Top, 15, f.Height - 87);
          f.SetScrollUpButton(362, 0, 0, 0, "");
          f.SetScrollDownButton(362, 313, 0, 0, "");
          f.SetScrollThumb(362, 0, 0, 0, "");
          f.OffsetScrollBar(-2, -28);
          InstallToolGroupCallbacks(f);
        }
        break;
      }
      // The effect ends before the request leaves.
      EffectDone();
      int32_t last = -1;
      switch (p) {
        case 1: last = 1; break;
        case 2: last = 2; break;
        case 4: last = 30; break;
        case 5: last = 31; break;
        case 6: last = 32; break;
        default: break;
      }
      if (s)
        s->SendRoleCommand(18, last < 0 ? std::string() : SvcWord(58239) + SvcWord(0) + SvcByte(200) + SvcByte(last));
      return false;
    }
    case 36:
      if (s == nullptr) break;
      switch (p) {
        case 1: s->SendTypedMessage(158, SvcByte(42)); break;
        case 2: case 3: case 6:
          SvcWindow("PorterLogisticsMode", p == 2 ? 1 : p == 3 ? 2 : 3);
          s->SendTypedMessage(158, SvcByte(47));
          break;
        case 4: s->SendTypedMessage(158, SvcByte(44)); break;
        case 5: s->SendTypedMessage(158, SvcByte(40)); break;
        default: break;
      }
      break;
    case 37:
      switch (p) {
        case 1: SvcRaw49({28, 1}); break;
        case 2: SvcWindow("Tdov_Famous_BuyItem"); break;
        case 3: SvcWindow("Tdov_FamousSelNpc"); break;
        case 4: SvcRaw49({28, 6}); break;
        default: break;
      }
      break;
    case 38:
      if (p == 1 || p == 2) SvcWindow("TEminentFight_SelectNpc", p, 0);
      break;
    case 39:
      if (p == 2 && !SvcWaiting({51858}) && SvcOnline()) StartCampaign(480200);
      break;
    case 44:
      if (p == 1) {
        if (SvcSeaBaseHolder() != 0 && OwnRole != nullptr &&
            SvcSeaBaseHolder() == OwnRole->GetOrganisationId()) {
          if (s) s->SendHqWarEntry(70, std::string());
        } else {
          SvcNotice("你不是海上总坛组织人员");
        }
      } else if (p == 2) {
        if (!SvcSeaWarActive())
          SvcNotice("总坛攻防战尚未开始");
        else if (OwnRole != nullptr && OwnRole->GetOrganisationId() != 0)
          SvcOptionList("cwugon2", 280, 140, 295, 326, "总坛攻防战时间已到，欲加入何方？", 21, 40, 40,
                        {"1.加入攻方", "2.加入守方", "3.取消"}, 2, -1, OnHqWarSideChosen);
        else
          SvcNotice("没有组织无法进入海上攻防战");
      }
      break;
    case 45:
      if (p >= 1 && p <= 3 && s) s->SendSeaBaseCommand(8, SvcByte(p));
      break;
    case 46:
      // A second volley while one flies starts nothing.
      StartFlyingArrows();
      break;
    case 47: {
      Tgk_NPC* npc = nullptr;
      if (NpcList != nullptr && trigger.Slot >= 0) npc = NpcList->FindByObjectIndex(trigger.Slot);
      // Trap types are 1..10; another value, or a trap still running,
      // starts no trap and the NPC stays shown.
      if (npc != nullptr && npc->NpcId >= 41234 && npc->NpcId <= 41243 && p - 2 >= 1 && p - 2 <= 10 &&
          StartTrap(static_cast<uint8_t>(p - 2), npc->X, npc->Y, trigger.Slot))
        npc->SetShown(0);
      break;
    }
    case 48:
      if (p >= 1 && p <= 7 && s) s->SendTypedMessage(158, SvcByte(85) + SvcByte(p));
      break;
    case 49:
      if (p == 1) SvcRaw(49, SvcByte(174) + SvcByte(3) + SvcInt(SvcOwnId()) + SvcInt(600) + SvcWord(p));
      break;
    case 50:
      if (p == 1) {
        SvcHas(58988) ? SvcSlotMachine(8) : SvcNotice("身上无拉霸卷");
      } else if (p == 2 && SvcOnline("上线时数不足")) {
        SvcMoney() > 88887 ? SvcSlotMachine(9) : SvcNotice("金钱不足");
      }
      break;
    case 51:
      if (p == 1)
        SvcMoney() > 19999 ? SvcWindow("TWyl_SelBallForm") : SvcNotice("金钱不足");
      else if (p == 2)
        SvcRaw49({192, 2});
      break;
    case 52:
      if (!SvcHas(33250)) {
        SvcNotice("身上无聚宝盒");
      } else if (p >= 1 && p <= 3) {
        static constexpr int64_t kFloor[] = {199999, 399999, 799999};
        SvcMoney() > kFloor[p - 1] ? SvcRaw49({193, p}) : SvcNotice("金钱不足");
      }
      break;
    default:
      break;
  }
  return true;
}
