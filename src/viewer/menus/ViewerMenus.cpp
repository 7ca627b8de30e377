// The main menu: built from its table; every click goes through one
// dispatcher that keeps the check marks as the program set them (a click
// never checks an item by itself) and then runs the item's handler.
#include "viewer/menus/ViewerMenus.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <utility>

#include "viewer/menus/MainMenuTable.h"

namespace lmv {

void TViewerMenus::Build() {
    QHash<QString, QMenu*> menus;
    QHash<QString, QActionGroup*> groups;
    const auto rows = MainMenuRows();
    QSet<QString> parents;
    for (const TMainMenuRow& row : rows) parents.insert(QString::fromLatin1(row.parent));

    for (const TMainMenuRow& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        QAction* action = nullptr;
        if (parents.contains(name)) {
            QMenu* menu = nullptr;
            if (row.parent[0] == '\0') {
                menu = new QMenu(caption, &Window_);
                TopMenus_.append(menu);
            } else {
                menu = menus.value(QString::fromLatin1(row.parent))->addMenu(caption);
            }
            menu->setObjectName(name);
            menus.insert(name, menu);
            action = menu->menuAction();
        } else {
            action = menus.value(QString::fromLatin1(row.parent))->addAction(caption);
        }
        action->setObjectName(name);
        if (row.radioGroup[0] != '\0') {
            const QString groupName = QString::fromLatin1(row.radioGroup);
            QActionGroup*& group = groups[groupName];
            if (!group) {
                group = new QActionGroup(&Window_);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            action->setCheckable(true);
            group->addAction(action);
        }
        Actions_.insert(name, action);
        if (!parents.contains(name))
            QObject::connect(action, &QAction::triggered, &Window_, [this, action] { MenuTriggered(action); });
    }
    // Separators before the items they set apart; their owners show and hide them.
    for (const TMainMenuRow& row : rows)
        for (const TMenuSeparator& separator : kMenuSeparators)
            if (qstrcmp(separator.before, row.name) == 0) {
                QAction* line = menus.value(QString::fromLatin1(row.parent))->insertSeparator(Action(row.name));
                line->setObjectName(QString::fromLatin1(separator.name));
                Actions_.insert(line->objectName(), line);
            }
    // The picture history closes the File menu; its items show only when filled.
    QMenu* files = menus.value(QStringLiteral("mnuFiles"));
    QAction* separator = files->addSeparator();
    separator->setObjectName("mnuHistorySeparator");
    Actions_.insert(separator->objectName(), separator);
    for (int n = 1; n <= 10; ++n) {
        QAction* item = files->addAction(QString());
        item->setObjectName(QStringLiteral("mnuFile%1").arg(n));
        item->setVisible(false);
        Actions_.insert(item->objectName(), item);
        QObject::connect(item, &QAction::triggered, &Window_, [this, item] { MenuTriggered(item); });
    }
    separator->setVisible(false);
}

void TViewerMenus::PlaceInMenuBar() {
    QMenuBar* bar = Window_.menuBar();
    for (QMenu* menu : std::exchange(TopMenus_, {})) {
        // A menu of the bar is its child, as the bar's own addMenu makes it.
        menu->setParent(bar, menu->windowFlags());
        bar->addMenu(menu);
    }
}

void TViewerMenus::Bind(const QString& name, THandler handler) {
    Action(name);  // a row that names no item stops here, not silently at the click
    MenuHandlers_.insert(name, std::move(handler));
}

void TViewerMenus::Bind(std::initializer_list<TBinding> rows) {
    for (const TBinding& row : rows) Bind(QString::fromLatin1(row.name), row.handler);
}

TViewerMenus::THandler TViewerMenus::Handler(const QString& name) const {
    THandler handler = MenuHandlers_.value(name);
    if (!handler) qFatal("no handler for menu item %s", qPrintable(name));
    return handler;
}

void TViewerMenus::AddMenuItem(QAction& item) { Actions_.insert(item.objectName(), &item); }

QAction* TViewerMenus::Action(const QString& name) const {
    QAction* action = Actions_.value(name);
    if (!action) qFatal("no menu item %s", qPrintable(name));
    return action;
}

void TViewerMenus::SetMenuChecked(const QString& name, bool checked) {
    QAction* action = Action(name);
    // An item outside a radio group draws its box only while it carries the mark, as before its first one.
    if (!action->actionGroup()) action->setCheckable(checked);
    MenuCheckState_.insert(action, checked);
    if (action->isCheckable()) action->setChecked(checked);
    // The other items of a radio group lose their mark.
    if (checked && action->actionGroup())
        for (QAction* other : action->actionGroup()->actions())
            if (other != action) MenuCheckState_.insert(other, false);
}

bool TViewerMenus::MenuChecked(const QString& name) const { return MenuCheckState_.value(Action(name), false); }

void TViewerMenus::MenuTriggered(QAction* action) {
    // Undo the toolkit's own toggling: only handlers change check marks.
    auto restore = [this](QAction* item) {
        if (item->isCheckable()) item->setChecked(MenuCheckState_.value(item, false));
    };
    if (action->actionGroup())
        for (QAction* item : action->actionGroup()->actions()) restore(item);
    else
        restore(action);
    const auto handler = MenuHandlers_.value(action->objectName());
    TriggeredAction_ = action;
    if (handler) handler();
    TriggeredAction_ = nullptr;
}

}  // namespace lmv
