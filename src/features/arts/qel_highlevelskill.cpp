#include "features/arts/qel_highlevelskill.h"

Tqel_HighLevelSkill* AdvancedSkillState = nullptr;
