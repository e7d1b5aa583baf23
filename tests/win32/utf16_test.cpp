// UTF-8 to UTF-16 and back, as the wide-character calls get the game's texts.
#include <gtest/gtest.h>

#include <string>

#include "win32_services/utf16.h"

namespace pilora::testing {
namespace {

// Checks the conversion from UTF-8 to UTF-16 against a table of whole and broken byte sequences,
// then the way back. Broken input in either direction is expected to yield U+FFFD in its place
// while the text around it survives.
struct Utf16Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class Utf16Test : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Test, Converts) { EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16); }

// A full-length sequence with a forbidden value gives one U+FFFD for all its bytes, as E0 80 AF
// does; C0 cannot lead, so C0 and AF give one each. U+1F004 less 0x10000 is 0xF004, which splits
// into D83C and DC04.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16Test,
    ::testing::Values(Utf16Case{"Empty", "", u""},
                      Utf16Case{"Command", "play \"111.mid\"", u"play \"111.mid\""},
                      Utf16Case{"Readme", "C:\\ゲーム\\お読みください.txt",
                                u"C:\\ゲーム\\お読みください.txt"},
                      Utf16Case{"TwoByteForms", "\xC2\xA9\xDF\xBF", u"\u00A9\u07FF"},
                      // Beyond the basic plane: a surrogate pair.
                      Utf16Case{"FourBytes", "a\xF0\x9F\x80\x84z", u"a\U0001F004z"},
                      Utf16Case{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
                      // A sequence cut short by a plain character keeps that character.
                      Utf16Case{"CutShort", "\xE3\x81q", u"\uFFFDq"},
                      Utf16Case{"CutAtEnd", "x\xE3\x81", u"x\uFFFD"},
                      Utf16Case{"Overlong", "\xE0\x80\xAF", u"\uFFFD"},
                      Utf16Case{"BadLead", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      Utf16Case{"Surrogate", "\xED\xA0\x80", u"\uFFFD"},
                      Utf16Case{"PastTheLast", "\xF4\x90\x80\x80", u"\uFFFD"}),
    [](const ::testing::TestParamInfo<Utf16Case>& info) { return std::string(info.param.name); });

TEST(Utf16Back, TheGameTextsSurviveTheRoundTrip) {
    // Only well-formed texts belong here: a broken byte would come back as EF BF BD and differ.
    for (const std::string text :
         {"", "お読みください.txt", "C:\\My Games\\ピローラ\\", "a\xF0\x9F\x80\x84"})
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
}

TEST(Utf16Back, AnUnpairedSurrogateBecomesTheReplacement) {
    // The expected literal is split because a b right after \xBD would be read as another hex
    // digit.
    EXPECT_EQ(utf16ToUtf8(std::u16string(u"a") + char16_t(0xD800) + u"b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace pilora::testing
