// The read-me link and the homepage button reach the desktop with the right
// path and address; the program's folder is looked up once.
#include "window_fixture.h"

#include <QDesktopServices>
#include <QObject>

namespace pilora::testing {
namespace {

const QString kReadme = QString::fromUtf8("お読みください.txt");

// The folder has a space and Japanese letters, so the check through toLocalFile() shows that the
// path comes back unharmed from its URL form. Two clicks give two opened URLs but one folder
// lookup.
TEST_F(WindowTest, ReadmeLinkOpensTheReadmeBesideTheProgramAndLooksTheFolderUpOnce) {
    folder = QString::fromUtf8("/home/ユーザー/My Games/ピローラ");
    start();
    const QPoint link = boxOf(Item::ReadmeLink).center();
    clickAt(link);
    clickAt(link);
    const QString expected = folder + "/" + kReadme;
    ASSERT_EQ(shell.opened.size(), 2u);
    EXPECT_EQ(shell.opened[0], QUrl::fromLocalFile(expected));
    EXPECT_EQ(shell.opened[0].toLocalFile(), expected);
    EXPECT_EQ(folderLookups, 1);

    // The folder belongs to the window and survives a new game.
    session().reset();
    // The point worked out before the reset is used again, so this also relies on the link keeping
    // its place in a new game.
    clickAt(link);
    EXPECT_EQ(shell.opened.back().toLocalFile(), expected);
    EXPECT_EQ(folderLookups, 1);
}

TEST_F(WindowTest, HomepageButtonOpensTheOneAddress) {
    start();
    // geometry() is in the coordinates of the button's parent while clickAt() takes window
    // coordinates; the two agree only while that parent starts at the window's top left corner.
    clickAt(window->button(Button::Homepage)->geometry().center());
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], QUrl(QString::fromUtf8(kHomepageAddress)));
    EXPECT_EQ(state().score, 0);
}

// One lookup answer and the path ProgramFolder must make of it, both as UTF-8 text.
struct FolderCase {
    const char* found;
    const char* path;
};

class FolderTest : public ::testing::TestWithParam<FolderCase> {};

// A slash is added only where none ends the path: "/opt/pilora" becomes "/opt/pilora/", while "/"
// and "C:/" stay as they are.
TEST_P(FolderTest, EndsInOneSlash) {
    ProgramFolder folder([] { return QString::fromUtf8(GetParam().found); });
    EXPECT_EQ(folder.path(), QString::fromUtf8(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FolderTest,
    ::testing::Values(FolderCase{"/", "/"}, FolderCase{"/opt/pilora", "/opt/pilora/"},
                      FolderCase{"/opt/pilora/", "/opt/pilora/"},
                      FolderCase{"/home/ユーザー/My Games", "/home/ユーザー/My Games/"},
                      FolderCase{"C:/", "C:/"}),
    // Names by position: the cases hold pointers, whose printed
    // bytes would change from run to run.
    [](const ::testing::TestParamInfo<FolderCase>& info) {
        // Gives Case0 to Case4; a case put in the middle renumbers those after it.
        return "Case" + std::to_string(info.index);
    });

TEST(openLocalFile, ReportsWhatTheDesktopAnswered) {
    RecordingShell shell;
    shell.answer = true;
    EXPECT_TRUE(openLocalFile(shell, QStringLiteral("/a b/c.txt")));
    shell.answer = false;
    EXPECT_FALSE(openLocalFile(shell, QStringLiteral("/a b/c.txt")));
    EXPECT_EQ(shell.opened.at(0).toLocalFile(), QStringLiteral("/a b/c.txt"));
}

// Stands where the desktop's default programs would be.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    // Qt calls this by the name given to setUrlHandler, so it must stay a slot that takes one
    // QUrl.
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

TEST(DesktopShell, HandsTheReadmeAndHomepageToTheDesktop) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    DesktopShell shell;
    const QString dir = QString::fromUtf8("/tmp/ゲーム フォルダ/pilora 1.0");
    ProgramFolder folder([&] { return dir; });

    openReadme(shell, folder, kReadme);
    openHomepage(shell, QStringLiteral("https://example.org/pilora"));
    // Handlers hold for the whole process, and the ASSERT below returns early when it fails, so
    // they are removed before any check.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    ASSERT_EQ(catcher.urls.size(), 2u);
    EXPECT_EQ(catcher.urls[0].toLocalFile(), dir + "/" + kReadme);
    EXPECT_EQ(catcher.urls[1].toString(), QStringLiteral("https://example.org/pilora"));
}

}  // namespace
}  // namespace pilora::testing

#include "shell_test.moc"
