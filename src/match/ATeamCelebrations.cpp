// Celebrations are their own issue's; a goal calls them, and until they are
// filled in nobody celebrates.

#include "match/ATeam.h"

void ATeam::Vui(const std::optional<std::string>&) {}
void ATeam::Buon() {}
void ATeam::VuiThang(int) {}
