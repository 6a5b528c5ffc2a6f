#pragma once

#include <QPointer>
#include <QWidget>

class InventoryController;
class PagerNumbers;
class QPushButton;

// The pager under the inventory table: "Previous", the page numbers and "Next". Wide: in one
// row with the numbers in the middle. Stacked: "Previous" and "Next" side by side at equal
// widths, the numbers centred below them.
class InventoryPager : public QWidget {
    Q_OBJECT
public:
    InventoryPager(InventoryController* controller, bool stacked, QWidget* parent = nullptr);

    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    PagerNumbers* numbers() const { return m_numbers; }

    void refresh();

private:
    QPointer<InventoryController> m_controller;
    QPushButton* m_previous;
    QPushButton* m_next;
    PagerNumbers* m_numbers;
};
