/*
 * Builds the invoice toolbar and ties its three filters to the invoice controller. Typing in the
 * search box, choosing a date entry or choosing a status is passed to the controller, and its
 * `listChanged` signal leads back to `refreshStatus`, which rewrites the labels of the two buttons
 * and the status entries. The search text goes one way after construction: it is read from the
 * controller once, then only sent to it. The constructor lays the widgets out by kind, and on
 * desktop and tablet a resize sets the search box's width again.
 */
#include "views/invoice/widgets/invoice_toolbar.h"

#include "controllers/invoice/invoice_controller.h"
#include "custom/widgets/filter_button.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "views/invoice/widgets/invoice_list_actions.h"
#include "custom/layout/wrap_row_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kGap = 12;
const QColor kIconColor = QColor::fromRgb(0x667085);
}  // namespace

// The subtracted numbers are what stands beside the box. On a tablet 364 is 180 + 160 for the
// buttons and two gaps of 12, so a 600 wide toolbar gives 236. On desktop 500 also leaves room for
// the title: 760 gives 260, while 650 would give 150 and is raised to 200.
int InvoiceToolbar::searchWidthFor(Kind kind, int toolbarWidth) {
    switch (kind) {
        case Kind::Desktop:
            return std::clamp(toolbarWidth - 500, 200, 300);
        case Kind::Tablet:
            return std::clamp(toolbarWidth - 364, 200, 320);
        case Kind::Mobile:
            break;
    }
    return toolbarWidth;
}

InvoiceToolbar::InvoiceToolbar(InvoiceController* controller, Kind kind, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_kind(kind) {
    setObjectName(u"invoiceToolbar"_s);
    m_search = new FormTextField(u"Search invoice ID..."_s);
    m_search->setObjectName(u"invoiceSearch"_s);
    m_search->addAction(KitIcons::material(0xE8B6, kIconColor, 20), QLineEdit::LeadingPosition);  // search

    m_dateRange = new FilterButton(u"Date Range"_s, {{u"pick"_s, u"Pick date range"_s}, {u"clear"_s, u"Clear"_s}});
    m_dateRange->setObjectName(u"dateRangeFilter"_s);
    if (kind != Kind::Mobile) m_dateRange->setLeadingIcon(KitIcons::material(0xE916, kIconColor, 18));  // date_range
    m_status = new FilterButton(u"All Status"_s, {});
    m_status->setObjectName(u"statusFilter"_s);
    if (kind == Kind::Tablet) m_status->setTrailingIcon(KitIcons::material(0xE429, kIconColor, 18));  // tune

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_controller) m_controller->setSearch(text);
    });
    // "Clear" sends an empty range for both ends. On mobile a value other than "pick" clears the
    // range too, whatever it is.
    connect(m_dateRange, &FilterButton::selected, this, [this](const QVariant& value) {
        if (!m_controller) return;
        if (value.toString() == u"pick"_s)
            InvoiceListActions::_pickDateRange(m_controller);
        else if (value.toString() == u"clear"_s || m_kind == Kind::Mobile)
            m_controller->setDateRange(std::nullopt, std::nullopt);
    });
    connect(m_status, &FilterButton::selected, this, [this](const QVariant& value) {
        if (m_controller) m_controller->setStatus(value.toString());
    });
    if (m_controller) {
        // A page built again while the controller lives (a width switch) shows the filter that
        // is applied: the search text without searching again, and the range.
        const QSignalBlocker quiet(m_search);
        // `textChanged` is already connected to `setSearch` at this point, so the blocker has to
        // be in place before the text is set. It ends with this block, and typing is heard from
        // then on.
        m_search->setText(m_controller->searchQuery());
        connect(m_controller, &InvoiceController::listChanged, this,
                &InvoiceToolbar::refreshStatus);
    }
    // The status button was made with no entries, so this first call fills them without waiting
    // for a `listChanged`.
    refreshStatus();

    // The mobile layout returns before the fixed widths below, which leaves the two buttons free
    // to share their row equally.
    if (kind == Kind::Mobile) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        column->addWidget(m_search);
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(m_dateRange, 1);
        row->addWidget(m_status, 1);
        column->addLayout(row);
        return;
    }
    m_dateRange->setFixedWidth(180);
    m_status->setFixedWidth(160);
    // The real width is not known yet, so 800 stands in until the first resize: 300 on desktop,
    // 320 on a tablet.
    m_search->setFixedWidth(searchWidthFor(kind, 800));
    if (kind == Kind::Tablet) {
        auto* wrap = new WrapRowLayout(kGap, 10, this);
        wrap->setContentsMargins(0, 0, 0, 0);
        wrap->addWidget(m_search);
        wrap->addWidget(m_dateRange);
        wrap->addWidget(m_status);
        return;
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    auto* title = new QLabel(u"All Invoices"_s);
    title->setObjectName(u"allInvoicesTitle"_s);
    title->setFont(KitFont::inter(16, QFont::DemiBold));
    title->setStyleSheet(u"color: #101828;"_s);
    // With no minimum width and an ignored size hint the title takes what the controls leave over,
    // and is squeezed before it can force the toolbar wider.
    title->setMinimumWidth(0);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(title, 1);
    row->addWidget(m_search);
    row->addWidget(m_dateRange);
    row->addWidget(m_status);
}

void InvoiceToolbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_kind != Kind::Mobile) m_search->setFixedWidth(searchWidthFor(m_kind, width()));
}

// Runs at construction and on each `listChanged`. Despite its name it also renews the date-range
// label.
void InvoiceToolbar::refreshStatus() {
    if (!m_controller) return;
    QList<FilterButton::Item> entries;
    // Only the text shown for `kAll` is changed; the entry keeps `kAll` as its value, so choosing
    // it sends the controller the option it knows.
    for (const QString& option : m_controller->statusOptions())
        entries.append({option, option == InvoiceController::kAll ? u"All Status"_s : option});
    m_status->setEntries(entries);
    const QString current = m_controller->statusFilter();
    m_status->setLabel(current == InvoiceController::kAll ? u"All Status"_s : current);
    m_dateRange->setLabel(rangeLabel(m_controller->rangeStart(), m_controller->rangeEnd()));
}

// Both ends are needed: a range with one end missing is labelled as if there were none.
QString InvoiceToolbar::rangeLabel(std::optional<QDate> start, std::optional<QDate> end) {
    if (!start || !end) return u"Date Range"_s;
    return InvoiceController::formatDate(*start) + u" – "_s + InvoiceController::formatDate(*end);
}
