/*
 * Binds a road point's flag and next link to content names.
 */
#include "game/battle/waypoint.h"

namespace TD {

void Waypoint::Describe(engine::Fields<Waypoint>& f) {
    f.Field("FirstWaypoint", &Waypoint::FirstWaypoint);
    f.Field("NextWaypoint", &Waypoint::NextWaypoint);
}

}  // namespace TD
