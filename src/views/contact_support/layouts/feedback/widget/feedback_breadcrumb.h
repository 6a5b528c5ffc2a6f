#pragma once

#include <QWidget>

class QPushButton;

// "Contact Support › Live Chat": the first part leads back one step.
class FeedbackBreadcrumb : public QWidget {
    Q_OBJECT
public:
    explicit FeedbackBreadcrumb(QWidget* parent = nullptr);
    QPushButton* backLink() const { return m_back; }

private:
    QPushButton* m_back;
};
