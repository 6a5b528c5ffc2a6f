#pragma once

#include <QWidget>

class MainPageFrame;
class ReportForm;

// The middle reports page: a top bar titled "Reports" whose menu button slides the drawer in.
class ReportsTablet : public QWidget {
    Q_OBJECT
public:
    explicit ReportsTablet(QWidget* parent = nullptr);

    MainPageFrame* frame() const { return m_frame; }
    ReportForm* form() const { return m_form; }

private:
    MainPageFrame* m_frame;
    ReportForm* m_form;
};
