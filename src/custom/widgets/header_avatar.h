#pragma once

#include "models/app_user.h"

#include <QWidget>

class NetworkImage;

// The header's round picture of a user: the server's picture when the user has one, else the
// default picture; "assets/profile.png" when the picture cannot be loaded.
class HeaderAvatar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDiameter = 48;

    explicit HeaderAvatar(const AppUser& user, QWidget* parent = nullptr);
    void setUser(const AppUser& user);
    AppUser user() const { return m_user; }
    NetworkImage* image() const { return m_image; }

private:
    AppUser m_user;
    NetworkImage* m_image;
};
