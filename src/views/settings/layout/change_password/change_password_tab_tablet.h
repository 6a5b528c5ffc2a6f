#pragma once

#include "views/settings/layout/change_password/change_password_tab.h"

// The change-password form of medium windows: centred, at most 820 wide.
class ChangePasswordTabTablet : public ChangePasswordTab {
    Q_OBJECT
public:
    explicit ChangePasswordTabTablet(QWidget* parent = nullptr)
        : ChangePasswordTab(Kind::Tablet, parent) {}
};
