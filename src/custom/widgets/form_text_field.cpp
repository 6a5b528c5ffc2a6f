#include "custom/widgets/form_text_field.h"

#include "custom/widgets/kit_font.h"

FormTextField::FormTextField(const QString& hint, QWidget* parent)
    : FormTextField(hint, Options{}, parent) {}

FormTextField::FormTextField(const QString& hint, const Options& options, QWidget* parent)
    : QLineEdit(parent) {
    setObjectName(QStringLiteral("formTextField"));
    setPlaceholderText(hint);
    setFixedHeight(options.height);
    setEnabled(options.enabled);
    setReadOnly(options.readOnly);
    setFont(KitFont::plexSans(14.7));
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgb(0xAFAFAF));
    setPalette(palette);
    setStyleSheet(QStringLiteral(
        "QLineEdit { background: #FFFFFF; color: #101828; border: 1px solid #E2E2E2;"
        " border-radius: 8px; padding: 0px 12px; selection-background-color: #0635D1; }"
        "QLineEdit:read-only { background: #F9FAFB; }"
        "QLineEdit:disabled { color: #667085; }"));
    connect(this, &QLineEdit::returnPressed, this, [this] { Q_EMIT submitted(text()); });
}
