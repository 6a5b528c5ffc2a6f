#pragma once

#include "controllers/reports/report_controller.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class ChipButton;
class DateField;
class FormTextField;
class PrimaryButton;
class QLabel;
class QPushButton;

// The content of every reports layout: within the page margins on the page background, an
// outer white card holding the form's card (recipient, report type, date range with the custom
// dates, payment method, export format) and the "Generate Report" button. Every value comes
// from the ReportController and the form follows its changes; the layouts differ only by
// `Look`.
class ReportForm : public QWidget {
    Q_OBJECT
public:
    struct Look {
        bool pageTitle = false;     // "Reports" as a large heading above the card (desktop)
        bool stackedDates = false;  // the start and end dates one under the other (mobile)
        QString successFallback;    // the dialog's message when the server sent none
    };

    ReportForm(ReportController* controller, Look look, QWidget* parent = nullptr);

    ReportController* controller() const { return m_controller; }
    FormTextField* emailField() const { return m_email; }
    QPushButton* editButton() const { return m_edit; }
    // The chips of one row, in order: "type", "range", "payment" or "export".
    QList<ChipButton*> chips(const QString& group) const;
    ChipButton* chip(const QString& label) const;
    DateField* startField() const { return m_start; }
    DateField* endField() const { return m_end; }
    QWidget* datesRow() const { return m_dates; }
    PrimaryButton* generateButton() const { return m_generate; }

    // Presses "Generate Report": awaits the request and, when it was accepted, opens the
    // success dialog.
    QCoro::Task<void> generate();

private:
    void refresh();
    QWidget* chipRow(const QString& group, const QList<std::pair<QString, bool>>& chips);

    QPointer<ReportController> m_controller;
    Look m_look;
    FormTextField* m_email;
    QPushButton* m_edit;
    QList<std::pair<QString, QList<ChipButton*>>> m_groups;
    QWidget* m_dates;
    DateField* m_start;
    DateField* m_end;
    PrimaryButton* m_generate;
};
