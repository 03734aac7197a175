#pragma once

// The tutorial may use every other folder.
#include "game/battle/tower.h"
#include "game/dialogs/shop.h"
