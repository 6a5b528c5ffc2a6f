/*
 * Implements the inputs of the category form: two styled Qt text inputs, a custom-painted icon
 * drop-down and the helper that puts a caption above a field. The drop-down keeps only an index
 * into CategoryIconOption::all(), with -1 for no choice, and takes both label and glyph from that
 * table when it paints or builds its menu. A click or a key opens a new menu, whose actions store
 * the index and then emit optionChosen.
 */
#include "views/settings/layout/product_category/category_form_fields.h"

#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/kit_menu.h"
#include "views/settings/layout/product_category/category_icon_option.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {
const QColor kDark = QColor::fromRgb(0x101828);
const QColor kHint = QColor::fromRgb(0xAFAFAF);

// The look shared by the name and description inputs; the outline turns brand blue at 35 %
// while the input has the focus.
QString inputStyle(const char* type, int vertical) {
    // The first arg() replaces every %1 with the widget type and the second fills %2 with the
    // vertical padding. The border stays 1px wide in focus, so the text does not shift when the
    // colour changes.
    return QStringLiteral("%1 { background: white; color: #101828; border: 1px solid #E2E2E2; border-radius: 7px;"
                          " padding: %2px 12px; }"
                          "%1:focus { border: 1px solid rgba(6, 53, 209, 0.35); }"
                          "%1:disabled { color: #667085; }")
        .arg(QLatin1StringView(type))
        .arg(vertical);
}

// Changes only the placeholder role in a copy of the palette, which leaves the widget's other
// colours as they were.
void hintColour(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::PlaceholderText, kHint);
    w->setPalette(pal);
}

// One row of the drop-down: glyph (18), a gap of 10, the label.
QWidget* optionRow(const CategoryIconOption& option, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("iconOptionRow"));
    row->setFixedHeight(38);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 0, 12, 0);
    line->setSpacing(10);
    auto* glyph = new QLabel(row);
    glyph->setPixmap(KitIcons::material(char32_t(option.icon.codePoint), kDark, 18).pixmap(18, 18));
    auto* label = new QLabel(option.label, row);
    label->setFont(KitFont::plexSans(14.76, QFont::Medium));
    label->setStyleSheet(QStringLiteral("color: #101828;"));
    line->addWidget(glyph);
    line->addWidget(label, 1);
    return row;
}
}  // namespace

// Enter is reported through QLineEdit's own returnPressed signal, which the form connects to its
// save in the edit kinds.
CategoryTextField::CategoryTextField(const QString& hint, QWidget* parent) : QLineEdit(parent) {
    setPlaceholderText(hint);
    setFont(KitFont::plexSans(15, QFont::Medium));
    setStyleSheet(inputStyle("QLineEdit", 10));
    hintColour(this);
    FormTextField::keepOnOneLine(this);
}

CategoryTextArea::CategoryTextArea(const QString& hint, QWidget* parent) : QPlainTextEdit(parent) {
    setPlaceholderText(hint);
    setFont(KitFont::plexSans(15, QFont::Medium));
    setStyleSheet(inputStyle("QPlainTextEdit", 12));
    hintColour(this);
    // Tab moves to the next field instead of putting a tab character into the text.
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Exactly five lines, whatever the text.
    const int line = fontMetrics().lineSpacing();
    // Adds the 12px style padding, the document margin and the 1px border, each at top and bottom,
    // to the lines. With a line spacing of 20 and a margin of 4 that is 100 + 24 + 8 + 2 = 134.
    // The font must be set before it is measured, and the 12 must match the padding passed to
    // inputStyle().
    setFixedHeight(kLines * line + 2 * 12 + 2 * int(document()->documentMargin()) + 2);
}

IconDropdownField::IconDropdownField(const QString& hint, QWidget* parent) : QWidget(parent), m_hint(hint) {
    setObjectName(QStringLiteral("iconDropdown"));
    setFixedHeight(38);
    setCursor(Qt::PointingHandCursor);
    // A plain QWidget takes no focus by default, and without it the key handler below would not be
    // reached by Tab or a click.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void IconDropdownField::setChosenIndex(int index) {
    // Anything outside the table counts as no choice: with 20 options, 0 to 19 are kept and 20
    // becomes -1. Setting the index from code does not emit optionChosen; only a pick in the menu
    // does.
    if (index < -1 || index >= CategoryIconOption::all().size()) index = -1;
    if (index == m_index) return;
    m_index = index;
    update();
}

QString IconDropdownField::shownText() const {
    return m_index >= 0 ? CategoryIconOption::all().at(m_index).label : m_hint;
}

KitMenu* IconDropdownField::openMenu() {
    if (!isEnabled()) return nullptr;
    if (m_menu) m_menu->close();
    auto* menu = new KitMenu(this);
    // Appended to the menu's existing style sheet, since replacing it would lose that styling. The
    // menu becomes at least as wide as the field.
    menu->setStyleSheet(menu->styleSheet() + QStringLiteral("QMenu { min-width: %1px; }").arg(width()));
    const QList<CategoryIconOption>& options = CategoryIconOption::all();
    QPointer<IconDropdownField> self(this);
    for (int i = 0; i < options.size(); ++i) {
        auto* action = new QWidgetAction(menu);
        action->setText(options.at(i).label);
        action->setDefaultWidget(optionRow(options.at(i), menu));
        // The index is captured by value, as the loop variable moves on. The field may have been
        // destroyed or disabled while the menu was open, so both are checked before the pick is
        // applied. Picking the current option again still emits the signal.
        connect(action, &QAction::triggered, menu, [self, menu, i] {
            menu->close();
            if (!self || !self->isEnabled()) return;
            self->setChosenIndex(i);
            Q_EMIT self->optionChosen(i);
        });
        menu->addAction(action);
    }
    m_menu = menu;
    // Opens 4 pixels below the field's bottom left corner, converted to screen coordinates.
    menu->popupCardAt(mapToGlobal(QPoint(0, height() + 4)));
    return menu;
}

QSize IconDropdownField::sizeHint() const { return {220, 38}; }

void IconDropdownField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgb(0xEAECF0), 1));
    p.setBrush(isEnabled() ? QColor(Qt::white) : QColor::fromRgb(0xF9FAFB));
    // The half pixel inset centres the 1px pen on whole pixels, which keeps the antialiased
    // outline sharp and inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    int x = 12;
    // Right margin, chevron and gap, 38 in all. In a field 300 wide, a label after a glyph starts
    // at 40 and has 300 - 40 - 38 = 222 pixels before it is elided; the hint starts at 12 and has
    // 250.
    const int arrowRoom = 12 + 18 + 8;
    if (m_index >= 0) {
        const CategoryIconOption& option = CategoryIconOption::all().at(m_index);
        p.drawPixmap(x, (height() - 18) / 2,
                     KitIcons::material(char32_t(option.icon.codePoint), kDark, 18).pixmap(18, 18));
        x += 18 + 10;
        p.setFont(KitFont::plexSans(14.76, QFont::Medium));
        p.setPen(kDark);
    } else {
        p.setFont(KitFont::plexSans(14.76));
        p.setPen(kHint);
    }
    const QRect textRect(x, 0, width() - x - arrowRoom, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(shownText(), Qt::ElideRight, textRect.width()));
    p.drawPixmap(width() - 12 - 18, (height() - 18) / 2,
                 KitIcons::painted(KitIcons::Shape::ChevronDown, QColor::fromRgb(0x667085), 18).pixmap(18, 18));
}

void IconDropdownField::mouseReleaseEvent(QMouseEvent* event) {
    // Acts on release inside the field, so dragging off before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openMenu();
}

void IconDropdownField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Down) {
        openMenu();
        return;
    }
    QWidget::keyPressEvent(event);
}

void IconDropdownField::changeEvent(QEvent* event) {
    // The fill colour depends on the enabled state, so the field repaints when the form locks or
    // unlocks it.
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

// Adding the field to the layout makes it a child of the box, so moving the box moves caption and
// field together.
QWidget* labeledField(const QString& label, QWidget* field, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* caption = new QLabel(label, box);
    caption->setObjectName(QStringLiteral("fieldLabel"));
    caption->setFont(KitFont::plexSans(12.91, QFont::Medium));
    caption->setStyleSheet(QStringLiteral("color: #545454;"));
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}
