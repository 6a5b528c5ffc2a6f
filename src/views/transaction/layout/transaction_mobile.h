#pragma once

#include <QWidget>

class MainPageFrame;

// The narrow transaction history: an empty placeholder box (the history needs a wider window)
// inside the mobile page frame, so that the drawer leads elsewhere.
class TransactionMobile : public QWidget {
    Q_OBJECT
public:
    explicit TransactionMobile(QWidget* parent = nullptr);
    MainPageFrame* frame() const { return m_frame; }

private:
    MainPageFrame* m_frame;
};
