#pragma once

#include "custom/widgets/status_pill.h"
#include "models/transaction/sale_status.h"

// The status of a sale as a pill: green "Success", red "Failed", orange "Pending", grey for
// any other status, which is shown as it is.
class TransactionStatusBadge : public StatusPill {
    Q_OBJECT
public:
    // `status` is the text shown, `kind` what it reads as.
    TransactionStatusBadge(const QString& status, SaleStatus kind, QWidget* parent = nullptr);
    explicit TransactionStatusBadge(const QString& status, QWidget* parent = nullptr);

    struct Colors {
        QColor background;
        QColor foreground;
    };
    static Colors colorsFor(SaleStatus status);
};
