/*
 * Shows a master's teaching offer to the prospective apprentice and sends the answer back.
 * ShowOffer takes the master's name and faction from the character picked on the command bar,
 * opens the window modally and runs the entries of KFData->MasterOffer through ConsiderOffered
 * into the learnable list. Paint then draws seven rows of both lists from their bars' positions.
 * Accepting, refusing and closing all end in CloseClick, where Answered decides whether a refusal
 * still has to be sent.
 */
#include "windows/qel_wugontraininfo.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_scrollbar.h"
#include "ui/mir_textinputform.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/qel_wugontrain.h"
#include "windows/vrn_kfmanager.h"

Tqel_WuGonTrainInfo* ApprenticeOfferWindow = nullptr;

namespace {

// The order is that of GameStage->FactionFeatures: Paint pairs label k with value k, so neither
// can be reordered alone.
constexpr const char* kFeatureLabels[10] = {"毒", "医", "刀", "剑", "拳掌", "鞭", "棍", "刺术", "暗器", "枪"};

// Plain, 8 pixels a byte, as the layout measures its texts: the list rows'
// name and level columns (31 bytes) fill their 256 pixels and "门派特色:"
// (9 bytes) ends before the features at 140; outlined letters (9 pixels)
// would wrap the level into the row below and the colon under the label.
void OfferText(Surface& target, int32_t x, int32_t y, int32_t width, int32_t colour, int32_t line,
               const std::string& s) {
  if (s.empty()) return;
  DrawWidgetText(target, {0, x, y, 0, colour, 0, width, line, s, true});
}

// A key without a picture (negative index) draws nothing.
void OfferPic(Surface& target, const char* key, int32_t x, int32_t y) {
  const int32_t id = WidgetPicIndex(key);
  if (id >= 0) WidgetPics->DrawPic(id, target, x, y, true);
}

// Pads the name to 28 bytes on the right and the level to 3 on the left: an 8-byte name at level
// 45 gives the name, 20 spaces and " 45". A longer name pushes the level to the right; the buffer
// ends the row at 63 bytes.
std::string OfferColumns(const std::string& name, int64_t level) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%-28s%3s", name.c_str(), std::to_string(level).c_str());
  return buf;
}

// The right and bottom edges are outside: for the close button at 685, 16 wide, x from 685 to 700
// hits and 701 misses.
bool OfferInside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t w, int32_t h) {
  return x >= left && x < left + w && y >= top && y < top + h;
}

// Whether the role's combat experience suffices for an art of strength p.
// A self-made art whose power the server never gave counts as the
// strongest (p < 0 stands for it).
bool OfferPassesTier(double p) {
  // Without a role the experience counts as 0, so only strengths from 0 to below 21 pass. The
  // negative test has to come before p < 21, which would let it through. The limits are strict:
  // strength 25 needs more than 2000000, and exactly 2000000 fails; 25.5 already needs more than
  // 4000000.
  const int64_t combat = OwnRole != nullptr ? OwnRole->GetCombatExperience() : 0;
  if (p < 0) return combat > 8000000;
  if (p < 21) return true;
  if (p <= 25) return combat > 2000000;
  if (p < 31) return combat > 4000000;
  return combat > 8000000;
}

// The message is five bytes: the master's id with the lowest byte first, then the answer, 1 to
// accept and 2 to refuse. Id 0x00012345 accepted goes out as 45 23 01 00 01.
void SendOfferAnswer(uint8_t answer) {
  if (GameSender == nullptr || GameStage == nullptr) return;
  const auto id = static_cast<uint32_t>(GameStage->InvitingMasterId);
  std::string data;
  for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((id >> (8 * i)) & 0xFF));
  data.push_back(static_cast<char>(answer));
  GameSender->SendArtTrainInfo(data);
}

}  // namespace

Tqel_WuGonTrainInfo* OpenApprenticeOfferWindow() {
  if (ApprenticeOfferWindow == nullptr) {
    ApprenticeOfferWindow = new Tqel_WuGonTrainInfo();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ApprenticeOfferWindow);
  }
  return ApprenticeOfferWindow;
}

Tqel_WuGonTrainInfo::Tqel_WuGonTrainInfo() {
  SetBounds(25, 52, 750, 408);
  // Read once at creation, so MasterInvitePending must be set before the window is opened; a
  // window that already exists keeps its buttons as they are.
  HasAnswerButtons = CommandBar != nullptr && CommandBar->MasterInvitePending != 0 ? 1 : 0;
  OfferBar = TeachingListBar(this, 329, 337, 334);
  LearnableBar = TeachingListBar(this, 658, 665, 662);
}

// Only the bar takes this count; Paint limits the rows by MasterOffer.Count. Going back to the top
// drops a position left over from a longer list.
void Tqel_WuGonTrainInfo::SetOfferCount(int32_t count) {
  OfferItemCount = count;
  OfferBar->SetItemCount(count);
  OfferBar->ScrollToTop();
}

void Tqel_WuGonTrainInfo::ShowOffer(const std::string& introduction) {
  // When the target is not in the roster, the name and faction keep their earlier values.
  const int32_t target = CommandBar != nullptr ? CommandBar->TargetId : 0;
  if (const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(target) : nullptr) {
    MasterName = CutGbk(p->GetName(), 16);
    MasterFaction = p->GetFactionName();
  }
  Introduction = CutGbk(introduction, 100);
  ShowModalForm(this);
  // Emptied first, so that showing the window again does not list the arts twice.
  LearnableArts.clear();
  if (KFData != nullptr) {
    const auto& offer = KFData->MasterOffer;
    // Bounded by the array as well as by Count, so a count beyond the array reads nothing past its
    // end.
    for (int32_t i = 0; i < offer.Count && i < static_cast<int32_t>(offer.Entries.size()); ++i)
      ConsiderOffered(offer.Entries[static_cast<size_t>(i)].ArtId, offer.Entries[static_cast<size_t>(i)].Name);
  }
  LearnableBar->SetItemCount(static_cast<int32_t>(LearnableArts.size()));
  LearnableBar->ScrollToTop();
}

void Tqel_WuGonTrainInfo::ConsiderOffered(uint16_t artId, const std::string& name) {
  // A longer offer than the list holds shows its first learnable arts.
  if (KFData == nullptr || OwnRole == nullptr || LearnableArts.size() >= kLearnableCapacity) return;
  double strength = 0;
  // For ids up to 10000 a negative figure becomes 0 and passes the tier test freely; above 10000 a
  // negative power is kept, which OfferPassesTier treats as the strongest tier.
  if (artId <= 10000) {
    strength = KFData->GetGrowthValue(artId, 100);
    if (strength < 0) strength = 0;  // no attribute record: no strength figure
  } else {
    strength = KFData->PowerOfSelfMadeArt(artId);
  }
  const bool passes = OfferPassesTier(strength);
  const int32_t known = std::min<int32_t>(OwnRole->MartialArtCount, 50);
  for (int32_t s = 0; s < known; ++s)
    if (OwnRole->MartialArts[s].ArtId == artId) {
      // An art the role already holds is settled here whether it passes or not; without the return
      // a failed one would go on to the name comparison below.
      if (passes) LearnableArts.push_back({KFData->GetKFName(artId, 0), OwnRole->MartialArts[s].Level});
      return;
    }
  // Basic arts are recognised by name, not by id, and are listed without the tier test. The check
  // for an empty name keeps a nameless entry from matching a blank basic-art name.
  for (size_t k = 0; k < 15; ++k)
    if (!name.empty() && name == BasicSkillNames[k]) {
      LearnableArts.push_back({name, OwnRole->BasicSkills[k].Level});
      return;
    }
  // An art the role does not hold yet is listed at level 0.
  if (passes) LearnableArts.push_back({KFData->GetKFName(artId, 0), 0});
}

void Tqel_WuGonTrainInfo::AcceptClick() {
  // Must be set before CloseClick, which would otherwise send a refusal after the acceptance.
  Answered = 1;
  SendOfferAnswer(1);
  CloseClick();
}

void Tqel_WuGonTrainInfo::RefuseClick() {
  Answered = 1;
  SendOfferAnswer(2);
  CloseClick();
}

void Tqel_WuGonTrainInfo::CloseClick() {
  // Copied before the close call, and no member is used after it: the rest works on this copy and
  // on globals, so it does not depend on the window still existing.
  const bool answered = Answered != 0;
  CloseModalHeldForm(ApprenticeOfferWindow);
  if (CommandBar != nullptr) {
    CommandBar->MasterInvitePending = 0;
    // The look at an offer ends with the window: the master's own list is
    // the next list message's meaning again.
    CommandBar->MasterOfferRequested = 0;
  }
  if (GameStage != nullptr) GameStage->FactionFeaturesKnown = 0;
  // Closing an unanswered window refuses, also one opened only to look at
  // an offer.
  if (!answered) SendOfferAnswer(2);
}

void Tqel_WuGonTrainInfo::MouseDown(uint8_t, int32_t x, int32_t y) {
  const Rect r = ScreenRect();
  ClickAt(x - r.left, y - r.top);
}

// The rectangles are those Paint draws the buttons at and must move with them. Closing works in
// either mode, the two answers only in a window created with answer buttons.
void Tqel_WuGonTrainInfo::ClickAt(int32_t x, int32_t y) {
  if (OfferInside(x, y, 685, 43, 16, 16)) return CloseClick();
  if (HasAnswerButtons == 0) return;
  if (OfferInside(x, y, 348, 80, 48, 20)) return AcceptClick();
  if (OfferInside(x, y, 348, 120, 48, 20)) return RefuseClick();
}

std::string Tqel_WuGonTrainInfo::OfferRowText(int32_t entry) const {
  // The range is the list's capacity, not the number of entries offered; Paint keeps the row below
  // Count before it asks.
  if (KFData == nullptr || entry < 0 || entry >= static_cast<int32_t>(VRN_KFManager::TeachCapacity)) return {};
  const auto& e = KFData->MasterOffer.Entries[static_cast<size_t>(entry)];
  return OfferColumns(e.Name, e.Level);
}

std::string Tqel_WuGonTrainInfo::LearnableRowText(int32_t entry) const {
  if (entry < 0 || static_cast<size_t>(entry) >= LearnableArts.size()) return {};
  const Learnable& l = LearnableArts[static_cast<size_t>(entry)];
  return OfferColumns(l.Name, l.Level);
}

void Tqel_WuGonTrainInfo::Paint(Surface& target) {
  const int32_t x = Left, y = Top;
  OfferPic(target, "teach01", x, y);
  OfferPic(target, "teach04", x + 55, y + 65);
  OfferPic(target, "teach04", x + 403, y + 65);
  OfferPic(target, "teach07", x + 55, y + 160);
  OfferPic(target, "teach07", x + 383, y + 160);
  DrawButtonFace(target, "cls002", x + 685, y + 43, 16, 16);
  if (HasAnswerButtons != 0) {
    DrawButtonFace(target, "yes001", x + 348, y + 80, 48, 20);
    DrawButtonFace(target, "yes002", x + 348, y + 120, 48, 20);
  }
  // Read afresh at each paint, unlike HasAnswerButtons, so the heading follows the invitation's
  // present state.
  const bool invited = CommandBar != nullptr && CommandBar->MasterInvitePending != 0;
  if (invited && GameStage != nullptr) {
    OfferText(target, x + 69, y + 48, 320, 0x0841, 16, GameStage->InvitingMasterName + "要收你为徒 请点选愿意或不愿意");
  } else {
    OfferText(target, x + 69, y + 48, 240, 0x0841, 16, MasterName);
    OfferText(target, x + 165, y + 48, 240, 0x0841, 16, MasterFaction.empty() ? "尚无门派" : MasterFaction);
  }
  OfferText(target, x + 66, y + 75, 80, 0x0015, 16, "门派特色:");
  if (GameStage == nullptr || GameStage->FactionFeaturesKnown == 0) {
    OfferText(target, x + 140, y + 75, 120, 0x0015, 16, "尚无门派特色");
  } else {
    for (int32_t k = 0; k < 10; ++k) {
      // Two columns of five: feature 7 stands at x 233 and y 73 + 16 * 2 = 105.
      const int32_t fx = k < 5 ? 140 : 233, fy = 73 + 16 * (k % 5);
      OfferText(target, x + fx, y + fy, 90, 0x0015, 16,
                kFeatureLabels[k] + std::to_string(GameStage->FactionFeatures[static_cast<size_t>(k)]));
    }
  }
  OfferText(target, x + 418, y + 75, 240, 0x0015, 16, Introduction);
  OfferText(target, x + 64, y + 170, 140, 0xFFE0, 20, "师父所传授的武功");
  OfferText(target, x + 260, y + 170, 80, 0xFFE0, 20, "传授等级");
  OfferText(target, x + 393, y + 170, 140, 0xFFE0, 20, "目前能学到的武功");
  OfferText(target, x + 586, y + 170, 80, 0xFFE0, 20, "目前等级");
  const int32_t offered = KFData != nullptr ? KFData->MasterOffer.Count : 0;
  // Row r shows entry position + r. With 9 entries and the bar at 5, rows 0 to 3 show entries 5 to
  // 8 and the remaining three stay blank.
  const int32_t offerTop = OfferBar->Position, learnableTop = LearnableBar->Position;
  for (int32_t r = 0; r < kRows; ++r) {
    if (offerTop + r < offered)
      OfferText(target, x + 64, y + 201 + 21 * r, 256, 0xFFFF, 20, OfferRowText(offerTop + r));
    if (learnableTop + r < static_cast<int32_t>(LearnableArts.size()))
      OfferText(target, x + 393, y + 201 + 21 * r, 256, 0xFFFF, 20, LearnableRowText(learnableTop + r));
  }
}

void Tqel_WuGonTrainInfo::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }
