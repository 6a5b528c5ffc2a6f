#pragma once

#include "controllers/customers/customer_filter.h"

#include <QList>
#include <QWidget>

class ChoicePill;

// "All", "Active" and "Inactive": the current one filled with the brand colour, the others light
// grey. A tap emits `chosen` with the pill's filter.
class CustomerFilterPills : public QWidget {
    Q_OBJECT
public:
    explicit CustomerFilterPills(CustomerFilter current, bool compact, QWidget* parent = nullptr);

    void setCurrent(CustomerFilter current);
    CustomerFilter current() const { return m_current; }
    ChoicePill* pill(CustomerFilter filter) const;

Q_SIGNALS:
    void chosen(CustomerFilter filter);

private:
    CustomerFilter m_current;
    QList<ChoicePill*> m_pills;  // in the order of CustomerFilter
};
