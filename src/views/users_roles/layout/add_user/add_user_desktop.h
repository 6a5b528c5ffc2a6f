#pragma once

#include "views/users_roles/widget/add_user_form.h"

// The desktop add-user page (see AddUserForm).
class AddUserDesktop : public AddUserForm {
    Q_OBJECT
public:
    explicit AddUserDesktop(QWidget* parent = nullptr) : AddUserForm(Kind::Desktop, parent) {}
};
