#pragma once

#include "custom/widgets/sideways_strip.h"

#include <QPointer>
#include <QWidget>

// The frame of a list table: the table in a sideways strip that lays it out at least the
// table's minimum width, and the table's pager (when it has one here) below the strip, so that
// the pager stays in view wherever the table has been moved to.
//
// A table whose columns must show their numbers, dates and pills whole at any width gives its
// least width with `setMinimumTableWidth` whenever its rows change: narrower than that, the
// table scrolls sideways instead of cutting them.
class TableFrame : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int minimumTableWidth = 0;
        SidewaysStrip::Height height = SidewaysStrip::Height::Content;
        SidewaysStrip::Bar bar = SidewaysStrip::Bar::Hidden;
        QWidget* pager = nullptr;
    };

    TableFrame(QWidget* table, const Options& options, QWidget* parent = nullptr);

    SidewaysStrip* strip() const { return m_strip; }
    QWidget* pager() const { return m_pager; }
    // The least width the table is laid out at: the larger of the frame's own floor and `width`.
    void setMinimumTableWidth(int width);
    int minimumTableWidth() const { return m_strip->minimumContentWidth(); }

private:
    SidewaysStrip* m_strip;
    QPointer<QWidget> m_pager;
    int m_floor;
};
