#include "shared/PictureFileDialog.h"

#include <QFileDialog>
#include <QLabel>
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

}  // namespace
}  // namespace lmv
