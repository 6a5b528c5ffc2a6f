#pragma once

#include <QWidget>

class QStackedWidget;

// The program's one window: the page stack, with snackbars and dialogs drawn above it.
class AppWindow : public QWidget {
    Q_OBJECT
public:
    explicit AppWindow(QWidget* parent = nullptr);
    QStackedWidget* pages() const { return m_pages; }

    // Shows the window at its size where that fits in the available area of its screen (the
    // desktop less task bars), else as large as that area allows, frame included, centred in it.
    void showWithinScreen();

private:
    QStackedWidget* m_pages;
};
