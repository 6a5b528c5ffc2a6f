#include "controllers/pos/pos_receipt.h"

#include "helpers/money_format.h"

QString PosReceipt::methodLabel(const QString& code) {
    if (code == QLatin1String("cash")) return QStringLiteral("Cash");
    if (code == QLatin1String("pos")) return QStringLiteral("POS");
    if (code == QLatin1String("transfer")) return QStringLiteral("Transfer");
    return code;
}

QString PosReceipt::money(double amount) {
    return MoneyFormat::grouped(amount);
}
