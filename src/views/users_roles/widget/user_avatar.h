#pragma once

#include "models/app_user.h"

#include <QWidget>

class NetworkImage;

// A user's round picture: the server's picture, or the program's default one when the user has
// none. When the picture cannot be loaded, a light blue square with the first character of the
// name as held (not trimmed, not raised), or "U" for an empty name.
class UserAvatar : public QWidget {
    Q_OBJECT
public:
    UserAvatar(const AppUser& user, int diameter, QWidget* parent = nullptr);

    NetworkImage* image() const { return m_image; }
    static QString fallbackLetter(const QString& fullName);

    // Shows the picture of another user (a table that reuses its rows).
    void setUser(const AppUser& user);

private:
    NetworkImage* m_image;
    int m_diameter;
    QString m_letter;   // of the fallback shown
    QString m_picture;  // the picture asked for
};
