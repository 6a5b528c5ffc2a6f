/*
 * Builds the reset-link-sent page by handing Layout the mobile, tablet and desktop variants in
 * that order; the address and the buttons are handled inside the shared form.
 */
#include "views/forgot_password/resetlinksent.h"

#include "views/forgot_password/layout/resetlinksent_desktop.h"
#include "views/forgot_password/layout/resetlinksent_mobile.h"
#include "views/forgot_password/layout/resetlinksent_tablet.h"

namespace {
using ResetLinkSentPages = AuthKit::Variants<ResetlinksentMobile, ResetlinksentTablet, ResetlinksentDesktop>;
}  // namespace

Resetlinksent::Resetlinksent(QWidget* parent) : Layout(ResetLinkSentPages().mobile(), ResetLinkSentPages().tablet(), ResetLinkSentPages().desktop(), parent) {
    setObjectName(QStringLiteral("resetLinkSent"));
}
