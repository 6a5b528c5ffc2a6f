#pragma once

#include "custom/widgets/page_frame_hooks.h"

#include <QWidget>

#include <optional>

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

    // The name shown without a stored user.
    static inline const QString kNobody = QStringLiteral("User");

    explicit CustomHeader(QWidget* parent = nullptr);

    QString shownName() const;
    QString shownEmail() const;
    // A stored user and a signed-in session.
    bool isAuthenticated() const;

    QAbstractButton* profileButton() const { return m_profile; }
    HeaderAvatar* avatar() const { return m_avatar; }

private:
    void _loadUser();
    void refresh();
    void openProfile();

    std::optional<HeaderUser> m_user;

    QAbstractButton* m_profile = nullptr;
    HeaderAvatar* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_email = nullptr;
};
