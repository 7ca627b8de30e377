// Every caption of the configuration panel and of the dialogs it opens fits
// its control in English and in French, in each layout of the panel.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "RecordingScreenSaverControl.h"
#include "SaverWindows.h"
#include "TestEnvironment.h"
#include "platform/Registry.h"
#include "screensaver/GradientSetup_fm.h"
#include "screensaver/ImageList_fm.h"
#include "screensaver/Panorama_fm.h"

namespace lmv::test {
namespace {

// Here the name stands for the program's key in the registry, under which Open stores the
// settings.
const std::string kSaver = ScreenSaverKey("Lumivista");

// Removes the mark of a keyboard shortcut, which takes no width of its own: "&Open" becomes
// "Open". Of a doubled "&&" the first is kept and the second removed, so "A && B" is measured as
// "A & B".
QString Plain(QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
}

// The pixels a caption needs beside its indicator, or in a plain label.
int NeededWidth(const QWidget* control, const QString& text) {
    // Measured with the control's own font and style, so a control with a font different from its
    // window's is judged correctly.
    const int advance = control->fontMetrics().horizontalAdvance(Plain(text));
    const QStyle* style = control->style();
    if (qobject_cast<const QCheckBox*>(control))
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control) + advance;
    if (qobject_cast<const QRadioButton*>(control))
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, control) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, control) + advance;
    if (qobject_cast<const QPushButton*>(control)) return advance + 4;  // inside the button's frame
    return advance;
}

// "name: needs N, has W" for each caption cut in this window.
std::vector<std::string> CutCaptions(const QWidget* top) {
    std::vector<std::string> cut;
    const auto check = [&](const QWidget* control, const QString& text) {
        // isVisibleTo asks whether the control would show if the window did, so the window need
        // not be on the screen. Controls hidden in the current layout are left out, which is why
        // each layout has its own test.
        if (text.isEmpty() || !control->isVisibleTo(top)) return;
        const int needed = NeededWidth(control, text);
        if (needed > control->width())
            cut.push_back(control->objectName().toStdString() + " \"" + text.toStdString() + "\": needs " +
                          std::to_string(needed) + ", has " + std::to_string(control->width()));
    };
    for (const QAbstractButton* button : top->findChildren<QAbstractButton*>()) {
        // A button with an icon is not measured, since its text is not all it has to fit.
        if (button->icon().isNull()) check(button, button->text());
    }
    for (const QLabel* label : top->findChildren<QLabel*>()) {
        // A label that wraps or has line breaks spreads its text over several lines, so the width
        // of the text as one line says nothing about whether it fits.
        if (!label->wordWrap() && !label->text().contains('\n')) check(label, label->text());
    }
    return cut;
}

// One text for all lines, so that comparing it with "" prints every cut caption of a window in a
// single failure.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

class CaptionFit : public testing::TestWithParam<int> {
protected:
    // The settings go into the store before the window is made, so that it starts with them. The
    // test's parameter is the language, and the map mark is shown by hand so that its caption is
    // measured too.
    void Open(bool bubblesEnabled, const std::string& picture) {
        Registry registry;
        ASSERT_TRUE(registry.WriteString(kSaver, "ImageFileName", picture));
        ASSERT_TRUE(registry.WriteInteger(kSaver, "TitleDisplay", 1));
        ASSERT_TRUE(registry.WriteBool(kSaver, "BubblesEnabled", bubblesEnabled));
        ASSERT_TRUE(registry.WriteBool(kSaver, "HotKeysEnabled", true));
        ASSERT_TRUE(registry.WriteInteger(kSaver, "Language", GetParam()));
        window = MakeSaverWindow("/c");
        window->AskRemoveMissingImages();
        window->lblMapMark->show();
    }
    // The file exists but holds no image data; these tests need its path, not its contents.
    std::string Picture() {
        const auto path = TestFolder() / "p.jpg";
        WriteBytes(path, "picture");
        return path.string();
    }
    ScopedRecordingScreenSaverControl control;
    std::unique_ptr<TfrmScreenSaver> window;
};

TEST_P(CaptionFit, TheTitleLayoutAndTheRunOptions) {
    Open(true, Picture());
    EXPECT_EQ(Joined(CutCaptions(window.get())), "");
}

TEST_P(CaptionFit, TheLogoLayout) {
    Open(false, Picture());
    window->cbxTitle->setCurrentIndex(1);
    // The handler is called directly after the index is set, so the panel takes the logo layout
    // before the logo's name is filled in and measured.
    window->cbxTitleChange();
    window->LogoFilename = Picture();
    window->ShowLogoName();
    EXPECT_EQ(Joined(CutCaptions(window.get())), "");
}

TEST_P(CaptionFit, WithoutAPictureAndInTheDialogs) {
    Open(false, "");
    EXPECT_EQ(Joined(CutCaptions(window.get())), "");
    // The dialogs are measured without being opened, each as its own top, so their captions count
    // although neither they nor the panel is on the screen.
    EXPECT_EQ(Joined(CutCaptions(window->frmGradientSetup)), "");
    EXPECT_EQ(Joined(CutCaptions(window->frmImageList)), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFit, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param == 1 ? "French" : "English"; });

}  // namespace
}  // namespace lmv::test
