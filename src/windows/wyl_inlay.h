// The inlay window (gems set into equipment). Grown when the inlay service
// is built; a trade is refused while it is open.
#pragma once

#include "ui/gk_form.h"

class TWyl_Inlay : public Tgk_Form {};

// The inlay window; null while it is not open.
extern TWyl_Inlay* InlayWindow;
