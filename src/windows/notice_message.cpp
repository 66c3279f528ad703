/*
 * Decodes one server notice payload into log lines, effect changes, fields of the own role or
 * opened windows. ReceiveNoticeMessage reads a case byte, then a sub byte except in cases 5 to 7,
 * and passes the same MessageReader to a helper. That reader's position is shared, so fields must
 * be read in exactly the order they were sent. The indexed notices also share NoticeValues, which
 * is refilled just before a text is built from it. A sparring invitation spans two steps: it
 * raises a question here, and OnDuelInviteAnswer sends the reply later.
 */
#include "windows/notice_message.h"

#include <cstdio>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/role/role_place_lists.h"
#include "platform/errors.h"
#include "requests/daily_requests.h"
#include "res/const_texts.h"
#include "res/day_login_items.h"
#include "res/effect_table.h"
#include "res/item_table.h"
#include "res/role_syncinfo.h"
#include "res/vrn_time.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/mir_form.h"
#include "ui/mir_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/notice_texts.h"
#include "windows/vrn_kfmanager.h"
#include "world/effectmanager.h"
#include "world/gk_scenectrl.h"
#include "world/npc_services.h"

// Slots 1 to 5 hold the received values; slot 0 stays at its default, hence six elements for a
// limit of five.
std::array<TNetSimpleMessage, 6> NoticeValues;
// Takes subs 1 and 3 of case 1 with the unread bytes. While it is empty, the whole payload is
// recorded as unhandled instead.
std::function<void(uint8_t sub, const std::string& rest)> LootBagMessage;

namespace {

constexpr size_t kMaxNoticeValues = 5;
constexpr int32_t kInvitationSeconds = 60;
constexpr int32_t kInvitationCancelLeft = 100;

// The synced lists of the stay, replaced by each receipt.
TRole_SyncInfo NoticeSyncInfo;

void Notice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string NoticeItemName(int32_t id) {
  // The range test must come before the 16-bit cast: 65537 would otherwise wrap to 1 and name
  // another item.
  if (id <= 0 || id > 0xFFFF) return std::string();
  const uint16_t index = ItemIndexOfId(static_cast<uint16_t>(id));
  return index == 0 ? std::string() : ItemTable[index].Name();
}

const EffectRecord* NoticeEffect(int32_t id) { return EffectTable != nullptr ? EffectTable->FindEffect(id) : nullptr; }

// The effect's notice name (empty when the effect table lacks it).
std::string NoticeEffectName(int32_t id) {
  const EffectRecord* e = NoticeEffect(id);
  return e != nullptr ? e->NoticeText() : std::string();
}

// The text is a 16-bit length followed by that many bytes.
std::string ReadNoticeString(MessageReader& r) { return r.Bytes(r.U16()); }

// Clears the values and reads a count (at most five) of (value, text).
void ReadNoticeValues(MessageReader& r) {
  // Clearing comes first, so a shorter list leaves no old entries behind it, and a count above
  // five throws with the array already emptied.
  NoticeValues.fill(TNetSimpleMessage{});
  const uint8_t count = r.U8();
  if (count > kMaxNoticeValues) throw RangeError("more than five notice values");
  for (size_t i = 1; i <= count; ++i) {
    NoticeValues[i].Value = r.I32();
    NoticeValues[i].Text = ReadNoticeString(r);
  }
}

void LootBag(uint8_t sub, MessageReader& r, const std::string& payload) {
  if (LootBagMessage) {
    LootBagMessage(sub, r.Rest());
    return;
  }
  if (GameStage != nullptr) GameStage->RecordUnhandled(93, "ReceiveNoticeMessage", payload);
}

// The meaning of id depends on result: an effect for 4, an item for 5, unused for the others.
void ShowEffectResult(uint8_t result, int32_t id) {
  switch (result) {
    case 1:
    case 3:
      Notice("效果添加失败");
      break;
    case 2:
      Notice("条件不足,无法添加效果");
      break;
    case 4:
      Notice(NoticeEffectName(id) + "效果内无法使用");
      break;
    case 5:
      if (id != 0) Notice("<" + NoticeItemName(id) + ">物品已使用");
      break;
    default:
      break;
  }
}

void ApplyEffectList(MessageReader& r) {
  // Modes 1, 2 and 4 carry full entries that start an effect; mode 3 carries bare ids that end
  // one. Any other mode is ignored.
  const uint8_t mode = r.U8();
  const uint8_t count = r.U8();
  if (mode == 1 || mode == 2 || mode == 4) {
    for (uint8_t i = 0; i < count; ++i) {
      const int32_t id = r.I32();
      const uint8_t flag = r.U8();
      // The low half is read in its own statement because the operands of | have no fixed
      // evaluation order. The unsigned casts prevent sign extension: low 0xFFFFFFFF with high 0
      // gives 4294967295, not -1. Low 5 with high 1 gives 4294967301.
      const uint32_t low = static_cast<uint32_t>(r.I32());
      const int64_t remaining = static_cast<int64_t>(static_cast<uint64_t>(low) | static_cast<uint64_t>(static_cast<uint32_t>(r.I32())) << 32);
      const int32_t v1 = r.I32(), v2 = r.I32(), v3 = r.I32();
      const EffectRecord* e = NoticeEffect(id);
      if (ItemEffects != nullptr) {
        EffectStarterValues values;
        values.Values = {v1, v2, v3, 0};
        ItemEffects->Start(id, flag, remaining, values, e);
      }
      // An effect missing from the table gets the general text. A remaining time of 0 shows the
      // start text alone, and a positive one adds the duration when flag is 0 or 1. A negative
      // time, or a positive one with a higher flag, shows nothing.
      if (e == nullptr)
        Notice("效果添加成功");
      else if (remaining == 0)
        Notice(e->StartText());
      else if (remaining > 0 && flag <= 1)
        Notice(e->StartText() + ",剩余时间为" + VrnTime_New::DurationText(remaining));
    }
  } else if (mode == 3) {
    for (uint8_t i = 0; i < count; ++i) {
      const int32_t id = r.I32();
      if (id == 0) continue;
      if (ItemEffects != nullptr) ItemEffects->Remove(id);
      Notice(NoticeEffectName(id) + "效果到达使用时间");
    }
  }
}

// The name used in the refusals: the item's when given, else the effect's.
std::string RefusalName(int32_t effectId, int32_t itemId) {
  if (itemId > 0) return NoticeItemName(itemId);
  if (effectId > 0) return NoticeEffect(effectId) != nullptr ? NoticeEffectName(effectId) : std::string("无法使用");
  return std::string();
}

void ShowEffectRefusal(uint16_t kind, int32_t effectId, int32_t itemId) {
  // Only the low byte selects the text, so 0x0105 counts as 5. Values below 128 go to the
  // online-time texts, 254 and 255 have their own, and 128 to 253 fall through to the general item
  // or effect refusal.
  const uint8_t k = static_cast<uint8_t>(kind & 0xFF);
  if (k < 0x80) {
    const std::string text = TEffectManager::OnlineTimeRefusal(k, itemId);
    if (!text.empty()) Notice(text);
  } else if (k == 254) {
    Notice("[" + RefusalName(effectId, itemId) + "]使用期间，无法自修");
  } else if (k == 255) {
    Notice("[" + RefusalName(effectId, itemId) + "]已使用");
  } else if (itemId > 0) {
    Notice(NoticeItemName(itemId) + "无法使用");
  } else if (effectId > 0) {
    Notice(NoticeEffectName(effectId) + "效果添加失败");
  }
}

// Codes 3 to 6 concern the player and 11 to 14 the same four states of a teammate. Unlisted codes
// give null, which the caller must test.
const char* MoveRefusalText(uint8_t reason) {
  switch (reason) {
    case 2: return "移动失败";
    case 3: return "战斗中，不能移动";
    case 4: return "运镖中，不能移动";
    case 5: return "坐船中，不能移动";
    case 6: return "搭车中，不能移动";
    case 10: return "不是队长，不能移动";
    case 11: return "队友在战斗中，不能移动";
    case 12: return "队友在运镖中，不能移动";
    case 13: return "队友在坐船中，不能移动";
    case 14: return "队友在搭车中，不能移动";
    case 15: return "监狱中，不能移动";
    default: return nullptr;
  }
}

void ReceiveDailyLoginState(uint16_t state, uint16_t day) {
  if (OwnRole == nullptr) return;
  OwnRole->DailyLoginState = state;
  OwnRole->LastLoginDay = day;
  uint8_t days = 0, claimed = 0;
  TDayLoginItemTBManager::SplitWord(state, days, claimed);
  // The window opens only if nothing is claimed and no earlier receipt has set DailyLoginShown.
  // The flag is set below even when no window opened, so later receipts only update the fields.
  if (claimed == 0 && !OwnRole->DailyLoginShown && OpenServiceWindow) OpenServiceWindow("TDay_Login", days, 0);
  OwnRole->DailyLoginShown = true;
}

void ShowIndexedNotice(MessageReader& r) {
  const uint16_t index = r.U16();
  ReadNoticeValues(r);
  std::string text;
  if (index == 20) {
    // For index 20 the first value is an item id, and the item's name goes in front of the text.
    const std::string name = NoticeItemName(NoticeValues[1].Value);
    if (!name.empty()) text = name + NoticeText(20);
  } else if (index != 21) {
    text = NoticeText(index);
    if (text.empty()) return;
  }
  Notice(text);
}

void ShowProficiencyGain(int32_t art, int32_t gain) {
  if (art <= 0 || gain <= 0 || KFData == nullptr) return;
  const std::string name = KFData->GetKFName(art, 0);
  if (name.empty()) return;
  Notice("武功<" + name + ">获得熟练度" + std::to_string(gain));
}

void ShowIndexedSystemMessage(MessageReader& r) {
  const uint8_t kind = r.U8();
  const uint16_t index = r.U16();
  // Kind 4 ends before the values are read, so NoticeValues keeps its previous content.
  if (kind == 4) return;
  ReadNoticeValues(r);
  std::string text = NoticeText(index);
  if (index == 22) {
    text = "<" + SectNameOfCode(static_cast<uint8_t>(NoticeValues[1].Value)) + ">" + text;
  } else if (text.empty()) {
    return;
  }
  if (GameStage != nullptr) GameStage->ShowSystemMessage(kind, text);
}

bool SectSlot(uint8_t slot) { return slot >= 1 && slot <= 5; }

// Sub 1 is a single 16-bit number without a count. Subs 2 and 3 are counted lists whose entries
// differ after the value: a name for 2, a code byte for 3. The 32-bit value is stored in 16 bits,
// so 70000 would be kept as 4464.
void SetSectTables(uint8_t sub, MessageReader& r) {
  if (sub == 1) {
    const uint16_t v = r.U16();
    if (OwnRole != nullptr) OwnRole->OwnSectFame = v;
    return;
  }
  const uint8_t count = r.U8();
  for (uint8_t i = 0; i < count; ++i) {
    const uint8_t slot = r.U8();
    const int32_t value = r.I32();
    // A slot outside 1..5 is read past and kept nowhere.
    if (sub == 2) {
      std::string name = ReadNoticeString(r);
      if (SectSlot(slot) && OwnRole != nullptr)
        OwnRole->SchoolPowerFamous[slot] = {static_cast<uint16_t>(value), std::move(name)};
    } else {
      const uint8_t code = r.U8();
      if (SectSlot(slot) && OwnRole != nullptr) OwnRole->SectStanding[slot] = {code, static_cast<uint16_t>(value)};
    }
  }
}

void ReceiveSparInvitation(int32_t inviter) {
  if (PlayerRoster == nullptr) return;
  const Tgk_Player* p = PlayerRoster->GetById(inviter);
  // An inviter not in the roster ends the invitation before any state changes.
  if (p == nullptr) return;
  const std::string text = p->Name + "邀请你单人切磋" + "，需扣除一张比武帖";
  if (CommandBar != nullptr) CommandBar->PendingTag = 0;
  if (MapCharacters != nullptr && Tgk_SceneCtrl::IsMerchantFigure(MapCharacters->OwnCharacter().GetFigure())) return;
  if (GameStage != nullptr) GameStage->AwaitingSparringReply = 1;
  TMir_OKCancelForm* box = SharedCountdownConfirmBox;
  if (box != nullptr) {
    // The box is shared, so the button position is set again for each invitation.
    box->CancelButton->SetLeft(kInvitationCancelLeft);
    box->AskWithCountdown(inviter, text, OnDuelInviteAnswer, kInvitationSeconds, CommandBar);
  }
  if (OptionListForm != nullptr && OptionListForm->Visible) OptionListForm->CloseList();
}

}  // namespace

void OnDuelInviteAnswer(void*, bool ok, int32_t inviter) {
  const bool merchant =
      MapCharacters != nullptr && Tgk_SceneCtrl::IsMerchantFigure(MapCharacters->OwnCharacter().GetFigure());
  // No spar is fought on these maps: the answer there is always a refusal.
  const int32_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  // Figure and map are examined when the answer arrives, since both may have changed while the
  // question was open. Only a yes that passes both tests sends 1; everything else sends 2.
  const bool noSparring = InIdRanges(role_lists::kNoSparringMaps, static_cast<uint32_t>(map));
  SendDuelAnswer(inviter, ok && !merchant && !noSparring ? 1 : 2);
}

void ReceiveNoticeMessage(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t kase = r.U8();
  // These three cases have no sub byte; reading one would shift all their fields.
  if (kase >= 5 && kase <= 7) {
    if (kase == 5) {
      ShowIndexedNotice(r);
    } else if (kase == 6) {
      // The first field gets its own statement because C++ does not fix the order in which
      // arguments are evaluated. The two- and three-field calls below do the same.
      const int32_t art = r.I32();
      ShowProficiencyGain(art, r.I32());
    } else {
      ShowIndexedSystemMessage(r);
    }
    return;
  }
  if (kase < 1 || kase > 11) return;
  const uint8_t sub = r.U8();
  switch (kase) {
    case 1:
      if (sub == 1 || sub == 3)
        LootBag(sub, r, payload);
      else if (sub == 2)
        Notice("还未到刷新时间");
      break;
    case 2:
      if (sub == 1) {
        const uint8_t result = r.U8();
        ShowEffectResult(result, r.I32());
      } else if (sub == 2) {
        ApplyEffectList(r);
      } else if (sub == 3) {
        const uint16_t kind = r.U16();
        const int32_t effect = r.I32();
        ShowEffectRefusal(kind, effect, r.I32());
      } else if (sub == 4) {
        const auto flags = static_cast<uint32_t>(r.I32());
        if (OwnRole != nullptr) OwnRole->EffectFlags = flags;
      }
      break;
    case 3:
      if (sub == 2)
        if (const char* text = MoveRefusalText(r.U8())) Notice(text);
      break;
    case 4:
      if (sub == 1) {
        const uint16_t state = r.U16();
        ReceiveDailyLoginState(state, r.U16());
      } else if (sub == 2) {
        const uint8_t result = r.U8();
        if (result == 0) Notice("领取每日奖励成功");
        if (result == 1) Notice("领取每日奖励失败");
      }
      break;
    case 8:
      if (sub >= 1 && sub <= 3) SetSectTables(sub, r);
      break;
    case 9: {
      // The own role keeps the lists the coin list and the mall read.
      TRole_SyncInfo& info = OwnRole != nullptr ? OwnRole->SyncInfo : NoticeSyncInfo;
      if (sub == 1) {
        // The list is stored before the window is requested, because the window shows what is
        // stored. The mall catalogue below keeps the same order.
        info.ReadExchangeList(r.Rest());
        if (OpenServiceWindow) OpenServiceWindow("修练点数兑奖", 0, 0);
      } else if (sub == 2) {
        info.ReadMallCatalogue(r.Rest());
        if (OpenServiceWindow) OpenServiceWindow("TWyl_store", 0, 0);
      }
      break;
    }
    case 10:
      if (sub == 1) ReceiveSparInvitation(r.I32());
      break;
    case 11:
      if (sub == 1) {
        const uint8_t kind = r.U8();
        const int32_t seconds = r.I32();
        // Without a current fight the countdown is dropped, not kept for the next one.
        if (CurrentFight != nullptr) CurrentFight->JumpText.Start(kind, seconds);
      }
      break;
    default:
      break;
  }
}
