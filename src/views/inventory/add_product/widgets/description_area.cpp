/*
 * Keeps a multi-line editor and a text holder equal in both directions; each direction compares
 * the texts before writing, so a change is not echoed back and forth.
 */
#include "views/inventory/add_product/widgets/description_area.h"

#include "custom/widgets/kit_font.h"
#include "platform/auth_text_controller.h"

#include <QFontMetrics>

DescriptionArea::DescriptionArea(AuthTextController* holder, const QString& hint, QWidget* parent)
    : QPlainTextEdit(parent), m_holder(holder) {
    setObjectName(QStringLiteral("descriptionArea"));
    setPlaceholderText(hint);
    setFont(KitFont::plexSans(14.7));
    setTabChangesFocus(true);
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFFFF; color: #101828; border: 1px solid #E2E2E2;"
                                 " border-radius: 8px; padding: 6px 8px; }"));
    // Measured after setFont because both height bounds follow the font: a line spacing of 20 and
    // a frame width of 1 give a frame of 22 and bounds of 102 and 142.
    const int line = QFontMetrics(font()).lineSpacing();
    const int frame = 2 * 6 + 2 * frameWidth() + 8;
    setMinimumHeight(4 * line + frame);
    setMaximumHeight(6 * line + frame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setPlainText(holder->text());
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_holder && m_holder->text() != toPlainText()) m_holder->setText(toPlainText());
    });
    connect(holder, &AuthTextController::textChanged, this, [this](const QString& text) {
        // setPlainText resets the cursor and the undo history, so text that already matches is
        // left alone.
        if (toPlainText() != text) setPlainText(text);
    });
}
