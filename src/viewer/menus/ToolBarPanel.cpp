/*
 * Builds a fixed row of flat buttons and separators and keeps the buttons findable by name. The
 * constructor adds the items from left to right, since AddButton and AddSeparator both append to
 * the end of the layout, so the order of the calls is the order on screen. The panel connects no
 * clicks itself; Button gives access to a button by its object name.
 */
#include "viewer/menus/ToolBarPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

#include "viewer/menus/ToolBarIcons.h"

namespace lmv {

TToolBarPanel::TToolBarPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("ToolBar");
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    // The layout must exist before the first AddButton, which reaches it through layout(). Margins
    // of 2 above and below the buttons of 24 make up the height of 28.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    AddButton("tlbOpen", tr("Load image"), MakeToolIcon(ToolIcon::Open));
    AddSeparator("tlbFill_1");
    AddButton("tlbCompleteImage", tr("Complete image"), MakeToolIcon(ToolIcon::CompleteImage), true);
    // The empty hint means that this button shows no tool tip until one is set.
    AddButton("tlbShow", QString(), MakeToolIcon(ToolIcon::Show));
    AddSeparator("tlbFill_3");
    AddButton("tlbCenter", tr("Centered display"), MakeToolIcon(ToolIcon::Center));
    AddButton("tlbTopLeft", tr("Top left display"), MakeToolIcon(ToolIcon::TopLeft));
    AddButton("tlbTopRight", tr("Top right display"), MakeToolIcon(ToolIcon::TopRight));
    AddButton("tlbBottomLeft", tr("Bottom left display"), MakeToolIcon(ToolIcon::BottomLeft));
    AddButton("tlbBottomRight", tr("Bottom right display"), MakeToolIcon(ToolIcon::BottomRight));
    AddButton("tlbFitToScreen", tr("Fit to desktop"), MakeToolIcon(ToolIcon::FitToScreen), true);
    AddButton("tlbFullScreen", tr("Full screen"), MakeToolIcon(ToolIcon::FullScreen));
    AddSeparator("tlbFill_4");
    AddButton("tlbDimIm", tr("Set image display dimensions"), MakeToolIcon(ToolIcon::Dimensions));
    AddButton("tlbMirror", tr("Add mirror image"), MakeToolIcon(ToolIcon::Mirror), true);
    AddButton("tlbSoundEnabled", tr("Enable sound"), MakeToolIcon(ToolIcon::Sound), true);
    AddSeparator("tlbFill_6");
    AddButton("tlbImageInfo", tr("Image info"), MakeToolIcon(ToolIcon::ImageInfo));
    AddButton("tlbHelp", tr("Help"), MakeToolIcon(ToolIcon::Help));
    row->addStretch(1);  // the last separator: the context-help button sits at the right end
    AddButton("tlbContextHelp", tr("Context help"), MakeToolIcon(ToolIcon::ContextHelp), true);
}

// An unknown name gives a null pointer, and so does the name of a separator, which is not entered
// in the table.
QToolButton* TToolBarPanel::Button(const QString& name) const { return buttons_.value(name); }

// The panel owns the button as its parent. Names must be unique: a second button of the same name
// would replace the first in the table while both stayed in the row.
void TToolBarPanel::AddButton(const char* name, const QString& hint, const QIcon& icon, bool checkable) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(24, 24);
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    // A click must not take the keyboard focus away from the widget that has it.
    button->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(button);
    buttons_.insert(button->objectName(), button);
}

void TToolBarPanel::AddSeparator(const char* name) {
    auto* line = new QFrame(this);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(8);
    layout()->addWidget(line);
}

}  // namespace lmv
