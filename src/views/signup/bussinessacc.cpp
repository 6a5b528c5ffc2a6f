/*
 * Chooses at construction between the three business forms and blank pages, depending on whether a
 * SignupController is registered. Without one, the forms are not built and a queued call moves on
 * to the account route.
 */
#include "views/signup/bussinessacc.h"

#include "controllers/auth/signup_controller.h"
#include "platform/widgets/navigator.h"
#include "views/signup/layout/business_acc_mobile.h"
#include "views/signup/layout/business_acc_tablet.h"
#include "views/signup/layout/businessacc_desktop.h"

#include <QPointer>
#include <QTimer>

namespace {
using BusinessAccountPages = AuthKit::Variants<BusinessAccMobile, BusinessAccTablet, BusinessaccDesktop>;

Layout::Factory blank() {
    return [] {
        auto* page = new QWidget();
        AuthKit::pageColumn(page);
        return page;
    };
}

bool signupRegistered() { return Registry::instance().isRegistered<SignupController>(); }
}  // namespace

// The base class is built before m_hasSignup, so its arguments ask signupRegistered() themselves.
Bussinessacc::Bussinessacc(QWidget* parent)
    : Layout(signupRegistered() ? BusinessAccountPages().mobile() : blank(), signupRegistered() ? BusinessAccountPages().tablet() : blank(),
             signupRegistered() ? BusinessAccountPages().desktop() : blank(), parent),
      m_hasSignup(signupRegistered()) {
    setObjectName(QStringLiteral("bussinessAcc"));
    qDebug("OPENED Bussinessacc");
    if (!m_hasSignup) {
        // Not from the account step: there is nothing to fill in here, so open that step.
        QTimer::singleShot(0, this, [self = QPointer<Bussinessacc>(this)] {
            // By the time the event loop runs this, the page may be gone or another one may be
            // current; then nothing is opened.
            if (self && Navigator::instance().currentPage() == self)
                Navigator::instance().offNamed(QStringLiteral("/signupScreen"));
        });
    }
}
