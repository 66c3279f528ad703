#include "features/fireworks/particlesystem.h"

TParticleSystem* Fireworks = nullptr;
