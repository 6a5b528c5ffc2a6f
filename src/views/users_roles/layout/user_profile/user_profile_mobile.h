#pragma once

#include "views/users_roles/widget/user_profile_view.h"

// The mobile profile of another user (see UserProfileView).
class UserProfileMobile : public UserProfileView {
    Q_OBJECT
public:
    explicit UserProfileMobile(const AppUser& user, QWidget* parent = nullptr)
        : UserProfileView(Kind::Mobile, user, parent) {}
};
