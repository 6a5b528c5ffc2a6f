/*
 * Wraps a QLineEdit with a label, an eye action and an error line, and turns its events into
 * signals for the form. It decides neither whether the text is hidden nor whether an error is due:
 * eyePressed only reports, and the owner answers through setObscured() and setError(). Changes of
 * error or focus end in restyle(), which rebuilds the outline.
 */
#include "views/settings/layout/change_password/password_field.h"

#include "custom/widgets/form_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PasswordField::PasswordField(const QString& label, const QString& hint, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new FormLabel(label, this));
    m_edit = new QLineEdit(this);
    m_edit->setPlaceholderText(hint);
    m_edit->setFixedHeight(44);
    m_edit->setFont(KitFont::plexSans(14.5));
    m_edit->setAccessibleName(label);
    // Focus goes to the inner line edit, not to this widget, so the filter is the way to notice
    // it.
    m_edit->installEventFilter(this);
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::PlaceholderText, QColor::fromRgb(0xAFAFAF));
    m_edit->setPalette(pal);
    // Added without an icon; setObscured() at the end of the constructor supplies the first one.
    m_eye = m_edit->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_eye->setToolTip(QStringLiteral("Show or hide the password"));
    column->addWidget(m_edit);
    m_error = new QLabel(this);
    m_error->setFont(KitFont::plexSans(12.5));
    m_error->setStyleSheet(QStringLiteral("color: #F04438;"));
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);

    // textEdited fires for user input only, unlike textChanged, so a text set by the owner is not
    // reported back as an edit.
    connect(m_edit, &QLineEdit::textEdited, this, &PasswordField::edited);
    connect(m_edit, &QLineEdit::returnPressed, this, &PasswordField::entered);
    connect(m_eye, &QAction::triggered, this, &PasswordField::eyePressed);
    // Both calls use the edit, the eye and the error state, so they come after all the widgets
    // exist.
    setObscured(true);
    restyle();
}

void PasswordField::setText(const QString& text) {
    // QLineEdit::setText() also clears the selection and the undo history, which would be lost at
    // every keystroke without this test.
    if (m_edit->text() != text) m_edit->setText(text);
}

void PasswordField::setObscured(bool obscured) {
    m_edit->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    // A stroked eye while the text is hidden, an open one while it shows.
    m_eye->setIcon(
        MaterialGlyph::icon(obscured ? MaterialGlyph::visibilityOff : MaterialGlyph::visibility,
                            QColor::fromRgb(0x667085), 20));
}

void PasswordField::setError(const QString& error, bool show) {
    // Kept as a flag because isVisible() on the label would be false whenever the form itself is
    // not shown.
    m_showError = show && !error.isEmpty();
    m_error->setText(error);
    m_error->setVisible(m_showError);
    restyle();
}

bool PasswordField::showsError() const {
    return m_showError;
}

void PasswordField::setFieldEnabled(bool enabled) {
    m_edit->setEnabled(enabled);
    m_eye->setEnabled(enabled);
}

bool PasswordField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Qt moves the focus before it sends either event, so hasFocus() in restyle() already
        // gives the new state.
        restyle();
        Q_EMIT focusChanged(event->type() == QEvent::FocusIn);
    }
    // The event is only observed; passing it on lets the line edit handle its focus as usual.
    return QWidget::eventFilter(watched, event);
}

// An error outranks focus, so a focused field with a visible error stays red. The whole style
// sheet is replaced each time, so new rules belong in this string.
void PasswordField::restyle() {
    QString border = QStringLiteral("1px solid #E2E2E2");
    if (m_showError)
        border = QStringLiteral("1.2px solid #F04438");
    else if (m_edit->hasFocus())
        border = QStringLiteral("1.2px solid #0635D1");
    m_edit->setStyleSheet(
        QStringLiteral(
            "QLineEdit { background: #FFFFFF; color: #101828; border: %1; border-radius: 7px;"
            " padding: 0px 8px 0px 12px; lineedit-password-character: 8226; }"
            "QLineEdit:disabled { color: #667085; background: #F9FAFB; }")
            .arg(border));
}
