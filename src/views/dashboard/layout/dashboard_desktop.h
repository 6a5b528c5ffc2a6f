#pragma once

#include <QWidget>

class DashboardBody;
class MainPageFrame;

// The wide dashboard: the drawer always at the left, the page header above the content.
class DashboardDesktop : public QWidget {
    Q_OBJECT
public:
    explicit DashboardDesktop(QWidget* parent = nullptr);

    MainPageFrame* frame() const { return m_frame; }
    DashboardBody* body() const { return m_body; }

private:
    MainPageFrame* m_frame;
    DashboardBody* m_body;
};
