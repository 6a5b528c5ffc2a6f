#include "views/inventory/add_product/widgets/category_dropdown.h"

#include "controllers/inventory/add_product_controller.h"
#include "custom/widgets/kit_dropdown_list.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"

#include "platform/widgets/kept_text.h"
#include "platform/widgets/tool_tip_text.h"

#include <QHelpEvent>
#include <QSet>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

CategoryDropdown::CategoryDropdown(AddProductController* controller, QWidget* parent)
    : QComboBox(parent), m_controller(controller) {
    setObjectName(QStringLiteral("categoryDropdown"));
    setFixedHeight(44);
    setFont(KitFont::plexSans(14.7));
    setCursor(Qt::PointingHandCursor);
    // Its width comes from the form's columns, never from the categories' names: a long name is
    // cut with an ellipsis (whole on hover) instead of widening the field and the form.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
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
    // A list open while the categories are read again keeps its entries until it closes.
    if (KitDropdownList::deferWhileOpen(this, [this] { refresh(); })) return;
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

QStyleOptionComboBox CategoryDropdown::fieldOption() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    return option;
}

QString CategoryDropdown::shownText() const {
    const QStyleOptionComboBox option = fieldOption();
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // (Room for the kit's chevron, drawn over the right end; the label keeps 1 at each side.)
    const int room = std::min(field.right() + 1, width() - 12 - 18 - 6) - field.left() - 2;
    if (KeptText::advance(font(), option.currentText) <= room) return option.currentText;
    return KeptText::elided(font(), option.currentText, std::max(0, room));
}

void CategoryDropdown::paintEvent(QPaintEvent*) {
    // As QComboBox paints itself, with the shown text cut to the field's room.
    QStylePainter painter(this);
    QStyleOptionComboBox option = fieldOption();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    // The style sheet hides the platform arrow; draw the kit's own chevron instead.
    const QColor colour = isEnabled() ? QColor::fromRgb(0x535862) : QColor::fromRgb(0xAFAFAF);
    const QPixmap chevron =
        KitIcons::painted(KitIcons::Shape::ChevronDown, colour, 18).pixmap(18, 18);
    painter.drawPixmap(width() - 12 - 18, (height() - 18) / 2, chevron);
}

bool CategoryDropdown::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The whole chosen name, as written, where the field cuts it.
        const QString whole = currentText();
        if (shownText() != whole && !whole.isEmpty())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               ToolTipText::plain(whole), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QComboBox::event(event);
}

void CategoryDropdown::showPopup() {
    if (m_controller) m_controller->fetchCategories(/*silent=*/true);
    QComboBox::showPopup();
}
