// The audio libraries are opened at run time; a missing one must leave the game silent, not broken.
#include "sound/sdl_library.h"

#include <gtest/gtest.h>

#include <string>

namespace pilora {
namespace {

struct LibraryCase {
    const char* sdl;
    const char* mixer;
    bool opens;
};

class OpenSdlMixerTest : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(OpenSdlMixerTest, OpensOnlyWhenBothLibrariesAndEveryFunctionAreThere) {
    SdlMixerApi api;
    EXPECT_EQ(openSdlMixer(GetParam().sdl, GetParam().mixer, api), GetParam().opens);
    // Nothing half-resolved is handed out.
    EXPECT_EQ(api.Mix_OpenAudio != nullptr, GetParam().opens);
    EXPECT_EQ(api.SDL_InitSubSystem != nullptr, GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, OpenSdlMixerTest,
    ::testing::Values(LibraryCase{"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0", true},
                      LibraryCase{"libSDL2-2.0.so.0", "libno-such-mixer.so.0", false},
                      LibraryCase{"libno-such-sdl.so.0", "libSDL2_mixer-2.0.so.0", false},
                      // Swapped: SDL2 carries none of the mixer's functions.
                      LibraryCase{"libSDL2_mixer-2.0.so.0", "libSDL2-2.0.so.0", false}),
    // Names by position: the cases hold pointers, whose printed bytes change from run to run.
    [](const ::testing::TestParamInfo<LibraryCase>& info) {
        return "Case" + std::to_string(info.index);
    });

TEST(SdlMixerTest, TheSystemLibraryIsOpenedOnceAndKept) {
    const SdlMixerApi* first = sdlMixer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sdlMixer(), first);
}

}  // namespace
}  // namespace pilora
