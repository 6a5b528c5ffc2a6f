#pragma once

#include "controllers/customers/customer_controller.h"

#include <QPointer>
#include <QWidget>

class CustomerCard;
class MainPageFrame;

// What the three customers layouts share. Each finds the customer controller (or registers it
// for the rest of the run, which starts the first load) and, after its first frame, asks for a
// load, which does nothing while one runs. Desktop: the drawer, the header, the title
// "Customers" and the card. Tablet and mobile: a top bar titled "Customers" with the drawer
// behind its button, and the card with its table in a sideways strip.
class CustomersLayout : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    Kind kind() const { return m_kind; }
    CustomerController* controller() const { return c; }
    MainPageFrame* frame() const { return m_frame; }
    CustomerCard* card() const { return m_card; }

protected:
    CustomersLayout(Kind kind, QWidget* parent);

private:
    Kind m_kind;
    QPointer<CustomerController> c;
    MainPageFrame* m_frame = nullptr;
    CustomerCard* m_card = nullptr;
};
