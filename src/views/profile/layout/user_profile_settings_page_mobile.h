#pragma once

#include <QWidget>

class OwnProfileController;

// The own-profile page of narrow windows: a top bar titled "Settings" with the drawer.
class UserProfileSettingsPageMobile : public QWidget {
    Q_OBJECT
public:
    explicit UserProfileSettingsPageMobile(OwnProfileController* controller,
                                           QWidget* parent = nullptr);
};
