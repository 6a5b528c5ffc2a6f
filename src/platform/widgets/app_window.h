#pragma once

#include <QWidget>

class QStackedWidget;

// The program's one window: the page stack, with snackbars and dialogs drawn above it.
class AppWindow : public QWidget {
    Q_OBJECT
public:
    explicit AppWindow(QWidget* parent = nullptr);
    QStackedWidget* pages() const { return m_pages; }

private:
    QStackedWidget* m_pages;
};
