/*
 * Stores the text and signals real changes only, which ends two-way update loops.
 */
#include "platform/auth_text_controller.h"

void AuthTextController::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    Q_EMIT textChanged(m_text);
}
