#pragma once

#include "views/settings/layout/change_password/change_password_tab.h"

// The change-password form of narrow windows: the full width.
class ChangePasswordTabMobile : public ChangePasswordTab {
    Q_OBJECT
public:
    explicit ChangePasswordTabMobile(QWidget* parent = nullptr)
        : ChangePasswordTab(Kind::Mobile, parent) {}
};
