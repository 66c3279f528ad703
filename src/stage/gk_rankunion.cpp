#include "stage/gk_rankunion.h"

Tgk_RankUnion RankEntry;
