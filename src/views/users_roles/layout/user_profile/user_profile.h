#pragma once

#include "custom/layout/layout.h"
#include "models/app_user.h"

// Another user's profile, opened from the users list: the mobile, tablet or desktop variant by
// width, each showing the user the page was opened with.
class UserProfile : public Layout {
    Q_OBJECT
public:
    explicit UserProfile(const AppUser& user, QWidget* parent = nullptr);
    AppUser user() const { return m_user; }

private:
    AppUser m_user;
};
