#pragma once

#include <QPointer>
#include <QWidget>

class PagerNumbers;
class QPushButton;

// The pager under a list: "Previous", the page numbers and "Next", as outlined buttons with
// arrows. Wide: one row with the numbers in the middle. Stacked: "Previous" and "Next" side by
// side at equal widths, the numbers centred below them. The owner keeps the page: it answers
// the signals and tells the pager where the list stands with setPages. "Next" carries its
// forward arrow unless `nextArrow` is false.
class ListPager : public QWidget {
    Q_OBJECT
public:
    explicit ListPager(bool stacked, QWidget* parent = nullptr)
        : ListPager(stacked, true, parent) {}
    ListPager(bool stacked, bool nextArrow, QWidget* parent = nullptr);

    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    PagerNumbers* numbers() const { return m_numbers; }

    // Shows the numbers; "Previous" works from page 2, "Next" before the last page.
    void setPages(int currentPage, int totalPages);

    // Sends the presses to an owner that pages with prevPage(), nextPage() and goTo(page);
    // presses after the owner is gone do nothing.
    template <class Owner>
    void turnPagesOf(Owner* owner) {
        QPointer<Owner> guard(owner);
        connect(this, &ListPager::previousClicked, this, [guard] {
            if (guard) guard->prevPage();
        });
        connect(this, &ListPager::nextClicked, this, [guard] {
            if (guard) guard->nextPage();
        });
        connect(this, &ListPager::pageSelected, this, [guard](int page) {
            if (guard) guard->goTo(page);
        });
    }

Q_SIGNALS:
    void previousClicked();
    void nextClicked();
    void pageSelected(int page);

private:
    QPushButton* m_previous;
    QPushButton* m_next;
    PagerNumbers* m_numbers;
};
