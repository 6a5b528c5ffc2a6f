/*
 * Gives both scroll bars of an area one shared style sheet. It is set on the bars themselves, so
 * the area's own sheet is left as it is.
 */
#include "custom/widgets/slim_scroll_bars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

void slimScrollBars(QAbstractScrollArea* area) {
    // Static, so the text is set up once and each later call shares it.
    static const QString style = QStringLiteral(
        "QScrollBar:horizontal { height: 8px; background: transparent; margin: 0; }"
        "QScrollBar:vertical { width: 8px; background: transparent; margin: 0; }"
        "QScrollBar::handle { background: #D0D5DD; border-radius: 4px; }"
        "QScrollBar::handle:horizontal { min-width: 40px; }"
        "QScrollBar::handle:vertical { min-height: 40px; }"
        "QScrollBar::handle:hover { background: #98A2B3; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; "
        "background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");
    area->horizontalScrollBar()->setStyleSheet(style);
    area->verticalScrollBar()->setStyleSheet(style);
}
