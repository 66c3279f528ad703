#include "windows/gk_channelpop.h"

#include "ui/form_closing.h"

Tgk_ChannelPop* ChannelPop = nullptr;
