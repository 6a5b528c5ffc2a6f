#pragma once

#include "models/customer.h"

#include <QPoint>

class CustomerController;
class KitMenu;
class QWidget;

// The menu of one customer row: one entry that asks the server for a payment reminder. The entry
// follows the reminders in flight while the menu is open: a clock and "Send Reminder", or a
// turning circle and "Sending..." while this customer's reminder runs. Choosing it sends the
// reminder at once (the controller ignores a second one for the same customer).
namespace CustomerActionMenu {
inline constexpr const char* kReminderValue = "reminder";

// Opens the menu with its top-left corner at `globalPosition`, moved as little as needed to keep
// it inside the opener's window; the menu deletes itself when closed.
KitMenu* open(QWidget* opener, CustomerController* controller, const Customer& customer,
              const QPoint& globalPosition);
}  // namespace CustomerActionMenu
