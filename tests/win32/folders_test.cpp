// The program's folder on Windows: one backslash at its end, never two.
#include <gtest/gtest.h>

#include <string>

#include "win32_services/folders.h"
#include "win32_services/utf16.h"

namespace pilora::testing {
namespace {

struct FolderCase {
    // Becomes the end of the test's name, so it may hold only letters and digits.
    const char* name;
    const char* program;  // UTF-8
    const char* folder;
};

class ProgramFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolderTest, EndsInOneBackslash) {
    // The path goes from UTF-8 to UTF-16 and the folder comes back again, so the Japanese row
    // depends on both conversions as well.
    EXPECT_EQ(utf16ToUtf8(folderOfProgram(utf8ToUtf16(GetParam().program))), GetParam().folder);
}

// The folder is everything up to and including the last backslash. A drive's root therefore keeps
// its own, and a bare file name gives an empty folder.
INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramFolderTest,
    ::testing::Values(FolderCase{"DriveRoot", "C:\\pilora.exe", "C:\\"},
                      FolderCase{"Folder", "C:\\Games\\pilora\\pilora.exe", "C:\\Games\\pilora\\"},
                      FolderCase{"Japanese", "D:\\マイ ゲーム\\ピローラ\\pilora.exe",
                                 "D:\\マイ ゲーム\\ピローラ\\"},
                      FolderCase{"Network", "\\\\server\\share\\pilora.exe", "\\\\server\\share\\"},
                      FolderCase{"LongPath", "\\\\?\\C:\\a\\pilora.exe", "\\\\?\\C:\\a\\"},
                      FolderCase{"NoFolder", "pilora.exe", ""}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// A backslash is added only where the folder lacks one. An empty folder gets none, because a
// leading backslash would turn a relative name into a path from the drive's root.
TEST(PathIn, PutsOneBackslashBetweenFolderAndName) {
    EXPECT_EQ(pathIn(u"C:\\", u"お読みください.txt"), u"C:\\お読みください.txt");
    EXPECT_EQ(pathIn(u"C:\\Games", u"111.mid"), u"C:\\Games\\111.mid");
    EXPECT_EQ(pathIn(u"C:\\Games\\", u"111.mid"), u"C:\\Games\\111.mid");
    EXPECT_EQ(pathIn(u"", u"111.mid"), u"111.mid");
}

}  // namespace
}  // namespace pilora::testing
