// The toolkit's own dialogs (file dialogs, standard buttons) in the system's
// language, as the system's own dialogs speak it.
#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include "platform/Application.h"

namespace lmv {
namespace {

QString ToolkitCancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

TEST(ToolkitTexts, FrenchTextsComeAndGoWithTheLocale) {
    ASSERT_TRUE(UseToolkitTexts(QLocale(QLocale::French, QLocale::France)));
    EXPECT_EQ(ToolkitCancel(), QStringLiteral("Annuler"));
    // A language the toolkit has no texts for leaves its English ones.
    EXPECT_FALSE(UseToolkitTexts(QLocale(QLocale::Swahili, QLocale::Kenya)));
    EXPECT_EQ(ToolkitCancel(), QStringLiteral("Cancel"));
}

}  // namespace
}  // namespace lmv
