#pragma once

#include "controllers/users_roles_controller.h"
#include "views/users_roles/widget/users_roles_kit.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

class CategoryCheckBox;
class MainPageFrame;
class PagerBar;
class LoadFailurePanel;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class RoleRow;
class UsersRolesTabs;

// The roles tab, shared by its three variants: the frame with "Users & Roles" and "Add User",
// a status area (a progress ring while the first load runs, the failure with "Retry" when no
// role is held), and a card with the "Users" and "Roles" tabs and the "All Roles" table: tick
// box, name, description, assigned users and permission chips, ten roles to a page of its own.
//
// On opening it loads the roles again, recounts their users and goes to page 1. The narrow
// kinds do so after their first frame, then recount whenever the users change; they lay the
// table out at least 1100 wide, scrolling sideways.
class RolesView : public QWidget {
    Q_OBJECT
public:
    using Kind = UsersRolesKit::Kind;
    static constexpr int kRowsPerPage = 10;
    static constexpr int kTableMinWidth = 1100;
    enum class Status { None, Loading, Error };

    explicit RolesView(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    UsersRolesController* controller() const { return m_controller; }
    MainPageFrame* frame() const { return m_frame; }
    UsersRolesTabs* tabs() const { return m_tabs; }
    QPushButton* addButton() const { return m_add; }

    // --- paging (the page's own) ---
    int currentPage() const { return m_page; }
    int totalRolePages() const;
    QList<AppRole> pagedRoles() const;
    // Held within 1..totalRolePages(); returns the page now shown.
    int goToRolePage(int page);
    void nextRolePage();
    void prevRolePage();

    // --- ticks ---
    bool isAllVisibleRolesSelected() const;
    void toggleSelectAllVisibleRoles();

    // The load of the opening and of "Retry": the roles again, their counts, page 1.
    QCoro::Task<void> reload();

    // --- what shows (tests) ---
    Status status() const { return m_status; }
    LoadFailurePanel* failurePanel() const { return m_failure; }
    QList<RoleRow*> rows() const;
    QLabel* emptyLabel() const { return m_empty; }
    CategoryCheckBox* headCheckBox() const { return m_headBox; }
    PagerBar* pager() const { return m_pager; }
    // The page chips' texts in order ("..." for a gap) and the selected one's number.
    QStringList pageChipTexts() const;
    QList<QPushButton*> pageChipButtons() const;

Q_SIGNALS:
    // A load of the page's own (opening or "Retry") is done.
    void reloaded();

private:
    QWidget* buildCard();
    QWidget* buildStatusArea();
    void setPage(int page);
    void clampPage();
    void rebuildRows();
    void refreshTicks();
    void refreshPager();
    void refreshStatus();
    QCoro::Task<void> openingLoad();
    void watchUsers();

    Kind m_kind;
    QPointer<UsersRolesController> m_controller;
    int m_page = 1;
    Status m_status = Status::None;
    bool m_watchingUsers = false;

    MainPageFrame* m_frame = nullptr;
    UsersRolesTabs* m_tabs = nullptr;
    QPushButton* m_add = nullptr;
    QStackedWidget* m_statusArea = nullptr;
    LoadFailurePanel* m_failure = nullptr;
    CategoryCheckBox* m_headBox = nullptr;
    QVBoxLayout* m_rowsColumn = nullptr;
    QLabel* m_empty = nullptr;
    PagerBar* m_pager = nullptr;
    QWidget* m_chips = nullptr;
};
