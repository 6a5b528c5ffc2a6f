#include "platform/widgets/focus_handoff.h"

#include <QApplication>
#include <QWidget>

void FocusHandoff::passOn(QWidget* from, QWidget* to) {
    if (!from || !to) return;
    QWidget* focused = QApplication::focusWidget();
    if (!focused || (focused != from && !from->isAncestorOf(focused))) return;
    to->setFocus(Qt::OtherFocusReason);
}

void FocusHandoff::hide(QWidget* widget, QWidget* to) {
    if (!widget) return;
    passOn(widget, to);
    widget->hide();
}
