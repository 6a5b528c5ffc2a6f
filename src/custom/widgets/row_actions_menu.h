#pragma once

#include "custom/widgets/kit_menu.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

// The "more" control at the end of a table row: a 40 by 32 area with three dots at its right.
// A tap opens a menu below it (12 lower), at least `minMenuWidth` wide, with the entries view,
// edit, the list's own extra one (update stock), deactivate (only for an item that is not
// deactivated, and only when a deactivate action is given), activate (only for a deactivated
// item with an activate action), and delete (only when a delete action is given). Deactivate and
// delete are drawn in red. Choosing an entry closes the menu and runs its action from the event
// loop right after; closing the menu without a choice runs nothing.
class RowActionsMenu : public QWidget {
    Q_OBJECT
public:
    enum class RowAction { View, Edit, Extra, Deactivate, Activate, Delete };
    Q_ENUM(RowAction)

    struct Entry {
        QString label;
        QIcon icon;
        std::function<void()> action;
    };

    // Each list page gives its own labels, icons and actions; the defaults are the inventory's.
    struct Options {
        Entry view;
        Entry edit;
        // The list's own action after edit: the inventory's "Update stock", the invoices' "Send
        // Reminder".
        Entry extra;
        Entry deactivate;
        Entry activate;
        Entry remove;  // the delete entry
        bool isDeactivated = false;
        int minMenuWidth = 210;
    };

    explicit RowActionsMenu(Options options, QWidget* parent = nullptr);

    // Gives the control the entries of another item (a table that reuses its rows). A menu that
    // is open keeps what it showed.
    void setOptions(Options options);

    // The entries the menu shows now, in order, without opening it.
    struct Shown {
        RowAction kind;
        QString label;
        bool danger;
    };
    QList<Shown> shownEntries() const;

    // Opens the menu as a tap does and returns it (it deletes itself when closed).
    KitMenu* openMenu();
    KitMenu* menu() const { return m_menu; }

    QSize sizeHint() const override { return QSize(40, 32); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const Entry& entry(RowAction kind) const;
    void fillDefaults();

    Options m_options;
    QPointer<KitMenu> m_menu;
};
