#pragma once

#include "views/settings/layout/edit_business/edit_business_form.h"

// The edit-business screen of narrow windows: a full-width card, the fields in one column.
class EditBusinessMobile : public EditBusinessForm {
    Q_OBJECT
public:
    explicit EditBusinessMobile(QWidget* parent = nullptr)
        : EditBusinessForm(Kind::Mobile, parent) {}
};
