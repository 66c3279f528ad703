#include "world/ground/flashpicmanager.h"

TFlashPicManager* FlashPics = nullptr;
