#pragma once

#include <QObject>

#include <functional>

class QWidget;

// A table's refill, run once for all the changes of one turn of the event loop: a filter, a
// page and a status chosen together, or a reload that ends its loading and brings its list at
// once, fill and lay the rows out once rather than once for each. The refill runs where the
// window lays itself out, before it paints; `now()` runs one that is due at once, for what asks
// the table what it shows.
class TableRefill : public QObject {
    Q_OBJECT
public:
    TableRefill(QWidget* table, std::function<void()> refill);

    // The table's list changed: it is refilled before the window next lays out.
    void request();
    // A refill that is due runs now.
    void now();
    bool isDue() const { return m_due; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_table;
    std::function<void()> m_refill;
    bool m_due = false;
};
