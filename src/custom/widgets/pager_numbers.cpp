#include "custom/widgets/pager_numbers.h"

#include "custom/widgets/kit_font.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVariant>

#include <utility>
#include <vector>

namespace {

constexpr int kBox = 40;

std::vector<int> shownNumbers(int total) {
    if (total > 6) return {1, 2, 3, total - 2, total - 1, total};
    std::vector<int> numbers;
    for (int i = 1; i <= total; ++i) numbers.push_back(i);
    return numbers;
}

QString numberStyle(bool current) {
    return QStringLiteral(
               "QPushButton { border: none; border-radius: 8px; color: #0635D1; background: %1; }"
               "QPushButton:hover { background: %2; }")
        .arg(current ? QStringLiteral("#F0F4FF") : QStringLiteral("transparent"),
             current ? QStringLiteral("#F0F4FF") : QStringLiteral("#F5F7FA"));
}

}  // namespace

PagerNumbers::PagerNumbers(int currentPage, int totalPages, QWidget* parent)
    : QWidget(parent), m_current(currentPage), m_total(std::max(0, totalPages)) {
    setObjectName(QStringLiteral("pagerNumbers"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    rebuild();
}

void PagerNumbers::setPages(int currentPage, int totalPages) {
    totalPages = std::max(0, totalPages);
    if (currentPage == m_current && totalPages == m_total) return;
    m_current = currentPage;
    m_total = totalPages;
    rebuild();
}

bool PagerNumbers::refill(const std::vector<int>& numbers) {
    QList<QPushButton*> buttons;
    bool hasEllipsis = false;
    for (int i = 0; i < m_row->count(); ++i) {
        QWidget* widget = m_row->itemAt(i)->widget();
        if (auto* button = qobject_cast<QPushButton*>(widget))
            buttons << button;
        else if (widget)
            hasEllipsis = true;
    }
    bool wantsEllipsis = false;
    for (size_t i = 1; i < numbers.size(); ++i) wantsEllipsis |= numbers[i] - numbers[i - 1] > 1;
    if (size_t(buttons.size()) != numbers.size() || hasEllipsis != wantsEllipsis) return false;
    for (size_t i = 0; i < numbers.size(); ++i) {
        QPushButton* button = buttons[qsizetype(i)];
        const bool current = numbers[i] == m_current;
        button->setText(QString::number(numbers[i]));
        if (button->property("current").toBool() == current) continue;
        button->setProperty("current", current);
        button->setFont(KitFont::inter(14, current ? QFont::DemiBold : QFont::Medium));
        button->setStyleSheet(numberStyle(current));
    }
    return true;
}

void PagerNumbers::rebuild() {
    const std::vector<int> numbers = shownNumbers(m_total);
    // The same row with other numbers (the usual case while a search narrows a long list): the
    // buttons take their new numbers in place.
    if (refill(numbers)) return;
    // Another shape: what the row holds goes to the spares, and the row is put together again
    // from them (a tap's own handler may be what rebuilds us: its button is kept, not deleted).
    // The row is laid out once, when it is whole, not once for every widget shown.
    m_row->setEnabled(false);
    while (QLayoutItem* item = m_row->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setObjectName(QString());
            if (auto* button = qobject_cast<QPushButton*>(widget))
                m_spareButtons.append(button);
            else if (auto* label = qobject_cast<QLabel*>(widget))
                m_spareEllipsis = label;
        }
        delete item;
    }
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int page = numbers[i];
        if (i > 0 && page - numbers[i - 1] > 1) {
            QLabel* ellipsis = std::exchange(m_spareEllipsis, nullptr);
            if (!ellipsis) {
                ellipsis = new QLabel(QStringLiteral("..."), this);
                ellipsis->setFont(KitFont::inter(14, QFont::Medium));
                ellipsis->setStyleSheet(QStringLiteral("color: #667085;"));
                ellipsis->setContentsMargins(8, 0, 8, 0);
                ellipsis->setAlignment(Qt::AlignCenter);
            }
            ellipsis->setObjectName(QStringLiteral("pagerEllipsis"));
            m_row->addWidget(ellipsis);
            ellipsis->show();
        }
        const bool current = page == m_current;
        QPushButton* button = m_spareButtons.isEmpty() ? nullptr : m_spareButtons.takeLast();
        if (!button) {
            button = new QPushButton(this);
            button->setFixedSize(kBox, kBox);
            button->setCursor(Qt::PointingHandCursor);
            button->setFocusPolicy(Qt::TabFocus);
            connect(button, &QPushButton::clicked, this,
                    [this, button] { Q_EMIT pageSelected(button->text().toInt()); });
        }
        button->setObjectName(QStringLiteral("pagerNumber"));
        button->setText(QString::number(page));
        if (button->styleSheet().isEmpty() || button->property("current").toBool() != current) {
            button->setProperty("current", current);
            button->setFont(KitFont::inter(14, current ? QFont::DemiBold : QFont::Medium));
            button->setStyleSheet(numberStyle(current));
        }
        m_row->addWidget(button);
        button->show();
    }
    m_row->setEnabled(true);
    m_row->activate();
    updateGeometry();
}
