#pragma once
// The single-font lettering test keeps its width pairs under this name; they
// are the very same pairs the shirt lettering uses.

#include "lettering/PerCharacterKe.h"

using PerCharacterKerning = PerCharacterKe;
