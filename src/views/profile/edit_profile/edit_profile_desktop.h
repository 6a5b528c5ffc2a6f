#pragma once

#include "views/profile/edit_profile/edit_profile_form.h"

// The own-profile edit form of wide windows: the logo bar, "Back" and a 640-wide card.
class EditProfileDesktop : public EditProfileForm {
    Q_OBJECT
public:
    explicit EditProfileDesktop(const AppUser& user, QWidget* parent = nullptr)
        : EditProfileForm(Kind::Desktop, user, parent) {}
};
