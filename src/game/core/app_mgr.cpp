/*
 * Counts every reachability state other than NotReachable as being connected.
 */
#include "game/core/app_mgr.h"

#include "engine/platform/application.h"

bool AppMgr::HasInternetConnection() const {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
