#include "custom/widgets/pager_numbers.h"

#include "custom/widgets/kit_font.h"
#include "custom/widgets/pager_number_button.h"

#include <QBoxLayout>
#include <QLabel>

#include <vector>

namespace {

std::vector<int> shownNumbers(int total) {
    if (total > 6) return {1, 2, 3, total - 2, total - 1, total};
    std::vector<int> numbers;
    for (int i = 1; i <= total; ++i) numbers.push_back(i);
    return numbers;
}

}  // namespace

PagerNumbers::PagerNumbers(int currentPage, int totalPages, QWidget* parent)
    : QWidget(parent), m_current(currentPage), m_total(std::max(0, totalPages)) {
    setObjectName(QStringLiteral("pagerNumbers"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    // The row holds every place a number or the ellipsis can take, in order, and shows those a
    // total needs: a new total shows, hides and renumbers them, and never puts the row together
    // again (a tap's own handler may be what renumbers its button).
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (i == kEllipsisAfter) {
            m_ellipsis = new QLabel(QStringLiteral("..."), this);
            m_ellipsis->setFont(KitFont::inter(14, QFont::Medium));
            m_ellipsis->setStyleSheet(QStringLiteral("color: #667085;"));
            m_ellipsis->setContentsMargins(8, 0, 8, 0);
            m_ellipsis->setAlignment(Qt::AlignCenter);
            m_ellipsis->hide();
            m_row->addWidget(m_ellipsis);
        }
        auto* button = new PagerNumberButton(this);
        button->hide();
        connect(button, &QPushButton::clicked, this,
                [this, button] { Q_EMIT pageSelected(button->text().toInt()); });
        m_row->addWidget(button);
        m_buttons[i] = button;
    }
    rebuild();
}

void PagerNumbers::setPages(int currentPage, int totalPages) {
    totalPages = std::max(0, totalPages);
    if (currentPage == m_current && totalPages == m_total) return;
    m_current = currentPage;
    m_total = totalPages;
    rebuild();
}

void PagerNumbers::rebuild() {
    const std::vector<int> numbers = shownNumbers(m_total);
    bool wantsEllipsis = false;
    for (size_t i = 1; i < numbers.size(); ++i) wantsEllipsis |= numbers[i] - numbers[i - 1] > 1;
    // Places not used now are hidden and unnamed, so that only what shows counts as the row's.
    auto showAs = [](QWidget* widget, bool shown, const QString& name) {
        widget->setObjectName(shown ? name : QString());
        if (widget->isHidden() == shown) widget->setVisible(shown);
    };
    showAs(m_ellipsis, wantsEllipsis, QStringLiteral("pagerEllipsis"));
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        PagerNumberButton* button = m_buttons[i];
        const bool used = i < numbers.size();
        if (used) {
            button->setText(QString::number(numbers[i]));
            button->setCurrent(numbers[i] == m_current);
        }
        showAs(button, used, QStringLiteral("pagerNumber"));
    }
    // Placed now, not on the next turn of the event loop: a number shown is where it shows.
    m_row->activate();
    updateGeometry();
}
