#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class FilterButton;
class FormTextField;
class InvoiceController;
class QLabel;

// The search box, the "Date Range" button and the status filter above the invoice table. Each
// shows the filter applied, also when the page is built again while the controller lives.
//  - desktop: "All Invoices" at the left; at the right the search box (the toolbar's width less
//    500, kept within 200 to 300), the date-range button (180, calendar icon and down arrow) and
//    the status filter (160, down arrow), 12 apart;
//  - tablet: the search box (width less 364, within 200 to 320), the date-range button (180,
//    calendar icon) and the status filter (160, tuning icon), wrapping onto further lines;
//  - mobile: the search box across the width, the two buttons below it sharing the width.
class InvoiceToolbar : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    InvoiceToolbar(InvoiceController* controller, Kind kind, QWidget* parent = nullptr);

    FormTextField* searchField() const { return m_search; }
    FilterButton* dateRangeButton() const { return m_dateRange; }
    FilterButton* statusButton() const { return m_status; }

    // The width of the search box for a toolbar width.
    static int searchWidthFor(Kind kind, int toolbarWidth);
    // The date-range button's label: "Date Range", or the range that narrows the list.
    static QString rangeLabel(std::optional<QDate> start, std::optional<QDate> end);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshStatus();

    QPointer<InvoiceController> m_controller;
    Kind m_kind;
    FormTextField* m_search;
    FilterButton* m_dateRange;
    FilterButton* m_status;
};
