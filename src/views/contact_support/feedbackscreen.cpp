#include "views/contact_support/feedbackscreen.h"

#include "platform/registry.h"
#include "platform/widgets/navigator.h"
#include "views/contact_support/layouts/feedback/feedback_desktop.h"
#include "views/contact_support/layouts/feedback/feedback_mobile.h"
#include "views/contact_support/layouts/feedback/feedback_tablet.h"

#include <QVariantMap>

// The page's navigation entry and its ticket argument, read when the first variant is built:
// the page is on top then, whether it was opened by its route or pushed as a page object (which
// is made before its entry exists). Later variants register into the same entry.
struct Feedbackscreen::Opening {
    bool read = false;
    std::optional<qint64> ticketId;
    int scope = Registry::kNoScope;

    const Opening& resolve() {
        if (!read) {
            read = true;
            ticketId = Feedbackscreen::ticketIdArgument(Navigator::instance().arguments());
            scope = Registry::instance().currentScope();
        }
        return *this;
    }
};

std::optional<qint64> Feedbackscreen::ticketIdArgument(const QVariant& arguments) {
    if (arguments.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariant value = arguments.toMap().value(QStringLiteral("ticketId"));
    if (!value.isValid() || value.isNull()) return std::nullopt;
    bool ok = false;
    qint64 id = 0;
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            id = value.toLongLong(&ok);
            break;
        default:
            // The text form: a whole number written as such ("12", and 12.0 from JSON).
            id = value.toString().trimmed().toLongLong(&ok);
            break;
    }
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

Feedbackscreen::Feedbackscreen(QWidget* parent)
    : Feedbackscreen(std::make_shared<Opening>(), parent) {}

Feedbackscreen::Feedbackscreen(std::shared_ptr<Opening> o, QWidget* parent)
    : Layout([o] { return new FeedbackMobile(o->resolve().ticketId, o->scope); },
             [o] { return new FeedbackTablet(o->resolve().ticketId, o->scope); },
             [o] { return new FeedbackDesktop(o->resolve().ticketId, o->scope); }, parent) {
    setObjectName(QStringLiteral("feedbackscreen"));
}
