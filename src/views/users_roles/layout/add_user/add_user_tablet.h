#pragma once

#include "views/users_roles/widget/add_user_form.h"

// The tablet add-user page (see AddUserForm).
class AddUserTablet : public AddUserForm {
    Q_OBJECT
public:
    explicit AddUserTablet(QWidget* parent = nullptr) : AddUserForm(Kind::Tablet, parent) {}
};
