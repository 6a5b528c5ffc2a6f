#include "platform/widgets/enter_presses_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

void EnterPressesButton::install() {
    static EnterPressesButton* rule = nullptr;
    if (rule || !qApp) return;
    rule = new EnterPressesButton(qApp);
    qApp->installEventFilter(rule);
}

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // Only the focused button itself: a key passed up from a child (a field) is the child's.
    // The window's own focus, not hasFocus(): keys also come to a window the window system has
    // not made the active one (an X display without a window manager), to the same widget.
    if (!button || button->window()->focusWidget() != button || button->isCheckable()) return false;
    if (auto* push = qobject_cast<QPushButton*>(button);
        push && (push->autoDefault() || push->isDefault()))
        return false;
    // A held key presses once.
    if (!key->isAutoRepeat() && button->isEnabled()) button->click();
    return true;
}
