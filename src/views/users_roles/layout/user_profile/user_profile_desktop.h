#pragma once

#include "views/users_roles/widget/user_profile_view.h"

// The desktop profile of another user (see UserProfileView).
class UserProfileDesktop : public UserProfileView {
    Q_OBJECT
public:
    explicit UserProfileDesktop(const AppUser& user, QWidget* parent = nullptr)
        : UserProfileView(Kind::Desktop, user, parent) {}
};
