#include "features/events/mir_letcashgift.h"

TMir_LetCashGift* CashGifts = nullptr;
