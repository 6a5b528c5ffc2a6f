#pragma once

#include "views/users_roles/widget/add_user_form.h"

// The mobile add-user page (see AddUserForm).
class AddUserMobile : public AddUserForm {
    Q_OBJECT
public:
    explicit AddUserMobile(QWidget* parent = nullptr) : AddUserForm(Kind::Mobile, parent) {}
};
