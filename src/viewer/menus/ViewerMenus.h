// The viewer's menu bar: its items by name, their check marks as the program
// set them, and the handler each item runs, bound by the window from the
// concerns that handle them.
#pragma once

#include <functional>
#include <initializer_list>

#include <QHash>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMainWindow;

namespace lmv {

class TViewerMenus {
public:
    using THandler = std::function<void()>;

    // The menu bar is the window's; so are the radio groups and the connections.
    explicit TViewerMenus(QMainWindow& window) : Window_(window) {}

    // The items of the menu table, the separators and the empty history items.
    void Build();
    // The menus built go into the window's menu bar, made then: the toolkit
    // makes a menu bar with the session bus and an icon file, read meanwhile.
    void PlaceInMenuBar();
    // The item, of the menu or added to it, runs handler when clicked (through MenuTriggered).
    void Bind(const QString& name, THandler handler);
    struct TBinding {
        const char* name;
        THandler handler;
    };
    void Bind(std::initializer_list<TBinding> rows);
    // What the item runs when clicked, for a control that runs the same (a tool button).
    THandler Handler(const QString& name) const;
    // An item made after the menu, found by its name from then on.
    void AddMenuItem(QAction& item);

    QAction* Action(const QString& name) const;
    // Check marks are the handlers' alone (a radio item clears the others of its group).
    void SetMenuChecked(const QString& name, bool checked);
    bool MenuChecked(const QString& name) const;
    // A click as the menu takes it: the check marks as the program set them, then the item's handler.
    void MenuTriggered(QAction* action);
    // The item whose click runs the handler now; none outside a click.
    QAction* TriggeredAction() const { return TriggeredAction_; }

private:
    QMainWindow& Window_;
    QHash<QString, QAction*> Actions_;
    // The menus of the bar, until they are placed in it.
    QList<QMenu*> TopMenus_;
    QHash<QAction*, bool> MenuCheckState_;
    QHash<QString, THandler> MenuHandlers_;
    // The item whose handler runs (items that share one handler tell themselves apart by it).
    QAction* TriggeredAction_ = nullptr;
};

}  // namespace lmv
