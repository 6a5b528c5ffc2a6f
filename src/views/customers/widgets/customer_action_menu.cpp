/*
 * Builds a customer's popup menu and keeps its single entry in step with the controller. One
 * function, run once at opening and again on each sendingChanged, reads whether this customer's
 * reminder is running and sets the text, the icon and the timer from that. The timer only redraws
 * the icon between those changes.
 */
#include "views/customers/widgets/customer_action_menu.h"

#include "controllers/customers/customer_controller.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/progress_circle.h"

#include <QAction>
#include <QPointer>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr char32_t kSchedule = 0xE8B5;
const QColor kEntryColor = QColor::fromRgb(0x344054);
}  // namespace

KitMenu* CustomerActionMenu::open(QWidget* opener, CustomerController* controller,
                                  const Customer& customer, const QPoint& globalPosition) {
    auto* menu = new KitMenu(opener);
    menu->setObjectName(u"customerActionMenu"_s);
    menu->setMinimumWidth(200);
    menu->setFont(KitFont::inter(14, QFont::Medium));
    QAction* reminder = menu->addAction(QString());
    reminder->setObjectName(u"customerReminderAction"_s);
    reminder->setData(QString::fromLatin1(kReminderValue));

    // The entry's look follows the reminders in flight; the turning circle moves on a timer that
    // lives with the menu.
    auto* turn = new QTimer(menu);
    turn->setInterval(60);
    // The controller is watched rather than owned; once it is gone the entry reads as idle and
    // choosing it does nothing.
    QPointer<CustomerController> owner(controller);
    const qint64 id = customer.id;
    auto sync = [reminder, turn, owner, id] {
        const bool busy = owner && owner->isSending(id);
        reminder->setText(busy ? u"Sending..."_s : u"Send Reminder"_s);
        reminder->setIcon(busy ? ProgressCircle::icon(0, kEntryColor, 16)
                               : KitIcons::material(kSchedule, kEntryColor, 18));
        // Starting a running timer would begin its interval again, so repeated signals could hold
        // the circle still.
        if (busy && !turn->isActive()) turn->start();
        if (!busy) turn->stop();
    };
    sync();
    QObject::connect(turn, &QTimer::timeout, reminder, [reminder, angle = 0]() mutable {
        // 30 degrees every 60 ms makes a full turn in 12 steps, about 0.7 s.
        angle = (angle + 30) % 360;
        reminder->setIcon(ProgressCircle::icon(angle, kEntryColor, 16));
    });
    if (controller) QObject::connect(controller, &CustomerController::sendingChanged, menu, sync);
    // Holds its own copy of the customer, as the reference passed in need not outlive this call.
    QObject::connect(reminder, &QAction::triggered, reminder, [owner, customer] {
        if (owner) owner->sendReminder(customer);
    });
    // Inside the window, standing off its sides, as the other rows' menus are.
    menu->popupCardInside(globalPosition);
    return menu;
}
