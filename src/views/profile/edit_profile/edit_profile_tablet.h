#pragma once

#include "views/profile/edit_profile/edit_profile_form.h"

// The own-profile edit form of medium windows: a top bar with a back arrow, a centred card.
class EditProfileTablet : public EditProfileForm {
    Q_OBJECT
public:
    explicit EditProfileTablet(const AppUser& user, QWidget* parent = nullptr)
        : EditProfileForm(Kind::Tablet, user, parent) {}
};
