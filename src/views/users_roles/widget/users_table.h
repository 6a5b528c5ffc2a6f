#pragma once

#include "controllers/users_roles_controller.h"
#include "custom/widgets/table_frame.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CategoryCheckBox;
class KitMenu;
class LoadFailurePanel;
class QFrame;
class PagerBar;
class PagerNumbers;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class TableColumns;
class TableRefill;
class UserRow;
class WeightedRow;

// The users table: the heading line on its light blue band, the body and a line; its pager is
// made here and placed below the table by the table's frame.
// The body is a progress ring while the first load runs, the load's failure with "Retry" when it
// failed and nothing is listed, "No users found" when the page is empty, else one row per user
// of the controller's page. It follows the controller: rows are
// refilled when the users, the filters or the page change, and re-ticked when the ticks do.
//
// The rows are made once, as many as a page holds, and refilled in place: a filter costs the
// texts of one page, not new widgets. Rows a page does not need are hidden. The changes of one
// turn of the event loop (a role, a status and a page chosen together) refill the rows once.
class UsersTable : public QWidget {
    Q_OBJECT
public:
    enum class BodyState { Loading, Empty, Rows, Failed };

    // `compactPager`: "Prev" and the page as "p / n" text instead of the page numbers.
    UsersTable(UsersRolesController* controller, bool compactPager, QWidget* parent = nullptr);

    // What the table shows, the controller's changes so far taken in.
    BodyState bodyState() const;
    // The rows shown now (hidden spare rows do not count).
    QList<UserRow*> rows() const;
    CategoryCheckBox* headCheckBox() const;
    PagerBar* pager() const;
    PagerNumbers* pagerNumbers() const;  // null with the compact pager
    QLabel* pageText() const;            // null without it
    LoadFailurePanel* failurePanel() const { return m_failure; }

    // The row menu of `user` at `globalPoint`.
    KitMenu* openUserMenu(const AppUser& user, const QPoint& globalPoint);

private:
    // The widgets of one row, kept for the table's life.
    struct RowParts {
        QWidget* divider = nullptr;  // the line above the row; none above the first
        UserRow* row = nullptr;
    };
    RowParts buildRow(int index);
    void rebuild();
    void lineUpColumns();
    void refreshTicks();
    void refreshPager();

    QPointer<UsersRolesController> m_controller;
    BodyState m_state = BodyState::Rows;
    TableColumns* m_columns;  // the heading line's and every row's
    WeightedRow* m_head;
    CategoryCheckBox* m_headBox = nullptr;
    QStackedWidget* m_body;
    LoadFailurePanel* m_failure;
    QWidget* m_rowsBox;
    QVBoxLayout* m_rowsColumn;
    PagerBar* m_pager;
    PagerNumbers* m_numbers = nullptr;
    QLabel* m_pageText = nullptr;
    TablePageRows<RowParts> m_rows;  // never more than a page holds
    TableRefill* m_refill;
};
