#include "shared/PictureFileDialog.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestEnvironment.h"

namespace lmv {
namespace {

// The picture the dialog opens on is previewed before any click, whether it
// was selected before or after the preview was added.
TEST(PicturePreview, TheFileSelectedWhenTheDialogOpensShowsWithoutAClick) {
    const auto picture = test::TestFolder() / "Wide.bmp";
    test::WriteBmp24(picture, test::MakePatternBitmap(320, 100));
    for (const bool selectFirst : {true, false}) {
        QFileDialog dialog(nullptr, QString(), QString::fromStdString(picture.parent_path().string()),
                           QStringLiteral("Image files (*.bmp)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        if (selectFirst) dialog.selectFile(QString::fromStdString(picture.string()));
        AddPicturePreview(dialog);
        if (!selectFirst) dialog.selectFile(QString::fromStdString(picture.string()));
        dialog.show();
        const auto* preview = dialog.findChild<QLabel*>("lblPicturePreview");
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->pixmap().size(), QSize(160, 50)) << "selected first " << selectFirst;
    }
}

// A name typed in the name field shows its picture in place of the one
// selected, and a name of no picture shows none.
TEST(PicturePreview, ANameTypedInTheNameFieldIsPreviewed) {
    const auto folder = test::TestFolder() / "typed";
    test::WriteBmp24(folder / "Tall.bmp", test::MakePatternBitmap(50, 200));
    test::WriteBmp24(folder / "Wide.bmp", test::MakePatternBitmap(320, 100));
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(folder.string()),
                       QStringLiteral("Image files (*.bmp)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.selectFile(QString::fromStdString((folder / "Wide.bmp").string()));
    AddPicturePreview(dialog);
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    const auto* preview = dialog.findChild<QLabel*>("lblPicturePreview");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->pixmap().size(), QSize(160, 50));
    // Typed into the field that has the focus, as a person types.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    name->setFocus();
    ASSERT_TRUE(name->hasFocus());
    name->clear();
    QTest::keyClicks(name, "Tall.bmp");
    EXPECT_EQ(preview->pixmap().size(), QSize(40, 160)) << name->text().toStdString();
    QTest::keyClick(name, 'x');
    EXPECT_TRUE(preview->pixmap().isNull()) << "Tall.bmpx is no picture";
}

}  // namespace
}  // namespace lmv
