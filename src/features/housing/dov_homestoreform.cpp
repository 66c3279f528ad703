/*
 * Puts stored furniture into a fixed table, where only a zero key with a zero count is free.
 */
#include "features/housing/dov_homestoreform.h"

std::unique_ptr<TDOV_HomeStoreForm> HomeStoreWindow;

bool TDOV_HomeStoreForm::AddEntry(uint8_t key, uint16_t count) {
  for (Entry& e : Entries)
    if (e.Key == 0 && e.Count == 0) {
      e = {key, count};
      return true;
    }
  return false;
}
