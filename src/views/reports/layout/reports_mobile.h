#pragma once

#include <QWidget>

class MainPageFrame;
class ReportForm;

// The narrow reports page: the tablet's top bar and drawer; the start and end dates stacked.
class ReportsMobile : public QWidget {
    Q_OBJECT
public:
    explicit ReportsMobile(QWidget* parent = nullptr);

    MainPageFrame* frame() const { return m_frame; }
    ReportForm* form() const { return m_form; }

private:
    MainPageFrame* m_frame;
    ReportForm* m_form;
};
