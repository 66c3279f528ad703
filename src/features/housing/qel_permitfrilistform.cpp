#include "features/housing/qel_permitfrilistform.h"

std::unique_ptr<Tqel_PermitFriListForm> PermitListWindow;
