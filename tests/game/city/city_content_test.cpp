/*
 * Checks the shipped city content against what the builder relies on: the choices at each build
 * point, the named sprites and the clips of the builder's sounds. CityFixture creates the
 * CityBuilder template from that content, and tests that look at grounds or sounds enter the
 * builder first. Object names go into the failure messages, so a failure leads straight to the
 * object concerned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/sprite_library.h"
#include "game/city/city_fixture.h"
#include "game/services/fx_type.h"

namespace city_test {
namespace {

class CityContentTest : public CityFixture {};

TEST_F(CityContentTest, NineGroundsOfBuildPointsOfferThreeDifferentBuildingsEach) {
    Enter(false);
    ASSERT_GE(Manager().Grounds.size(), size_t(CityBuilder::GROUND_COUNT));
    std::set<std::string> kinds;
    for (size_t g = 0; g < Manager().Grounds.size(); ++g) {
        const BuildGround& ground = Ground(int(g));
        EXPECT_FALSE(ground.BuildPoints.empty()) << ground.gameObject().Name();
        ASSERT_NE(ground.builderPlatformCanvas.Get(), nullptr) << ground.gameObject().Name();
        for (const auto& point : ground.BuildPoints) {
            ASSERT_EQ(point->ChoiceCount(), 3)
                << ground.gameObject().Name() << "/" << point->gameObject().Name();
            // Three choices with different names leave three entries here; if two shared a name,
            // the set would hold two.
            std::set<std::string> here;
            for (const auto& b : point->Buildings) {
                ASSERT_TRUE(b->previewTemplate) << b->gameObject().Name();
                EXPECT_EQ(b->previewTemplate.Name(), b->gameObject().Name())
                    << "a pedestal copies the building itself";
                EXPECT_NE(b->previewChild.Get(), nullptr) << b->gameObject().Name();
                here.insert(b->previewTemplate.Name());
            }
            EXPECT_EQ(here.size(), 3u) << point->gameObject().Name() << " offers the same model twice";
            // Names are gathered over every ground, so a model offered at several points counts
            // once towards the minimum below.
            kinds.insert(here.begin(), here.end());
        }
    }
    EXPECT_GE(kinds.size(), 9u) << "houses, a mill, a tower, a well and more";
}

TEST_F(CityContentTest, EveryRivalFlagAndCityIconIsAPicture) {
    const auto* sprites = Tarvex::Constants::Const::Sprites();
    ASSERT_NE(sprites, nullptr);
    // The minimum also keeps the loop below from passing on an empty list.
    EXPECT_GE(sprites->flags.size(), 8u);
    for (const std::string& flag : sprites->flags)
        EXPECT_TRUE(engine::SpriteLibrary::Instance().Has(flag)) << flag;
    for (const char* icon : {"Hammer", "Bomb", "House"})
        EXPECT_TRUE(engine::SpriteLibrary::Instance().Has(icon)) << icon;
}

TEST_F(CityContentTest, TheBuildersOwnSoundsAreClipsTheGameMakes) {
    Enter(false);
    const auto sources = builder->gameObject().GetComponentsInChildren<engine::AudioSource>(true);
    // With no sources found, the loop below would check nothing and pass.
    EXPECT_GE(sources.size(), 2u) << "the bar's tick and the hammer's blows";
    for (const engine::AudioSource* source : sources)
        EXPECT_NE(std::find(kFxTypeNames.begin(), kFxTypeNames.end(), source->Clip), kFxTypeNames.end())
            << source->gameObject().Name() << ": " << source->Clip;
}

}  // namespace
}  // namespace city_test
