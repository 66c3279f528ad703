/*
 * Lists the own role's martial arts, turns a press on a row into a refusal notice or a practice
 * request, and paints the result. ShowArtList copies the arts into four parallel vectors; checks,
 * painting and level updates then work on those copies by index. A press goes through MouseDown to
 * PracticeKind, and a result of 0 or more goes on to SendRequest. LastRequestTime paces the
 * presses, while LastPractisedArt lets a special art that has passed once go again without its
 * checks. ScrollPos and VisibleRows must change together, because hit testing and painting both
 * depend on the pair.
 */
#include "windows/mir_drillwugon.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/role/role_predicates.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "res/practice_rules.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/gk_messageform.h"
#include "ui/gk_scrollbar.h"
#include "ui/game_tick.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"

TMir_DrillWugon* DrillWugonForm = nullptr;

namespace {

// Tried in this order on inventory page 3 when the study points run out.
constexpr std::array<uint16_t, 4> kStudyPointItems{58265, 63524, 58182, 48027};
// Holding one waives the basic-level and experience tests.
constexpr uint16_t kPracticeExemptItem = 40787;
// PracticeKind diverts this art to the partner pick and returns -1, so it is not sent as an
// ordinary practice request.
constexpr uint16_t kPairPracticeArt = 2501;

void DrillNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Without the art data the name is empty, and DrillText draws nothing for an empty string.
std::string DrillArtName(int32_t id) { return KFData != nullptr ? KFData->GetKFName(id, 0) : std::string(); }

template <typename List>
bool DrillListHas(const List& list, uint16_t id) {
  return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

// Basic skills are numbered from 1 to 15 here while the role's array starts at 0. A skill at level
// 0 counts as known once it has some experience.
bool BasicKnown(const Tgk_Role& r, int32_t b) {
  return b >= 1 && b <= 15 && (r.BasicSkills[b - 1].Level != 0 || r.BasicSkills[b - 1].Exp != 0);
}

// A number outside 1 to 15 reads as level 0, so a minimum level test on it refuses instead of
// reading past the array.
uint16_t BasicLevel(const Tgk_Role& r, int32_t b) { return b >= 1 && b <= 15 ? r.BasicSkills[b - 1].Level : 0; }

std::string BasicName(int32_t b) { return b >= 1 && b <= 15 ? std::string(BasicSkillNames[b - 1]) : std::string(); }

// Map 0 stands for having no own character; it matches neither the practice map nor the
// pair-practice range.
int32_t DrillOwnMap() {
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  return own != nullptr ? own->MapNumber : 0;
}

// The basic skill a worn weapon trains.
int32_t WeaponBasicSkill(uint16_t weapon) {
  // These item ids are decided before the item table is asked, so their result does not depend on
  // the item's kind.
  switch (weapon) {
    case 15901: return 8;
    case 15902: return 1;
    case 15903: return 2;
    case 15904: return 3;
    case 15905: return 4;
    case 15906: return 5;
    default: break;
  }
  // Item kinds and basic skills are numbered differently: kind 2 trains skill 3 and kind 4 trains
  // skill 2. An item without a record gives 0, which equals no basic skill of an art, since those
  // start at 1.
  const ItemRecord* rec = RoleItemRecord(weapon);
  const int32_t kind = rec != nullptr ? rec->Kind() : 0;
  switch (kind) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 5;
    case 4: return 2;
    case 5: return 4;
    default: return kind;
  }
}

Tgk_Button* DrillButton(Tgk_Form* parent, int32_t x, int32_t y, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, 12, 12);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

// The window's own words are outlined; the refill caption and the rows
// plain (the rows' numbers are placed at 8 pixels a character).
void DrillText(Surface& target, int32_t size, int32_t x, int32_t y, int32_t width, int32_t colour, int32_t back,
               const std::string& s, uint8_t style = 1) {
  if (s.empty()) return;
  // A negative back colour means no background: the colour field is then passed as 0 and the last
  // field becomes true.
  DrawWidgetText(target, {size, x, y, style, colour, back < 0 ? 0 : back, width, 20, s, back < 0});
}

}  // namespace

bool IsCastrationBarredArt(int32_t artId) { return InIdSpans(PracticeRuleTables().CastrationBarredArts, artId); }

int32_t FindPage3ItemIndex(uint16_t itemId) {
  if (OwnRole == nullptr) return -1;
  const InventoryPage& page = OwnRole->Pages[2];
  // The clamp keeps the loop inside Entries whatever Count holds. The first matching entry wins.
  const int32_t n = std::clamp(page.Count, 0, InventoryPage::Capacity);
  for (int32_t i = 0; i < n; ++i)
    if (page.Entries[i].ItemId == itemId) return i;
  return -1;
}

void OpenPracticeWindow(uint16_t practiceItem) {
  // The practice item is stored only when the window is created. A call while it is open leaves
  // CloseCode as it was and just lists the arts again.
  if (DrillWugonForm == nullptr) {
    DrillWugonForm = new TMir_DrillWugon();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(DrillWugonForm);
    DrillWugonForm->CloseCode = practiceItem;
  }
  // On the practice map this can close the window again when no art qualifies, so DrillWugonForm
  // may be null after the call.
  DrillWugonForm->ShowArtList();
}

TMir_DrillWugon::TMir_DrillWugon() {
  // The bounds come first because later positions derive from Height: with 300 the down button
  // sits at 268 and the thumb's track ends at 250.
  SetBounds(290, 85, 290, 300);
  SetBorderWidth(8);
  UseBorderSet2();
  background_ = WidgetPicIndex("add011");
  track_ = WidgetPicIndex("scr004");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(277, 5, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
  UpButton = DrillButton(this, 284, 60, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = DrillButton(this, 284, Height - 32, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(285, kThumbTop, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->TrackStart = kThumbTop;
  Thumb->TrackEnd = Height - 50;
  Thumb->SetVisible(true);
  // Dragging only changes the scroll position; the thumb is snapped to the exact place of that row
  // when it is released.
  Thumb->OnMove = [this] { ThumbDragged(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  // The first press goes at once.
  LastRequestTime = FrameNow - kRepeatMs - 1;
}

TMir_DrillWugon::~TMir_DrillWugon() {
  // Only the window the global points to may clear it, so destroying another instance leaves the
  // open one reachable.
  if (DrillWugonForm == this) DrillWugonForm = nullptr;
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(this);
}

void TMir_DrillWugon::ShowArtList() {
  // The four vectors are emptied and filled together, because one index must mean the same art in
  // each of them.
  Names.clear();
  ArtIds.clear();
  Levels.clear();
  Proficiencies.clear();
  if (OwnRole != nullptr) {
    // On this map the list keeps only practice-map arts of level 200 or more. If none is left, the
    // window closes instead of showing an empty list.
    const bool practiceMap = DrillOwnMap() == 10718;
    for (const MartialArtSlot& s : OwnRole->MartialArts) {
      if (s.ArtId == 0) continue;
      if (practiceMap && (s.Level < 200 || !IsPracticeMapArt(s.ArtId))) continue;
      Names.push_back(DrillArtName(s.ArtId));
      ArtIds.push_back(s.ArtId);
      Levels.push_back(s.Level);
      Proficiencies.push_back(s.Value);
    }
    if (practiceMap && ArtIds.empty()) {
      DrillNotice("『修练等级不符』！");
      CloseButtonClick();
      return;
    }
  }
  ArtCount = static_cast<int32_t>(ArtIds.size());
  // The old scroll position survives a refresh as far as the new list allows: with 12 arts the
  // highest is 3, so a previous 5 becomes 3.
  ScrollPos = std::clamp(ScrollPos, 0, std::max(0, ArtCount - kRows));
  // Five arts at scroll 0 give 5 visible rows; 12 arts at scroll 3 give the full 9.
  VisibleRows = ArtCount < ScrollPos + kRows ? ArtCount - ScrollPos : kRows;
  PlaceThumb();
  SetVisible(true);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
}

void TMir_DrillWugon::CloseButtonClick() {
  Idle = 1;
  if (OwnRole != nullptr) OwnRole->PracticeFlag = 0;
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  if (GameStage != nullptr) GameStage->PendingAction.Kind = 0;
  // The global itself is handed over because closing also clears it. A window the global does not
  // point to is only hidden.
  if (DrillWugonForm == this)
    CloseModalHeldForm(DrillWugonForm);
  else
    SetVisible(false);
}

// The list must already be filled, since ScrollDown stops at the end given by ArtCount. Scrolling
// starts from the current position, so the saved one is reached exactly only from 0.
void TMir_DrillWugon::ResumeAutoRefill(uint8_t flag) {
  if (flag == 0) return;
  AutoRefill = 1;
  RefillCaption = "取消补精";
  // Scrolling comes before the replayed press, because the saved screen position selects a row
  // relative to ScrollPos. A saved coordinate of 0 means there is no press to repeat.
  const int32_t scroll = GameStage != nullptr ? GameStage->SavedPracticeScroll : 0;
  for (int32_t i = 0; i < scroll; ++i) ScrollDown();
  if (GameStage != nullptr && GameStage->SavedPracticeClickX != 0 && GameStage->SavedPracticeClickY != 0)
    MouseDown(1, GameStage->SavedPracticeClickX, GameStage->SavedPracticeClickY);
}

// Takes screen coordinates and returns the row within the view, to which the caller adds
// ScrollPos. Rows lie 21 pixels apart and react over 17 of them: Top + 101 hits row 1, while Top +
// 97 to Top + 100 fall in the gap and give -1.
int32_t TMir_DrillWugon::RowAt(int32_t x, int32_t y) const {
  if (x < Left + 10 || x > Left + 282) return -1;
  for (int32_t i = 0; i < VisibleRows; ++i)
    if (y >= Top + 80 + 21 * i && y <= Top + 96 + 21 * i) return i;
  return -1;
}

void TMir_DrillWugon::MouseDown(uint8_t, int32_t x, int32_t y) {
  // Within five seconds of the last request the press is dropped before anything changes, so the
  // selected row stays marked. This also holds for the refill caption.
  if (TicksSince(LastRequestTime) < kRepeatMs) return;
  // A press that passes the time limit clears the selection first, so one that ends beside the
  // rows leaves nothing selected.
  Selected = -1;
  if (GameScene != nullptr && GameScene->SceneKind == 2) return DrillNotice("战斗中不得执行本指令");
  // Both this state and the effect below set Idle back to 1, so a refusal here also marks running
  // practice as stopped.
  if (OwnRole != nullptr && OwnRole->StatusCounters[9] > 30) {
    Idle = 1;
    return DrillNotice("昏迷中......");
  }
  if (OwnRole != nullptr && (OwnRole->EffectFlags & (1u << 7)) != 0) {
    Idle = 1;
    return DrillNotice("[自修效果]使用期间内，无法自修");
  }
  // The same rectangle is used in Render to highlight the caption; the two must stay equal.
  if (x >= Left + 15 && x <= Left + 79 && y >= Top + 25 && y <= Top + 45) return ToggleRefill();
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  Selected = ScrollPos + row;
  LastClickX = x;
  LastClickY = y;
  Idle = 1;
  // The press is saved before the rules are checked, so even a refused one is what
  // ResumeAutoRefill repeats.
  if (GameStage != nullptr) {
    GameStage->SavedPracticeScroll = ScrollPos;
    GameStage->SavedPracticeClickX = x;
    GameStage->SavedPracticeClickY = y;
  }
  if (Selected >= ArtCount) return;
  // The check can do more than answer: it may use a study-point item or start the partner pick. A
  // negative result means nothing is left to send.
  const int32_t kind = PracticeKind(Selected);
  if (kind < 0) return;
  SendRequest(ArtIds[static_cast<size_t>(Selected)], static_cast<uint8_t>(kind));
}

void TMir_DrillWugon::SendRequest(uint16_t artId, uint8_t kind) {
  // Both members are written before the send because sending may close this window; MouseDown
  // likewise touches nothing afterwards.
  LastRequestTime = FrameNow;
  Idle = 0;
  // With a practice item the sender closes the window after queueing.
  if (GameSender != nullptr) GameSender->SendDrill(artId, kind);
}

// The special practice kinds give 5, and an ordinary art gives its chosen basic skill minus one,
// from 0 to 14. The checks stop at the first refusal, so their order decides which notice the
// player sees.
int32_t TMir_DrillWugon::PracticeKind(int32_t index) {
  if (OwnRole == nullptr || index < 0 || index >= ArtCount) return -1;
  Tgk_Role& r = *OwnRole;
  const uint16_t art = ArtIds[static_cast<size_t>(index)];
  const uint16_t level = Levels[static_cast<size_t>(index)];
  // DrillNotice returns nothing; the comma shows the notice first and then makes -1 the result.
  if (r.Castrated == 1 && IsBarredForCastrated(art)) return DrillNotice("自宫者不能再自修此武功"), -1;
  if (r.Essence < 10) return DrillNotice("精不足"), -1;
  // With no points left, the first item of kStudyPointItems found on page 3 is used and the checks
  // go on. Only the pair practice below reads the points again.
  if (r.LearningPoints == 0) {
    int32_t found = -1;
    for (uint16_t item : kStudyPointItems)
      if ((found = FindPage3ItemIndex(item)) >= 0) break;
    if (found < 0) return DrillNotice("学习点数不足"), -1;
    r.UseItem(3, found, 0);
  }
  // The time is stamped even if the pair practice refuses, so the next press waits five seconds
  // either way.
  if (art == kPairPracticeArt) {
    StartPairPractice();
    LastRequestTime = FrameNow;
    return -1;
  }
  const uint8_t practiceKind = KFData != nullptr ? KFData->GetAtrStudyKind(art) : 0;
  if (practiceKind == 1) {
    // A repeated art skips the checks, which keeps automatic practice from running them on each
    // press.
    if (art == LastPractisedArt) return 5;
    // CheckStoneWallCopy clears LastPractisedArt first, so a refusal by any of the three leaves no
    // art remembered. The second check clears it on success too, which is why it is assigned only
    // after them.
    if (!CheckStoneWallCopy(art) || !CheckSpecialArtConditions(1, art) || !CheckPracticeCeiling(art, level))
      return -1;
    LastPractisedArt = art;
    return 5;
  }
  if (practiceKind == 2) {
    if (art == LastPractisedArt) return 5;
    if (!CheckSpecialArtConditions(2, art)) return -1;
    LastPractisedArt = art;
    return 5;
  }
  // The art's basic skills: bytes 7..9 of its record, or the self-made
  // art's one category.
  std::vector<int32_t> basics;
  if (KFData == nullptr) return -1;
  // Lower ids carry up to three basic skills, with 0 for an unused place. Higher ids have one
  // zero-based category, so 1 is added: category 11 becomes skill 12.
  if (art < 10000) {
    const KFAtrRecord* rec = KFData->FindAtrRecord(art);
    if (rec == nullptr) return -1;
    for (uint8_t b : {rec->Category1, rec->Category2, rec->Category3})
      if (b != 0) basics.push_back(b);
  } else {
    const int32_t base = KFData->FindKFAtr(art);
    if (base < 0) return -1;
    basics.push_back(base + 1);
  }
  if (basics.empty()) return -1;
  int32_t h = -1;
  const uint16_t weapon = r.WornSlots[5].ItemId;
  if (weapon != 0) {
    const int32_t s = WeaponBasicSkill(weapon);
    // These weapons are exempt from the refusal that skills 7 and 12 otherwise meet while a weapon
    // is worn.
    const bool anyWeapon = (weapon >= 18000 && weapon <= 18999) || weapon == 15901;
    if (!anyWeapon && (std::find(basics.begin(), basics.end(), 7) != basics.end() ||
                       std::find(basics.begin(), basics.end(), 12) != basics.end()))
      return DrillNotice("练习武功必须搭配相对应的武器"), -1;
    // Takes the first known skill that is either 6 or higher or the one the weapon trains. -2
    // records a known skill with the wrong weapon and may still be replaced. With skills 3 and 13
    // known and a weapon training 1, skill 3 sets -2, then 13 is chosen and the result is 12.
    for (int32_t b : basics) {
      if (!BasicKnown(r, b)) continue;
      if (b >= 6 || b == s) {
        h = b;
        break;
      }
      h = -2;
    }
  } else {
    // Without a weapon the last listed skill decides first: 1 to 5 there means refusal, even if an
    // earlier skill needs no weapon.
    if (basics.back() >= 1 && basics.back() <= 5) return DrillNotice("练习武功必须搭配相对应的武器"), -1;
    for (int32_t b : basics)
      if (b > 5 && BasicKnown(r, b)) {
        h = b;
        break;
      }
  }
  if (h == -2) return DrillNotice("练习武功必须搭配相对应的武器"), -1;
  // Here h is still -1 when the role knows none of the skills that could be used; the weapon
  // mismatch has its own notice above.
  if (h < 1 || h > 15) return DrillNotice("无符合的基本武功"), -1;
  if (r.PreparedArts[h - 1] == 0) return DrillNotice("必须先装备该武功才可以练习"), -1;
  if (!r.CompareItemCount(kPracticeExemptItem, 0, 1)) {
    // The division is done in doubles so that fractions count: level 100 needs more than 33.3, so
    // basic level 66 gives 33.0 and is refused, while 67 passes. From level 195 on this test no
    // longer applies.
    if (level < 195 && static_cast<double>(BasicLevel(r, h)) / 2.0 < static_cast<double>(level) / 3.0)
      return DrillNotice("基本武功等级不足"), -1;
    // Level 100 needs 50000 experience. The 64-bit constant keeps the product from overflowing at
    // high levels.
    if (r.GetCombatExperience() < 5LL * level * level) return DrillNotice("实战经验不足"), -1;
  }
  return h - 1;
}

bool TMir_DrillWugon::CheckStoneWallCopy(uint16_t artId) {
  // Forgetting the art at the start means a failed check cannot leave an earlier pass in force.
  LastPractisedArt = 0;
  const int32_t sect = OwnRole != nullptr ? OwnRole->GetFactionId() : 0;
  for (const StoneWallCopyRow& row : PracticeRuleTables().StoneWallCopyTable) {
    // Only the first row for the role's sect counts: if its copy item is missing or the art is not
    // on it, the break leads to the refusal.
    if (row.Sect != sect) continue;
    if (OwnRole->CompareItemCount(row.CopyItem, 0, 1) && DrillListHas(row.Arts, artId)) return true;
    break;
  }
  DrillNotice("缺少石壁抄本");
  return false;
}

bool TMir_DrillWugon::CheckSpecialArtConditions(uint8_t kind, uint16_t artId) {
  if (OwnRole == nullptr) return false;
  const Tgk_Role& r = *OwnRole;
  const int64_t combat = r.GetCombatExperience();
  // Refusing through this helper also forgets the remembered art, so the full checks run again on
  // the next press.
  auto refuse = [this](const std::string& text) {
    LastPractisedArt = 0;
    DrillNotice(text);
    return false;
  };
  if (kind == 1) {
    if (r.EssenceMax < 888) return refuse("精最大值不够喔");
    if (r.QiMax < 8888) return refuse("气最大值不够喔");
    if (r.SpiritMax < 888) return refuse("神最大值不够喔");
    if (combat < 10000000) return refuse("实战经验不足");
    if (r.FactionSkillLevel < 100) return refuse("门派技能等级不足");
    if (BasicLevel(r, 6) < 100) return refuse("基本内功等级不足");
    for (int32_t b : {8, 14, 13})
      if (BasicLevel(r, b) < 100) return refuse(BasicName(b) + "等级不足");
  } else if (artId == 3862 || artId == 3801) {
    // passes
  } else if (artId == 2203) {
    if (BasicLevel(r, 6) < 100) return refuse("基本内功等级不足");
    if (BasicLevel(r, 14) < 100) return refuse("拆招卸力等级不足");
    if (combat < 1500000) return refuse("实战经验不足");
    if (BasicLevel(r, 13) < 100) return refuse("闪躲踪跃等级不足");
  } else {
    if (artId == 3972) {
      // The product is formed in 64 bits. An OnlineTime of 72000 gives exactly 1500 and passes;
      // 71999 is cut down to 1499 and is refused.
      const int64_t hours = GameStage != nullptr ? static_cast<int64_t>(GameStage->OnlineTime) * 75 / 3600 : 0;
      // This refusal keeps the remembered art.
      if (hours < 1500) return DrillNotice("你在线时间还不够喔！"), false;
    }
    if (r.Composure < 20) return refuse("定力不足");
    if (r.Agility < 25) return refuse("机敏不足");
    if (BasicLevel(r, 6) < 100) return refuse("基本内功等级不足");
    if (combat < 4000000) return refuse("实战经验不足");
    if (r.WorldExperience < 27000) return refuse("江湖历练不足");
  }
  // Success clears the remembered art as well; the caller must store it once its remaining checks
  // have passed.
  LastPractisedArt = 0;
  LastRequestTime = FrameNow;
  Idle = 0;
  return true;
}

bool TMir_DrillWugon::CheckPracticeCeiling(uint16_t artId, uint16_t level) {
  const PracticeRules& rules = PracticeRuleTables();
  // The limit itself is still allowed: an art with ceiling 100 passes at level 100 and is refused
  // at 101. An art in both lists is held to the lower ceiling.
  if ((InIdSpans(rules.Ceiling200Arts, artId) && level > 200) || (InIdSpans(rules.Ceiling100Arts, artId) && level > 100)) {
    DrillNotice("武功等级过高，无法再练");
    return false;
  }
  return true;
}

void TMir_DrillWugon::ToggleRefill() {
  // This tests the state before the switch, so the box appears only when turning the refill on.
  // Its OK merely shows a notice; the refill is switched without waiting for it.
  if (AutoRefill == 0 && SharedMessageBox != nullptr)
    SharedMessageBox->ShowMessageThen("请把要补精的物品放置快捷列，系统会自动由快捷列扣除物品补精",
                                      [] { RefillStartedNotice(); });
  AutoRefill = AutoRefill != 0 ? 0 : 1;
  if (GameStage != nullptr) GameStage->SavedPracticeRefill = AutoRefill;
  // The caption flips by its own text, not by AutoRefill, so code that sets one must set the
  // other, as ResumeAutoRefill does.
  RefillCaption = RefillCaption == "自动补精" ? "取消补精" : "自动补精";
  if (OwnRole == nullptr) return;
  if (AutoRefill != 0) {
    OwnRole->PracticeFlag = 1;
    if (GameStage != nullptr) GameStage->PendingAction.PracticeFlag = 1;
    // An essence already low is refilled at once instead of waiting for a later check.
    if (OwnRole->IsEssenceLow()) OwnRole->RefillEssence();
  } else {
    OwnRole->PracticeFlag = 0;
  }
}

void TMir_DrillWugon::RefillStartedNotice() { DrillNotice("自动补精启动，若要停止请按「取消补精」"); }

void TMir_DrillWugon::StartPairPractice() {
  if (OwnRole == nullptr) return;
  const int32_t map = DrillOwnMap();
  if (map < 9501 || map > 9522) return DrillNotice("在菜园场景内才可以练习");
  if (OwnRole->LearningPoints == 0) return DrillNotice("没有学习点数不能学");
  if (OwnRole->Essence <= 9) return DrillNotice("精不足无法学习");
  // MouseDown sets Selected before this runs. The level is held in 64 bits so that the square
  // below cannot overflow; without a selection it is 0 and no experience is needed.
  const int64_t level = Selected >= 0 && Selected < ArtCount ? Levels[static_cast<size_t>(Selected)] : 0;
  if (OwnRole->GetCombatExperience() < 5 * level * level) return DrillNotice("实战经验不足");
  if (GameCursor == nullptr) return;
  GameCursor->SetMode(6);
  // The armed action calls a static method and captures no window, so the pick still works if this
  // window is closed meanwhile.
  GameCursor->ArmClickAction([](uint8_t, uint8_t) { PairPartnerPicked(); });
  DrillNotice("请点选一起修练" + DrillArtName(kPairPracticeArt) + "的对象");
}

void TMir_DrillWugon::PairPartnerPicked() {
  // The cast gives null when nothing or something other than a character was pressed. The own
  // character and anyone not in the player roster are ignored silently.
  auto* man = dynamic_cast<Tgk_Man*>(PressedObject());
  if (man == nullptr || MapCharacters == nullptr || man == MapCharacters->OwnMan) return;
  if (PlayerRoster == nullptr || PlayerRoster->IndexOfId(man->Id) < 0) return;
  if (GameSender != nullptr) GameSender->SendNpcCommand(1, man->Id, std::string(), 0);
  DrillNotice("讯息已送出等待回应");
  if (CommandBar != nullptr) CommandBar->PendingPracticePartner = man->Id;
}

void TMir_DrillWugon::UpdateArt(uint16_t artId, uint16_t level, int32_t proficiency) {
  // PracticeKind and Render read these copies, not the role, so a practice result must be written
  // here to count for the next press. An art not listed changes nothing.
  for (size_t i = 0; i < ArtIds.size(); ++i) {
    if (ArtIds[i] != artId) continue;
    Levels[i] = level;
    Proficiencies[i] = proficiency;
  }
}

void TMir_DrillWugon::ScrollUp() {
  if (ScrollPos >= 1) --ScrollPos;
  VisibleRows = ArtCount < ScrollPos + kRows ? ArtCount - ScrollPos : kRows;
  PlaceThumb();
}

void TMir_DrillWugon::ScrollDown() {
  // The last scroll position is ArtCount - 9. With nine arts or fewer that is not above 0, so the
  // list stays put.
  if (ScrollPos < ArtCount - kRows) ++ScrollPos;
  VisibleRows = ArtCount < ScrollPos + kRows ? ArtCount - ScrollPos : kRows;
  PlaceThumb();
}

void TMir_DrillWugon::ThumbDragged() {
  // With nine arts or fewer there is nowhere to scroll, and the divisor below must be above 0.
  if (ArtCount <= kRows || Thumb->TrackEnd <= kThumbTop) return;
  // With 29 arts there are 20 steps over a track of 172 pixels; a thumb at 164 is 86 pixels down
  // and gives position 10.
  ScrollPos = std::clamp((ArtCount - kRows) * (Thumb->Top - kThumbTop) / (Thumb->TrackEnd - kThumbTop), 0,
                         ArtCount - kRows);
  VisibleRows = ArtCount < ScrollPos + kRows ? ArtCount - ScrollPos : kRows;
}

void TMir_DrillWugon::PlaceThumb() {
  // The inverse of ThumbDragged: position 10 of 20 puts the thumb at 78 + 172 * 10 / 20 = 164. The
  // first case also avoids dividing by 0 at exactly nine arts.
  Thumb->Top = ArtCount <= kRows ? kThumbTop
                                 : kThumbTop + (Thumb->TrackEnd - kThumbTop) * ScrollPos / (ArtCount - kRows);
}

void TMir_DrillWugon::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    // The background is drawn in two overlapping cuts. The second is 34 pixels wide and starts at
    // Left + 280, so the picture reaches Left + 314 and makes room for the scroll track at Left +
    // 293.
    WidgetPics->DrawPicRect(background_, target, Left, Top, Rect{0, 0, Width - 10, Height}, true);
    WidgetPics->DrawPicRect(background_, target, Left + Width - 10, Top, Rect{Width - 34, 0, Width, Height}, true);
    // The track is put together from the top 40 rows of its picture and rows 150 to 296, leaving
    // out the middle to fit the height.
    WidgetPics->DrawPicRect(track_, target, Left + 293, Top + 85, Rect{0, 0, 10, 40}, true);
    WidgetPics->DrawPicRect(track_, target, Left + 293, Top + 125, Rect{0, 150, 10, 296}, true);
  }
  DrillText(target, 2, Left + 95, Top + 15, 200, 0x07FF, -1, "练习武功");
  DrillText(target, 0, Left + 170, Top + 50, 96, 0xFFE0, -1, "等级/熟练度");
  DrillText(target, 0, Left + 10, Top + 50, 176, 0xFFFF, -1, "(可自动修练且边聊天)");
}

void TMir_DrillWugon::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    Paint(t);
    const bool overRefill = h.MouseX >= Left + 15 && h.MouseX <= Left + 79 && h.MouseY >= Top + 25 && h.MouseY <= Top + 45;
    DrillText(t, 0, Left + 15, Top + 25, 64, overRefill ? 0x0540 : 0xFFFF, overRefill ? 0xFFE0 : 0x0540, RefillCaption, 0);
    for (int32_t i = 0; i < VisibleRows; ++i) {
      const int32_t index = ScrollPos + i;
      if (index < 0 || index >= ArtCount) continue;
      const size_t k = static_cast<size_t>(index);
      const int32_t y = Top + 80 + 21 * i;
      const bool hovered = h.MouseX >= Left + 10 && h.MouseX <= Left + 282 && h.MouseY >= y && h.MouseY <= y + 16;
      const int32_t colour = hovered ? 0xFFE0 : 0xFFFF, back = hovered ? 0xF800 : -1;
      const std::string level = std::to_string(Levels[k]), value = std::to_string(Proficiencies[k]);
      DrillText(t, 0, Left + 10, y, 192, colour, back, Names[k], 0);
      // Numbers are right-aligned by their length: "120" has three characters, so it starts at 194
      // - 24 = 170.
      DrillText(t, 0, Left + 194 - 8 * static_cast<int32_t>(level.size()), y, 40, colour, back, level, 0);
      DrillText(t, 0, Left + 282 - 8 * static_cast<int32_t>(value.size()), y, 88, colour, back, value, 0);
      // Later drawing covers earlier: the selected name goes over the plain row, and an art in
      // ThirdTurnArts is drawn over both, so its marking wins.
      if (index == Selected) DrillText(t, 0, Left + 10, y, 192, 0xFFE0, -1, Names[k], 0);
      if (CommandBar != nullptr && DrillListHas(CommandBar->ThirdTurnArts, ArtIds[k]) && ArtIds[k] != 0)
        DrillText(t, 0, Left + 10, y, 192, 0, 0xF800, Names[k], 0);
    }
  }
  // Hover is reported even when there is no surface to draw on.
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}
