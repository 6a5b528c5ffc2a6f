#pragma once

#include <QWidget>

#include <array>

class QHBoxLayout;
class QLabel;
class PagerNumberButton;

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
    // At most six numbers show, with the ellipsis after the third.
    static constexpr size_t kEllipsisAfter = 3;
    void rebuild();

    int m_current;
    int m_total;
    QHBoxLayout* m_row;
    std::array<PagerNumberButton*, 6> m_buttons{};
    QLabel* m_ellipsis = nullptr;
};
