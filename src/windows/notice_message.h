// Notices and miscellaneous records of server type 93 (takes the payload
// alone). Until the notice records are built, the message goes to the stage
// machine's recorder of unhandled messages.
#pragma once

#include <string>

void HandleNoticeMessage(const std::string& payload);
