#pragma once

#include <QWidget>

class DashboardBody;
class MainPageFrame;

// The middle dashboard: a white top bar whose menu button slides the drawer in; no header.
class DashboardTablet : public QWidget {
    Q_OBJECT
public:
    explicit DashboardTablet(QWidget* parent = nullptr);

    MainPageFrame* frame() const { return m_frame; }
    DashboardBody* body() const { return m_body; }

private:
    MainPageFrame* m_frame;
    DashboardBody* m_body;
};
