/*
 * Checks that a fresh runtime creates an object with its given name.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

TEST(Smoke, Builds) {
    engine::Runtime rt;
    auto* g = rt.ActiveScene().CreateObject("A");
    EXPECT_EQ(g->Name(), "A");
}
