#pragma once

#include <QPointer>
#include <QWidget>

class MainPageFrame;
class TransactionController;
class TransactionHistoryView;

// The desktop transaction history: the drawer at the left, the header above the content.
class TransactionDesktop : public QWidget {
    Q_OBJECT
public:
    explicit TransactionDesktop(TransactionController* controller, QWidget* parent = nullptr);

    MainPageFrame* frame() const { return m_frame; }
    TransactionHistoryView* view() const { return m_view; }

private:
    MainPageFrame* m_frame;
    TransactionHistoryView* m_view;
};
