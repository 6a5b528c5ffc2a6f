#include "platform/widgets/plain_text_labels.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

void PlainTextLabels::install() {
    static PlainTextLabels* rule = nullptr;
    if (rule || !qApp) return;
    rule = new PlainTextLabels(qApp);
    qApp->installEventFilter(rule);
}

bool PlainTextLabels::eventFilter(QObject* watched, QEvent* event) {
    // Polish comes once per widget, before it is first shown.
    if (event->type() != QEvent::Polish || !watched->isWidgetType()) return false;
    auto* label = qobject_cast<QLabel*>(watched);
    // Qt's own tool tip is a label that must read the rich tool tips made by ToolTipText.
    if (!label || label->windowType() == Qt::ToolTip) return false;
    if (label->textFormat() == Qt::AutoText) label->setTextFormat(Qt::PlainText);
    return false;
}
