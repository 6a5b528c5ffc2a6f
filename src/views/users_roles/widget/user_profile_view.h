#pragma once

#include "controllers/users_roles_controller.h"
#include "models/app_user.h"
#include "views/users_roles/widget/users_roles_kit.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class MainPageFrame;
class QPushButton;
class QVBoxLayout;

// Another user's profile, shared by its three variants. It shows the controller's current entry
// for the user it was opened with (looked up by id, so a status change made anywhere shows at
// once): the avatar, name, status and role, "Suspend User" or "Activate User" and "Remove User"
// (each after a confirmation, neither while a change of the user is on its way), the "Overview"
// tab and the user's details. When the user is not
// in the list (removed, or not loaded), the page gives way to the users list of its kind.
class UserProfileView : public QWidget {
    Q_OBJECT
public:
    using Kind = UsersRolesKit::Kind;
    static constexpr int kTabletCardMinWidth = 980;
    static constexpr int kMobileCardMinWidth = 540;

    UserProfileView(Kind kind, const AppUser& user, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    QString userId() const { return m_userId; }
    UsersRolesController* controller() const { return m_controller; }
    MainPageFrame* frame() const { return m_frame; }

    // The user on show: the first loaded user with the page's id.
    std::optional<AppUser> findUser() const;
    static bool isSuspended(const AppUser& user);

    // The two actions (each asks first; neither waits for the server).
    void suspendOrActivate();
    void removeUser();
    // The users list of this kind in place of the page.
    void goToUsers();

    // What shows (tests); null while no user is shown.
    QPushButton* statusButton() const { return m_statusButton; }
    QPushButton* removeButton() const { return m_removeButton; }
    // The detail values in order: full name, e-mail, phone, role, date added, last active.
    QStringList detailValues() const;
    QString roleLine() const;
    QString statusLabel() const;

private:
    void rebuild();
    void offerActions();
    QWidget* buildCard(const AppUser& user);
    QWidget* buildDetails(const AppUser& user);

    Kind m_kind;
    QString m_userId;
    QPointer<UsersRolesController> m_controller;
    MainPageFrame* m_frame = nullptr;
    QVBoxLayout* m_cardSlot = nullptr;
    QPushButton* m_statusButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QStringList m_details;
    QString m_roleLine;
    QString m_statusLabel;
    bool m_leaving = false;
};
