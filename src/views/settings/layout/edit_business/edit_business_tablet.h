#pragma once

#include "views/settings/layout/edit_business/edit_business_form.h"

// The edit-business screen of medium windows: a card up to 780 wide, the fields two to a row when
// there is room.
class EditBusinessTablet : public EditBusinessForm {
    Q_OBJECT
public:
    explicit EditBusinessTablet(QWidget* parent = nullptr)
        : EditBusinessForm(Kind::Tablet, parent) {}
};
