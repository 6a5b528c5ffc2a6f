#include "controllers/pos/pos_receipt.h"

#include <QLocale>

QString PosReceipt::methodLabel(const QString& code) {
    if (code == QLatin1String("cash")) return QStringLiteral("Cash");
    if (code == QLatin1String("pos")) return QStringLiteral("POS");
    if (code == QLatin1String("transfer")) return QStringLiteral("Transfer");
    return code;
}

QString PosReceipt::money(double amount) {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("\u20A6") + english.toString(amount, 'f', 2);
}
