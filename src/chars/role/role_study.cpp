// Learning from books: the checks before a study request leaves, and the
// server's study result applied to the art or skill studied.
#include <charconv>
#include <string>

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Handles learning from books in two halves: StudyBook checks the role and sends the request, and
// ApplyStudyResult later stores what the server reports. Three book ids have their own conditions,
// and all others share the general path at the end. Nothing is spent when a request is sent;
// learning points and essence change only with the result. MartialArtCount, recounted there, is
// what the general path tests for a full list.
constexpr uint16_t kSkillBook = 35041;
constexpr uint16_t kAuraBook = 35048;
constexpr uint16_t kArt1007Book = 35052;
constexpr const char* kReadingCursor = "cursor\\cur29_02.ani";
constexpr int32_t kReadingShape = 15;

// The reading cursor shows and holds its mode from now on; the next study
// waits for the hold to pass.
void ShowReadingCursor() {
  if (GameCursor == nullptr) return;
  LoadGameCursorFile(kReadingShape, kReadingCursor);
  GameCursor->LastShapeFile = kReadingCursor;
  GameCursor->SetMode(kReadingShape);
  // The pending flag and the start time go together: they begin the hold at the current frame.
  GameCursor->ClickPending = 1;
  GameCursor->CountdownStart = FrameNow;
}

void SendStudy(uint16_t item, uint16_t key, uint8_t extra) {
  if (GameSender != nullptr) GameSender->SendBookLearning(item, key, extra);
}

std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return std::string();
  // At least one character is not a space here, so the search from the end cannot fail. Only
  // spaces are cut, not tabs.
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

// Each failed check shows its notice and returns before anything is sent, so the order of the
// checks decides which notice the player sees.
void Tgk_Role::StudyBook(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (itemId == kSkillBook) {
    if (Spirit < 15) return LogNotice("神不足");
    if (Skill15Level > 50) return LogNotice("此书已阅读完毕");
    SendStudy(itemId, secondKey, extra);
    ShowReadingCursor();
    return;
  }
  if (itemId == kAuraBook) {
    if (Spirit < 20) return LogNotice("神不足");
    if (KillingAura <= 0) return LogNotice("杀气已除");
    SendStudy(itemId, secondKey, extra);
    ShowReadingCursor();
    return;
  }
  if (itemId == kArt1007Book) {
    if (Essence < 20) return LogNotice("精不足");
    if (Spirit < 20) return LogNotice("神不足");
    if (LearningPoints == 0) return LogNotice("学习点数不足");
    // Only an art 1007 already at level 30 or more stops the study; a role without it may go on.
    for (const MartialArtSlot& s : MartialArts)
      if (s.ArtId == 1007 && s.Level >= 30) return LogNotice("武功等级过高，无法再练");
    SendStudy(itemId, secondKey, extra);
    return;
  }
  if (MartialArtCount == 50) return LogNotice("可以学习的特殊武功已经满了");
  // Insight lowers the cost by one per two points: 10 needs 15 Spirit. From 36 upwards the formula
  // gives 2 or less, and the second test keeps the minimum at 2.
  const int32_t needed = 20 - Insight / 2;
  if (Spirit < needed || Spirit < 2) return LogNotice("神不足");
  // Only the book's item id goes out for these books.
  SendStudy(itemId, 0, 0);
}

void Tgk_Role::ApplyStudyResult(const std::string& text, bool quiet) {
  // art id, level, value, learning points, essence; each ends with an '@'.
  int64_t n[5] = {};
  const char* p = text.data();
  const char* const end = p + text.size();
  for (int64_t& v : n) {
    const auto r = std::from_chars(p, end, v);
    // The last number needs its '@' too, as in 1007@5@1200@30@80@. Leading spaces or a plus sign
    // are refused as well, since from_chars does not skip them.
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != '@') throw RangeError("study result: not five numbers");
    p = r.ptr + 1;
  }
  if (p != end) throw RangeError("study result: more than five numbers");
  const auto word = [](int64_t v) { return v >= 0 && v <= 65535; };
  // All five numbers are checked before the first one is stored, so a refused text leaves the role
  // unchanged.
  if (!word(n[0]) || !word(n[1]) || !word(n[3]) || !word(n[4]) || n[2] < INT32_MIN || n[2] > INT32_MAX)
    throw RangeError("study result: a number out of range");
  const auto art = static_cast<uint16_t>(n[0]);
  const auto level = static_cast<uint16_t>(n[1]);
  const auto value = static_cast<int32_t>(n[2]);
  LearningPoints = static_cast<uint16_t>(n[3]);
  Essence = static_cast<uint16_t>(n[4]);
  // The fifteen basic skills map straight to their index: 8001 is entry 0 and 8015 entry 14.
  if (art >= 8001 && art <= 8015) {
    BasicSkills[art - 8001].Level = level;
    BasicSkills[art - 8001].Exp = value;
  } else if (art == 55555) {
    Skill15Level = level;
    Skill15Exp = value;
  } else {
    MartialArtSlot* slot = nullptr;
    for (MartialArtSlot& s : MartialArts)
      if (s.ArtId == art) {
        slot = &s;
        break;
      }
    // A new art takes the first empty slot. With no slot free its level and value are dropped,
    // though the points and essence above are already stored.
    if (slot == nullptr)
      for (MartialArtSlot& s : MartialArts)
        if (s.ArtId == 0) {
          slot = &s;
          slot->ArtId = art;
          break;
        }
    if (slot != nullptr) {
      slot->Level = level;
      slot->Value = value;
    }
    uint8_t count = 0;
    for (const MartialArtSlot& s : MartialArts)
      if (s.ArtId != 0) ++count;
    MartialArtCount = count;
  }
  // Quiet leaves out only the notice; the result has been applied by now.
  if (quiet) return;
  const std::string name = KFData != nullptr ? Trimmed(KFData->GetKFName(art, 0)) : std::string();
  const std::string notice = "研读" + name + "后，" + "目前的精：" + std::to_string(Essence);
  LogNotice(notice.c_str());
}
