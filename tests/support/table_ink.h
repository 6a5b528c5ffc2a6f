#pragma once

#include "custom/widgets/elided_label.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/weighted_row.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>

#include <algorithm>

// Where the cells of a list table's line paint what they show, for the checks that look at the
// room between them: a text where its label draws it (cut or whole), a pill where it is drawn.
namespace TableInk {

// What `cell` paints (its text, or its pill) in `line`'s coordinates; empty for a cell that
// shows nothing, or that is neither.
inline QRect of(const QWidget* cell, const QWidget* line) {
    if (!cell || !cell->isVisible()) return {};
    QRect ink;
    if (const auto* label = qobject_cast<const ElidedLabel*>(cell)) {
        const QString shown = label->shownText();
        if (shown.isEmpty()) return {};
        const QRect room = label->contentsRect();
        const QSize size(std::min(label->fontMetrics().horizontalAdvance(shown), room.width()),
                         room.height());
        ink = QStyle::alignedRect(Qt::LeftToRight, label->alignment(), size, room);
    } else if (const auto* pill = qobject_cast<const StatusPill*>(cell)) {
        ink = pill->geometry().pill.toAlignedRect();
    } else {
        return {};
    }
    return ink.translated(cell->mapTo(line, QPoint()));
}

// Whether a cell shows all it holds: a text or a pill not cut short.
inline bool isWhole(const QWidget* cell) {
    if (const auto* label = qobject_cast<const ElidedLabel*>(cell))
        return label->shownText() == label->text().simplified();
    if (const auto* pill = qobject_cast<const StatusPill*>(cell))
        return pill->geometry().shownText == pill->text();
    return true;
}

// The neighbouring cells of `line` shown whole (figures, dates, pills) that stand less than
// `gap` apart, each told as "a | b: n px".
inline QStringList tooClose(const WeightedRow* line, int gap) {
    QStringList close;
    const TableColumns* columns = line->columns();
    QRect before;
    QString beforeName;
    for (int i = 0; i < columns->count(); ++i) {
        const TableColumns::Column& c = columns->column(i);
        const QRect ink = of(line->cell(i), line);
        if (c.kind != TableColumns::Kind::Whole || ink.isEmpty()) {
            // (A column between them that shows something parts them.)
            if (!ink.isEmpty() || c.kind != TableColumns::Kind::Whole) before = QRect();
            continue;
        }
        // (Edges are rounded to whole pixels: a pixel less passes.)
        if (!before.isEmpty() && ink.left() - before.right() - 1 < gap - 1)
            close << QStringLiteral("%1 | %2: %3 px")
                         .arg(beforeName, c.name)
                         .arg(ink.left() - before.right() - 1);
        before = ink;
        beforeName = c.name;
    }
    return close;
}

}  // namespace TableInk
