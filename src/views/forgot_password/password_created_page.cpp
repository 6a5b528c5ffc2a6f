/*
 * Builds the password-created page by handing Layout the mobile, tablet and desktop variants in
 * that order, with a name set so the page can be found in the widget tree.
 */
#include "views/forgot_password/password_created_page.h"

#include "views/forgot_password/layout/password_created_page_desktop.h"
#include "views/forgot_password/layout/password_created_page_mobile.h"
#include "views/forgot_password/layout/password_created_page_tablet.h"

namespace {
using PasswordCreatedPages = AuthKit::Variants<PasswordCreatedPageMobile, PasswordCreatedPageTablet, PasswordCreatedPageDesktop>;
}  // namespace

PasswordCreatedPage::PasswordCreatedPage(QWidget* parent) : Layout(PasswordCreatedPages().mobile(), PasswordCreatedPages().tablet(), PasswordCreatedPages().desktop(), parent) {
    setObjectName(QStringLiteral("passwordCreatedPage"));
}
