#pragma once

#include "controllers/write_doubt.h"
#include "platform/auth_text_controller.h"
#include "platform/controller.h"
#include "repo/reports/reports_repository.h"

#include <QDate>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>
#include <utility>

// The report form: which report, over which days, for which payment method, sent to which
// e-mail address. generateReport asks the server to build the report and mail it, and tells
// every outcome by snackbar. Observable: every change emits changed(); the three text fields
// announce their own edits.
class ReportController : public Controller {
    Q_OBJECT
public:
    enum class ReportType { transactions, invoices, products, revenue };
    enum class DateQuickRange { today, days7, days30, custom };
    enum class PaymentMethod { all, transfer, cash, card };
    enum class ExportFormat { excel, pdf, csv };

    static QString label(ReportType type);
    static QString label(DateQuickRange range);
    static QString label(PaymentMethod method);
    static QString label(ExportFormat format);

    explicit ReportController(QObject* parent = nullptr);

    // The registered controller, or a new one registered for the current page.
    static ReportController* findOrRegister();

    // Fills the e-mail field with the session's e-mail.
    void onInit() override;
    void onClose() override;

    AuthTextController* emailController() const { return m_email; }
    AuthTextController* startDateController() const { return m_startDate; }
    AuthTextController* endDateController() const { return m_endDate; }
    bool isEmailEditable() const { return m_isEmailEditable; }
    ReportType reportType() const { return m_reportType; }
    DateQuickRange quickRange() const { return m_quickRange; }
    PaymentMethod paymentMethod() const { return m_paymentMethod; }
    ExportFormat exportFormat() const { return m_exportFormat; }
    bool isLoading() const { return m_isLoading; }
    // The message of the last accepted request; empty after a reset.
    QString resultMessage() const { return m_resultMessage; }

    ReportType setReportType(ReportType type);
    // Any range but "Custom" also clears both date fields.
    DateQuickRange setQuickRange(DateQuickRange range);
    PaymentMethod setPayment(PaymentMethod method);
    ExportFormat setExport(ExportFormat format);
    void toggleEmailEdit();

    // Opens the date picker (today first; from 1 January five years back to 1 January five years
    // ahead) and writes the picked day into the start field or the end field. A dismissed
    // picker changes nothing.
    QCoro::Task<void> pickDate(bool isStart);

    // Checks the recipient and the range, then asks the server. True when the server accepted
    // the request; false when a check stopped it (nothing sent), a request was still running
    // (nothing sent), the user chose not to ask again for a report whose request may have gone
    // through, or the request failed. Every outcome is shown in a snackbar; the form keeps its
    // values.
    QCoro::Task<bool> generateReport();

    // The defaults again, with the session's e-mail and a read-only e-mail field.
    void resetForm();

    // A request whose answer was lost, cut short or unreadable.
    static inline const QString kRequestMaybeSent = QStringLiteral(
        "No answer came through; your report may have been requested already. "
        "Check your e-mail before asking again.");
    // "Generate" pressed again after such a request.
    static WriteDoubt::Question requestQuestion() {
        return {QStringLiteral("This report may have been requested"),
                QStringLiteral("This report was asked for before and no answer came back, so it "
                               "may be on its way already. Check your e-mail before asking "
                               "again."),
                QStringLiteral("Ask again")};
    }

    // The first and last day of the chosen range, or none for an incomplete, unreadable or
    // reversed custom range. `today` is the current local date.
    std::optional<std::pair<QDate, QDate>> _computeRange(QDate today) const;
    // The date text of a day: "yyyy-MM-dd".
    static QString _fmt(QDate day);
    static QString _typeKey(ReportType type);
    static QString _paymentKey(PaymentMethod method);

Q_SIGNALS:
    void changed();

private:
    QString sessionEmail();
    void setLoading(bool loading);

    ReportRepository m_repository;
    QPointer<AuthTextController> m_email;
    QPointer<AuthTextController> m_startDate;
    QPointer<AuthTextController> m_endDate;
    bool m_isEmailEditable = false;
    ReportType m_reportType = ReportType::transactions;
    DateQuickRange m_quickRange = DateQuickRange::today;
    PaymentMethod m_paymentMethod = PaymentMethod::all;
    ExportFormat m_exportFormat = ExportFormat::excel;
    bool m_isLoading = false;
    QString m_resultMessage;
    WriteDoubt m_requestDoubt{requestQuestion()};
};
