/*
 * Runs the window in which the player spends learning points on skills a teacher offers.
 * ShowLearned copies the role's skills into four parallel lists; a double click asks for one
 * point, while a right click asks for a number and goes on in StudyWithPoints. Requests leave at
 * once or are held until RunStudyTimers, called from Render each frame, finds their wait over.
 * ApplyStudyResult takes the answer into the role and the lists. Idle is 0 while a request is
 * unanswered, which holds the window open for a while, and moving or changing map closes it.
 */
#include "windows/mir_studywugon.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "text/character_form.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/game_tick.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"

TMir_StudyWugon* StudyWugonForm = nullptr;

namespace {

// Reading is held outside the basic skills and the martial art slots, so the tests for those two
// kinds name it separately.
constexpr uint16_t kReading = 55555;
constexpr const char* kQuickTooFew = "在快速消点状态下 至少要1000点才能消";
// A request unanswered for this long no longer keeps the window open.
constexpr uint32_t kCloseGuardMs = 5000;
// Waits in milliseconds: 60 seconds before a delayed request is sent, 8 minutes before the quick
// state is ended.
constexpr uint32_t kDelayedWaitMs = 60000;
constexpr uint32_t kQuickStateMs = 480000;

void StudyNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

bool IsBasicSkill(uint16_t id) { return id >= 8001 && id <= 8015; }

const Tgk_Man* StudyOwnMan() { return MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr; }

int32_t StudySceneMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

bool InQuickState() { return CommandBar != nullptr && CommandBar->QuickPointRemoval != 0; }

// Energy one point of study costs the role.
int32_t PointCost(const Tgk_Role& r) { return r.Insight < 38 ? 20 - r.Insight / 2 : 2; }

// The window's own texts (Paint) are outlined; the list rows and their
// headings (Render) are plain: outlined letters take 9 pixels a byte and
// would wrap a right-aligned level into the row below.
constexpr uint8_t kOutlined = 1, kPlain = 0;

void StudyText(Surface& target, uint8_t style, int32_t x, int32_t y, int32_t width, int32_t colour, int32_t back,
               const std::string& s) {
  if (s.empty()) return;
  // A negative back colour means none: 0 is passed in its place and the last flag is set instead.
  DrawWidgetText(target, {0, x, y, style, colour, back < 0 ? 0 : back, width, 20, s, back < 0});
}

// Right-aligned to end at `right`, 8 pixels a character, in `width` (the
// text's own width when 0).
void StudyTextRight(Surface& target, uint8_t style, int32_t right, int32_t y, int32_t colour, int32_t back,
                    const std::string& s, int32_t width = 0) {
  // Counts bytes: "120" ending at 280 starts at 256. A given width alters only the drawing box,
  // not the starting point.
  const int32_t w = 8 * static_cast<int32_t>(s.size());
  StudyText(target, style, right - w, y, width > 0 ? width : w, colour, back, s);
}

Tgk_Button* StudyButton(Tgk_Form* parent, int32_t x, int32_t y, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, 20, 18);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

Tgk_ScrollButton* StudyThumb(Tgk_Form* parent, int32_t x, int32_t trackEnd) {
  auto* t = new Tgk_ScrollButton(parent);
  t->Orientation = 1;
  t->SetBounds(x, TMir_StudyWugon::kTrackTop, 20, 24);
  t->PicId = WidgetPicIndex("lrn003");
  t->TrackStart = TMir_StudyWugon::kTrackTop;
  t->TrackEnd = trackEnd;
  t->SetVisible(true);
  return t;
}

// Scroll from a thumb position and back; eight rows a page.
int32_t ScrollOfThumb(const Tgk_ScrollButton& t, int32_t count) {
  const int32_t length = t.TrackEnd - t.TrackStart;
  if (count <= TMir_StudyWugon::kRows || length <= 0) return 0;
  return std::clamp((count - TMir_StudyWugon::kRows) * (t.Top - t.TrackStart) / length, 0,
                    count - TMir_StudyWugon::kRows);
}

int32_t ThumbOfScroll(const Tgk_ScrollButton& t, int32_t count, int32_t scroll) {
  // A list that fits on one page keeps its thumb at the top; this also keeps the division below
  // from a divisor of zero.
  if (count <= TMir_StudyWugon::kRows) return t.TrackStart;
  return t.TrackStart + (t.TrackEnd - t.TrackStart) * scroll / (count - TMir_StudyWugon::kRows);
}

// Wants exactly five numbers, each closed by '@', as in "8001@5@120@3@10@". A missing last '@',
// trailing text or a number too big for 64 bits fails. The array may be partly filled on failure,
// so callers must not use it then.
bool ParseStudyNumbers(const std::string& text, int64_t (&n)[5]) {
  const char* p = text.data();
  const char* const end = p + text.size();
  for (int64_t& v : n) {
    const auto r = std::from_chars(p, end, v);
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != '@') return false;
    p = r.ptr + 1;
  }
  return p == end;
}

}  // namespace

TMir_StudyWugon::TMir_StudyWugon() {
  SetBounds(40, 100, 735, 407);
  background_ = WidgetPicIndex(IsSimplifiedChinese(0) ? "lrn004s" : "lrn004");
  teacher_ = WidgetPicIndex("teach07");
  StudyButton(this, 312, 154, "lrn001")->OnClick = [this] { OfferedUp(); };
  StudyButton(this, 312, 330, "lrn002")->OnClick = [this] { OfferedDown(); };
  StudyButton(this, 646, 154, "lrn001")->OnClick = [this] { LearntUp(); };
  StudyButton(this, 646, 330, "lrn002")->OnClick = [this] { LearntDown(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(668, 45, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
  // Both thumbs must exist before ShowLearned or a scroll method runs, since those use them
  // without a null test.
  OfferedThumb = StudyThumb(this, 308, Height - 100);
  // Dragging changes only the scroll, leaving the thumb under the mouse; release then snaps it to
  // the exact position of that scroll.
  OfferedThumb->OnMove = [this] { OfferedThumbDragged(); };
  OfferedThumb->OnRelease = [this] { PlaceOfferedThumb(); };
  LearntThumb = StudyThumb(this, 642, Height - 100);
  LearntThumb->OnMove = [this] { LearntThumbDragged(); };
  LearntThumb->OnRelease = [this] { PlaceLearntThumb(); };
  // The place where the window was opened. HasMoved and Render compare against it, and any
  // difference closes the window.
  if (const Tgk_Man* own = StudyOwnMan()) {
    OpenX = own->X;
    OpenY = own->Y;
  }
  OpenMap = StudySceneMap();
  LastRequestTime = FrameNow;
}

TMir_StudyWugon::~TMir_StudyWugon() {
  // Only clears the global if it still names this window, so a newer one isn't lost.
  if (StudyWugonForm == this) StudyWugonForm = nullptr;
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(this);
}

// Rebuilds the learnt lists from the role, then shows the window with focus and modal state. Mode
// is changed only by the value 1; other values leave it as it was.
void TMir_StudyWugon::ShowLearned(int32_t mode) {
  if (mode == 1) Mode = 1;
  LearntNames.clear();
  LearntIds.clear();
  LearntLevels.clear();
  LearntProficiencies.clear();
  // The four lists are read by one shared index, so a row must go into all of them together.
  const auto add = [this](uint16_t id, const std::string& name, uint16_t level, int32_t value) {
    LearntIds.push_back(id);
    LearntNames.push_back(name);
    LearntLevels.push_back(level);
    LearntProficiencies.push_back(value);
  };
  const auto name = [](uint16_t id) { return KFData != nullptr ? KFData->GetKFName(id, 0) : std::string(); };
  if (OwnRole != nullptr) {
    const Tgk_Role& r = *OwnRole;
    for (uint16_t b = 1; b <= 15; ++b) {
      const BasicSkillEntry& s = r.BasicSkills[b - 1];
      if (s.Level == 0 && s.Exp == 0) continue;
      // Basic skills are listed under the exchanged id. ApplyStudyResult passes the server's id
      // through the same mapping before it searches, and would add a second row if the two
      // differed.
      const uint16_t id = ExchangeSkillId(static_cast<uint16_t>(8000 + b));
      add(id, name(id), s.Level, s.Exp);
    }
    if (r.Skill15Level != 0 || r.Skill15Exp != 0) add(kReading, "读书识字", r.Skill15Level, r.Skill15Exp);
    for (const MartialArtSlot& s : r.MartialArts)
      if (s.ArtId != 0 && (s.Level != 0 || s.Value != 0)) add(s.ArtId, name(s.ArtId), s.Level, s.Value);
    if (const Tgk_Man* own = StudyOwnMan())
      if (const Tgk_Player* p = own->Player()) SectName = Tgk_ManManager::GetFactionName(p->FactionId);
  }
  // The lists may have become shorter since the last showing. The inner max keeps the upper bound
  // from going negative, as with 5 rows and a page of 8, which std::clamp doesn't allow.
  OfferedScroll = std::clamp(OfferedScroll, 0, std::max(0, OfferedCount() - kRows));
  LearntScroll = std::clamp(LearntScroll, 0, std::max(0, LearntCount() - kRows));
  PlaceOfferedThumb();
  PlaceLearntThumb();
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

int32_t TMir_StudyWugon::LearntIndexOf(uint16_t id) const {
  const auto it = std::find(LearntIds.begin(), LearntIds.end(), id);
  return it == LearntIds.end() ? -1 : static_cast<int32_t>(it - LearntIds.begin());
}

bool TMir_StudyWugon::HasMoved() const {
  const Tgk_Man* own = StudyOwnMan();
  return own != nullptr && (own->X != OpenX || own->Y != OpenY);
}

void TMir_StudyWugon::Leave() {
  // Marks the request as answered so that the guard in CloseButtonClick can't keep the window
  // open.
  Idle = 1;
  CloseButtonClick();
}

void TMir_StudyWugon::CloseButtonClick() {
  // While a request is unanswered, closing is refused for its first 5 seconds; after that a lost
  // answer no longer matters.
  if (Idle == 0 && TicksSince(LastRequestTime) < kCloseGuardMs) return;
  if (OwnRole != nullptr) {
    // The count of filled slots is taken afresh here, since study may have filled some while the
    // window was open.
    uint8_t count = 0;
    for (const MartialArtSlot& s : OwnRole->MartialArts)
      if (s.ArtId != 0) ++count;
    OwnRole->MartialArtCount = count;
  }
  if (GameSender != nullptr) GameSender->SendStateFlag(5, 1);
  if (CommandBar != nullptr) CommandBar->StudyFromMasterActive = 0;
  // Run from the window's own press: freed between frames.
  if (StudyWugonForm == this)
    CloseModalHeldForm(StudyWugonForm);
  else
    SetVisible(false);
}

// Tests shared by the double click and the typed number; a failed one shows its notice and returns
// false. OwnRole must not be null: both callers check it first.
bool TMir_StudyWugon::PassesLearnTests(uint16_t skill, int32_t maxLevel, bool checkEnergy) {
  const Tgk_Role& r = *OwnRole;
  const int32_t learnt = LearntIndexOf(skill);
  // Only a new martial art needs an empty slot. Basic skills and reading have their own places in
  // the role.
  if (learnt < 0 && !IsBasicSkill(skill) && skill != kReading) {
    const bool free = std::any_of(std::begin(r.MartialArts), std::end(r.MartialArts),
                                  [](const MartialArtSlot& s) { return s.ArtId == 0; });
    if (!free) return StudyNotice("学习项目已满"), false;
  }
  if (checkEnergy) {
    // Insight lowers the energy needed: 20 gives 10. From 40 up this reaches 0 or less, and the
    // separate test for 2 takes over.
    const int32_t need = 20 - r.Insight / 2;
    if (r.Essence < need || r.Essence < 2) return StudyNotice("精不足无法学习"), false;
  }
  if (learnt >= 0) {
    const int64_t level = LearntLevels[static_cast<size_t>(learnt)];
    if (level >= maxLevel) return StudyNotice("学习的技能等级已达极限"), false;
    // The experience needed grows with the fourth power of the level: level 30 needs 810000 / 300
    // = 2700. The level is held in 64 bits because from 216 up its fourth power no longer fits in
    // 32.
    if (r.GetCombatExperience() < level * level * level * level / 300) return StudyNotice("实战经验不足"), false;
  }
  return true;
}

void TMir_StudyWugon::DblClick() {
  // A double click asks for a single point, which is below the quick state's minimum, so it is
  // refused at once.
  if (InQuickState()) return StudyNotice(kQuickTooFew);
  const bool delayed = GameStage != nullptr && GameStage->ServerVariant[1];
  // InLearningArea comes from the last MouseDown, so double clicks outside the offered list do
  // nothing. On the server variant that delays study, only mode 2 may go on from here.
  if (InLearningArea == 0 || (Mode != 2 && delayed)) return;
  if (HasMoved()) return Leave();
  if (OfferedSelection < 0 || OfferedSelection >= OfferedCount() || OwnRole == nullptr) return;
  const Offer& offer = Offers[static_cast<size_t>(OfferedSelection)];
  if (offer.Art != kReading && KFData != nullptr) {
    // An empty string means the requirements are met; otherwise the text is the notice to show.
    const std::string condition = KFData->CheckLearnRequirements(offer.Art);
    if (!condition.empty()) return StudyNotice(condition);
  }
  if (OwnRole->LearningPoints == 0) return StudyNotice("没有学习点数不能学");
  if (Mode == 2 && LearntIndexOf(offer.Art) >= 0) return StudyNotice("已学到该武功");
  if (!PassesLearnTests(offer.Art, offer.Value, true)) return;
  // Drops repeats within half a second of the last request, without a notice.
  if (TicksSince(LastRequestTime) <= 500) return;
  const uint16_t skill = ExchangeSkillId(offer.Art);
  if (GameSender != nullptr) {
    if (Mode == 1) {
      const int32_t master = CommandBar != nullptr && CommandBar->MasterStudyId != 0 ? CommandBar->MasterStudyId
                                                                                    : TeacherId;
      GameSender->SendMasterStudyRequest(master, skill, 1);
    } else if (Mode == 2) {
      // The skill id goes as two bytes, low one first: 8001 is 0x1F41 and is sent as 0x41, 0x1F.
      GameSender->SendRoleCommand(2, std::string{static_cast<char>(skill & 0xFF), static_cast<char>(skill >> 8)});
    } else {
      GameSender->SendStudyPoints(static_cast<uint16_t>(TeacherId), skill, 1);
    }
  }
  Idle = 0;
  LastRequestTime = FrameNow;
}

void TMir_StudyWugon::RightMouseDown(uint8_t, int32_t x, int32_t y) {
  if (Mode == 2) return;
  if (HasMoved()) return Leave();
  for (int32_t i = 0; i < kRows; ++i) {
    const int32_t index = OfferedScroll + i;
    if (index >= OfferedCount()) break;
    // Each row takes 21 pixel lines, both ends included (180..200, then 201..221), so neighbouring
    // rows meet without overlap.
    if (x < Left + 100 || x > Left + 312 || y < Top + 180 + 21 * i || y > Top + 200 + 21 * i) continue;
    OfferedSelection = index;
    if (SharedTextPrompt == nullptr) return;
    SharedTextPrompt->AskNumber(
        "请输入要学习'" + Offers[static_cast<size_t>(index)].Name + "'" + "的点数", 0,
        [](DialogContext, bool ok, int32_t points) {
          // The window may be gone by the time the prompt is answered, so the callback goes
          // through the global, which the destructor clears, and not through a captured this.
          if (StudyWugonForm != nullptr) StudyWugonForm->StudyWithPoints(ok, points);
        },
        this);
    return;
  }
}

// Continues a right click once the number prompt closes. The checks run again here because the
// role, the selection or the quick state may have changed while the prompt was open.
void TMir_StudyWugon::StudyWithPoints(bool ok, int32_t points) {
  if (GameMenuHandler != nullptr) {
    // Focus and modal state are taken back before the checks, so a cancelled prompt returns to
    // this window too.
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
  if (!ok || OwnRole == nullptr || OfferedSelection < 0 || OfferedSelection >= OfferedCount()) return;
  Tgk_Role& r = *OwnRole;
  const bool quick = InQuickState();
  if (quick && points < kQuickMinimum) return StudyNotice(kQuickTooFew);
  if (points < 1 || r.LearningPoints < points) return StudyNotice("学习点数不足");
  const Offer& offer = Offers[static_cast<size_t>(OfferedSelection)];
  if (offer.Art != kReading && KFData != nullptr) {
    const std::string condition = KFData->CheckLearnRequirements(offer.Art);
    if (!condition.empty()) return StudyNotice(condition);
  }
  TypedPoints = points;
  const int32_t rate = CommandBar != nullptr && CommandBar->QuickPointRate != 0 ? CommandBar->QuickPointRate : 1;
  // Whole seconds, since the division comes first: 1050 points at a rate of 100 wait 10000 ms. A
  // rate of 0 was replaced by 1 above, so it can't divide by zero.
  QuickWait = points / rate * 1000;
  // Energy isn't tested in the quick state, which sets it to 0 below in any case.
  if (!PassesLearnTests(offer.Art, offer.Value, !quick)) return;
  int32_t counted = points;
  if (!quick) {
    // Lowers the request to what the energy pays for. With insight 20 the cost and the floor are
    // both 10, so 45 energy and 5 typed points give 4: after the fourth point 5 is left, too
    // little for another.
    const int32_t cost = PointCost(r), floor = std::max(20 - r.Insight / 2, 2);
    int32_t energy = r.Essence - cost;
    counted = 1;
    while (counted < points && energy >= floor) {
      energy -= cost;
      ++counted;
    }
  }
  PendingSkill = ExchangeSkillId(offer.Art);
  // The request carries 16 bits, so the number is capped and can't wrap round.
  const auto sent = static_cast<uint16_t>(std::min(counted, 65535));
  if (quick) {
    // The quick state only announces the start here and returns. The study request itself goes out
    // from RunStudyTimers, with PendingSkill and TypedPoints kept for it.
    QuickRequestSent = 1;
    if (GameSender != nullptr) GameSender->SendQuickStudyStart();
    r.Essence = 0;
    r.Spirit = 0;
    r.InnerForce = 0;
    return;
  }
  if (Mode == 1) {
    const int32_t master = CommandBar != nullptr && CommandBar->MasterStudyId != 0 ? CommandBar->MasterStudyId
                                                                                  : TeacherId;
    if (GameSender != nullptr) GameSender->SendMasterStudyRequest(master, PendingSkill, sent);
  } else if (GameStage != nullptr && GameStage->ServerVariant[1]) {
    if (r.Essence < 200) return StudyNotice("精不足无法学习");
    // Nothing is sent yet: this starts the 60-second wait that RunStudyTimers ends, and the cursor
    // stays armed until then.
    DelayedStart = FrameNow;
    if (GameCursor != nullptr) {
      GameCursor->SetMode(11);
      GameCursor->SetArmed(true);
    }
  } else if (GameSender != nullptr) {
    GameSender->SendStudyPoints(static_cast<uint16_t>(TeacherId), PendingSkill, sent);
  }
  LastRequestTime = FrameNow;
  Idle = 0;
}

// Sends requests held back earlier. The delayed one comes first and ends the call; after it come
// the quick state's own time limit and the study started through the command bar.
void TMir_StudyWugon::RunStudyTimers() {
  const auto finish = [this] {
    if (GameCursor != nullptr) {
      GameCursor->SetArmed(false);
      GameCursor->CancelHeld();
    }
    Idle = 0;
  };
  const auto typed = static_cast<uint16_t>(std::clamp(TypedPoints, 0, 65535));
  if (DelayedStart != 0 && TicksSince(DelayedStart) > kDelayedWaitMs) {
    if (GameSender != nullptr) GameSender->SendStudyPoints(static_cast<uint16_t>(TeacherId), PendingSkill, typed);
    // Zero means no wait is running, so clearing it makes the request go out once and not on each
    // frame.
    DelayedStart = 0;
    return finish();
  }
  if (CommandBar == nullptr) return;
  Tgk_CommandForm& bar = *CommandBar;
  const bool quick = bar.QuickPointRemoval != 0;
  if (quick && bar.QuickStateStart != 0 && TicksSince(bar.QuickStateStart) > kQuickStateMs) {
    // The flag quick was read before this call, so the rest of this pass still follows the quick
    // rules.
    if (GameStage != nullptr) GameStage->EndQuickPointState();
    bar.QuickStateStart = 0;
  }
  if (bar.StudyStartTick == 0) return;
  // In the quick state the request waits until QuickWait has passed; otherwise a nonzero start
  // tick sends it on the next frame.
  if (quick && TicksSince(bar.StudyStartTick) <= static_cast<uint32_t>(std::max(QuickWait, 0))) return;
  if (GameSender != nullptr) {
    if (Mode == 1)
      GameSender->SendMasterStudyRequest(quick && bar.MasterStudyId != 0 ? bar.MasterStudyId : TeacherId,
                                         PendingSkill, typed);
    else
      GameSender->SendStudyPoints(static_cast<uint16_t>(TeacherId), PendingSkill, typed);
  }
  bar.StudyStartTick = 0;
  QuickRequestSent = 0;
  LastRequestTime = FrameNow;
  finish();
}

// Takes the server's answer: skill id, level and proficiency are the first three numbers. A skill
// already listed is updated in place, a new one is added at the end.
void TMir_StudyWugon::ApplyStudyResult(const std::string& text) {
  int64_t n[5] = {};
  const auto word = [](int64_t v) { return v >= 0 && v <= 65535; };
  // All ranges are tested before anything is narrowed or stored, so a bad text leaves the role and
  // the lists untouched.
  if (!ParseStudyNumbers(text, n) || !word(n[0]) || !word(n[1]) || !word(n[3]) || !word(n[4]) ||
      n[2] < INT32_MIN || n[2] > INT32_MAX) {
    WriteErrorLog("study result dropped: not five numbers: " + text.substr(0, 64));
    return;
  }
  const auto received = static_cast<uint16_t>(n[0]);
  const auto level = static_cast<uint16_t>(n[1]);
  const auto value = static_cast<int32_t>(n[2]);
  // The role takes the points, the energy and the skill under the received
  // numbering (8014 writes basic slot 14).
  if (OwnRole != nullptr) OwnRole->ApplyStudyResult(text, true);
  // The role works with the received id, the window's lists with the exchanged one; mixing them up
  // would update the wrong entry or none.
  const uint16_t id = ExchangeSkillId(received);
  const int32_t index = LearntIndexOf(id);
  if (index < 0) {
    const auto offer = std::find_if(Offers.begin(), Offers.end(), [id](const Offer& o) { return o.Art == id; });
    LearntIds.push_back(id);
    // The answer carries no name, so it is taken from the offer; the row has an empty name if the
    // skill isn't offered.
    LearntNames.push_back(offer != Offers.end() ? offer->Name : std::string());
    LearntLevels.push_back(level);
    LearntProficiencies.push_back(value);
    // Scrolls to the last page so the new row is visible: 10 skills with 8 rows give 2.
    LearntScroll = LearntCount() > kRows ? LearntCount() - kRows : 0;
  } else {
    LearntLevels[static_cast<size_t>(index)] = level;
    LearntProficiencies[static_cast<size_t>(index)] = value;
    if (OwnRole != nullptr && !IsBasicSkill(received) && received != kReading)
      for (MartialArtSlot& s : OwnRole->MartialArts)
        if (s.ArtId == received) {
          s.Level = level;
          s.Value = value;
        }
    LearntSelection = index;
    // Puts the changed skill on the bottom row when it is past the first page: index 9 gives
    // scroll 2.
    LearntScroll = index >= kRows ? index - kRows + 1 : 0;
  }
  PlaceLearntThumb();
  Idle = 1;
}

void TMir_StudyWugon::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t i = 0; i < kRows; ++i) {
    if (ry < 180 + 21 * i || ry > 200 + 21 * i) continue;
    if (rx >= 100 && rx <= 296 && OfferedScroll + i < OfferedCount()) OfferedSelection = OfferedScroll + i;
    if (rx >= 414 && rx <= 610 && LearntScroll + i < LearntCount()) LearntSelection = LearntScroll + i;
  }
  // A press on the track above the thumb moves one row up, below it one row down. A press on the
  // thumb itself does neither.
  const auto track = [ry](const Tgk_ScrollButton* thumb, int32_t x0, int32_t rx2, auto up, auto down) {
    if (thumb == nullptr || rx2 < x0 || rx2 >= x0 + 20 || ry < kTrackTop || ry > 325) return;
    if (ry < thumb->Top) up();
    if (ry > thumb->Top + thumb->Height) down();
  };
  track(OfferedThumb, 308, rx, [this] { OfferedUp(); }, [this] { OfferedDown(); });
  track(LearntThumb, 642, rx, [this] { LearntUp(); }, [this] { LearntDown(); });
  // Set on each press for the DblClick that may follow.
  InLearningArea = rx >= 87 && rx <= 300 && ry >= 154 && ry <= 347 ? 1 : 0;
}

void TMir_StudyWugon::OfferedUp() {
  if (OfferedScroll >= 1) --OfferedScroll;
  PlaceOfferedThumb();
}

void TMir_StudyWugon::OfferedDown() {
  // With fewer rows than a page the right side is 0 or negative, so the scroll stays at 0.
  if (OfferedScroll < OfferedCount() - kRows) ++OfferedScroll;
  PlaceOfferedThumb();
}

void TMir_StudyWugon::LearntUp() {
  if (LearntScroll >= 1) --LearntScroll;
  PlaceLearntThumb();
}

void TMir_StudyWugon::LearntDown() {
  if (LearntScroll < LearntCount() - kRows) ++LearntScroll;
  PlaceLearntThumb();
}

// Leaves the thumb alone: placing it here would pull it away from the mouse on long drags, as the
// scroll is rounded to whole rows.
void TMir_StudyWugon::OfferedThumbDragged() { OfferedScroll = ScrollOfThumb(*OfferedThumb, OfferedCount()); }

void TMir_StudyWugon::LearntThumbDragged() { LearntScroll = ScrollOfThumb(*LearntThumb, LearntCount()); }

void TMir_StudyWugon::PlaceOfferedThumb() { OfferedThumb->Top = ThumbOfScroll(*OfferedThumb, OfferedCount(), OfferedScroll); }

void TMir_StudyWugon::PlaceLearntThumb() { LearntThumb->Top = ThumbOfScroll(*LearntThumb, LearntCount(), LearntScroll); }

void TMir_StudyWugon::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(background_, target, Left, Top, true);
    WidgetPics->DrawPic(teacher_, target, Left + 363, Top + 147, true);
  }
  constexpr int32_t ink = 0x0841;
  if (OwnRole != nullptr) {
    const Tgk_Role& r = *OwnRole;
    StudyTextRight(target, kOutlined, Left + 245, Top + 114, ink, -1, std::to_string(r.LearningPoints), 60);
    const auto gauge = [&](int32_t y, int64_t v, int64_t max) {
      StudyText(target, kOutlined, Left + 552, Top + y, 95, ink, -1, std::to_string(v));
      StudyText(target, kOutlined, Left + 592, Top + y, 95, ink, -1, "/" + std::to_string(max));
    };
    gauge(56, r.Essence, r.EssenceMax);
    gauge(89, r.Qi, r.QiMax);
    gauge(122, r.Spirit, r.SpiritMax);
  }
  StudyText(target, kOutlined, Left + 157, Top + 70, 85, ink, -1, SectName);
  StudyText(target, kOutlined, Left + 342, Top + 70, 87, ink, -1, Title);
}

void TMir_StudyWugon::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // Tested before anything is drawn. Leave may give up the window, so nothing more is done in this
  // frame.
  if (HasMoved() || StudySceneMap() != OpenMap) return Leave();
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    Paint(t);
    StudyText(t, kPlain, Left + 250, Top + 155, 40, 0xFFE0, -1, "等级");
    StudyText(t, kPlain, Left + 493, Top + 155, 40, 0xFFE0, -1, "等级");
    StudyText(t, kPlain, Left + 581, Top + 155, 60, 0xFFE0, -1, "熟练度");
    const auto colours = [&h](int32_t x0, int32_t x1, int32_t y, bool chosen) -> std::pair<int32_t, int32_t> {
      const bool over = h.MouseX >= x0 && h.MouseX <= x1 && h.MouseY >= y && h.MouseY <= y + 20;
      // The mouse wins over the selection: a chosen row under it shows the hover colours.
      if (over) return {0x07E0, 0xF800};
      return {chosen ? 0xFFE0 : 0xFFFF, -1};
    };
    for (int32_t i = 0; i < kRows; ++i) {
      const int32_t y = Top + 180 + 21 * i;
      const int32_t o = OfferedScroll + i;
      if (o < OfferedCount()) {
        const Offer& offer = Offers[static_cast<size_t>(o)];
        const auto [fg, bg] = colours(Left + 100, Left + 296, y, o == OfferedSelection);
        StudyText(t, kPlain, Left + 92, y, 192, fg, bg, offer.Name);
        StudyTextRight(t, kPlain, Left + 280, y, fg, bg, std::to_string(offer.Value));
      }
      const int32_t l = LearntScroll + i;
      if (l < LearntCount()) {
        const auto k = static_cast<size_t>(l);
        const auto [fg, bg] = colours(Left + 414, Left + 610, y, l == LearntSelection);
        StudyText(t, kPlain, Left + 374, y, 192, fg, bg, LearntNames[k]);
        StudyTextRight(t, kPlain, Left + 524, y, fg, bg, std::to_string(LearntLevels[k]));
        StudyTextRight(t, kPlain, Left + 629, y, fg, bg, std::to_string(LearntProficiencies[k]));
      }
    }
  }
  // Outside the drawing block, so the waits go on even when there is no target to draw on.
  RunStudyTimers();
  // The timers call into other parts of the game, so hover and child drawing go on only if this is
  // still the current window.
  if (StudyWugonForm != this) return;
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}
