/*
 * Shows one chosen entry of a list and lets the user change it. The box keeps the entries and the
 * chosen value and works out the text from both again when either is set, so they may be set in
 * either order. A click or key builds a new drop-down from the current entries. A pick only goes
 * out as `chosen`: the shown text stays as it is until `setValue` is called.
 */
#include "views/invoice/widgets/form_select_box.h"

#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "views/invoice/widgets/form_select_popup.h"
#include "platform/widgets/tool_tip_text.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>


using namespace Qt::Literals::StringLiterals;

namespace {
// Builds the content as a free function because the base class takes it in the initializer list,
// before the box has any members of its own.
QWidget* content() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* text = new ElidedLabel;
    text->setObjectName(u"selectText"_s);
    text->setFont(KitFont::plexSans(14.7));
    row->addWidget(text, 1);
    auto* arrow = new QLabel;
    arrow->setPixmap(KitIcons::painted(KitIcons::Shape::ChevronDown, QColor::fromRgb(0x667085), 16).pixmap(16, 16));
    row->addWidget(arrow);
    return box;
}

}  // namespace

FormSelectBox::FormSelectBox(const QString& hint, QWidget* parent)
    : FormFieldBox(content(), 42, 12, Qt::white, parent), m_hint(hint) {
    setObjectName(u"formSelectBox"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Must be the name set in `content()`: `refresh` uses the pointer without a check.
    m_text = child()->findChild<ElidedLabel*>(u"selectText"_s);
    refresh();
}

void FormSelectBox::setItems(const QList<Item>& items) {
    // An open drop-down keeps the entries it opened with; new ones show at its next opening.
    m_items = items;
    refresh();
}

void FormSelectBox::setValue(const std::optional<QString>& value) {
    m_value = value;
    refresh();
}

QString FormSelectBox::shownText() const { return m_text->text(); }

// The loop runs to the end, so among entries with equal values the last label wins. An entry with
// an empty label shows the hint, as if nothing were chosen.
void FormSelectBox::refresh() {
    QString shown;
    if (m_value)
        for (const Item& item : std::as_const(m_items))
            if (item.value == *m_value) shown = item.label;
    m_text->setText(shown.isEmpty() ? m_hint : shown);
    m_text->setColor(shown.isEmpty() ? QColor::fromRgb(0x98A2B3) : QColor::fromRgb(0x101828));
    m_text->setToolTip(ToolTipText::plain(shown));
}

FormSelectPopup* FormSelectBox::menu() const {
    return m_menu;
}

FormSelectPopup* FormSelectBox::openMenu() {
    // The drop-down deletes itself on closing, so `m_menu` is a guarded pointer that turns null by
    // itself.
    if (m_menu) m_menu->close();
    auto* popup = new FormSelectPopup(m_items, m_searchable, this);
    QPointer<FormSelectBox> self(this);
    connect(popup, &FormSelectPopup::picked, this, [self](const QString& value) {
        // After the drop-down is gone: the choice may rebuild the form this box is part of.
        QTimer::singleShot(0, QCoreApplication::instance(), [self, value] {
            if (self) Q_EMIT self->chosen(value);
        });
    });
    m_menu = popup;
    // Without a chosen value the drop-down looks for an empty one and, if no entry has it, starts
    // on the first row.
    popup->open(mapToGlobal(QPoint(0, height() + 4)), width(), m_value.value_or(QString()));
    return popup;
}

void FormSelectBox::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing the button outside the box cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openMenu();
}

void FormSelectBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        openMenu();
        return;
    }
    FormFieldBox::keyPressEvent(event);
}
