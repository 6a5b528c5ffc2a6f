#pragma once

#include <QWidget>

class QPushButton;

// The line under a table: an outlined "Previous" button with a back arrow at the left, `middle`
// centred between two equal gaps, and "Next" with a forward arrow at the right.
class PagerBar : public QWidget {
    Q_OBJECT
public:
    PagerBar(QWidget* middle, const QString& previousLabel, QWidget* parent = nullptr);

    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    QWidget* middle() const { return m_middle; }
    // Previous is enabled above page 1, Next below the last page.
    void setPosition(int page, int totalPages);

Q_SIGNALS:
    void previousTapped();
    void nextTapped();

private:
    QPushButton* m_previous;
    QPushButton* m_next;
    QWidget* m_middle;
};
