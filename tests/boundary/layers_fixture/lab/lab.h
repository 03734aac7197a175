#pragma once

#include "game/lab/stage.h"
