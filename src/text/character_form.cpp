/*
 * Holds the player's character form and the locale seen at start, and answers which of them
 * applies.
 */
#include "text/character_form.h"

#include "platform/code_page.h"

int ChineseTypeSetting = 0;
bool SimplifiedLocaleAtStart = false;

bool DetectSimplifiedLocale() {
  SimplifiedLocaleAtStart = SimplifiedLocale();
  return SimplifiedLocaleAtStart;
}

bool IsSimplifiedChinese(uint8_t mode) {
  if (mode == 0) return ChineseTypeSetting == 0;
  return SimplifiedLocale();
}
