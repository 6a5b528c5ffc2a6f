#pragma once

#include <QWidget>

class OwnProfileController;

// The own-profile page of medium windows: a top bar titled "Settings" with the drawer.
class UserProfileSettingsPageTablet : public QWidget {
    Q_OBJECT
public:
    explicit UserProfileSettingsPageTablet(OwnProfileController* controller,
                                           QWidget* parent = nullptr);
};
