#include "views/forgot_password/password_created_page.h"

#include "views/forgot_password/layout/password_created_page_desktop.h"
#include "views/forgot_password/layout/password_created_page_mobile.h"
#include "views/forgot_password/layout/password_created_page_tablet.h"

namespace {
using Pages = AuthKit::Variants<PasswordCreatedPageMobile, PasswordCreatedPageTablet, PasswordCreatedPageDesktop>;
}  // namespace

PasswordCreatedPage::PasswordCreatedPage(QWidget* parent) : Layout(Pages().mobile(), Pages().tablet(), Pages().desktop(), parent) {
    setObjectName(QStringLiteral("passwordCreatedPage"));
}
