#pragma once

#include "views/settings/layout/change_password/change_password_tab.h"

// The change-password form of wide windows: centred cards 759 and 789 wide.
class ChangePasswordTabDesktop : public ChangePasswordTab {
    Q_OBJECT
public:
    explicit ChangePasswordTabDesktop(QWidget* parent = nullptr)
        : ChangePasswordTab(Kind::Desktop, parent) {}
};
