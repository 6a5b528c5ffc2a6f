#pragma once

#include <QString>
#include <QWidget>

class NetworkImage;

// The header's round picture of a user: the server's picture when the user has one, else the
// default picture; "assets/profile.png" when the picture cannot be loaded.
class HeaderAvatar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDiameter = 48;

    explicit HeaderAvatar(QWidget* parent = nullptr);
    // The address of the user's picture on the server; blank: the default picture.
    void setPicture(const QString& address);
    QString picture() const { return m_picture; }
    NetworkImage* image() const { return m_image; }

private:
    QString m_picture;
    NetworkImage* m_image;
};
