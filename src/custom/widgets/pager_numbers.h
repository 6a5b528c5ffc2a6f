#pragma once

#include <QWidget>

#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The row of page numbers under a list: 1 to the total, or, above 6 pages, 1 2 3 ... n-2 n-1 n
// whatever the current page. The current page's number is marked (when it is shown); a tap on
// any number, the current one too, emits `pageSelected`. The caller keeps the page and moves
// to the previous or next one itself.
//
// The numbers are buttons named "pagerNumber" with the number as text and a boolean property
// "current"; each ellipsis is a label named "pagerEllipsis".
class PagerNumbers : public QWidget {
    Q_OBJECT
public:
    PagerNumbers(int currentPage, int totalPages, QWidget* parent = nullptr);

    int currentPage() const { return m_current; }
    int totalPages() const { return m_total; }
    void setPages(int currentPage, int totalPages);

Q_SIGNALS:
    void pageSelected(int page);

private:
    void rebuild();
    // Puts `numbers` on the buttons shown when they are as many, with or without the ellipsis
    // as needed; false when the row must be made anew.
    bool refill(const std::vector<int>& numbers);

    int m_current;
    int m_total;
    QHBoxLayout* m_row;
    // Buttons and the ellipsis the row does not use now: hidden, without their names and out of
    // the row, kept for when the row changes shape again (a list narrowed to one page and back).
    QList<QPushButton*> m_spareButtons;
    QLabel* m_spareEllipsis = nullptr;
};
