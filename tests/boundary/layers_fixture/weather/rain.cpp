// A folder with no row in the map.
#include "game/core/clock.h"
