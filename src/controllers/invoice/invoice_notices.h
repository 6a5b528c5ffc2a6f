#pragma once

#include <QColor>
#include <QString>

// The notices of the invoice pages: green for what was done, red for what was not, at the top
// of the window with a tick or an error mark before the title.
namespace InvoiceNotices {
inline const QColor kDoneColour = QColor::fromRgba(0xFF16A34A);
inline const QColor kFailedColour = QColor::fromRgba(0xFFDC2626);

void done(const QString& title, const QString& message, int durationMs = 4000);
void failed(const QString& title, const QString& message);
}  // namespace InvoiceNotices
