// The dialogs may use the city beside the battle and the lab.
#include "game/city/plot.h"
#include "game/lab/lab.h"
