/*
 * Reads and writes the TimeState of whatever Runtime::Current() returns, holding no clock of its
 * own; time() and unscaledTime() narrow double clocks to float.
 */
#include "engine/core/time.h"

#include "engine/core/runtime.h"

namespace engine {
namespace {
TimeState& T() {
    return Runtime::Current().time();
}
}  // namespace

float Time::time() {
    return float(T().time);
}
double Time::timeAsDouble() {
    return T().time;
}
float Time::deltaTime() {
    return T().deltaTime;
}
float Time::unscaledTime() {
    return float(T().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return T().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
uint64_t Time::frameCount() {
    return T().frameCount;
}
float Time::timeScale() {
    return T().timeScale;
}
// A negative scale is stored as 0, so passing -0.5 has the same effect as passing 0.
void Time::SetTimeScale(float scale) {
    T().timeScale = scale < 0 ? 0 : scale;
}

}  // namespace engine
