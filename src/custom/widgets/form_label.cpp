/*
 * Styles a form caption; the plain text format shows a text such as "<b>" as typed.
 */
#include "custom/widgets/form_label.h"

#include "custom/widgets/kit_font.h"

FormLabel::FormLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setObjectName(QStringLiteral("formLabel"));
    setTextFormat(Qt::PlainText);
    setFont(KitFont::plexSans(12.91, QFont::Medium));
    setStyleSheet(QStringLiteral("color: #545454;"));
}
