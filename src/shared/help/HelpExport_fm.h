// Export of a help window to a text file: every visible paragraph whose
// name marks it as help text, in reading order, marks in front of their
// texts. Both programs use it with their own help window.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace lmv {

class THelpWindow;

// One exported label: its caption and whether it is centred (a heading).
struct THelpExportLine {
    QString caption;
    bool centred = false;
};

// The labels of a help window that the export writes, in reading order.
std::vector<THelpExportLine> CollectHelpExport(const THelpWindow& window);
// The file's text: UTF-8, LF line ends.
std::string ComposeHelpExport(const std::vector<THelpExportLine>& lines);

struct THelpExportTexts {
    QString changeFilename, overwriteQuestion, exported, exportFailed, readOnly, ok, cancel;
};
const THelpExportTexts& HelpExportTextsFor(int language);

class TfrmHelpExport final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHelpExport(QWidget* owner);

    QPushButton* sbChangeHelpFilename;
    QLineEdit* edtFilename;
    QProgressBar* pbExportHelp;
    QPushButton* sbtOk;
    QPushButton* sbtCancel;

    const THelpWindow* HelpForm = nullptr;
    std::string DefaultFileName;
    std::filesystem::path DefaultFolder;
    std::string FileName;
    std::filesystem::path Folder;

    void ApplyTexts(int language);
    void InitHelpExport(const std::string& fileName);
    void sbChangeHelpFilenameClick();
    void sbtOkClick();
    // The message dialog of the program; the shared one when none is set.
    std::function<int(const std::string& text, int kind, int buttons)> ShowMessage;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowTarget();
    bool Export(const std::filesystem::path& target);
    int Ask(const std::string& text, int kind, int buttons);
    THelpExportTexts Texts_;
};

}  // namespace lmv
