// The stage calls back into the lab that holds it: a circle between the two classes.
#include "game/lab/stage.h"
#include "game/lab/lab.h"
