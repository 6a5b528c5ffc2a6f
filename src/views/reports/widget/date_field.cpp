/*
 * Puts a label over a text field that works like a button. The text comes from the controller, at
 * construction and then on each textChanged, while an event filter on the field turns a left
 * click, Space or Enter into `tapped`. What a tap leads to is left to the owner.
 */
#include "views/reports/widget/date_field.h"

#include "custom/widgets/form_label.h"
#include "custom/widgets/form_text_field.h"
#include "platform/auth_text_controller.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

DateField::DateField(const QString& label, AuthTextController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(u"reportDateField"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new FormLabel(label));
    m_field = new FormTextField(u"Enter Date"_s, FormTextField::Options{44, true, true});
    m_field->setObjectName(u"reportDateInput"_s);
    m_field->setCursor(Qt::PointingHandCursor);
    // Appended to the field's own style sheet, so its other rules stay while the read-only
    // background becomes white.
    m_field->setStyleSheet(m_field->styleSheet() +
                           u"QLineEdit:read-only { background: #FFFFFF; }"_s);
    m_field->installEventFilter(this);
    column->addWidget(m_field);
    if (controller) {
        m_field->setText(controller->text());
        connect(controller, &AuthTextController::textChanged, m_field, &QLineEdit::setText);
    }
}

QString DateField::text() const {
    return m_field->text();
}

// The field itself is not disabled, so it keeps its look and focus; only the cursor and the flag
// read by eventFilter() change.
void DateField::setTapEnabled(bool enabled) {
    m_enabled = enabled;
    m_field->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool DateField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (m_enabled) Q_EMIT tapped();
            // Consumed even when taps are off, so the line edit does not act on the release. Other
            // keys, such as Tab, pass through and still move the focus.
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (m_enabled) Q_EMIT tapped();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
