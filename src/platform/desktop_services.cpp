#include "platform/desktop_services.h"

#include "platform/port_slot.h"

#include "utils/app_error.h"

namespace {

// Printing and sharing throw, so a caller cannot take them as done; openMail reports failure by
// its result instead.
class NoDesktop final : public DesktopServices {
public:
    QByteArray receiptPdf(const ReceiptDocument&, const QString&) override {
        throw AppError(QStringLiteral("No printing here"));
    }
    void printReceipt(const ReceiptDocument&, const QString&,
                      std::function<void(const QString&)>) override {
        throw AppError(QStringLiteral("No printing here"));
    }
    void share(const QString&, const QString&) override {
        throw AppError(QStringLiteral("No sharing here"));
    }
    bool openMail(const QUrl&) override { return false; }
};

}  // namespace

DesktopServices& DesktopServices::get() {
    return PortSlot<DesktopServices, NoDesktop>::get();
}

// Takes ownership of the implementation and passes it to the slot that get() reads.
void DesktopServices::install(std::unique_ptr<DesktopServices> services) {
    PortSlot<DesktopServices, NoDesktop>::install(std::move(services));
}
