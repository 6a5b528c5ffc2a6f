#pragma once

#include "controllers/invoice/invoice_controller.h"

#include <QPointer>
#include <QWidget>

class InvoicePager;
class InvoiceTable;
class InvoiceToolbar;
class MainPageFrame;
class QPushButton;

// What the three invoice list layouts share: the controller (found, or registered for this
// page), the frame, the title and add button, the toolbar, the table and the pager. Each variant
// arranges them for its width; all state lives in the controller.
class InvoiceListLayout : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    Kind kind() const { return m_kind; }
    InvoiceController* controller() const { return m_controller; }
    MainPageFrame* frame() const { return m_frame; }
    InvoiceToolbar* toolbar() const { return m_toolbar; }
    InvoiceTable* table() const { return m_table; }
    InvoicePager* pager() const { return m_pager; }
    QPushButton* addButton() const { return m_add; }

protected:
    InvoiceListLayout(Kind kind, QWidget* parent);

private:
    QWidget* buildContent();

    Kind m_kind;
    QPointer<InvoiceController> m_controller;
    MainPageFrame* m_frame = nullptr;
    InvoiceToolbar* m_toolbar = nullptr;
    InvoiceTable* m_table = nullptr;
    InvoicePager* m_pager = nullptr;
    QPushButton* m_add = nullptr;
};
