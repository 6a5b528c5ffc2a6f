/*
 * Welcomes the user after sign-in when the route's arguments ask for it.
 */
#include "controllers/dashboard/statistics_controller.h"

#include "platform/page_routes.h"
#include "platform/user_notices.h"

#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

bool StatisticsController::asksForGreeting(const QVariant& arguments) {
    if (arguments.typeId() != QMetaType::QVariantMap) return false;
    const QVariant flag = arguments.toMap().value(u"showSuccess"_s);
    // Only a real bool counts: the text "true" or the number 1 would convert to true but brings no
    // greeting.
    return flag.typeId() == QMetaType::Bool && flag.toBool();
}

void StatisticsController::greetAfterSignIn() {
    if (!asksForGreeting(PageRoutes::get().arguments())) return;
    UserNotices::tell(NoticeLook::welcome, u"Success"_s, u"Login successful. Welcome back!"_s);
}
