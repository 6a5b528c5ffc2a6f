#pragma once

#include <QWidget>

class DashboardBody;
class MainPageFrame;

// The narrow dashboard: the tablet's top bar and drawer over one column of cards.
class DashboardMobile : public QWidget {
    Q_OBJECT
public:
    explicit DashboardMobile(QWidget* parent = nullptr);

    MainPageFrame* frame() const { return m_frame; }
    DashboardBody* body() const { return m_body; }

private:
    MainPageFrame* m_frame;
    DashboardBody* m_body;
};
