#pragma once

#include <QWidget>

class OwnProfileController;

// The own-profile page of wide windows: the drawer at the left, the header above the content.
class UserProfileSettingsPageDesktop : public QWidget {
    Q_OBJECT
public:
    explicit UserProfileSettingsPageDesktop(OwnProfileController* controller,
                                            QWidget* parent = nullptr);
};
