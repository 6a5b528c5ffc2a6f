#pragma once

#include "platform/desktop_services.h"

// The receipt printer, the share facility and mail links of the desktop.
class WidgetDesktop final : public DesktopServices {
public:
    QByteArray receiptPdf(const ReceiptDocument& receipt, const QString& title) override;
    void printReceipt(const ReceiptDocument& receipt, const QString& jobName,
                      std::function<void(const QString& message)> failed) override;
    void share(const QString& text, const QString& subject) override;
    bool openMail(const QUrl& link) override;
};
