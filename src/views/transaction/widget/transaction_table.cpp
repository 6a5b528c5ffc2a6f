/*
 * Builds the frame of the history table once and afterwards replaces only the content of its body.
 * On each change from the controller, refresh() drops the old rows, chooses between failure, empty
 * and rows, and builds the new page. showState() then switches the body and the pagination bar to
 * match. The header and the rows share one set of columns, which is lined up again after each new
 * page of rows, so that the cells stand under their titles.
 */
#include "views/transaction/widget/transaction_table.h"

#include "controllers/transaction/transaction_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/load_failure_panel.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/table_divider.h"
#include "custom/widgets/table_frame.h"
#include "custom/widgets/table_rows_area.h"
#include "custom/widgets/weighted_row.h"
#include "views/transaction/widget/transaction_details_modal.h"
#include "views/transaction/widget/transaction_pagination_bar.h"
#include "views/transaction/widget/transaction_row.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TransactionTable::TransactionTable(TransactionController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(u"transactionTable"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Needed before buildHeader() and the first refresh(), which pass it to the header and to each
    // row.
    m_columns = TransactionColumns::make(this);

    auto* grid = new QWidget;
    grid->setObjectName(u"transactionTableGrid"_s);
    grid->setMinimumWidth(kMinWidth);
    grid->setAttribute(Qt::WA_StyledBackground);
    grid->setStyleSheet(u"#transactionTableGrid { background: white; }"_s);
    auto* column = new QVBoxLayout(grid);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The rows scroll up and down under the header; the whole table moves sideways.
    auto* rowsArea = new TableRowsArea(u"transactionRows"_s);
    m_rowsColumn = rowsArea->rowsColumn();
    m_header = buildHeader();
    column->addWidget(rowsArea->holdHeader(m_header));
    column->addWidget(new TableDivider);

    m_body = new QStackedWidget;
    m_body->setObjectName(u"transactionBody"_s);
    // The order of these two calls fixes the stack's indexes, which showState() relies on: 0 is
    // the rows, 1 the state panel.
    m_body->addWidget(rowsArea);
    m_body->addWidget(buildStatePanel());
    column->addWidget(m_body, 1);

    // The pagination bar stands under the table rather than inside it, so that it stays in view
    // when the table moves sideways.
    m_pager = new TransactionPaginationBar(controller);
    TableFrame::Options frame;
    // The same minimum as the grid's own, so the two must change together.
    frame.minimumTableWidth = kMinWidth;
    frame.height = SidewaysStrip::Height::Fill;
    frame.pager = m_pager;
    m_frame = new TableFrame(grid, frame);
    m_frame->strip()->setObjectName(u"transactionSideways"_s);
    m_frame->strip()->setStyleSheet(
        u"QScrollArea#transactionSideways { background: transparent; }"_s);
    outer->addWidget(m_frame, 1);

    // refresh() uses the body, the pager and the state panel, so the connection and the first call
    // come after they are built. The direct call shows what the controller already holds without
    // waiting for a signal.
    if (m_controller)
        connect(m_controller, &TransactionController::changed, this, &TransactionTable::refresh);
    refresh();
}

WeightedRow* TransactionTable::buildHeader() {
    auto* header = new WeightedRow(m_columns, 12);
    header->setObjectName(u"transactionHeader"_s);
    header->setFixedHeight(44);
    header->setBackground(AppColor::lightPrimaryColor);
    const QStringList titles{u"Transaction ID"_s, u"Quantity"_s,  u"Cashier"_s, u"Payment Method"_s,
                             u"Amount"_s,         u"Date/Time"_s, u"Status"_s};
    auto title = [](const QString& text) {
        auto* label = new ElidedLabel(text);
        label->setFont(KitFont::inter(12, QFont::Medium));
        label->setColor(QColor::fromRgba(0xFF667085));
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return label;
    };
    // The titles go in by index, 0 to 6, and so must keep the column order of
    // TransactionColumns::make().
    for (int i = 0; i < titles.size(); ++i) header->setCell(i, title(titles.at(i)));
    auto* action = title(u"Action"_s);
    action->setAlignment(Qt::AlignCenter);
    header->setCell(u"action", action);
    // The header is registered once here, because lineUpColumns() passes only the rows.
    m_columns->setHeader(header);
    return header;
}

// Holds both the empty text and the failure panel; showState() shows the one that fits. The
// stretches above and below keep it centred vertically.
QWidget* TransactionTable::buildStatePanel() {
    auto* panel = new QWidget;
    panel->setObjectName(u"transactionState"_s);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(8);
    column->addStretch(1);
    m_empty = new QLabel(u"No transactions yet"_s);
    m_empty->setObjectName(u"transactionStateTitle"_s);
    m_empty->setFont(KitFont::inter(15, QFont::Medium));
    m_empty->setStyleSheet(u"color: #344054;"_s);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    column->addWidget(m_empty);
    m_failure = new LoadFailurePanel(u"transactions"_s);
    m_failure->retryButton()->setObjectName(u"transactionRetryButton"_s);
    column->addWidget(m_failure);
    column->addStretch(1);
    connect(m_failure, &LoadFailurePanel::retryRequested, this, [this] {
        // A press while a load is running is ignored, so repeated presses do not start a second
        // one.
        if (m_controller && !m_controller->isLoading()) m_controller->fetchTransactions();
    });
    return panel;
}

// Gives the rows in display order and leaves out those already destroyed, whose QPointer has
// become null.
QList<TransactionRow*> TransactionTable::rows() const {
    QList<TransactionRow*> out;
    for (const QPointer<TransactionRow>& row : m_rows)
        if (row) out.append(row);
    return out;
}

QScrollArea* TransactionTable::sidewaysArea() const {
    return m_frame->strip();
}

// Only the error state has a title of its own here; the empty text is returned for the other two,
// even while rows are shown.
QString TransactionTable::stateTitle() const {
    return m_state == BodyState::Error ? m_failure->title() : m_empty->text();
}
QString TransactionTable::stateText() const {
    return m_state == BodyState::Error ? m_failure->failure() : QString();
}

QPushButton* TransactionTable::retryButton() const {
    return m_failure->retryButton();
}

// The one place that sets m_state, so the stack page, the pagination bar and the two state widgets
// stay in step with it.
void TransactionTable::showState(BodyState state) {
    m_state = state;
    m_body->setCurrentIndex(state == BodyState::Rows ? 0 : 1);
    m_pager->setVisible(state == BodyState::Rows);
    m_failure->setVisible(state == BodyState::Error);
    m_empty->setVisible(state == BodyState::Empty);
    // The message is read at the moment of the switch, so a second failure in a row replaces the
    // text of the first.
    if (state == BodyState::Error)
        m_failure->setFailure(m_controller ? m_controller->error() : QString());
}

void TransactionTable::refresh() {
    // Rows go later: the press that asked for this refresh may still be running in one of them.
    while (m_rowsColumn->count() > 1) {
        QLayoutItem* item = m_rowsColumn->takeAt(0);
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, so hiding takes the old row off the screen at
            // once.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands over the layout item, which must be deleted here; this does not delete
        // the widget it held.
        delete item;
    }
    // Old rows can outlive this call, so their pointers must go now or rows() would still return
    // them.
    m_rows.clear();
    if (!m_controller) return showState(BodyState::Empty);

    // Checked before the page is read, so a failed load shows its error even if the controller
    // still has transactions to show.
    if (m_controller->loadState() == LoadState::Failed) return showState(BodyState::Error);
    const QList<Transaction> page = m_controller->paginatedTransactions();
    if (page.isEmpty()) return showState(BodyState::Empty);  // the first load too
    int at = 0;
    for (const Transaction& transaction : page) {
        // The position counts dividers as well as rows: three rows stand at 0, 2 and 4, with
        // dividers at 1 and 3 and none before the first.
        if (at > 0) m_rowsColumn->insertWidget(at++, new TableDivider);
        auto* row = new TransactionRow(
            m_columns, transaction, [transaction] { TransactionDetailsModal::show(transaction); });
        m_rowsColumn->insertWidget(at++, row);
        m_rows.append(row);
    }
    // Comes after the loop, as it measures the rows gathered in m_rows, and before the rows page
    // is shown.
    lineUpColumns();
    showState(BodyState::Rows);
}

void TransactionTable::lineUpColumns() {
    // The header and every row take what the rows shown now need (see TableColumns).
    QList<const WeightedRow*> rows;
    rows.reserve(m_rows.size());
    // std::as_const keeps the loop from detaching the shared list, which would copy it.
    for (const QPointer<TransactionRow>& row : std::as_const(m_rows))
        if (row) rows.append(row);
    m_columns->lineUp(rows);
}
