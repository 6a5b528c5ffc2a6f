#pragma once

#include <QString>

// A sale's status as the server names it: "Success", "Failed" or "Pending", in exactly that
// letter case; any other text is Other and is shown as it came.
enum class SaleStatus : quint8 { Success, Failed, Pending, Other };

namespace SaleStatuses {

inline SaleStatus of(const QString& text) {
    if (text == QLatin1String("Success")) return SaleStatus::Success;
    if (text == QLatin1String("Failed")) return SaleStatus::Failed;
    if (text == QLatin1String("Pending")) return SaleStatus::Pending;
    return SaleStatus::Other;
}

// The name the server gives and the history shows; none for Other.
inline QString name(SaleStatus status) {
    switch (status) {
        case SaleStatus::Success:
            return QStringLiteral("Success");
        case SaleStatus::Failed:
            return QStringLiteral("Failed");
        case SaleStatus::Pending:
            return QStringLiteral("Pending");
        case SaleStatus::Other:
            break;
    }
    return {};
}

}  // namespace SaleStatuses
