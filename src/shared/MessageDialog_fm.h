// The programs' own modal message window: warnings, errors, information and
// yes/no questions in the interface language, placed over the picture.
#pragma once

#include <functional>
#include <string>

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace lmv {

using TMessageKind = int;
inline constexpr TMessageKind kMessageWarning = 0;
inline constexpr TMessageKind kMessageError = 1;
inline constexpr TMessageKind kMessageInformation = 2;

using TMessageButtons = int;  // bits
inline constexpr TMessageButtons kMessageButtonOk = 4;
inline constexpr TMessageButtons kMessageButtonCancel = 8;
inline constexpr TMessageButtons kMessageButtonHelp = 1024;

using TMessageResult = int;
inline constexpr TMessageResult kMessageResultOk = 1;
inline constexpr TMessageResult kMessageResultCancel = 2;
inline constexpr TMessageResult kMessageResultHelp = 5;

// How a message shows beyond its text, kind and buttons.
struct TMessageOptions {
    bool yesCaption = false;  // OK reads Yes (the result stays 1)
    bool noCaption = false;   // Cancel reads No (the result stays 2)
    // 0 or more: the dialog ends by itself after that many milliseconds with
    // timeOutResult; any answer first stops the clock.
    int timeOutMs = -1;
    TMessageResult timeOutResult = kMessageResultCancel;
};

class TfrmMessageDialog : public QDialog {
    Q_OBJECT
public:
    // The process has one message dialog; ShowMessageDialog uses it while it exists.
    explicit TfrmMessageDialog(QWidget* owner = nullptr);
    ~TfrmMessageDialog() override;

    static TfrmMessageDialog* Instance();

    // Lays the window out for the message and runs it modally.
    TMessageResult Execute(const std::string& text, TMessageKind kind, TMessageButtons buttons, bool yesNo);
    TMessageResult Execute(const std::string& text, TMessageKind kind, TMessageButtons buttons,
                           const TMessageOptions& options);

    QLabel* lblMessage;
    QLabel* imgError;
    QLabel* imgWarning;
    QLabel* imgInfo;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QPushButton* btnHelp;
    QTimer* tmrTimeOut;

    void done(int result) override;
    void reject() override;  // Esc and the close box answer Cancel

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyKind(TMessageKind kind);
    void LoadIcons();
    bool KeepAboveStayOnTopWindows();
    int VisibleButtonCount() const;

    TMessageResult timeOutResult_ = kMessageResultCancel;
};

// Shows the message; 2 (Cancel) when the dialog does not exist. With yesNo,
// OK and Cancel are captioned Yes and No (the results stay 1 and 2).
TMessageResult ShowMessageDialog(const std::string& text, TMessageKind kind, TMessageButtons buttons,
                                 bool yesNo = false);

// Reads the interface language from the settings key of the program
// ("Software\Corvane\" + keyName; a missing or out-of-range value is 0), sets
// the button captions for it (French for 1, English otherwise) and the three
// kind captions to the product name. Returns the language read (0..6).
int SetMessageDialogLanguage(const std::string& keyName);

// The interface texts, replaced by the program's language routine.
void SetMessageDialogCaptions(std::string warning, std::string error, std::string information);
void SetMessageDialogButtonCaptions(std::string ok, std::string cancel, std::string yes, std::string no,
                                    std::string help);

// How the dialog is placed before it shows (the main window centres it over
// the picture); with none set it is centred on the screen.
void SetMessageDialogPlacement(std::function<void(QWidget& dialog)> place);

}  // namespace lmv
