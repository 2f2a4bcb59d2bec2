/*
 * Copies the two game identifiers from AdConfig and looks up the scene's Gold once.
 */
#include "matchflow/RewardAd.h"

#include "clubs/Gold.h"
#include "engine/core/Scene.h"
#include "matchflow/AdConfig.h"

RewardAd::RewardAd() : AndroId_Id(AdConfig::kAndroidGameId), IOS_id(AdConfig::kIosGameId) {}

void RewardAd::Start() { gol = scene().FindObjectOfType<Gold>(); }
