// Where a sound file is found: the current folder first, then the program's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "sound_commands/sound_file_lookup.h"

namespace pilora {
namespace {

namespace fs = std::filesystem;
using Where = SoundFileLookup::Where;
using Paths = SoundFileLookup::Paths;

// Two folders on disk, each with some of the sound files.
class LookupOnDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array, and the folder's
        // name is read from it only after the call.
        char pattern[] = "/tmp/pilora-lookup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        cwd_ = (root_ / "cwd").string();
        program_ = (root_ / "program").string();
        fs::create_directories(cwd_);
        fs::create_directories(program_);
        // 111.mid is in both folders, to show which one wins; 222.mid is only in the program's, to
        // show the second step of the search.
        touch(cwd_ + "/111.mid");
        touch(program_ + "/111.mid");
        touch(program_ + "/222.mid");
        fs::create_directories(cwd_ + "/lose3.mp3");  // a folder is not a sound file
        touch(program_ + "/lose3.mp3");
    }
    void TearDown() override { fs::remove_all(root_); }
    // The temporary stream is closed at the end of the statement, so the file is complete when
    // this returns.
    static void touch(const std::string& p) { std::ofstream(p) << "x"; }

    fs::path root_;
    std::string cwd_, program_;
};

TEST_F(LookupOnDiskTest, CurrentFolderFirstThenProgramFolder) {
    // The current folder is passed in, so the process's own need not change. The empty second
    // argument leaves the file check to the lookup itself, which then sees the real files made in
    // SetUp.
    const SoundFileLookup lookup(program_, {}, Paths::Posix, cwd_);
    const struct {
        const char* name;
        std::string path;
        Where where;
    } cases[] = {
        {"111.mid", cwd_ + "/111.mid", Where::CurrentFolder},
        {"222.mid", program_ + "/222.mid", Where::ProgramFolder},
        {"lose3.mp3", program_ + "/lose3.mp3", Where::ProgramFolder},
        // Fails where the game looks first.
        {"gone.mid", cwd_ + "/gone.mid", Where::Nowhere},
        {"/abs/111.mid", "/abs/111.mid", Where::AsNamed},
        {"sub/222.mid", "sub/222.mid", Where::AsNamed},
    };
    // A name with a folder in it comes back unchanged and is not searched for: "sub/222.mid" stays
    // as it is although 222.mid exists in the program's folder. For lose3.mp3 the folder of that
    // name is passed over and the program's file is found.
    for (const auto& c : cases) {
        const SoundFileLookup::Found found = lookup.find(c.name);
        EXPECT_EQ(found.path, c.path) << c.name;
        EXPECT_EQ(found.where, c.where) << c.name;
    }
}

TEST_F(LookupOnDiskTest, WithoutProgramFolderOnlyTheCurrentFolder) {
    const SoundFileLookup lookup({}, {}, Paths::Posix, cwd_);
    // The file does exist in the program's folder, but the lookup was not told of that folder, so
    // the path is the place it did look in.
    EXPECT_EQ(lookup.find("222.mid").path, cwd_ + "/222.mid");
    EXPECT_EQ(lookup.find("222.mid").where, Where::Nowhere);
}

TEST_F(LookupOnDiskTest, NoCurrentFolderMeansTheProcesssOwnAndKeepsTheNameBare) {
    // The current folder belongs to the whole process. Both lookups have to run while it is
    // changed, and it is put back before the results are checked and the folders removed.
    const fs::path before = fs::current_path();
    fs::current_path(cwd_);
    const SoundFileLookup lookup(program_);
    const SoundFileLookup::Found intro = lookup.find("111.mid");
    const SoundFileLookup::Found win = lookup.find("222.mid");
    fs::current_path(before);
    EXPECT_EQ(intro.path, "111.mid");
    EXPECT_EQ(intro.where, Where::CurrentFolder);
    EXPECT_EQ(win.path, program_ + "/222.mid");
}

// A folder named in another script is found, whatever the locale.
TEST_F(LookupOnDiskTest, FindsFilesInAFolderWithJapaneseInItsName) {
    const std::string folder = (root_ / "ピローラ ゲーム").string();
    // Building the path from a u8string marks the bytes as UTF-8, so the conversion does not
    // depend on the locale.
    fs::create_directories(fs::path(std::u8string(folder.begin(), folder.end())));
    touch(folder + "/222.mid");
    EXPECT_EQ(SoundFileLookup(folder).find("222.mid").path, folder + "/222.mid");
}

// Windows' names, with a stand-in for the disk.
TEST(WindowsLookup, NamesAFileAsWindowsWritesIt) {
    // These strings are the whole disk as the lookup sees it, so Windows' rules can be tested on
    // another system. A path must match one of them byte for byte to count as found.
    const std::set<std::string> files = {"111.mid", "C:\\ゲーム\\222.mid", "C:\\lose3.mp3"};
    const auto isFile = [&](const std::string& p) { return files.count(p) > 0; };
    // The program's folder may end in a backslash, a slash or neither; the joined path has one
    // backslash in each case, and "C:\" keeps the one it has. A name not found comes back bare, as
    // no current folder is given. "D:222.mid" counts as a path because of its drive, though it has
    // no separator.
    const struct {
        const char* folder;
        const char* name;
        const char* path;
        Where where;
    } cases[] = {
        {"C:\\ゲーム\\", "111.mid", "111.mid", Where::CurrentFolder},
        {"C:\\ゲーム\\", "222.mid", "C:\\ゲーム\\222.mid", Where::ProgramFolder},
        {"C:\\ゲーム", "222.mid", "C:\\ゲーム\\222.mid", Where::ProgramFolder},
        {"C:\\ゲーム/", "222.mid", "C:\\ゲーム\\222.mid", Where::ProgramFolder},
        {"C:\\", "lose3.mp3", "C:\\lose3.mp3", Where::ProgramFolder},  // a drive's root
        {"C:\\ゲーム\\", "lose3.mp3", "lose3.mp3", Where::Nowhere},
        {"", "222.mid", "222.mid", Where::Nowhere},
        {"C:\\ゲーム\\", "D:\\x.mid", "D:\\x.mid", Where::AsNamed},
        {"C:\\ゲーム\\", "sub\\222.mid", "sub\\222.mid", Where::AsNamed},
        {"C:\\ゲーム\\", "sub/222.mid", "sub/222.mid", Where::AsNamed},
        {"C:\\ゲーム\\", "D:222.mid", "D:222.mid", Where::AsNamed},
    };
    for (const auto& c : cases) {
        const SoundFileLookup::Found found =
            SoundFileLookup(c.folder, isFile, Paths::Windows).find(c.name);
        EXPECT_EQ(found.path, c.path) << c.folder << " " << c.name;
        EXPECT_EQ(found.where, c.where) << c.folder << " " << c.name;
    }
}

}  // namespace
}  // namespace pilora
