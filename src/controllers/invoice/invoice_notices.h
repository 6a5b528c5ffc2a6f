#pragma once

#include <QString>

// The notices of the invoice pages: green for what was done, red for what was not, at the top
// of the window with a tick or an error mark before the title.
namespace InvoiceNotices {
void done(const QString& title, const QString& message);
// Done, shown longer: told over the page shown again after its form closed.
void doneLong(const QString& title, const QString& message);
void failed(const QString& title, const QString& message);
}  // namespace InvoiceNotices
