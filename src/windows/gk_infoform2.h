// The merchant attribute window lives with the character attribute window.
#pragma once

#include "windows/gk_infoform.h"
