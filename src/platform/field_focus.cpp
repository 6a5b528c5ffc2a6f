/*
 * Forwards a focus request to the attached field; a destroyed field counts as none, because
 * QPointer clears itself.
 */
#include "platform/field_focus.h"

void FieldFocus::requestFocus(bool cursorToEnd) {
    if (m_field) Q_EMIT focusRequested(m_field, cursorToEnd);
}
