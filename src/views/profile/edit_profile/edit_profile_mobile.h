#pragma once

#include "views/profile/edit_profile/edit_profile_form.h"

// The own-profile edit form of narrow windows: a top bar with a back arrow, a full-width card.
class EditProfileMobile : public EditProfileForm {
    Q_OBJECT
public:
    explicit EditProfileMobile(const AppUser& user, QWidget* parent = nullptr)
        : EditProfileForm(Kind::Mobile, user, parent) {}
};
