#include "features/events/dov_pop5.h"

#include "ui/form_closing.h"

Tdov_Pop_5* EventListPop = nullptr;

void Tdov_Pop_5::ClosePopup() { CloseHeldForm(EventListPop); }
