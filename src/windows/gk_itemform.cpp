#include "windows/gk_itemform.h"

#include "ui/form_closing.h"

Tgk_ItemForm* InventoryWindow = nullptr;
