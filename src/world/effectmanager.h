// The timed item effects that run on the own character. Grown as the item
// effects are built.
#pragma once

#include "res/effect_table.h"

class TEffectManager : public TEffectBasicManager {};

// Made by the main window at start-up and kept to the end; null before.
extern TEffectManager* ItemEffects;
