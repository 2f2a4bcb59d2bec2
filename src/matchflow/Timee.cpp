/*
 * Sets the time scale on enabling and does not restore it afterwards.
 */
#include "matchflow/Timee.h"

#include "engine/core/Time.h"

void Timee::OnEnable() { time().SetTimeScale(t); }
