// A sibling and the tutorial, neither in the battle's row.
#include "game/lab/lab.h"
#include "game/tutorial/hint.h"
#include "game/world/level.h"
