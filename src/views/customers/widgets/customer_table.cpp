/*
 * Shows one page of the controller's customers under a fixed header, and rebuilds the whole body
 * when the list, the filters or the loading state change. Those signals go to a TableRefill, whose
 * callback is refresh(): it clears the body, picks one of four states, builds that state's
 * widgets, then lines up the columns and sets the ticks. A changed selection skips the rebuild and
 * goes straight to syncTicks(). The getters call now() on the refill first, so callers do not read
 * rows or a state that a waiting change is about to replace.
 */
#include "views/customers/widgets/customer_table.h"

#include "controllers/customers/customer_controller.h"
#include "custom/widgets/category_check_box.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/load_failure_panel.h"
#include "custom/widgets/progress_circle.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/table_divider.h"
#include "custom/widgets/table_refill.h"
#include "platform/widgets/tool_tip_text.h"
#include "views/customers/widgets/customer_action_menu.h"
#include "views/customers/widgets/customer_pager.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

ElidedLabel* headCell(const QString& text, double size) {
    auto* label = new ElidedLabel(text);
    label->setObjectName(u"customerHeadCell"_s);
    label->setFont(KitFont::inter(size, QFont::DemiBold));
    label->setColor(QColor::fromRgba(0xFF475467));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label->setToolTip(ToolTipText::plain(text));
    return label;
}
}  // namespace

CustomerTable::CustomerTable(CustomerController* controller, const CustomerTableDensity& density,
                             QWidget* parent)
    : QWidget(parent), m_controller(controller), m_density(density) {
    setObjectName(u"customerTable"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The columns come before the header, because buildHeader() hands them to the header row and
    // registers that row with them.
    m_columns = CustomerColumns::make(m_density, this);
    m_header = buildHeader();
    column->addWidget(m_header);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    column->addLayout(m_body);
    column->addWidget(new TableDivider);
    // The frame holding the table places the pager below what moves sideways.
    m_pager = new CustomerPager(controller, density.stackedPager);

    // Must exist before the refresh() at the end of this constructor, which reaches syncTicks()
    // and there asks m_refill whether it is due.
    m_refill = new TableRefill(this, [this] { refresh(); });
    if (m_controller) {
        // One loop can hold the three signals only while they share a signature, as the list needs
        // a single member pointer type.
        for (auto changed :
             {&CustomerController::customersChanged, &CustomerController::filtersChanged,
              &CustomerController::loadingChanged})
            connect(m_controller, changed, m_refill, &TableRefill::request);
        // Selecting changes only the check marks, so the rows stay and keep their widgets.
        connect(m_controller, &CustomerController::selectionChanged, this,
                &CustomerTable::syncTicks);
    }
    // Fills the body without waiting for a signal; with a null controller this gives the Empty
    // state.
    refresh();
}

CustomerTable::BodyState CustomerTable::bodyState() const {
    m_refill->now();
    return m_state;
}

int CustomerTable::rowCount() const {
    m_refill->now();
    return int(m_rows.size());
}

CustomerRow* CustomerTable::row(int index) const {
    m_refill->now();
    // An index out of range gives null, as QList::value() returns a default-made pointer then.
    return m_rows.value(index);
}

LoadFailurePanel* CustomerTable::failurePanel() const {
    m_refill->now();
    return m_failure;
}

WeightedRow* CustomerTable::buildHeader() {
    auto* header = new WeightedRow(m_columns, 12);
    header->setObjectName(u"customerHeader"_s);
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(u"#customerHeader { background: #F0F4FF; }"_s);
    m_headerTick = new CategoryCheckBox(false);
    m_headerTick->setObjectName(u"customerSelectAll"_s);
    // A tap only asks the controller to toggle; the mark itself is set from the controller's
    // answer in syncTicks().
    connect(m_headerTick, &CategoryCheckBox::tapped, this, [this] {
        if (m_controller) m_controller->toggleSelectAllVisible();
    });
    // Titles are 2 smaller than the rows' text: a density with font size 14 gives 12.
    const double size = m_density.fontSize - 2;
    header->setCell(0, m_headerTick);
    const QStringList titles{u"Name"_s,        u"Email"_s,  u"Total Orders"_s, u"Total Spent"_s,
                             u"Outstanding"_s, u"Status"_s, u"Last Purchase"_s};
    // Cell 0 holds the tick box, so the titles are shifted by one: "Name" (i = 0) goes to cell 1
    // and "Last Purchase" (i = 6) to cell 7.
    for (qsizetype i = 0; i < titles.size(); ++i)
        header->setCell(int(i) + 1, headCell(titles[i], size));
    ElidedLabel* action = headCell(u"Action"_s, size);
    action->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->setCell(u"action", action);
    m_columns->setHeader(header);
    return header;
}

QWidget* CustomerTable::buildFailure() {
    m_failure = new LoadFailurePanel(u"customers"_s);
    m_failure->setContentsMargins(0, 32, 0, 32);
    // The error text is read once, here; a later error shows because the next refill builds a new
    // panel.
    m_failure->setFailure(m_controller ? m_controller->error() : QString());
    connect(m_failure, &LoadFailurePanel::retryRequested, this, [this] {
        if (m_controller) m_controller->fetchCustomers();
    });
    return m_failure;
}

void CustomerTable::clearBody() {
    // Hidden at once so that old widgets do not show beside the new ones, but deleted later, since
    // a signal handler of one of them may still be running. The rows and the failure panel are
    // among these widgets, so their pointers are dropped below as well.
    for (QWidget* w : std::as_const(m_bodyWidgets)) {
        w->hide();
        w->deleteLater();
    }
    m_bodyWidgets.clear();
    m_rows.clear();
    m_failure = nullptr;
}

void CustomerTable::refresh() {
    clearBody();
    auto add = [this](QWidget* w, Qt::Alignment alignment = {}) {
        m_body->addWidget(w, 0, alignment);
        m_bodyWidgets.append(w);
    };
    const CustomerController* c = m_controller;
    // Looks at the whole list, not the page: when customers are loaded but the current page is
    // empty, the body is Empty even during a load or after a failed one.
    const bool nothingListed = !c || c->customers().isEmpty();
    if (c && c->isLoading() && nothingListed) {
        m_state = BodyState::Loading;
        auto* box = new QWidget;
        auto* centre = new QHBoxLayout(box);
        centre->setContentsMargins(0, 32, 0, 32);
        centre->addWidget(new ProgressCircle(28), 0, Qt::AlignCenter);
        add(box);
    } else if (c && c->loadState() == LoadState::Failed && nothingListed) {
        m_state = BodyState::Error;
        add(buildFailure());
    } else {
        const QList<Customer> page = c ? c->pagedCustomers() : QList<Customer>();
        if (page.isEmpty()) {
            m_state = BodyState::Empty;
            auto* empty = new QLabel(u"No customers found."_s);
            empty->setObjectName(u"customerEmpty"_s);
            empty->setFont(KitFont::inter(m_density.fontSize, QFont::Normal));
            empty->setStyleSheet(u"color: #667085; padding: 24px 16px;"_s);
            add(empty);
        } else {
            m_state = BodyState::Rows;
            for (qsizetype i = 0; i < page.size(); ++i) {
                // Dividers go only between rows: 3 rows add 2 dividers, so m_bodyWidgets holds 5
                // entries and m_rows 3.
                if (i > 0) add(new TableDivider(QColor::fromRgb(0xF2F4F7)));
                auto* row = new CustomerRow(m_columns, m_controller, page[i], m_density);
                // The row is the sender, so the captured pointer is valid whenever this runs; its
                // customer is read at that moment.
                connect(row, &CustomerRow::menuRequested, this, [this, row](const QPoint& at) {
                    CustomerActionMenu::open(row, m_controller, row->customer(), at);
                });
                add(row);
                m_rows.append(row);
            }
        }
    }
    // Needs the finished m_rows, and runs in the other states too, with an empty list.
    lineUpColumns();
    syncTicks();
}

void CustomerTable::lineUpColumns() {
    // The header and every row take what the rows shown now need (see TableColumns).
    QList<const WeightedRow*> rows;
    rows.reserve(m_rows.size());
    // Copied one by one because a list of CustomerRow pointers does not convert to a list of base
    // class pointers.
    for (CustomerRow* row : std::as_const(m_rows)) rows.append(row);
    m_columns->lineUp(rows);
}

void CustomerTable::syncTicks() {
    // Rows about to be made again are ticked then.
    if (m_refill->isDue()) return;
    m_headerTick->setChecked(m_controller && m_controller->isAllVisibleSelected());
    for (CustomerRow* row : std::as_const(m_rows)) row->syncTick();
}
