#pragma once

#include "views/users_roles/widget/user_profile_view.h"

// The tablet profile of another user (see UserProfileView).
class UserProfileTablet : public UserProfileView {
    Q_OBJECT
public:
    explicit UserProfileTablet(const AppUser& user, QWidget* parent = nullptr)
        : UserProfileView(Kind::Tablet, user, parent) {}
};
