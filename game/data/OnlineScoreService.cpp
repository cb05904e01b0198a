/*
 * Every request for the online score service gets null here, so no connection is ever made.
 */
#include "game/data/OnlineScoreService.h"

std::unique_ptr<OnlineScoreService> CreateUnavailableScoreService() { return nullptr; }
