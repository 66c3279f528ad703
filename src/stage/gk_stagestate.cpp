// The own role's state messages (vital maxima, inner force, escort jobs
// lost, single arts, begging), the small role-state features (status items
// and speed, forgotten skills, world-map marks, creature states) and the
// stage's name test and dialog answers. Records are read whole; a record cut
// short ends the message (RangeError) and earlier records stay applied.
#include <string>

#include "chars/gk_huntermanager.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/pets/vy_petwindow.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "res/text_helpers.h"
#include "windows/vrn_delskillform.h"
#include "stage/gk_stagectrl.h"
#include "windows/dov_inputeditform_money.h"
#include "stage/message_reader.h"
#include "text/code_tables.h"
#include "text/glyph_files.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/tev_mapform.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/wyl_mapform.h"

namespace {

// Decodes messages about the own role and nearby creatures, stores the values in shared objects
// and shows the outcome as a notice. A handler goes on reading when the role or a list is null, so
// the reader stays in step with the records and only the change is left out. Several handlers
// depend on earlier ones: the maxima stored by the vital and inner force messages are what a
// finished rest fills the role up to. The dialog answers go the other way and send the player's
// choice to the server.
void StateNotice(const std::string& text, int kind = 0) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

std::string StateItemName(uint16_t id) {
  const uint16_t index = ItemIndexOfId(id);
  // Index 0 and indexes above 30000 give an empty name instead of reaching into the table.
  return index != 0 && index <= 30000 ? ItemTable[index].Name() : std::string();
}

// The cursor's shape for a timed action, armed, and the scene's work clock.
void StartTimedCursorAction(int32_t shape, const char* file) {
  // The cursor and the scene are handled apart, so the work clock starts even when there is no
  // cursor object.
  if (GameCursor != nullptr) GameCursor->LoadShapeFromFile(shape, shape, file);
  if (GameScene != nullptr) {
    GameScene->WorkRunning = 1;
    GameScene->WorkStart = FrameNow;
  }
}

// Without map characters the result is -1, so callers still get a value to compare or pass on.
int32_t StateOwnId() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().Id : -1; }

// Both ends belong to the range, so a single item has first equal to last.
struct EscortRange {
  uint16_t first, last;
  const char* text;
};

// The ranges do not overlap, so the order of the rows does not matter. A new range must keep to
// this, because the search stops at the first hit.
constexpr EscortRange kEscortFailures[] = {
    {47001, 47036, "代送镖局包裹失败！"}, {47091, 47114, "代送镖局包裹失败！"}, {47163, 47163, "代送镖局包裹失败！"},
    {47037, 47072, "保镖失败！"},         {47085, 47090, "保镖失败！"},         {47115, 47138, "保镖失败！"},
    {47147, 47161, "保镖失败！"},         {47073, 47084, "代送驿站信件失败！"}, {47139, 47146, "代送驿站信件失败！"},
    {47162, 47162, "代送驿站信件失败！"}, {51019, 51054, "保护雇主失败！"},     {51204, 51209, "保护雇主失败！"},
    {51283, 51320, "保护雇主失败！"},     {51501, 51501, "保护雇主失败！"},
};

}  // namespace

// Walks the table from the top: 47040 misses 47001 to 47036 and the other parcel rows, then falls
// in 47037 to 47072 and gives "保镖失败！". An id in no range, such as 47164, gives null, which the
// caller takes as no notice.
const char* Tgk_StageCtrl::EscortFailureText(uint16_t itemId) {
  for (const EscortRange& r : kEscortFailures)
    if (itemId >= r.first && itemId <= r.last) return r.text;
  return nullptr;
}

// The four values are read before the role is touched, so a message cut short leaves the old
// maxima as they were.
void Tgk_StageCtrl::HandleVitalMaxima(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t essence = r.U16();
  const int32_t qi = r.I32();
  const uint16_t spirit = r.U16();
  const uint8_t roleByte = r.U8();
  if (OwnRole == nullptr) return;
  OwnRole->EssenceMax = essence;
  OwnRole->QiMax = qi;
  OwnRole->SpiritMax = spirit;
  OwnRole->VitalRoleByte = roleByte;
}

void Tgk_StageCtrl::HandleInnerForce(const std::string& payload) {
  MessageReader r(payload);
  // These are separate declarators and so are read from left to right, in the order of the
  // message. Joining the reads as arguments of one call would lose that order.
  const int32_t qi = r.I32(), inner = r.I32(), innerMax = r.I32();
  if (OwnRole == nullptr) return;
  OwnRole->Qi = qi;
  OwnRole->InnerForce = inner;
  OwnRole->InnerForceMax = innerMax;
  // Status counter 4 comes only with the longer message.
  if (r.Has(2)) OwnRole->StatusCounters[4] = static_cast<int16_t>(r.U16());
  StateNotice("内力:" + std::to_string(inner));
  StartTimedCursorAction(15, "cursor\\cur33_02.ani");
}

void Tgk_StageCtrl::HandleEscortFailure(const std::string& payload) {
  MessageReader r(payload);
  // Loops to the end of the data instead of testing for a whole record, so a partial record raises
  // the error rather than being dropped silently.
  while (!r.AtEnd()) {
    const uint16_t id = r.U16(), key = r.U16();
    const uint8_t extra = r.U8(), count = r.U8();
    // Takes away count pieces one at a time. Each piece is looked for with the place arguments 0,
    // 20 and 2 in that order, stopping at the first success; only when all three fail is it taken
    // from the worn equipment. A count of 0 removes nothing, but the notice below still appears.
    if (OwnRole != nullptr)
      for (uint8_t i = 0; i < count; ++i)
        if (!OwnRole->RemoveItem(id, key, 0, extra) && !OwnRole->RemoveItem(id, key, 20, extra) &&
            !OwnRole->RemoveItem(id, key, 2, extra))
          OwnRole->UnequipItem(id, key, extra);
    if (const char* text = EscortFailureText(id)) StateNotice(text, 2);
  }
  // The food list follows the inventory.
  if (PetWindow != nullptr) PetWindow->RefillFeedList();
}

void Tgk_StageCtrl::HandleMartialArtUpdate(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t art = r.U16(), level = r.U16();
  const int32_t value = r.I32();
  if (OwnRole != nullptr) OwnRole->SetMartialArt(art, level, value);
}

void Tgk_StageCtrl::HandleBegging(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t result = r.U8();
  // Result 5 returns before the vitals are read, so such a message may consist of this one byte.
  if (result == 5) {
    StateNotice("刚刚才化缘过");
    return;
  }
  // These two values come ahead of the part that depends on the result, so they are applied for
  // failures as well as successes.
  const uint16_t essence = r.U16(), spirit = r.U16();
  if (OwnRole != nullptr) {
    OwnRole->Essence = essence;
    OwnRole->Spirit = spirit;
  }
  switch (result) {
    case 1: {
      std::string names;
      // The first item, then further records of the same form.
      do {
        const uint16_t id = r.U16(), key = r.U16();
        const uint8_t extra = r.U8();
        if (OwnRole != nullptr) OwnRole->AddItem(id, key, extra, 0);
        // The separator goes before every name but the first: items A and B give "A", then "A_B".
        names += (names.empty() ? "" : "_") + StateItemName(id);
      } while (!r.AtEnd());
      StateNotice("乞讨成功，共获得：" + names);
      break;
    }
    case 2:
      StateNotice("乞讨失败");
      break;
    case 3: {
      const uint16_t amount = r.U16();
      const int32_t money = r.I32();
      // The role takes the new total; amount is the gain and serves only the notice.
      if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
      StateNotice("化缘成功，获得银两：" + std::to_string(amount));
      break;
    }
    case 4:
      StateNotice("化缘失败");
      break;
    default:
      break;
  }
}

void Tgk_StageCtrl::HandleStatusItems(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t sub = r.U8();
  // Cases that break go on to the flag sync at the end, and so do unknown codes. Cases 4, 5, 6 and
  // 33 return and skip it.
  switch (sub) {
    case 1:
      if (OwnRole != nullptr) OwnRole->GuardianSmoke = 1;
      StateNotice("使用守护者之烟");
      break;
    case 2:
      if (OwnRole != nullptr) OwnRole->GuardianSmoke = 0;
      StateNotice("守护者之烟失效了");
      break;
    case 3:
      ContestFlag = 1;
      break;
    case 4:
      return;
    case 33: {
      // A character teleports: exactly its id and the kind byte.
      if (payload.size() != 6) return;
      const int32_t id = r.I32();
      // The id is read in a statement of its own because the order in which call arguments are
      // evaluated is not fixed.
      StartCharacterTeleport(id, r.U8());
      return;
    }
    case 5:
    case 6: {
      const int32_t id = r.I32();
      const uint8_t speed = r.U8();
      // Only code 5 for the own character gives a notice: above 20 the effect has begun, exactly
      // 20 means it is over, and below 20 nothing is said. The speed itself is set for both codes
      // and for any character on the map.
      if (sub == 5 && id == StateOwnId()) {
        if (speed > 20) StateNotice("你感到身轻如燕...", 1);
        if (speed == 20) StateNotice("轻功效果已结束", 1);
      }
      if (Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr) {
        // Must come before SetSpeed, so that the clock is settled while the old speed is still in
        // force.
        man->SettleMoveClock();
        man->SetSpeed(speed);
      }
      return;
    }
    default:
      break;
  }
  if (OwnRole != nullptr && MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) OwnRole->SyncStatusFlags();
}

void Tgk_StageCtrl::HandleForgetSkills(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t kind = r.U8();
  while (!r.AtEnd()) {
    // The kind sets the record size: three bytes for kind 3, two for the others. Kinds other than
    // 2 and 3 have their ids read but change nothing.
    if (kind == 3) {
      const uint16_t entry = r.U16();
      const uint8_t value = r.U8();
      // Entries 0 to 10 are accepted. The test stands before the array access and applies even
      // when there is no role.
      if (entry > 10) throw RangeError("advanced-skill entry out of range");
      if (OwnRole != nullptr) OwnRole->CommonSkills[entry] = CommonSkillEntry{value, 0};
    } else {
      const uint16_t art = r.U16();
      if (kind == 2 && OwnRole != nullptr) OwnRole->ForgetMartialArt(art);
    }
  }
  if (DeleteSkillWindow != nullptr) {
    // Goes back to the first page before the redraw, since the list may now have fewer pages than
    // the one shown.
    DeleteSkillWindow->Page = 1;
    DeleteSkillWindow->Refresh();
  }
  StateNotice("删除成功");
}

void Tgk_StageCtrl::HandleMapMarks(const std::string& payload) {
  MessageReader r(payload);
  size_t n = 0;
  // Stops at MaxMapMarks, so a longer message cannot write past the array; the surplus marks are
  // ignored.
  while (r.Has(6) && n < MaxMapMarks) {
    MapMark& m = MapMarks[n++];
    m.Map = r.U16();
    m.X = r.U16();
    m.Y = r.U16();
  }
  // The new count replaces the old one, so a message without marks empties the list. Older entries
  // beyond the count stay in the array but are not passed on.
  MapMarkCount = n;
  if (WorldMapWindow != nullptr) {
    std::array<TTev_MapForm::Marker, MaxMapMarks> markers{};
    // The window has its own marker type, so the marks are copied field by field and only the
    // first n are handed over.
    for (size_t i = 0; i < n; ++i) markers[i] = {MapMarks[i].Map, MapMarks[i].X, MapMarks[i].Y};
    WorldMapWindow->SetMarkers(markers.data(), n);
  }
  if (RegionMapWindow != nullptr) RegionMapWindow->UpdatePartyMarkers();
}

void Tgk_StageCtrl::HandleCreatureStates(const std::string& payload) {
  MessageReader r(payload);
  while (!r.AtEnd()) {
    const uint16_t creature = r.U16();
    const uint8_t state = r.U8();
    // The chased character's id is a whole 32-bit id (players above 65535).
    const int32_t character = r.I32();
    if (CreatureList != nullptr) CreatureList->SetState(creature, state, character);
  }
}

// A shorter form of HandleCreatureStates: the records hold just the creature, while state 1 and
// the own character as target are filled in here.
void Tgk_StageCtrl::HandleCreaturesChase(const std::string& payload) {
  MessageReader r(payload);
  while (!r.AtEnd()) {
    const uint16_t creature = r.U16();
    if (CreatureList != nullptr) CreatureList->SetState(creature, 1, StateOwnId());
  }
}

bool Tgk_StageCtrl::IsValidPlayerName(const std::string& name) const {
  if (!IsPrintableName(name)) return false;
  // The comparison and the word filter work on GB text, so a name typed in Big5 is converted for
  // them. The two character tests take the name as it was entered.
  const std::string seen = GlyphChineseType != 0 ? Big5ToGb(name) : name;
  // Blanks are trimmed first, so the system's name is refused with spaces around it too.
  if (TrimBlanks(seen) == "系统") return false;
  if (!IsValidNameText(name)) return false;
  return !IsFilteredWord(seen);
}

// The answer is a single byte, 1 for yes and 2 for no, as in AnswerChildQuestion; only the command
// number differs.
void Tgk_StageCtrl::AnswerAffectionRequest(void*, bool ok, int32_t) {
  if (GameSender != nullptr) GameSender->SendRoleCommand(10, std::string(1, ok ? '\x01' : '\x02'));
}

void Tgk_StageCtrl::AnswerChildQuestion(void*, bool ok, int32_t) {
  if (GameSender != nullptr) GameSender->SendRoleCommand(12, std::string(1, ok ? '\x01' : '\x02'));
}

void Tgk_StageCtrl::AnswerSafeBoxRent(void*, bool ok, int32_t rent) {
  if (!ok) return;
  // A negative rent skips the purse test. Otherwise the money must cover it: rent 500 passes with
  // 500 and fails with 499. Without a role a rent of 0 or more ends in the notice below. The sign
  // is tested first, so the cast never sees a negative number.
  if (rent < 0 || (OwnRole != nullptr && OwnRole->Money >= static_cast<uint32_t>(rent))) {
    if (GameSender != nullptr) GameSender->SendStrongBoxRent(std::string(1, '\x01'));
    return;
  }
  StateNotice("你的金钱不足 缴月租费失败");
}

void Tgk_StageCtrl::HandleToolResult(const std::string& payload) {
  MessageReader r(payload, 5);
  const uint8_t result = r.U8();
  // Cleared on every answer, so a failure from an earlier use does not outlast a later success.
  ToolFailed = 0;
  if (result != 2) return;
  StateNotice("使用工具失败");
  ToolFailed = 1;
}

void Tgk_StageCtrl::HandleBountyLicence(const std::string& payload) {
  MessageReader r(payload);
  switch (r.U8()) {
    case 1: {
      StateNotice("您已成功领取赏金猎人执照");
      constexpr uint16_t kLicence = 40147;
      const uint16_t index = ItemIndexOfId(kLicence);
      // The licence is added with its full value from the item table, or with 0 if the table has
      // no valid index for it.
      if (OwnRole != nullptr)
        OwnRole->AddItem(kLicence, 0, index != 0 && index <= 30000 ? ItemTable[index].FullValue() : 0, 0);
      break;
    }
    case 2:
      StateNotice("您身上已经有赏金猎人执照了");
      break;
    case 3:
      StateNotice("无法领取");
      break;
    default:
      break;
  }
  // Every licence answer ends the bounty service.
  EndBountyService();
}

void Tgk_StageCtrl::HandleAddressNotice(const std::string& payload) {
  MessageReader r(payload);
  const int32_t number = r.I32();
  StateNotice(std::to_string(number) + " IP: " + r.Rest());
}

void Tgk_StageCtrl::HandleMentorVote(const std::string& payload) {
  MessageReader r(payload);
  const int32_t voter = r.I32(), mentor = r.I32();
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : -1;
  if (OwnRole != nullptr) {
    // The voter gives up one vote and the chosen mentor gains one. Both tests can hold at once, so
    // a vote for oneself leaves the count unchanged.
    if (voter == own) --OwnRole->TeacherVotes;
    if (mentor == own) ++OwnRole->TeacherVotes;
  }
  if (PlayerRoster == nullptr) return;
  const Tgk_Player* a = PlayerRoster->GetById(voter);
  const Tgk_Player* b = PlayerRoster->GetById(mentor);
  // Both names come from the roster, so the notice is left out if either player is missing there;
  // the vote counts have changed by then.
  if (a != nullptr && b != nullptr) StateNotice(a->GetName() + "推荐" + b->GetName() + "为优良导师");
}

void Tgk_StageCtrl::HandleInnRest(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t phase = r.U8(), result = r.U8();
  const auto effectDone = [] {
    if (GameScene != nullptr) GameScene->EffectDone();
  };
  if (phase == 1) {
    // A refused start returns before the flags, the clock and the cursor are touched, so only the
    // scene's effect has to be ended.
    if (result == 2) {
      StateNotice("休息失败");
      effectDone();
      return;
    }
    StateNotice("过夜休息...");
    if (GameScene != nullptr) GameScene->RestStart = FrameNow;
    RestFlags[0] = RestFlags[1] = 1;
    if (GameCursor != nullptr) GameCursor->LoadShapeFromFile(15, 15, "cursor\\cur40_02.ani");
    return;
  }
  if (phase != 2) return;
  const int32_t money = r.Has(4) ? r.I32() : 0;
  if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
  // The cursor is released before the result is tested, so a rest that failed at its end does not
  // leave it busy.
  if (GameCursor != nullptr) GameCursor->SetBusy(false);
  if (result == 2) {
    StateNotice("休息失败");
    effectDone();
    return;
  }
  if (OwnRole != nullptr) {
    Tgk_Role& role = *OwnRole;
    // Satiety and water go to a fixed 100, the other four to the maxima the role holds at this
    // moment.
    role.Satiety = 100;
    role.Water = 100;
    role.Essence = role.EssenceMax;
    role.Qi = role.QiMax;
    role.Spirit = role.SpiritMax;
    role.InnerForce = role.InnerForceMax;
  }
  StateNotice("结束休息,你感到精神饱满.");
  RestFlags[0] = RestFlags[0] != 0 ? 0 : 1;
  effectDone();
}
