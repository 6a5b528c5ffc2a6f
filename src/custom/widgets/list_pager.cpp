/*
 * Builds the two step buttons and the page numbers once, arranges them in one of two layouts, and
 * passes their presses on as the pager's own signals. No page is stored here, so a press reaches
 * the owner, which turns the page and reports back through setPages. The step buttons start
 * enabled, so the owner calls setPages once before the first press.
 */
#include "custom/widgets/list_pager.h"

#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/pager_numbers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace {
// Without a `glyph` the button carries text alone.
QPushButton* stepButton(const QString& name, const QString& text, std::optional<char32_t> glyph,
                        bool iconAfter) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFont::inter(14, QFont::DemiBold));
    button->setFixedHeight(36);
    if (glyph) button->setIcon(KitIcons::material(*glyph, QColor::fromRgb(0x344054), 18));
    // A button draws its icon before its text in layout direction, so right-to-left puts the arrow
    // after the word.
    if (iconAfter) button->setLayoutDirection(Qt::RightToLeft);
    button->setStyleSheet(
        u"QPushButton { background: white; color: #344054; border: 1px solid #D0D5DD; "
        "border-radius: 8px; padding: 0 14px; } "
        "QPushButton:disabled { color: #98A2B3; border-color: #EAECF0; }"_s);
    return button;
}
}  // namespace

ListPager::ListPager(bool stacked, bool nextArrow, QWidget* parent) : QWidget(parent) {
    setObjectName(u"listPager"_s);
    m_previous = stepButton(u"pagerPrevious"_s, u"Previous"_s, 0xE5C4, false);  // arrow_back
    m_next =
        stepButton(u"pagerNext"_s, u"Next"_s,
                   nextArrow ? std::optional<char32_t>(0xE5C8) : std::nullopt,  // arrow_forward
                   true);
    m_numbers = new PagerNumbers(1, 1);

    // Equal stretch factors share the width: between the two buttons when stacked, between the
    // gaps beside the numbers when wide.
    if (stacked) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 8, 0, 0);
        column->setSpacing(10);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        buttons->addWidget(m_previous, 1);
        buttons->addWidget(m_next, 1);
        column->addLayout(buttons);
        column->addWidget(m_numbers, 0, Qt::AlignHCenter);
    } else {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 12, 0, 0);
        row->addWidget(m_previous);
        row->addStretch(1);
        row->addWidget(m_numbers);
        row->addStretch(1);
        row->addWidget(m_next);
    }

    connect(m_previous, &QPushButton::clicked, this, &ListPager::previousClicked);
    connect(m_next, &QPushButton::clicked, this, &ListPager::nextClicked);
    connect(m_numbers, &PagerNumbers::pageSelected, this, &ListPager::pageSelected);
}

// Pages count from 1: (2, 5) enables both buttons, while (1, 1) and an empty list's (1, 0) disable
// both.
void ListPager::setPages(int currentPage, int totalPages) {
    m_numbers->setPages(currentPage, totalPages);
    m_previous->setEnabled(currentPage > 1);
    m_next->setEnabled(currentPage < totalPages);
}
