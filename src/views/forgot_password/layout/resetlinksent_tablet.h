#pragma once

#include "views/forgot_password/widget/reset_link_sent_form.h"

// The reset-link-sent page for a tablet-wide window.
class ResetlinksentTablet : public ResetLinkSentForm {
public:
    explicit ResetlinksentTablet(QWidget* parent = nullptr) : ResetLinkSentForm(AuthKit::Kind::Tablet, parent) {}
};
