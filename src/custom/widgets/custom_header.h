#pragma once

#include "models/app_user.h"

#include <QJsonObject>
#include <QWidget>

class HeaderAvatar;
class QAbstractButton;
class QLabel;

// The bar across the top of a main page: notifications and, at the right, the signed-in user's
// picture, name and e-mail. A tap on the user opens their own profile. It follows the session:
// every change of the stored "user" or "loggedIn" reloads it.
class CustomHeader : public QWidget {
    Q_OBJECT
public:
    // The em dash shown when there is no e-mail to show.
    static inline const QString kNoEmail = QStringLiteral("\u2014");

    explicit CustomHeader(QWidget* parent = nullptr);

    AppUser _currentUser() const;
    QString shownName() const;
    QString shownEmail() const;
    // A stored user and a signed-in session.
    bool isAuthenticated() const;

    // The user object with "full_name" filled from the first and last names when it has no name.
    static QJsonObject _normalizeUserMap(const QJsonObject& user);

    QAbstractButton* profileButton() const { return m_profile; }
    HeaderAvatar* avatar() const { return m_avatar; }

private:
    void _loadUser();
    void refresh();
    void openProfile();

    QJsonObject m_user;

    QAbstractButton* m_profile = nullptr;
    HeaderAvatar* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_email = nullptr;
};
