/*
 * Blanks one per-club save entry by writing an empty string.
 */
#include "clubs/TeamInfo.h"

#include "clubs/SaveKeys.h"

void TeamInfo::XoaSaveTatic() { SaveKeys::WriteString(store(), SaveKeys::Key(tenSave, SaveKeys::ClubKey::Tatic), ""); }
