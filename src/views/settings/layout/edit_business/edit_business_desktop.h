#pragma once

#include "views/settings/layout/edit_business/edit_business_form.h"

// The edit-business screen of wide windows: a 640-wide card, the fields two to a row.
class EditBusinessDesktop : public EditBusinessForm {
    Q_OBJECT
public:
    explicit EditBusinessDesktop(QWidget* parent = nullptr)
        : EditBusinessForm(Kind::Desktop, parent) {}
};
