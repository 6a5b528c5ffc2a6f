#include "controllers/pos/pos_receipt.h"

#include "controllers/pos/till_notices.h"
#include "helpers/money_format.h"
#include "platform/desktop_services.h"
#include "utils/error_text.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

QString PosReceipt::money(double amount) {
    return MoneyFormat::grouped(amount);
}

ReceiptDocument PosReceipt::document() const {
    ReceiptDocument doc;
    doc.append({u"RECEIPT"_s, {}, 18, true, true, 0});
    doc.append({u"Date: "_s + time.toString(u"dd/MM/yyyy HH:mm"_s), {}, 10, false, true, 8});
    doc.append({u"Total: "_s + money(total), {}, 14, true, true, 12});
    doc.append({u"Thank you for your purchase."_s, {}, 10, false, true, 16});
    return doc;
}

QByteArray PosReceipt::pdf() const {
    return DesktopServices::get().receiptPdf(document(), u"Receipt"_s);
}

QString PosReceipt::text() const {
    return QStringList{u"Receipt"_s, u"Date: "_s + time.toString(u"yyyy-MM-dd HH:mm"_s),
                       u"Total: "_s + money(total), u"Thank you for your purchase."_s}
        .join(QLatin1Char('\n'));
}

void PosReceipt::print() const {
    // A receipt that cannot be prepared, or a printer that fails once the dialog was confirmed,
    // is told the same way, in the print facility's own sentence ("no printer").
    const auto failed = [](const QString& failure) {
        TillNotices::warn(u"Print"_s, u"Could not open print dialog: "_s + failure);
    };
    try {
        DesktopServices::get().printReceipt(document(), u"Document"_s,
                                            [failed](const QString& message) {
                                                failed(ErrorText::clean(message));
                                            });
    } catch (const std::exception& e) {
        failed(ErrorText::of(e));
    }
}

void PosReceipt::share() const {
    try {
        DesktopServices::get().share(text(), u"Receipt"_s);
    } catch (const std::exception& e) {
        // The share facility's own sentence ("No mail program could open the message.").
        TillNotices::warn(u"Share"_s, u"Could not share: "_s + ErrorText::of(e));
    }
}
