/*
 * Ties a framed line edit to a text controller in both directions: typing goes to the controller,
 * and the controller's changes come back to the field.
 */
#include "views/invoice/widgets/form_input_box.h"

#include "custom/widgets/kit_font.h"
#include "platform/auth_text_controller.h"

#include <QLineEdit>

namespace {
QLineEdit* makeField(const QString& hint, bool readOnly, Qt::Alignment alignment) {
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("formInput"));
    field->setPlaceholderText(hint);
    field->setReadOnly(readOnly);
    field->setAlignment(alignment | Qt::AlignVCenter);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setFrame(false);
    field->setFont(KitFont::plexSans(14.7));
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: #101828; }"));
    return field;
}
}  // namespace

FormInputBox::FormInputBox(AuthTextController* text, const QString& hint, bool readOnly, Qt::Alignment alignment,
                           QWidget* parent)
    : FormFieldBox(makeField(hint, readOnly, alignment), 42, 12, Qt::white, parent),
      m_field(static_cast<QLineEdit*>(child())) {
    m_field->setText(text->text());
    QPointer<AuthTextController> holder(text);
    // textEdited reports typing but not setText(), so text coming from the controller isn't sent
    // back to it.
    connect(m_field, &QLineEdit::textEdited, this, [holder](const QString& value) {
        if (holder) holder->setText(value);
    });
    connect(text, &AuthTextController::textChanged, m_field, [this](const QString& value) {
        // Skipping equal text keeps the cursor in place while the user types.
        if (m_field->text() != value) m_field->setText(value);
    });
}
