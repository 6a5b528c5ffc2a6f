#include "views/invoice/widgets/invoice_pager.h"

#include "controllers/invoice/invoice_controller.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/pager_numbers.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {
QPushButton* stepButton(const QString& name, const QString& text, std::optional<char32_t> glyph, bool iconAfter) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFont::inter(14, QFont::DemiBold));
    button->setFixedHeight(36);
    if (glyph) button->setIcon(KitIcons::material(*glyph, QColor::fromRgb(0x344054), 18));
    if (iconAfter) button->setLayoutDirection(Qt::RightToLeft);
    button->setStyleSheet(
        u"QPushButton { background: white; color: #344054; border: 1px solid #D0D5DD; border-radius: 8px; "
        "padding: 0 14px; } QPushButton:disabled { color: #98A2B3; border-color: #EAECF0; }"_s);
    return button;
}
}  // namespace

InvoicePager::InvoicePager(InvoiceController* controller, bool nextArrow, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(u"invoicePager"_s);
    m_previous = stepButton(u"pagerPrevious"_s, u"Previous"_s, 0xE5C4, false);  // arrow_back
    m_next = stepButton(u"pagerNext"_s, u"Next"_s, nextArrow ? std::optional<char32_t>(0xE5C8) : std::nullopt, true);
    m_numbers = new PagerNumbers(1, 1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 0, 0);
    row->addWidget(m_previous);
    row->addStretch(1);
    row->addWidget(m_numbers);
    row->addStretch(1);
    row->addWidget(m_next);

    connect(m_previous, &QPushButton::clicked, this, [this] {
        if (m_controller) m_controller->prevPage();
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        if (m_controller) m_controller->nextPage();
    });
    connect(m_numbers, &PagerNumbers::pageSelected, this, [this](int page) {
        if (m_controller) m_controller->goTo(page);
    });
    if (m_controller) connect(m_controller, &InvoiceController::listChanged, this, &InvoicePager::refresh);
    refresh();
}

void InvoicePager::refresh() {
    const int page = m_controller ? m_controller->currentPage() : 1;
    const int pages = m_controller ? m_controller->totalPages() : 1;
    m_numbers->setPages(page, pages);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < pages);
}
