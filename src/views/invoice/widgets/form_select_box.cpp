#include "views/invoice/widgets/form_select_box.h"

#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/kit_menu.h"
#include "platform/widgets/tool_tip_text.h"
#include "utils/menu_text.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidgetAction>

using namespace Qt::Literals::StringLiterals;

namespace {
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

// One entry of the menu: 40 high, the text cut with an ellipsis.
class OptionRow : public QWidget {
public:
    OptionRow(const QString& text, QAction* action, int width) : m_action(action) {
        setObjectName(u"selectOption"_s);
        setAttribute(Qt::WA_Hover);
        setFixedHeight(40);
        setMinimumWidth(width);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 0, 14, 0);
        auto* label = new ElidedLabel(text);
        label->setFont(KitFont::inter(14));
        label->setColor(QColor::fromRgb(0x344054));
        label->setToolTip(ToolTipText::plain(text));
        row->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!underMouse()) return;
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgb(0xF5F7FA));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_action->trigger();
    }

private:
    QAction* m_action;
};
}  // namespace

FormSelectBox::FormSelectBox(const QString& hint, QWidget* parent)
    : FormFieldBox(content(), 42, 12, Qt::white, parent), m_hint(hint) {
    setObjectName(u"formSelectBox"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_text = child()->findChild<ElidedLabel*>(u"selectText"_s);
    refresh();
}

void FormSelectBox::setItems(const QList<Item>& items) {
    m_items = items;
    refresh();
}

void FormSelectBox::setValue(const std::optional<QString>& value) {
    m_value = value;
    refresh();
}

QString FormSelectBox::shownText() const { return m_text->text(); }

void FormSelectBox::refresh() {
    QString shown;
    if (m_value)
        for (const Item& item : std::as_const(m_items))
            if (item.value == *m_value) shown = item.label;
    m_text->setText(shown.isEmpty() ? m_hint : shown);
    m_text->setColor(shown.isEmpty() ? QColor::fromRgb(0x98A2B3) : QColor::fromRgb(0x101828));
    m_text->setToolTip(ToolTipText::plain(shown));
}

KitMenu* FormSelectBox::openMenu() {
    if (m_menu) m_menu->close();
    auto* menu = new KitMenu(this);
    for (const Item& item : std::as_const(m_items)) {
        auto* action = new QWidgetAction(menu);
        action->setText(MenuText::literal(item.label));
        action->setDefaultWidget(new OptionRow(item.label, action, width()));
        const QString value = item.value;
        QPointer<FormSelectBox> self(this);
        connect(action, &QAction::triggered, menu, [menu, self, value] {
            menu->close();
            // After the menu is gone: the choice may rebuild the form this box is part of.
            QTimer::singleShot(0, QCoreApplication::instance(), [self, value] {
                if (self) Q_EMIT self->chosen(value);
            });
        });
        menu->addAction(action);
    }
    m_menu = menu;
    menu->popupCardAt(mapToGlobal(QPoint(0, height() + 4)));
    return menu;
}

void FormSelectBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openMenu();
}

void FormSelectBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        openMenu();
        return;
    }
    FormFieldBox::keyPressEvent(event);
}
