#include "features/ships/mir_ammumanager.h"

TMir_AmmuManager* ShotManager = nullptr;
