// FluidSynth is opened at run time; a missing one must leave the songs silent, not the game broken.
#include "sound/fluidsynth_library.h"

#include <gtest/gtest.h>

namespace pilora {
namespace {

struct LibraryCase {
    const char* library;
    bool opens;
};

class OpenFluidSynthTest : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(OpenFluidSynthTest, OpensOnlyWithEveryFunction) {
    FluidSynthApi api;
    std::string why;
    EXPECT_EQ(openFluidSynth(GetParam().library, api, &why), GetParam().opens);
    EXPECT_EQ(api.new_fluid_synth != nullptr, GetParam().opens);
    EXPECT_EQ(why.empty(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Libraries, OpenFluidSynthTest,
                         ::testing::Values(LibraryCase{kFluidSynthLibrary, true},
                                           LibraryCase{"libno-such-fluidsynth.so.3", false},
                                           // A library, but not FluidSynth.
                                           LibraryCase{"libSDL2-2.0.so.0", false}),
                         [](const ::testing::TestParamInfo<LibraryCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(FluidSynthTest, EachLibraryIsOpenedOnceAndKept) {
    const FluidSynthApi* first = fluidSynth(kFluidSynthLibrary);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fluidSynth(kFluidSynthLibrary), first);
    std::string why;
    EXPECT_EQ(fluidSynth("libno-such-fluidsynth.so.3", &why), nullptr);
    EXPECT_NE(why.find("libno-such-fluidsynth.so.3"), std::string::npos) << why;
    why.clear();
    EXPECT_EQ(fluidSynth("libno-such-fluidsynth.so.3", &why), nullptr);
    EXPECT_FALSE(why.empty());  // the reason is kept with the failure
}

}  // namespace
}  // namespace pilora
