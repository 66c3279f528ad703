/*
 * Turns a book id into a skill and a level tier and decides from them whether practice may begin.
 * CanPracticeFromBook only checks, and clears the state on refusal; StartBookPractice checks again
 * for itself before it sets the practice state and the cursor and sends the request.
 */
#include "world/skillbook.h"

#include <iterator>

#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"

namespace {

// The skill of each block of ten ids inside a series.
constexpr int32_t kBookBlockSkills[11] = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
constexpr const char* kBookNoVigourText = "精不足 无法修炼";

void BookNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

uint16_t OwnVigour() { return OwnRole != nullptr ? OwnRole->Essence : 0; }

bool BookFitsOwnLevel(uint16_t bookId) {
  const int32_t skill = BookSkillIndex(bookId);
  // The -1 of an id that is no book must be caught before it indexes CommonSkills.
  if (skill < 0 || OwnRole == nullptr) return false;
  return BookFitsLevel(bookId, OwnRole->CommonSkills[skill].Level);
}

void RefuseBook(Tqel_HighLevelSkill& state) {
  state.ChosenItem = 0;
  state.PracticeItem = 0;
}

}  // namespace

int32_t BookSkillIndex(uint16_t bookId) {
  // Each series holds eleven blocks of ten ids. Book 63205 is 23 past 63182, so block 2, skill 7.
  for (uint16_t first : kBookSeriesStarts)
    if (bookId >= first && bookId < first + 110) return kBookBlockSkills[(bookId - first) / 10];
  return -1;
}

bool BookFitsLevel(uint16_t bookId, int32_t level) {
  if (level < 0 || level > 99) return false;
  // Book 63205 gives tier 4, which fits levels 30 to 39. Levels from 90 compute 10, which no
  // remainder reaches, hence the separate case for tier 0.
  const int32_t tier = (bookId - 1) % 10;
  return level / 10 + 1 == tier || (tier == 0 && level >= 90);
}

bool CanPracticeFromBook(Tqel_HighLevelSkill& state, uint16_t bookId) {
  if (OwnVigour() < kBookPracticeMinVigour) {
    BookNotice(kBookNoVigourText);
    RefuseBook(state);
    return false;
  }
  if (!BookFitsOwnLevel(bookId)) {
    RefuseBook(state);
    return false;
  }
  return true;
}

bool StartBookPractice(Tqel_HighLevelSkill& state, uint16_t bookId) {
  if (OwnVigour() < kBookPracticeMinVigour) {
    state.ChosenItem = 0;
    BookNotice(kBookNoVigourText);
    return false;
  }
  // Tested apart from the level so that an id that is no book is refused silently, while a
  // misfitting book brings a notice.
  if (BookSkillIndex(bookId) < 0) {
    state.ChosenItem = 0;
    return false;
  }
  if (!BookFitsOwnLevel(bookId)) {
    BookNotice("修练书的等级不符");
    state.ChosenItem = 0;
    return false;
  }
  state.TrainingKind = 2;
  state.PracticeItem = bookId;
  if (OwnRole != nullptr) OwnRole->WorkState = 2;
  if (GameCursor != nullptr) {
    GameCursor->LoadShapeFromFile(kBookPracticeCursorShape, kBookPracticeCursorShape, kBookPracticeCursor);
    GameCursor->SetMode(kBookPracticeCursorShape);
    GameCursor->SetArmed(true);
  }
  if (GameSender != nullptr) GameSender->SendBookTraining(WordToBytes(bookId));
  return true;
}
