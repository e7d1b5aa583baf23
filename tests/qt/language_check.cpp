// The desktop's language reaches the window: run once under an English
// locale and once under the C locale (tests/qt/CMakeLists.txt), each saying
// in PILORA_EXPECT_LANGUAGE which language the player must get.
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

#include "board/messages.h"
#include "qt/command_line.h"
#include "tests/qt/window_fixture.h"

namespace pilora::testing {
namespace {

bool hasJapanese(const std::string& text) {
    for (const Character& c : characters(text))
        if (c.code >= 0x3000) return true;
    return false;
}

TEST_F(WindowTest, TheDesktopsLanguageIsTheWindows) {
    const std::optional<Language> expected =
        languageNamed(qEnvironmentVariable("PILORA_EXPECT_LANGUAGE").toStdString());
    ASSERT_TRUE(expected) << "PILORA_EXPECT_LANGUAGE must be ja or en";
    ASSERT_EQ(systemLanguage(), *expected) << qPrintable(QLocale::system().name());
    language = systemLanguage();
    start(sameFace(0));

    for (const ButtonDesign& design : buttonDesigns()) {
        const std::string shown = window->button(design.button)->text().toStdString();
        EXPECT_EQ(shown, buttonText(design.button, *expected));
        EXPECT_EQ(hasJapanese(shown), *expected == Language::Japanese) << shown;
    }
    // Every label in the language, a lament too; the score has no words.
    const auto expectLabels = [&] {
        for (const SceneItem& item : session().board()->scene()) {
            if (!item.placed || item.kind == Item::Score) continue;
            EXPECT_EQ(hasJapanese(item.text), *expected == Language::Japanese) << item.text;
        }
    };
    expectLabels();
    // Tile 8 loses its supports and lands.
    for (int i : {33, 34, 35, 1}) clickTileAt(i);
    random.queueLament(2);
    for (int tick = 0; tick < 13; ++tick) session().tick(Tick::Fall);
    ASSERT_TRUE(findItem(Item::Lament));
    expectLabels();

    // The link opens the language's read-me.
    clickAt(boxOf(Item::ReadmeLink).center());
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_TRUE(
        shell.opened[0].toLocalFile().endsWith(QString::fromUtf8(readmeFileName(*expected))));
}

}  // namespace
}  // namespace pilora::testing
