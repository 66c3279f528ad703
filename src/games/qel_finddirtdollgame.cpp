/*
 * Runs the doll search from two entry points: Draw moves a stage from rest to play to failure by
 * the time since StageStart, and MouseDown marks dolls and lets CheckStageDone open the next stage
 * or record the win. StageStart, FoundCount, Ready and Playing are shared by both and have to
 * change together when a stage opens. The timing in Draw goes on even when the frame has no
 * pixels; only the drawing is skipped. Finish frees the game, so nothing may touch the object
 * after it.
 */
#include "games/qel_finddirtdollgame.h"

#include <algorithm>
#include <string>

#include "chars/gk_manmanager.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/light_mask.h"
#include "world/gk_scenectrl.h"

namespace {

constexpr int32_t kDollYellow = 0xFFE0;

void DollText(Tgk_PlainPic& frame, int32_t x, int32_t y, const std::string& text, bool big = true) {
  DrawGameText(frame, x, y, kDollYellow, text, big, 300, 30, 1, 0);
}

}  // namespace

// The limit includes the rest screen, so the 40 s of stage 1 leave 30 s for searching. The clamp
// keeps a stage outside 1..6 within the table.
uint32_t Tqel_FindDirtDollGame::TimeLimit(int32_t stage) {
  static constexpr uint32_t kLimits[StageCount] = {40000, 40000, 40000, 50000, 60000, 70000};
  return kLimits[std::clamp(stage, 1, StageCount) - 1];
}

Tqel_FindDirtDollGame::Tqel_FindDirtDollGame() : TMiniGame("Tqel_FindDirtDollGame") {
  // The picture of every stage is drawn at the start, each on its own, so two stages may show the
  // same one.
  for (uint8_t& p : StagePictures) p = static_cast<uint8_t>(RandomBelow(18));
  LoadStagePicture(1);
  const auto sheets = OpenGameArchive("pic\\MirGame4.mrg");
  for (size_t i = 0; i < DollPics.size(); ++i)
    LoadGameSheet(sheets.get(), ("DDoll" + std::to_string(i + 1)).c_str(), DollPics[i]);
  StageReached[0] = 1;
  Ready = 1;
  StageStart = FrameNow;
  PlaceDolls(1);
}

void Tqel_FindDirtDollGame::LoadStagePicture(int32_t stage) {
  const auto backgrounds = OpenGameArchive("pic\\MirGB3.mrg");
  const std::string entry = "DDBG" + std::to_string(StagePictures[static_cast<size_t>(stage - 1)] + 1);
  LoadGameBackground(backgrounds.get(), entry.c_str(), 640, 480, Background);
}

// Flags of earlier stages stay set, so the search runs down from the last stage and the first flag
// met is the current one.
int32_t Tqel_FindDirtDollGame::Stage() const {
  for (int32_t s = StageCount; s >= 1; --s)
    if (StageReached[static_cast<size_t>(s - 1)] != 0) return s;
  return 1;
}

// Stage 6 fills all 18 places exactly, so more stages or dolls need larger arrays. The corners
// fall inside the 640 x 480 background, which is drawn from x = 80. Nothing keeps dolls from
// overlapping.
void Tqel_FindDirtDollGame::PlaceDolls(int32_t stage) {
  for (int32_t i = 0; i < 3 * stage; ++i) {
    DollKinds[static_cast<size_t>(i)] = static_cast<uint8_t>(RandomBelow(3));
    const int32_t x = 92 + static_cast<int32_t>(RandomBelow(580));
    const int32_t y = 25 + static_cast<int32_t>(RandomBelow(430));
    Dolls[static_cast<size_t>(i)] = DollPlace{Rect{x, y, x + 6, y + 10}, 0};
  }
}

void Tqel_FindDirtDollGame::Finish() {
  GameEndMsg();
  End();
}

void Tqel_FindDirtDollGame::Draw(Tgk_PlainPic& frame) {
  const bool draw = frame.Pixels != nullptr;
  if (Won != 0) {
    ActivityScore = 1;
    if (draw) DollText(frame, 250, 250, "终 于 过 关 了!");
    // CheckStageDone restarted StageStart at the win, so this measures the closing text and not
    // the stage.
    if (FrameNow - StageStart > 5000) Finish();
    return;
  }
  DrawStage(frame, Stage());
}

void Tqel_FindDirtDollGame::DrawStage(Tgk_PlainPic& frame, int32_t stage) {
  const bool draw = frame.Pixels != nullptr;
  const uint32_t limit = TimeLimit(stage);
  const uint32_t elapsed = FrameNow - StageStart;
  const int32_t dolls = 3 * stage;
  if (draw) {
    frame.Draw(80, 0, Background, 0);
    for (int32_t i = 0; i < dolls; ++i) {
      const DollPlace& d = Dolls[static_cast<size_t>(i)];
      if (d.Found == 0) frame.Draw(d.Hit.left, d.Hit.top, DollPics[DollKinds[static_cast<size_t>(i)] % 3], 1);
    }
  }
  if (Ready != 0 && draw) {
    if (stage == 1) {
      DollText(frame, 240, 180, "游 戏 即 将 开 始 了!");
    } else {
      DollText(frame, 240, 150, "眼睛累了吗? 休息一下吧!");
      DollText(frame, 240, 180, "下 一 关 即 将 开 始 了");
    }
    // The guard keeps the unsigned subtraction from wrapping: elapsed / 1000 is at most 9 here, so
    // the count runs from 9 to 0.
    if (elapsed < RestMs) DollText(frame, 360, 250, std::to_string(9 - elapsed / 1000));
  }
  if (elapsed > RestMs && Ready != 0) {
    Ready = 0;
    Playing = 1;
  }
  if (elapsed > RestMs && elapsed < limit && draw) {
    // In stage 1 this shows 29 just after the rest (40 - 1 - 10) and 0 in the last second.
    DollText(frame, 380, 2, std::to_string(limit / 1000 - 1 - elapsed / 1000));
    DollText(frame, 550, 2, "还剩" + std::to_string(dolls - FoundCount) + "只小泥偶", false);
  }
  if (elapsed > limit) {
    // With Playing off, clicks find no more dolls, so the missed ones stay marked until the game
    // ends.
    Playing = 0;
    ActivityScore = 0;
    if (draw) DollText(frame, 250, 250, "找 泥 偶 失 败");
    for (int32_t i = 0; i < dolls; ++i) {
      const DollPlace& d = Dolls[static_cast<size_t>(i)];
      if (d.Found != 0) continue;
      LightSpot(1, d.Hit.left, d.Hit.top);
      // Bright in even seconds only, which makes the missed dolls blink.
      if (draw && (elapsed / 1000) % 2 == 0)
        frame.DrawBright(d.Hit.left, d.Hit.top, DollPics[DollKinds[static_cast<size_t>(i)] % 3], 1, 1);
    }
    // Must stay the last step, as the game no longer exists once Finish returns.
    if (elapsed > limit + 5000) Finish();
  }
}

void Tqel_FindDirtDollGame::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t stage = Stage();
  if (Playing != 0)
    for (int32_t i = 0; i < 3 * stage; ++i) {
      DollPlace& d = Dolls[static_cast<size_t>(i)];
      if (d.Found == 0 && d.Hit.Contains(x, y)) {
        d.Hit = Rect{};
        d.Found = 1;
        ++FoundCount;
        // One click finds one doll, even where several overlap; the lowest index goes first and
        // the next needs another click.
        break;
      }
    }
  CheckStageDone(stage);
}

void Tqel_FindDirtDollGame::CheckStageDone(int32_t stage) {
  if (FoundCount != 3 * stage) return;
  if (stage >= StageCount) {
    Won = 1;
    EndPending = 1;
    StageStart = FrameNow;
    return;
  }
  Playing = 0;
  LoadStagePicture(stage + 1);
  FoundCount = 0;
  Dolls = {};
  DollKinds = {};
  // The index is zero-based, so entry stage belongs to stage + 1. From here on Stage() returns the
  // new stage.
  StageReached[static_cast<size_t>(stage)] = 1;
  Ready = 1;
  StageStart = FrameNow;
  // Has to follow the clearing of Dolls and DollKinds, which would otherwise wipe the new places.
  PlaceDolls(stage + 1);
}

void Tqel_FindDirtDollGame::LightSpot(int32_t mask, int32_t x, int32_t y) {
  if (mask < 1 || mask > 4 || GameScene == nullptr || MapCharacters == nullptr || MapCharacters->OwnMan == nullptr)
    return;
  // The light map is touched only while the scene shows the map the own character stands on.
  if (GameScene->MapNumber != MapCharacters->OwnMan->MapNumber) return;
  const Tgk_PlainPic* spot = LightMaskPics[mask - 1][0];
  if (spot == nullptr || spot->Pixels == nullptr || FramePic2 == nullptr || FramePic2->Pixels == nullptr) return;
  const int64_t width = std::min(FramePic2->Width, 800), height = std::min(FramePic2->Height, 600);
  // Centres the spot on the given point; 64-bit values keep the sums below from overflowing.
  int64_t left = static_cast<int64_t>(x) - spot->Width / 2;
  int64_t top = static_cast<int64_t>(y) - spot->Height / 2;
  if (left >= width || top >= height || left + spot->Width <= 0 || top + spot->Height <= 0) return;
  Rect r{0, 0, spot->Width, spot->Height};
  // What sticks out at the left or top is cut from the source instead: a spot 100 wide at x = 20
  // would start at -30, so it is read from column 30 and put at 0. The right and bottom edges are
  // then limited to the space left in the frame.
  if (left < 0) r.left = static_cast<int>(-left), left = 0;
  if (top < 0) r.top = static_cast<int>(-top), top = 0;
  r.right = static_cast<int>(std::min<int64_t>(r.right, r.left + (width - left)));
  r.bottom = static_cast<int>(std::min<int64_t>(r.bottom, r.top + (height - top)));
  if (r.Empty()) return;
  MergeIntoLightMask(*spot, r, static_cast<int>(left), static_cast<int>(top), LightMerge::Doubled);
}
