// The viewer's help window: the help panel and, below it, the questions and
// answers, with cross-references, the link that starts the information
// updater and the three web links.
#pragma once

#include <functional>

#include "shared/help/HelpWindow.h"

namespace lmv {

class TfrmHelp final : public THelpWindow {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget* owner);

    QWidget* pnlHelp() const { return Panel(0); }
    QWidget* pnlFaq() const { return Panel(1); }

    // Starts the information updater with the interface language's argument.
    void lblHlp723Click();
    QString UpdaterLanguageArg = QStringLiteral("En");
    QString UpdaterMissingText;
    // The pictures of the control panel, drawn in the language's words.
    void SetControlPanelPictures();

protected:
    int FaqPosition() const override;
    void LinkClicked(const THelpElement& element) override;
};

}  // namespace lmv
