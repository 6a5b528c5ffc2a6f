#include "custom/widgets/table_refill.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

TableRefill::TableRefill(QWidget* table, std::function<void()> refill)
    : QObject(table), m_table(table), m_refill(std::move(refill)) {
    table->installEventFilter(this);
}

void TableRefill::request() {
    if (m_due) return;
    m_due = true;
    // A layout request is handled before the window paints, and several posted to one widget
    // are delivered as one.
    QCoreApplication::postEvent(m_table, new QEvent(QEvent::LayoutRequest));
}

void TableRefill::now() {
    if (!m_due) return;
    m_due = false;
    m_refill();
}

bool TableRefill::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::LayoutRequest) now();
    return QObject::eventFilter(watched, event);
}
