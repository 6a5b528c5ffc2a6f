#pragma once

#include <QWidget>

class MainPageFrame;
class ReportForm;

// The wide reports page: the drawer always at the left, the page header and the "Reports"
// heading above the form.
class ReportsDesktop : public QWidget {
    Q_OBJECT
public:
    explicit ReportsDesktop(QWidget* parent = nullptr);

    MainPageFrame* frame() const { return m_frame; }
    ReportForm* form() const { return m_form; }

private:
    MainPageFrame* m_frame;
    ReportForm* m_form;
};
