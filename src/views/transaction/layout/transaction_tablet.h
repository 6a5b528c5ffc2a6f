#pragma once

#include <QPointer>
#include <QWidget>

class MainPageFrame;
class TransactionController;
class TransactionHistoryView;

// The tablet transaction history: a top bar whose menu button slides the drawer in, no header.
class TransactionTablet : public QWidget {
    Q_OBJECT
public:
    explicit TransactionTablet(TransactionController* controller, QWidget* parent = nullptr);

    MainPageFrame* frame() const { return m_frame; }
    TransactionHistoryView* view() const { return m_view; }

private:
    MainPageFrame* m_frame;
    TransactionHistoryView* m_view;
};
