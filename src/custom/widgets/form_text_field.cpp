#include "custom/widgets/form_text_field.h"

#include "custom/widgets/kit_font.h"

#include <QValidator>

#include <algorithm>

namespace {
// Turns the line breaks of a one-line field's text into spaces. A line edit runs its validator
// on every change (typed, pasted, dropped or set) before it tells of the change, and takes the
// text the validator gives back.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        static const QString kBreaks = QStringLiteral("\r\n\u2028\u2029");
        if (!std::any_of(input.cbegin(), input.cend(), [](QChar c) { return kBreaks.contains(c); }))
            return Acceptable;
        QString out;
        out.reserve(input.size());
        int newPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c == u'\r' && i + 1 < input.size() && input.at(i + 1) == u'\n') {
                if (i < pos) --newPos;  // a Windows line end is one break: one space
                continue;
            }
            out += kBreaks.contains(c) ? QChar(u' ') : c;
        }
        input = out;
        pos = std::clamp(newPos, 0, int(out.size()));
        return Acceptable;
    }
};
}  // namespace

void FormTextField::keepOnOneLine(QLineEdit* field) {
    if (field) field->setValidator(new OneLineValidator(field));
}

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
    keepOnOneLine(this);
    connect(this, &QLineEdit::returnPressed, this, [this] { Q_EMIT submitted(text()); });
}
