#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class DialogHandle;
class ReportController;

// The message after an accepted report request: a card 385 wide with the green tick, "Success!",
// the message and a full-width grey "Go back" button, over a black barrier at 45 % that a tap
// does not close. "Go back" (or Escape, the back action) closes the dialog, then runs `onBack`.
//
// Object names: "successReportDialog", "successReportTitle", "successReportMessage",
// "successReportBack".
class SuccessReportDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 385;

    SuccessReportDialog(const QString& message, std::function<void()> onBack,
                        QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Opens the dialog with the controller's result message, or `fallback` when it is empty; "Go
// back" resets the form.
DialogHandle* showSuccessModal(ReportController* controller, const QString& fallback);
