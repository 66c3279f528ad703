#include "windows/qel_wugontrain.h"

std::unique_ptr<Tqel_WuGonTrain> TeachingWindow;
std::unique_ptr<Tqel_WuGonTrainInfo> ApprenticeOfferWindow;
std::unique_ptr<Tqel_LearnRestriction> LearnConditionsWindow;
