#pragma once

#include "views/forgot_password/widget/reset_link_sent_form.h"

// The reset-link-sent page for a desktop-wide window.
class ResetlinksentDesktop : public ResetLinkSentForm {
public:
    explicit ResetlinksentDesktop(QWidget* parent = nullptr) : ResetLinkSentForm(AuthKit::Kind::Desktop, parent) {}
};
