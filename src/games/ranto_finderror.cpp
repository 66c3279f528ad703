/*
 * Shows one picture twice and lays small patches over the right copy, which the player must find
 * by clicking. Update loads a stage whenever StagesLeft differs from StageLoaded, so MouseDown
 * moves on simply by lowering StagesLeft. Patch positions come from a table indexed by puzzle and
 * difference, and PatchRect turns them into screen areas shared by drawing, clicks and hints. Draw
 * also keeps the clock, writes the score and ends the game 3 s after it is decided.
 */
#include "games/ranto_finderror.h"

#include <algorithm>
#include <cstdlib>

#include "platform/random.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/table_file.h"
#include "text/gk_tpu_chin.h"

namespace {

std::unique_ptr<Tgk_Mem8bit> LoadOwnedSheet(Tgk_MrgFile* archive, const std::string& entry) {
  auto pic = std::make_unique<Tgk_Mem8bit>();
  LoadGameSheet(archive, entry.c_str(), *pic);
  return pic;
}

bool InRange(int32_t lo, int32_t v, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

namespace {

// Builds the positions without random numbers, so they are the same on every run. Puzzle 0 has all
// twenty listed, puzzles 1 and 14 have their first four, and a grid scan fills the rest. Entries
// the scan cannot fill stay at 0, 0.
DifferenceTable PlaceDifferences() {
  DifferenceTable t{};
  static constexpr int32_t kFirst[20][2] = {{467, 70},  {449, 113}, {438, 139}, {474, 140}, {455, 164},
                                            {420, 178}, {454, 188}, {496, 203}, {429, 212}, {445, 239},
                                            {501, 240}, {413, 244}, {373, 266}, {475, 260}, {477, 297},
                                            {426, 317}, {494, 339}, {422, 362}, {447, 397}, {477, 392}};
  static constexpr int32_t kSecond[4][2] = {{507, 117}, {550, 133}, {415, 154}, {464, 159}};
  static constexpr int32_t kLast[4][2] = {{463, 103}, {402, 111}, {379, 134}, {403, 183}};
  for (size_t d = 0; d < 20; ++d) t[0][d] = {kFirst[d][0], kFirst[d][1]};
  for (size_t p = 1; p < 15; ++p) {
    std::vector<DifferencePoint> placed;
    const auto given = p == 1 ? kSecond : p == 14 ? kLast : nullptr;
    for (size_t d = 0; d < 4 && given != nullptr; ++d) placed.push_back({given[d][0], given[d][1]});
    for (int32_t y = 60; placed.size() < 20 && y <= 401; y += 6)
      for (int32_t x = 346 + static_cast<int32_t>((p * 13 + static_cast<size_t>(y)) % 40); x <= 560 && placed.size() < 20;
           x += 47) {
        bool free = true;
        // A candidate is kept if it is far enough from each placed point on at least one axis.
        for (const DifferencePoint& q : placed)
          free = free && (std::abs(q.X - x) >= kDifferenceSpacing || std::abs(q.Y - y) >= kDifferenceSpacing);
        if (free) placed.push_back({x, y});
      }
    for (size_t d = 0; d < 20 && d < placed.size(); ++d) t[p][d] = placed[d];
  }
  return t;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference may be
// kept.
const DifferenceTable& GameDifferenceTable() {
  static const DifferenceTable table = PlaceDifferences();
  return table;
}

TRanto_FindError::TRanto_FindError() : TMiniGame("TRanto_FindError") {
  Digits.BoardLeft = 86;
  Digits.BoardTop = 16;
  const auto backgrounds = OpenGameArchive("pic\\MirGB3.mrg");
  LoadGameBackground(backgrounds.get(), "GMIST", 640, 480, Background);
  // Kept as a member because LoadStage reads further entries from this archive during play.
  Sheets = OpenGameArchive("pic\\MirGame4.mrg");
  for (Tgk_Mem8bit& t : LifeTokens) LoadGameSheet(Sheets.get(), "GCH", t);
  LoadGameSheet(Sheets.get(), "GOO", Circle);
  LoadGameSheet(Sheets.get(), "GXX", CrossPic);
}

// Out of line: the picture archive is only declared in the header.
TRanto_FindError::~TRanto_FindError() = default;

// Table points are relative to the background, which is drawn at 74, 4; puzzle 0, difference 0 at
// 467, 70 lands at 541, 74. A missing patch gives an empty rectangle.
Rect TRanto_FindError::PatchRect(const Chosen& c) const {
  const DifferencePoint& p =
      Table[static_cast<size_t>(Puzzle)][static_cast<size_t>(std::clamp(c.Difference, 0, 19))];
  const int32_t w = c.Patch != nullptr ? c.Patch->Width : 0, h = c.Patch != nullptr ? c.Patch->Height : 0;
  return Rect{74 + p.X, 4 + p.Y, 74 + p.X + w, 4 + p.Y + h};
}

void TRanto_FindError::LoadStage() {
  if (StagesLeft == StageLoaded) return;
  // Draws again until an unused puzzle turns up, so none repeats within a game. This ends only
  // while at least one of the 15 is unused.
  do {
    Puzzle = static_cast<int32_t>(RandomBelow(15));
  } while (UsedPuzzles[static_cast<size_t>(Puzzle)]);
  UsedPuzzles[static_cast<size_t>(Puzzle)] = true;
  UsedDifferences.fill(false);
  Crosses.clear();
  // Each stage has two more differences than the one before: StagesLeft 2 gives 7, 1 gives 9 and 0
  // gives 11. The count must not exceed 20, or the search for unused differences below would never
  // end.
  const int32_t c = 11 - 2 * StagesLeft;
  Remaining = c;
  Choices.clear();
  Choices.resize(static_cast<size_t>(c));
  Found.clear();
  const std::string number = std::to_string(Puzzle + 1);
  LoadGameSheet(Sheets.get(), ("GB" + number).c_str(), PuzzlePic);
  LoadGameSheet(Sheets.get(), "GDO", HintToken);
  for (Chosen& e : Choices) {
    e.Question = LoadOwnedSheet(Sheets.get(), "GQU");
    int32_t d = 0;
    do {
      d = static_cast<int32_t>(RandomBelow(20));
    } while (UsedDifferences[static_cast<size_t>(d)]);
    UsedDifferences[static_cast<size_t>(d)] = true;
    e.Difference = d;
    // The difference number is padded to two digits: puzzle 2 with d = 4 reads "G305", with d = 9
    // "G310".
    e.Patch = LoadOwnedSheet(Sheets.get(), "G" + number + (d + 1 < 10 ? "0" : "") + std::to_string(d + 1));
    e.NotFound = true;
  }
  // Set last, so later updates return at once until StagesLeft changes.
  StageLoaded = StagesLeft;
}

void TRanto_FindError::Update(int32_t, int32_t) {
  LoadStage();
}

void TRanto_FindError::Hint() {
  std::vector<size_t> open;
  for (size_t i = 0; i < Choices.size(); ++i)
    if (Choices[i].NotFound) open.push_back(i);
  // Leaving here costs no hint and avoids asking for a random index below 0.
  if (open.empty()) return;
  const Chosen& c = Choices[open[RandomBelow(static_cast<uint32_t>(open.size()))]];
  const Rect r = PatchRect(c);
  // Stored relative to the background, so Draw adds 74 and 4 back.
  HintX = r.left - 74 + r.Width() / 2 - Circle.Width / 2;
  HintY = r.top - 4 + r.Height() / 2 - Circle.Height / 2;
  HintTick = FrameNow;
  --HintsLeft;
}

void TRanto_FindError::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (GameState == Instructions) {
    GameState = Playing;
    // Set only here, so the 99 s run across all stages instead of starting afresh with each.
    StartTick = FrameNow;
    return;
  }
  // Until the next update loads the next stage a press is judged on the
  // stage still shown.
  if (Over || GameState != Playing) return;
  const Rect right{414, 55, 414 + PuzzlePic.Width, 55 + PuzzlePic.Height};
  if (!right.Contains(x, y)) {
    // The clickable column shrinks with HintsLeft. Presses outside the right picture never cost a
    // life.
    const Rect column{88, 319, 88 + HintToken.Width, 319 + HintToken.Height * HintsLeft};
    if (HintsLeft > 0 && column.Contains(x, y)) Hint();
    return;
  }
  bool hit = false;
  for (Chosen& c : Choices) {
    if (!PatchRect(c).Contains(x, y)) continue;
    // Set before the NotFound test, so pressing a difference already found costs no life. The loop
    // goes on after a match, so one press finds every overlapping patch under it.
    hit = true;
    if (!c.NotFound) continue;
    c.NotFound = false;
    Found.push_back(c.Difference);
    --Remaining;
  }
  if (hit) {
    if (Remaining == 0) {
      if (StagesLeft == 0)
        GameState = WonAll;
      else
        --StagesLeft;
    }
    return;
  }
  if (--Lives <= 0) {
    Lives = 0;
    GameState = LostLives;
  }
  // At most five crosses are kept per stage, centred on the press; faded ones still count until
  // LoadStage clears the list.
  if (Crosses.size() < 5) Crosses.push_back(Cross{x - CrossPic.Width / 2, y - CrossPic.Height / 2, 0});
}

void TRanto_FindError::Draw(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  const uint32_t now = FrameNow;
  frame.Draw(74, 4, Background, 0);
  if (GameState == Instructions) {
    if (GameFont != nullptr)
      GameFont->DrawTextToPic(244, 164, 0, 0x001F, 0xF800, 300, 40,
                              "游戏说明：请比较左右图片，用滑鼠在右边图片上点选出两图相异之处，亦可使用左下方的令牌来"
                              "使用提示功能。请点选滑鼠开始游戏……",
                              frame, true);
    return;
  }
  frame.Draw(128, 55, PuzzlePic, 0);
  frame.Draw(414, 55, PuzzlePic, 0);
  for (int32_t i = 0; i < Lives && i < 5; ++i) frame.Draw(88, 98 + 38 * i, LifeTokens[static_cast<size_t>(i)], 0);
  for (int32_t i = 0; i < HintsLeft; ++i) frame.Draw(88, 319 + 38 * i, HintToken, 0);
  int32_t q = 0;
  for (const Chosen& c : Choices) {
    // q advances only for open differences, so the remaining question marks close up to the left.
    if (c.NotFound && c.Question != nullptr) frame.Draw(180 + 40 * q++, 12, *c.Question, 0);
  }
  for (const Chosen& c : Choices) {
    if (c.Patch == nullptr) continue;
    const Rect r = PatchRect(c);
    frame.Draw(r.left, r.top, *c.Patch, 0);
    if (!c.NotFound) frame.Draw(r.left + r.Width() / 2 - Circle.Width / 2, r.top + r.Height() / 2 - Circle.Height / 2, Circle, 1);
  }
  for (Cross& c : Crosses) {
    // The counter counts drawn frames, not milliseconds: a cross shows for six frames, hides for
    // four, and is gone after its third showing. Counting stops at 1000, so it cannot overflow.
    if (InRange(0, c.Counter, 5) || InRange(10, c.Counter, 15) || InRange(20, c.Counter, 25))
      frame.Draw(c.X, c.Y, CrossPic, 1);
    if (c.Counter < 1000) ++c.Counter;
  }
  const uint32_t since = now - HintTick;
  // A hint circle blinks three times for 250 ms, and a HintTick of 0 means no hint was given. A
  // difference too large for int32_t turns negative and falls outside the ranges.
  if (HintTick != 0 && (since <= 250 || InRange(500, static_cast<int32_t>(since), 750) ||
                        InRange(1000, static_cast<int32_t>(since), 1250)))
    frame.Draw(74 + HintX, 4 + HintY, Circle, 1);
  if (GameState == Playing && !Over) {
    const uint32_t elapsed = (now - StartTick) / 1000;
    SecondsLeft = elapsed >= 99 ? 0 : 99 - static_cast<int32_t>(elapsed);
    if (elapsed >= 99) {
      GameState = LostTime;
      // Over and EndTick are set here, so the block below shows the defeat in this same frame
      // without marking the end again.
      Over = true;
      EndTick = now;
    }
    Digits.Draw(frame, SecondsLeft);
  }
  if (GameState == LostLives || GameState == WonAll || GameState == LostTime) {
    const bool won = GameState == WonAll;
    DrawGameText(frame, 369, 439, 0xF800, won ? "胜利!" : "失败!", true, 300, 20, 0, 0x001F);
    ActivityScore = won ? 1 : 0;
    // Lost lives and a win are set by MouseDown, so their 3 s start at the first Draw that sees
    // them. SecondsLeft is no longer updated and the digits stand still.
    if (!Over) {
      Over = true;
      EndTick = now;
    }
    if (now - EndTick > 3000) {
      if (!EndAsked) End();
      return;
    }
    Digits.Draw(frame, SecondsLeft);
  }
}
