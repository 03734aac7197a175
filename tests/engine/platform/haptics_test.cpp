#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/platform/haptics.h"

namespace {

using engine::HapticPreset;
using engine::HapticRequest;
using engine::Haptics;

TEST(Haptics, RequestsAreRecordedWithTheirFrame) {
    engine::Runtime rt;
    Haptics::Reset();
    rt.Step(0.016f);
    Haptics::PlayPreset(HapticPreset::HeavyImpact);
    rt.Step(0.016f);
    Haptics::PlayTransient(0.3f, 0.7f);
    ASSERT_EQ(Haptics::Requests().size(), 2u);
    const HapticRequest& a = Haptics::Requests()[0];
    const HapticRequest& b = Haptics::Requests()[1];
    EXPECT_EQ(a.kind, HapticRequest::Kind::Preset);
    EXPECT_EQ(a.preset, HapticPreset::HeavyImpact);
    EXPECT_EQ(a.frame, 1u);
    EXPECT_EQ(b.kind, HapticRequest::Kind::Transient);
    EXPECT_FLOAT_EQ(b.intensity, 0.3f);
    EXPECT_FLOAT_EQ(b.sharpness, 0.7f);
    EXPECT_EQ(b.frame, 2u);
    Haptics::Reset();
    EXPECT_TRUE(Haptics::Requests().empty());
}

// A battle asks for pulses every few frames for hours; the record of them must not grow with it,
// and what it keeps is the latest requests in order.
TEST(Haptics, TheRecordStaysBoundedAndKeepsTheLatestInOrder) {
    Haptics::Reset();
    const size_t total = 3 * Haptics::kRequestsKept + 7;
    for (size_t i = 0; i < total; ++i) Haptics::PlayTransient(float(i) / float(total), 0.5f);
    Haptics::PlayPreset(HapticPreset::Success);
    const auto& kept = Haptics::Requests();
    ASSERT_LE(kept.size(), Haptics::kRequestsKept);
    ASSERT_GE(kept.size(), Haptics::kRequestsKept / 2);
    EXPECT_EQ(kept.back().preset, HapticPreset::Success);
    for (size_t i = 1; i + 1 < kept.size(); ++i)
        ASSERT_LT(kept[i - 1].intensity, kept[i].intensity) << "out of order at " << i;
    EXPECT_FLOAT_EQ(kept[kept.size() - 2].intensity, float(total - 1) / float(total));
    Haptics::Reset();
}

// On a rumble motor the impacts must still feel ordered by weight, and None must do nothing.
TEST(Haptics, RumblesFollowTheWeightOfThePreset) {
    const auto light = Haptics::RumbleFor(HapticPreset::LightImpact);
    const auto medium = Haptics::RumbleFor(HapticPreset::MediumImpact);
    const auto heavy = Haptics::RumbleFor(HapticPreset::HeavyImpact);
    EXPECT_LT(light.strength, medium.strength);
    EXPECT_LT(medium.strength, heavy.strength);
    EXPECT_EQ(Haptics::RumbleFor(HapticPreset::None).milliseconds, 0u);
    EXPECT_EQ(Haptics::RumbleFor(HapticPreset(42)).milliseconds, 0u);
    EXPECT_LT(Haptics::RumbleFor(0.5f, 1.0f).milliseconds, Haptics::RumbleFor(0.5f, 0.0f).milliseconds);
    EXPECT_FLOAT_EQ(Haptics::RumbleFor(7.0f, 0.5f).strength, 1.0f);
}

}  // namespace
