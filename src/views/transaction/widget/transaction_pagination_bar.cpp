/*
 * Shows which slice of the filtered transactions is on screen and lets the user step through the
 * pages. A click only asks the controller for another page and touches no label here. The texts
 * and the buttons' enabled states are written in refresh(), which runs on the controller's changed
 * signal and once at the end of the constructor.
 */
#include "views/transaction/widget/transaction_pagination_bar.h"

#include "controllers/transaction/transaction_controller.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// Makes a flat round button: the radius of 16 is half of the 32 px side. It has no parent yet;
// adding it to the bar's layout gives it one.
QToolButton* chevron(const QString& name, char32_t glyph) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setFixedSize(32, 32);
    button->setIconSize(QSize(20, 20));
    QIcon icon;
    icon.addPixmap(KitIcons::material(glyph, QColor::fromRgba(0xFF344054), 20).pixmap(20, 20), QIcon::Normal);
    // A separate pixmap for the disabled state sets the paler grey exactly, where Qt would
    // otherwise derive one from the normal pixmap.
    icon.addPixmap(KitIcons::material(glyph, QColor::fromRgba(0xFFD0D5DD), 20).pixmap(20, 20), QIcon::Disabled);
    button->setIcon(icon);
    button->setStyleSheet(u"QToolButton { border: none; border-radius: 16px; background: transparent; }"
                          "QToolButton:hover:enabled { background: #F2F4F7; }"_s);
    return button;
}
}  // namespace

TransactionPaginationBar::TransactionPaginationBar(TransactionController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(u"transactionPaginationBar"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: #EAECF0; border: none;"_s);
    column->addWidget(line);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(8);
    m_showing = new QLabel;
    m_showing->setObjectName(u"transactionShowing"_s);
    m_showing->setFont(KitFont::inter(13));
    m_showing->setStyleSheet(u"color: #667085;"_s);
    row->addWidget(m_showing);
    row->addStretch(1);
    m_previous = chevron(u"transactionPreviousPage"_s, 0xE5CB);  // chevron_left
    m_page = new QLabel;
    m_page->setObjectName(u"transactionPageLabel"_s);
    m_page->setFont(KitFont::inter(13, QFont::Medium));
    m_page->setStyleSheet(u"color: #344054;"_s);
    m_next = chevron(u"transactionNextPage"_s, 0xE5CC);  // chevron_right
    row->addWidget(m_previous);
    row->addWidget(m_page);
    row->addWidget(m_next);
    column->addLayout(row);

    connect(m_previous, &QToolButton::clicked, this, [this] {
        // m_controller is a QPointer and turns null when the controller is destroyed, so a later
        // click does nothing.
        if (m_controller) m_controller->previousPage();
    });
    connect(m_next, &QToolButton::clicked, this, [this] {
        if (m_controller) m_controller->nextPage();
    });
    // Connected only after the labels and buttons exist, since refresh() writes to them without
    // checking.
    if (m_controller) connect(m_controller, &TransactionController::changed, this, &TransactionPaginationBar::refresh);
    refresh();
}

QString TransactionPaginationBar::showingText() const { return m_showing->text(); }
QString TransactionPaginationBar::pageText() const { return m_page->text(); }

void TransactionPaginationBar::refresh() {
    // Without a controller the texts and buttons stay as they were last set.
    if (!m_controller) return;
    const int n = int(m_controller->filteredTransactions().size());
    const int page = m_controller->currentPage();
    const int pages = m_controller->totalPages();
    const int size = TransactionController::pageSize;
    // Pages count from 1. With a page size of 10, page 3 starts at 30 - 9 = 21. An empty list
    // gives 0, so that the text reads "Showing 0-0 of 0" and not "1-0".
    const int first = n == 0 ? 0 : page * size - (size - 1);
    // The last page may be short: with 25 transactions and a page size of 10, page 3 ends at
    // min(30, 25) = 25.
    const int last = qMin(page * size, n);
    m_showing->setText(u"Showing %1-%2 of %3"_s.arg(first).arg(last).arg(n));
    m_page->setText(u"Page %1 of %2"_s.arg(page).arg(pages));
    // With a single page both chevrons are off: 1 >= 2 and 1 < 1 are both false.
    m_previous->setEnabled(page >= 2);
    m_next->setEnabled(page < pages);
}
