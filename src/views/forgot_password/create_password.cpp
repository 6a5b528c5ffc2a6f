#include "views/forgot_password/create_password.h"

#include "views/forgot_password/layout/create_password_desktop.h"
#include "views/forgot_password/layout/create_password_mobile.h"
#include "views/forgot_password/layout/create_password_tablet.h"

namespace {
using CreatePasswordPages = AuthKit::Variants<CreatePasswordMobile, CreatePasswordTablet, CreatePasswordDesktop>;
}  // namespace

CreatePassword::CreatePassword(QWidget* parent) : Layout(CreatePasswordPages().mobile(), CreatePasswordPages().tablet(), CreatePasswordPages().desktop(), parent) {
    setObjectName(QStringLiteral("createPassword"));
}
