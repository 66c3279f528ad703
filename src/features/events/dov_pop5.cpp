#include "features/events/dov_pop5.h"

#include "ui/form_closing.h"

Tdov_Pop_5* EventListPop = nullptr;

void Tdov_Pop_5::ClosePopup() { CloseHeldForm(EventListPop); }

void Tdov_Pop_5::ShowList(int32_t entries, int32_t mode) {
  Entries = entries;
  Mode = mode;
  SetFormShown(this, true);
}
