/*
 * Puts a search field and two drop-down filters in a row and passes their changes to the
 * transaction controller. The controller holds the chosen filters: a selection goes to it, its
 * `filtersChanged` signal comes back, and `refresh()` then relabels the buttons. The search text
 * is read from the controller only once, at construction.
 */
#include "views/transaction/widget/transaction_filter_bar.h"

#include "controllers/transaction/transaction_controller.h"
#include "custom/widgets/filter_button.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"

#include <QHBoxLayout>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

// Only the caption changes for "All"; the item's value stays "All", which is what the controller
// receives.
QString TransactionFilterBar::statusLabel(const QString& option) {
    return option == u"All"_s ? u"All status"_s : option;
}

QString TransactionFilterBar::paymentLabel(const QString& option) {
    return option == u"All"_s ? u"Payment method"_s : option;
}

TransactionFilterBar::TransactionFilterBar(TransactionController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(u"transactionFilterBar"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    m_search = new QLineEdit;
    m_search->setObjectName(u"transactionSearchField"_s);
    m_search->setPlaceholderText(u"Search transactions..."_s);
    m_search->setFont(KitFont::inter(14));
    m_search->setFixedHeight(40);
    m_search->setMinimumWidth(180);
    m_search->setMaximumWidth(352);
    m_search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_search->addAction(KitIcons::material(0xE8B6, QColor::fromRgba(0xFF667085), 20), QLineEdit::LeadingPosition);  // search
    m_search->setStyleSheet(u"QLineEdit { background: #F2F4F7; border: none; border-radius: 8px; padding: 0 10px; "
                            "color: #101828; }"_s);
    row->addWidget(m_search, 1);
    // Once the search field reaches its maximum of 352, this empty stretch takes the remaining
    // width and keeps the filters at the right edge.
    row->addStretch(0);

    QList<FilterButton::Item> statuses;
    for (const QString& option : TransactionController::kStatusOptions)
        statuses.append({option, statusLabel(option)});
    m_status = new FilterButton(statusLabel(u"All"_s), statuses);
    m_status->setObjectName(u"transactionStatusFilter"_s);
    m_status->setFixedSize(135, 40);
    row->addWidget(m_status);

    QList<FilterButton::Item> methods;
    for (const QString& option : TransactionController::kPaymentOptions)
        methods.append({option, paymentLabel(option)});
    m_payment = new FilterButton(paymentLabel(u"All"_s), methods);
    m_payment->setObjectName(u"transactionPaymentFilter"_s);
    m_payment->setFixedSize(175, 40);
    row->addWidget(m_payment);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_controller) m_controller->onSearchChanged(text);
    });
    connect(m_status, &FilterButton::selected, this, [this](const QVariant& value) {
        if (m_controller) m_controller->onStatusChanged(value.toString());
    });
    connect(m_payment, &FilterButton::selected, this, [this](const QVariant& value) {
        if (m_controller) m_controller->onPaymentMethodChanged(value.toString());
    });
    if (m_controller) {
        connect(m_controller, &TransactionController::filtersChanged, this, &TransactionFilterBar::refresh);
        // The field is already connected, so a stored query that is not empty is also sent back to
        // `onSearchChanged()` with the same text.
        m_search->setText(m_controller->searchQuery());
    }
    // The buttons were created with their "All" captions, so a filter already set in the
    // controller appears only after this call.
    refresh();
}

void TransactionFilterBar::refresh() {
    // Without a controller the captions stay as they are.
    if (!m_controller) return;
    m_status->setLabel(statusLabel(m_controller->statusFilter()));
    m_payment->setLabel(paymentLabel(m_controller->paymentFilter()));
}
