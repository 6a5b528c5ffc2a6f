#pragma once

#include "views/login/widget/auth_page_kit.h"

// Bars, cards and type sizes of the password-reset pages, per layout.
namespace ResetFrames {

struct Frame {
    AuthKit::BarSpec bar;
    AuthKit::CardSpec card;
    qreal title = 20;
    qreal body = 13;
};

// The forgot-password page: as the sign-in page.
Frame form(AuthKit::Kind kind);
// The reset-link-sent, create-password and password-created pages.
Frame notice(AuthKit::Kind kind);
// The verify-code page.
Frame verify(AuthKit::Kind kind);

}  // namespace ResetFrames
