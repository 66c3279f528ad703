/*
 * Defines three global window owners, each empty until a window is assigned.
 */
#include "features/arts/qel_wugontrain.h"

std::unique_ptr<Tqel_WuGonTrain> TeachingWindow;
std::unique_ptr<Tqel_WuGonTrainInfo> TeachOfferWindow;
std::unique_ptr<Tqel_LearnRestriction> LearnRestrictionWindow;
