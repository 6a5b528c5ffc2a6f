#pragma once

#include "controllers/users_roles_controller.h"
#include "views/users_roles/widget/users_roles_kit.h"

#include <QPointer>
#include <QWidget>

class MainPageFrame;
class QLabel;
class QPushButton;
class UsersFilterRow;
class UsersRolesTabs;
class UsersTable;

// The users list of "/usersRoles", shared by its three variants: the frame of the kind, the
// title with "Add User", and a card with the "Users" and "Roles" tabs, the filters, the error
// banner with "Retry", the table and the pager. Everything it shows comes from the controller,
// which it finds or registers permanently; it keeps nothing of its own.
//
// Narrow kinds lay the filters out at least 900 wide and the table (with its pager) at least
// 1100 wide, each scrolling sideways.
class UsersRolesView : public QWidget {
    Q_OBJECT
public:
    using Kind = UsersRolesKit::Kind;
    static constexpr int kFiltersMinWidth = 900;
    static constexpr int kTableMinWidth = 1100;

    explicit UsersRolesView(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    UsersRolesController* controller() const { return m_controller; }
    MainPageFrame* frame() const { return m_frame; }
    UsersRolesTabs* tabs() const { return m_tabs; }
    UsersFilterRow* filters() const { return m_filters; }
    UsersTable* table() const { return m_table; }
    QWidget* errorBanner() const { return m_banner; }
    QLabel* errorText() const { return m_bannerText; }
    QPushButton* addButton() const { return m_add; }

private:
    QWidget* buildContent();
    QWidget* buildBanner();
    void refreshBanner();

    Kind m_kind;
    QPointer<UsersRolesController> m_controller;
    MainPageFrame* m_frame = nullptr;
    UsersRolesTabs* m_tabs = nullptr;
    UsersFilterRow* m_filters = nullptr;
    UsersTable* m_table = nullptr;
    QWidget* m_banner = nullptr;
    QLabel* m_bannerText = nullptr;
    QPushButton* m_add = nullptr;
};
