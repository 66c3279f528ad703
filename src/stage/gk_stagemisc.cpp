// The small-feature families: message 181 (paired practice, rest, siege
// days, reservations, lantern riddles, auction queries, renaming, ranking
// boards) and the role events of message 190 (copy book, loss of faction
// arts, refused listeners, gun ammunition, person search, items given).
#include <string>
#include <utility>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/family/family_windows.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/npc_table.h"
#include "stage/gk_rankunion.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_noteform.h"
#include "windows/item_use.h"
#include "windows/mir_studywugon.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Applies the sub codes of message 181 and some role events of message 190 to the own role, the
// scene, the windows and the notice log. The two row tables at the end pair ranges of sub codes
// with handler methods; what the 181 switch does not know goes on to HandleMisc181Features. A
// handler reads its fields front to back, so the order of the reads is the layout of the message.
// OwnRole, GameScene, MessageLog and the windows are shared globals that may be null. Renaming
// runs in a circle: AskRename opens the prompt, and OnRenameEntered sends the name or asks again.
void MiscNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Null stands both for a missing roster and for an id it does not hold, so callers need one test.
Tgk_Player* MiscPlayer(int32_t id) {
  if (PlayerRoster == nullptr) return nullptr;
  return PlayerRoster->GetById(id);
}

// The auction channels 1..10 as written in the query answer.
const char* const kAuctionChannelNames[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

// Strips spaces only. "  ab " gives b = 2 and a last position of 3, so two bytes from 2 are kept;
// a text of nothing but spaces gives an empty string.
std::string TrimmedName(const std::string& text) {
  const size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return std::string();
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

// The rest cursor as the given cursor mode, armed, with the timed cursor
// action started.
void StartRestCursor(int32_t shape) {
  if (GameCursor != nullptr) {
    GameCursor->LoadShapeFromFile(shape, shape, "cursor\\cur40_02.ani");
    GameCursor->SetArmed(true);
  }
  // The scene's timer is started even when there is no cursor to show.
  if (GameScene != nullptr) {
    GameScene->WorkStart = FrameNow;
    GameScene->WorkRunning = 1;
  }
}

void AskRename() {
  if (SharedTextPrompt == nullptr || GameStage == nullptr) return;
  // The answer comes through a callback without captures, which reaches the stage by the global
  // and tests it again when it runs.
  SharedTextPrompt->AskText(
      "您的姓名跟其他的玩家重复，必须更名",
      [](DialogContext, bool ok, const std::string& text) {
        if (GameStage != nullptr) GameStage->OnRenameEntered(ok, text);
      },
      GameStage);
  // Without the button the rename cannot be cancelled there. The prompt is shared, so
  // OnRenameEntered has to show the button again once the renaming is over.
  if (SharedTextPrompt->CancelButton != nullptr) SharedTextPrompt->CancelButton->SetVisible(false);
}

}  // namespace

bool Tgk_StageCtrl::IsAcceptedRename(const std::string& name) const {
  // Refuses spaces and control bytes. The cast matters: where char is signed, the high bytes of a
  // Chinese name would be negative and count as 32 or less.
  for (const char c : name)
    if (static_cast<uint8_t>(c) <= 32) return false;
  // Only the whole name is compared here; a longer name that contains these characters is left to
  // IsValidPlayerName.
  if (TrimmedName(name) == "系统") return false;
  return IsValidPlayerName(name);
}

// Each way out either restores the cancel button or asks again, which hides it.
void Tgk_StageCtrl::OnRenameEntered(bool ok, const std::string& text) {
  auto showCancel = [] {
    if (SharedTextPrompt != nullptr && SharedTextPrompt->CancelButton != nullptr)
      SharedTextPrompt->CancelButton->SetVisible(true);
  };
  if (!ok) {
    showCancel();
    return;
  }
  // Counts bytes, not characters: 16 bytes hold eight two-byte characters. The cut comes before
  // the checks, so the text checked is the text sent.
  const std::string name = text.substr(0, 16);
  if (!name.empty() && IsAcceptedRename(name)) {
    // Whether the name was taken is told later by sub codes 28 and 29; nothing is renamed locally
    // here.
    if (GameSender != nullptr) GameSender->SendNpcCommand(18, 0, name, 0);
    showCancel();
    return;
  }
  MiscNotice("请输入正确玩家姓名");
  AskRename();
}

// The rows of kRows181 lead from here to HandleMiscSubCode181.
void Tgk_StageCtrl::HandleMiscMessage181(const std::string& payload) { RunSubCodeTable(181, payload); }

void Tgk_StageCtrl::HandleMiscSubCode181(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 5: {
      const uint8_t result = r.U8();
      // Results other than 1 and 2 pass without a notice.
      if (result == 1) {
        StartRestCursor(66);
        MiscNotice("休息中...");
      }
      if (result == 2) MiscNotice("要隔30分钟");
      return;
    }
    case 6: {
      // The five fields are read and range-checked before the role is touched, so a refused
      // message changes none of its values.
      const uint16_t energy = r.U16();
      const int32_t breath = r.I32();
      const uint16_t spirit = r.U16();
      const uint16_t poison = r.U16();
      const uint16_t coma = r.U16();
      // The poison field is offset by 20000: 20150 stores 150, 19990 stores -10 and 20000 means no
      // poison. The limit 52767 is 20000 + 32767, the largest result an int16_t holds.
      if (poison > 52767) throw RangeError("poison field above 52767");
      if (coma > 32767) throw RangeError("coma value above 32767");
      if (OwnRole != nullptr) {
        OwnRole->Essence = energy;
        OwnRole->Qi = breath;
        OwnRole->Spirit = spirit;
        // A neutral field leaves the counter as it is; it does not reset it to zero.
        if (poison != 20000) OwnRole->StatusCounters[5] = static_cast<int16_t>(poison - 20000);
        if (coma != 0) OwnRole->StatusCounters[9] = static_cast<int16_t>(coma);
      }
      MiscNotice("休息结束，目前的精：" + std::to_string(energy) + "  气：" + std::to_string(breath) +
                 "  神：" + std::to_string(spirit));
      // Taken from the message and not from the role, so the notices also come when OwnRole is
      // null.
      const bool poisoned = poison != 20000, fainted = coma != 0;
      if (poisoned && fainted) MiscNotice("");
      if (poisoned && !fainted) MiscNotice("因为被小毒虫咬到以致中毒");
      if (!poisoned && fainted) MiscNotice("刚刚睡觉时受到风寒现在昏迷中");
      return;
    }
    case 7: {
      const uint8_t result = r.U8();
      if (result == 1) {
        StartRestCursor(60);
        MiscNotice("过夜休息...");
      }
      if (result == 2) MiscNotice("休息失败");
      return;
    }
    case 8: {
      const uint8_t result = r.U8();
      if (result == 2) {
        MiscNotice("休息失败");
        return;
      }
      if (result != 1 || OwnRole == nullptr) return;
      // The message carries no amounts: the values are filled up to the maxima the client already
      // holds.
      OwnRole->Essence = OwnRole->EssenceMax;
      OwnRole->Qi = OwnRole->QiMax;
      OwnRole->Spirit = OwnRole->SpiritMax;
      OwnRole->InnerForce = OwnRole->InnerForceMax;
      OwnRole->Satiety = 100;
      OwnRole->Water = 100;
      MiscNotice("结束休息,你感到精神饱满.");
      return;
    }
    case 9: {
      // Rank 1 in the own organisation opens the talk window; everyone else gets the plain list of
      // times. A missing table or role counts as not being the leader.
      const bool leader =
          OrgTable != nullptr && OwnRole != nullptr && OrgTable->RankOf(OwnRole->GetOrganisationId(), OwnId) == 1;
      if (leader) {
        // An open talk window stays as it is, and the message is dropped.
        if (!OrgTalkWindow) OpenNpcTalk(1, r.Rest(), 0);
      } else if (OpenFeatureWindow(ViewSiegeDayWindow)) {
        ViewSiegeDayWindow->ShowTimes(r.Rest());
      }
      return;
    }
    case 10:
      if (!OrgTalkWindow) OpenNpcTalk(2, r.Rest(), 0);
      return;
    case 11:
      if (OpenFeatureWindow(SetSiegeDayWindow)) {
        try {
          SetSiegeDayWindow->ShowBooking(r.Rest());
        } catch (...) {
          // A booking that could not be shown must not leave its window behind half filled.
          // Rethrowing still lets the caller learn of the error.
          SetSiegeDayWindow.reset();
          throw;
        }
      }
      return;
    case 12: {
      const uint8_t code = r.U8();
      const uint8_t result = r.U8();
      // Codes 1..5 and 6..10 name the same five slots: 2 and 7 both give slot 2.
      const int slot = code < 6 ? code : code - 5;
      // Catches code 0 (slot 0) and codes from 11 on (slot 6 and up) before the slot is used as an
      // index.
      if (slot < 1 || slot > 5) throw RangeError("reservation slot out of 1..5");
      MiscNotice(SiegeTimeSlots[slot - 1] + "  " + (result == 1 ? "预定成功" : "不能预定"));
      return;
    }
    case 16: {
      LanternAnswered = r.U8() == 1 ? 1 : 0;
      if (LanternAnswered) MiscNotice("成功");
      // The activity ends whatever the result was, but only in a scene of kind 3.
      if (GameScene != nullptr && GameScene->SceneKind == 3) GameScene->EndActivity();
      return;
    }
    case 24:
      if (r.U8() != 1) {
        MiscNotice("你猜错了！");
      } else if (MapView != nullptr) {
        // The celebration show from its 70th step.
        MapView->ShowCounter = 70;
        MapView->ShowOn = 1;
      }
      return;
    case 26: {
      const uint8_t channel = r.U8();
      // The channel counts from 1 and indexes a table of ten names, hence the check before the
      // subtraction below.
      if (channel < 1 || channel > 10) throw RangeError("auction channel out of 1..10");
      if (MessageLog != nullptr)
        MessageLog->AddChatLine("拍卖讯息：你所查询的「" + r.Rest() + "」物品，目前在第" +
                                    kAuctionChannelNames[channel - 1] + "频道拍卖",
                                14);
      return;
    }
    case 27: {
      const uint8_t result = r.U8();
      if (result == 1) {
        const int32_t money = r.I32();
        // The field is the new total, not the price: it replaces the money held.
        if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
        MiscNotice("设定查询拍卖物品成功，等候系统佳音");
      } else {
        MiscNotice("设定查询拍卖物品失败");
      }
      return;
    }
    case 28:
      MiscNotice("更名成功");
      return;
    case 29:
      MiscNotice("此名字已有人使用");
      // The button came back when the name was sent, so AskRename has to hide it again.
      AskRename();
      return;
    case 30: {
      const int32_t id = r.I32();
      const std::string name = r.Rest();
      // The roster and the map keep separate objects for a person, and either may lack this id, so
      // each is renamed on its own.
      if (Tgk_Player* p = MiscPlayer(id)) p->SetName(name);
      if (MapCharacters != nullptr)
        if (Tgk_Man* m = MapCharacters->GetById(id)) m->SetName(name);
      return;
    }
    case 31:
      AskRename();
      return;
    case 34:
      // One ranking window, refilled by each message.
      if (r.Left() % 8 != 0) throw RangeError("ranking not in whole records");
      // Comes after the length check: a body of 20 bytes, two and a half records, neither creates
      // nor refills the window.
      if (!OrgRankingWindow) OrgRankingWindow = std::make_unique<TMir_IntegrationRankOrg>();
      OrgRankingWindow->ShowRanking(r.Rest());
      return;
    case 35:
      RankEntry.Read(r.Rest());
      return;
    default:
      // The features method gets the whole body and reads it from the start; nothing has been
      // taken from it on this path.
      HandleMisc181Features(sub, body);
      return;
  }
}

void Tgk_StageCtrl::LoseFactionArtsAndItems() {
  if (OwnRole == nullptr) return;
  OwnRole->CompactMartialArts();
  // Every unit held: free, on the quick bar or reserved.
  static constexpr std::pair<uint16_t, uint16_t> kLossItems[] = {
      {58184, 58194}, {57901, 57950}, {33550, 33552}, {33620, 33622}, {33727, 33728}};
  // Both ends belong to a range: 33550 to 33552 covers three ids. The wider counter would still
  // end a range that reached 65535, where a uint16_t would wrap to 0; the cast narrows it again
  // for the call.
  for (const auto& [first, last] : kLossItems)
    for (uint32_t id = first; id <= last; ++id)
      OwnRole->ChangeItemCount(static_cast<uint16_t>(id), -InventoryPage::Capacity, 0);
}

void Tgk_StageCtrl::HandleRoleEvent(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 1: {
      // An empty body means that no arts are recorded, so no window opens.
      if (r.AtEnd()) {
        MiscNotice("未记录武功无法开启抄本");
        return;
      }
      if (StudyWugonForm != nullptr) return;
      // The list is read to its end before the window is created, so a failure while reading
      // leaves no window behind.
      std::vector<uint16_t> arts;
      while (!r.AtEnd()) arts.push_back(r.U16());
      StudyWugonForm = new TMir_StudyWugon();
      if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(StudyWugonForm);
      for (uint16_t art : arts) StudyWugonForm->AddArt(KFData != nullptr ? KFData->GetKFName(art) : std::string(), art, 100);
      // Without a role the id is 0, which gives an empty title below.
      const int32_t npc = OwnRole != nullptr ? OwnRole->MasterId : 0;
      StudyWugonForm->Mode = 2;
      // The range test keeps the index inside 0..65535, and index entry 0 means the id has no row
      // in NpcTable.
      StudyWugonForm->Title = npc > 0 && npc < 65536 && NpcIdIndex[static_cast<size_t>(npc)] != 0
                                       ? NpcTable[NpcIdIndex[static_cast<size_t>(npc)]].Name()
                                       : std::string();
      if (GameSender != nullptr) GameSender->SendStateFlag(5, 2);
      StudyWugonForm->ShowLearned(0);
      return;
    }
    case 2:
      LoseFactionArtsAndItems();
      return;
    case 3:
      if (OwnRole != nullptr) OwnRole->ScaleSkills(4, 5);
      return;
    case 4:
      // The refused-mail list; ignored while the list window is open.
      if (!StopListenWindow) MakeFamilyWindow(StopListenWindow)->ShowList(3, r.Rest());
      return;
    case 5:
      if (StopListenWindow) StopListenWindow->MailListAnswer(r.Rest());
      return;
    case 9:
    case 10: {
      const uint16_t gun = r.U16();
      const uint16_t key = r.U16();
      const uint8_t extra = r.U8();
      // The key packs two six-bit counts, in bits 2..7 and 10..15. For 0x1428 the first shift
      // gives 10 and the second gives 5.
      const int remaining = (key >> 2) & 0x3F;
      const int loaded = (key >> 10) & 0x3F;
      MiscNotice(std::string(sub == 9 ? "装弹成功 目前剩余弹发" : "取弹成功 目前剩余弹发") + std::to_string(remaining) +
                 " 已装过弹发" + std::to_string(loaded));
      if (OwnRole == nullptr) return;
      // Sub code 9 takes ammunition item 58214 from the role, 10 gives it back.
      if (sub == 9)
        OwnRole->RemoveItems(58214, 0, 200, 0, 1);
      else
        OwnRole->AddItem(58214, 0, 200, 0);
      Rqel_GunInfo& e = ChosenGun;
      // The counts are part of the key, so a changed gun is held under a new key. The old entry
      // has to go while ChosenGun still has the old key; ItemId 0 means no gun was chosen.
      if (e.ItemId != 0) OwnRole->RemoveItems(e.ItemId, e.SecondKey, e.Extra, 0, 1);
      e.ItemId = gun;
      e.SecondKey = key;
      e.Extra = extra;
      OwnRole->AddItem(gun, key, extra, 0);
      e.Loaded = static_cast<uint8_t>(remaining);
      // Held at 0: capacity 6 with 5 loaded leaves 1, while a negative difference would wrap in
      // the uint8_t.
      e.Free = static_cast<uint8_t>(e.Capacity > loaded ? e.Capacity - loaded : 0);
      return;
    }
    case 17: {
      const int32_t person = r.I32();
      // Person 0 means nobody was found, and no further field is read.
      if (person == 0) {
        MiscNotice("搜寻不到此人的下落");
        return;
      }
      const uint16_t map = r.U16();
      int32_t x = r.I32();
      int32_t y = r.I32();
      // The world map's mark of the point is placed by sums over it.
      if (!IsSeaMap(map) && !IsMapPoint(x, y)) throw RangeError("type 190/17: a found person's point off the map");
      const Tgk_Player* p = MiscPlayer(person);
      const std::string name = p != nullptr ? p->GetShownName() : std::string();
      std::string text;
      // Sea maps skip the point check above, so their coordinates are replaced here before the
      // mark is stored.
      if (IsSeaMap(map)) {
        text = "你已成功找到" + name + "行踪  但此人正在海外 位置将不会显示于地图";
        x = -2000;
        y = -2000;
      } else if (map >= 9501 && map <= 9521) {
        text = "你已成功找到" + name + "行踪  此人正在" + FarmZonePlaceName(map) + "的耕种区";
      } else {
        text = "你已成功找到" + name + "行踪  位置将显示于地图(用绿点表示)";
      }
      // The mark is stored for all three kinds of place, with the time it was set.
      PetSearchMark = {map, x, y, FrameNow};
      MiscNotice(text);
      return;
    }
    case 19:
      // The talk token the command bar remembered: a free one first, else
      // the one on the quick bar.
      if (OwnRole != nullptr && !OwnRole->RemoveItem(58204, 0, 0, ItemUseState.PendingItem.Extra))
        OwnRole->RemoveItem(58204, 0, 20, ItemUseState.PendingItem.Extra);
      return;
    case 51: {
      const uint16_t item = r.U16();
      const uint16_t key = r.U16();
      const uint8_t extra = r.U8();
      if (OwnRole != nullptr) OwnRole->AddItem(item, key, extra, 0);
      return;
    }
    default:
      return;
  }
}

namespace {

using S = Tgk_StageCtrl;

// Message 181: 1..12, 15..32, 34 and 35 (the features file takes 1..4, 15,
// 17..23, 25 and 32).
constexpr S::SubCodeRow kRows181[] = {
    {1, 12, &S::HandleMiscSubCode181, "HandleMiscSubCode181"},
    {15, 32, &S::HandleMiscSubCode181, "HandleMiscSubCode181"},
    {34, 35, &S::HandleMiscSubCode181, "HandleMiscSubCode181"},
};
// Checked at compile time, so a row that breaks the order stops the build.
static_assert(S::RowsInOrder(kRows181));

// The role events of 190; 0, 6..8 and 30..49 are ignored.
constexpr S::SubCodeRow kRows190[] = {
    {0, 0},
    {1, 5, &S::HandleRoleEvent, "HandleRoleEvent"},
    {6, 8},
    {9, 10, &S::HandleRoleEvent, "HandleRoleEvent"},
    {11, 15, &S::HandleLoveMessage, "HandleLoveMessage"},
    {16, 16, &S::HandleRoleEventHandOver, "HandleRoleEventHandOver"},
    {17, 17, &S::HandleRoleEvent, "HandleRoleEvent"},
    {18, 18, &S::HandleRoleEventHandOver, "HandleRoleEventHandOver"},
    {19, 19, &S::HandleRoleEvent, "HandleRoleEvent"},
    {20, 29, &S::HandleRoleEventHandOver, "HandleRoleEventHandOver"},
    {30, 49},
    {50, 50, &S::HandleRoleEventHandOver, "HandleRoleEventHandOver"},
    {51, 51, &S::HandleRoleEvent, "HandleRoleEvent"},
    {52, 52, &S::HandleRoleEventHandOver, "HandleRoleEventHandOver"},
};
static_assert(S::RowsInOrder(kRows190));

}  // namespace

// The rows are local to this file, and this span hands them out. They have static storage, so it
// stays valid.
std::span<const S::SubCodeRow> Tgk_StageCtrl::MiscSubCodes181() { return kRows181; }

std::span<const S::SubCodeRow> Tgk_StageCtrl::RoleEventSubCodes() { return kRows190; }
