#pragma once

#include "custom/widgets/sideways_strip.h"

#include <QBoxLayout>
#include <QList>
#include <QPointer>
#include <QWidget>

// The frame of a list table: the table in a sideways strip, and the table's pager (when it has
// one here) below the strip and its scroll bar, so that the pager stays in view wherever the
// table has been moved to.
//
// `Width::AtLeast`: the table is laid out at least `minimumTableWidth` wide, wider when the card
// is wider, and moves sideways in a narrower card. `Width::Card`: the table is exactly as wide as
// the card and never moves sideways; its columns share the card's width (every column stays in
// view, texts cut with an ellipsis).
class TableFrame : public QWidget {
    Q_OBJECT
public:
    enum class Width { AtLeast, Card };

    struct Options {
        Width width = Width::AtLeast;
        int minimumTableWidth = 0;  // with Width::AtLeast
        SidewaysStrip::Height height = SidewaysStrip::Height::Content;
        QWidget* pager = nullptr;
    };

    TableFrame(QWidget* table, const Options& options, QWidget* parent = nullptr);

    SidewaysStrip* strip() const { return m_strip; }
    QWidget* pager() const { return m_pager; }
    // Puts the pager below the strip (a frame holds one).
    void setPager(QWidget* pager);
    int minimumTableWidth() const { return m_strip->minimumContentWidth(); }

private:
    SidewaysStrip* m_strip;
    QVBoxLayout* m_column;
    QPointer<QWidget> m_pager;
    Width m_width;
};

// The rows of a list table's page, made as pages need them and kept for the table's life: each
// change of page refills them in place and shows as many as the page holds, each below its
// divider but the first; the others are hidden. `RowWidgets` holds a row's widgets, among them
// `divider` (null for the first row) and `row`.
template <class RowWidgets>
class TablePageRows {
public:
    // Makes rows with `build(index)` until there are `count`, each put hidden (below its
    // divider) into `column`, before its last item when `beforeLast` (a closing stretch).
    template <class Build>
    void reserve(QBoxLayout* column, qsizetype count, Build build, bool beforeLast) {
        while (m_rows.size() < count) {
            RowWidgets parts = build(int(m_rows.size()));
            for (QWidget* widget :
                 {static_cast<QWidget*>(parts.divider), static_cast<QWidget*>(parts.row)}) {
                if (!widget) continue;
                widget->hide();
                column->insertWidget(beforeLast ? column->count() - 1 : column->count(), widget);
            }
            m_rows.append(parts);
        }
    }
    // Shows the first `count` rows and hides the others, running `hidden(parts)` for each row
    // that is not shown.
    template <class Hidden>
    void show(qsizetype count, Hidden hidden) {
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            const bool shown = i < count;
            RowWidgets& parts = m_rows[i];
            if (parts.divider && parts.divider->isHidden() == shown)
                parts.divider->setVisible(shown);
            if (parts.row->isHidden() == shown) parts.row->setVisible(shown);
            if (!shown) hidden(parts);
        }
        m_shown = int(count);
    }
    void show(qsizetype count) {
        show(count, [](RowWidgets&) {});
    }
    // Counts `count` rows as shown without touching them (their box is hidden whole).
    void countAsShown(int count) { m_shown = count; }

    int shownCount() const { return m_shown; }
    qsizetype size() const { return m_rows.size(); }
    RowWidgets& operator[](qsizetype index) { return m_rows[index]; }
    const RowWidgets& operator[](qsizetype index) const { return m_rows[index]; }
    // A row shown now, or null.
    const RowWidgets* shown(int index) const {
        return index >= 0 && index < m_shown ? &m_rows[index] : nullptr;
    }

private:
    QList<RowWidgets> m_rows;
    int m_shown = 0;
};
