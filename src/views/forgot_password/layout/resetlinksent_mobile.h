#pragma once

#include "views/forgot_password/widget/reset_link_sent_form.h"

// The reset-link-sent page for a mobile-wide window.
class ResetlinksentMobile : public ResetLinkSentForm {
public:
    explicit ResetlinksentMobile(QWidget* parent = nullptr) : ResetLinkSentForm(AuthKit::Kind::Mobile, parent) {}
};
