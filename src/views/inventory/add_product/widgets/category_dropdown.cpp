#include "views/inventory/add_product/widgets/category_dropdown.h"

#include "controllers/inventory/add_product_controller.h"
#include "custom/widgets/kit_dropdown_list.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"

#include <QPainter>
#include <QSet>

CategoryDropdown::CategoryDropdown(AddProductController* controller, QWidget* parent)
    : QComboBox(parent), m_controller(controller) {
    setObjectName(QStringLiteral("categoryDropdown"));
    setFixedHeight(44);
    setFont(KitFont::plexSans(14.7));
    setCursor(Qt::PointingHandCursor);
    // The list drops under the field (over it where the screen's bottom is near), inside the
    // screen (the style sheet's combobox-popup: 0).
    KitDropdownList::setUp(this);
    setStyleSheet(
        QStringLiteral("QComboBox { background: #FFFFFF; color: #101828; border: 1px solid "
                       "#E2E2E2; border-radius: 8px;"
                       " padding: 0px 12px; combobox-popup: 0; }"
                       "QComboBox:disabled { color: #667085; background: #FFFFFF; }"
                       "QComboBox::drop-down { border: none; width: 32px; } QComboBox::down-arrow "
                       "{ image: none; width: 0px; }"
                       "QComboBox QAbstractItemView { background: #FFFFFF; color: #000000; "
                       "selection-background-color: #E1E6FB;"
                       " selection-color: #000000; border: 1px solid #E2E2E2; }"
                       "QComboBox QAbstractItemView::item { min-height: 36px; }"));
    connect(controller, &AddProductController::categoriesChanged, this, &CategoryDropdown::refresh);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_controller && index >= 0) m_controller->setCategory(itemText(index));
    });
    refresh();
}

QStringList CategoryDropdown::entries() const {
    QStringList out;
    if (!m_controller) return out;
    QSet<QString> seen;
    for (const ProductCategory& c : m_controller->categories()) {
        const QString name = c.name.trimmed();
        const QString key = name.toLower();
        if (name.isEmpty() || seen.contains(key)) continue;
        seen.insert(key);
        out.append(name);
    }
    return out;
}

void CategoryDropdown::refresh() {
    if (!m_controller) return;
    const QSignalBlocker block(this);
    const QStringList names = entries();
    QStringList current;
    for (int i = 0; i < count(); ++i) current << itemText(i);
    if (m_controller->isLoadingCategories()) {
        clear();
        setPlaceholderText(kLoading);
        setEnabled(false);
        return;
    }
    if (names.isEmpty()) {
        clear();
        setPlaceholderText(kNone);
        setEnabled(false);
        return;
    }
    // Rebuilt only when the names changed, so that a quiet refresh does not disturb an open list.
    if (current != names) {
        clear();
        addItems(names);
    }
    setPlaceholderText(kChoose);
    setEnabled(true);
    const QString chosen = m_controller->selectedCategory().value_or(QString()).trimmed();
    setCurrentIndex(names.indexOf(chosen));  // -1 (the hint) unless it is exactly an entry
}

void CategoryDropdown::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    // The style sheet hides the platform arrow; draw the kit's own chevron instead.
    QPainter p(this);
    const QColor colour = isEnabled() ? QColor::fromRgb(0x535862) : QColor::fromRgb(0xAFAFAF);
    const QPixmap chevron = KitIcons::painted(KitIcons::Shape::ChevronDown, colour, 18).pixmap(18, 18);
    p.drawPixmap(width() - 12 - 18, (height() - 18) / 2, chevron);
}

void CategoryDropdown::showPopup() {
    if (m_controller) m_controller->fetchCategories(/*silent=*/true);
    QComboBox::showPopup();
}
