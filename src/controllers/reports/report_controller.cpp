/*
 * Holds the choices of the report form and turns them into one request to mail a report. The
 * setters store a choice and emit changed(); generateReport() reads the choices when pressed,
 * settles the recipient and the days, then sends through a WriteStep tied to m_requestDoubt, so
 * that a lost answer leads to a question at the next press. m_isLoading covers both that question
 * and the request, and turns further presses away meanwhile. The coroutines watch the controller
 * through a QPointer, because it may be destroyed while they wait.
 */
#include "controllers/reports/report_controller.h"

#include "controllers/write_step.h"
#include "helpers/date_format.h"
#include "models/model_json.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"
#include "services/auth_service.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// The chips' labels, in the order of each enumeration's values.
const QStringList kTypeLabels{u"Transactions"_s, u"Invoices"_s, u"Products"_s, u"Revenue"_s};
const QStringList kRangeLabels{u"Today"_s, u"7 Days"_s, u"30 Days"_s, u"Custom"_s};
const QStringList kPaymentLabels{u"All"_s, u"Transfer"_s, u"Cash"_s, u"Card"_s};
const QStringList kExportLabels{u"Excel"_s, u"PDF"_s, u"CSV"_s};
}  // namespace

// The enumeration's value is the index into the labels, so both must keep the same order. An index
// past the end gives an empty string instead of a crash.
QString ReportController::label(ReportType type) {
    return kTypeLabels.value(int(type));
}
QString ReportController::label(DateQuickRange range) {
    return kRangeLabels.value(int(range));
}
QString ReportController::label(PaymentMethod method) {
    return kPaymentLabels.value(int(method));
}
QString ReportController::label(ExportFormat format) {
    return kExportLabels.value(int(format));
}

// The key sent is the chip's label in lower case ("Invoices" gives "invoices"), so rewording a
// label also changes what the server receives.
QString ReportController::_typeKey(ReportType type) {
    // The server has no revenue report of its own: it gets the transactions report.
    return type == ReportType::revenue ? u"transactions"_s : label(type).toLower();
}

// No filter is sent as a word too: "All" becomes "all".
QString ReportController::_paymentKey(PaymentMethod method) {
    return label(method).toLower();
}

QString ReportController::_fmt(QDate day) {
    return DateFormat::isoDay(day);
}

ReportController::ReportController(QObject* parent)
    : Controller(parent),
      m_email(new AuthTextController(this)),
      m_startDate(new AuthTextController(this)),
      m_endDate(new AuthTextController(this)) {}

ReportController* ReportController::findOrRegister() {
    return Registry::instance().findOrPut<ReportController>([] { return new ReportController; });
}

// Empty when the session has no e-mail; generateReport() takes that as no recipient.
QString ReportController::sessionEmail() {
    const AuthService* auth = AuthService::findOrMake(this);
    return auth->userEmail().value_or(QString()).trimmed();
}

void ReportController::onInit() {
    m_email->setText(sessionEmail());
}

// The fields go here, ahead of their parent. Their QPointers then turn null, which is why the
// other methods test a field before using it.
void ReportController::onClose() {
    delete m_email;
    delete m_startDate;
    delete m_endDate;
}

ReportController::ReportType ReportController::setReportType(ReportType type) {
    m_reportType = type;
    Q_EMIT changed();
    return type;
}

ReportController::DateQuickRange ReportController::setQuickRange(DateQuickRange range) {
    m_quickRange = range;
    if (range != DateQuickRange::custom) {
        if (m_startDate) m_startDate->clear();
        if (m_endDate) m_endDate->clear();
    }
    Q_EMIT changed();
    return range;
}

ReportController::PaymentMethod ReportController::setPayment(PaymentMethod method) {
    m_paymentMethod = method;
    Q_EMIT changed();
    return method;
}

ReportController::ExportFormat ReportController::setExport(ExportFormat format) {
    m_exportFormat = format;
    Q_EMIT changed();
    return format;
}

void ReportController::toggleEmailEdit() {
    m_isEmailEditable = !m_isEmailEditable;
    Q_EMIT changed();
}

QCoro::Task<void> ReportController::pickDate(bool isStart) {
    QPointer<ReportController> self(this);
    const QDate today = QDate::currentDate();
    const std::optional<QDate> picked = co_await UserQuestions::get().pickDate(
        today, QDate(today.year() - 5, 1, 1), QDate(today.year() + 5, 1, 1));
    // The controller may have gone while the picker was open, so this comes before any member is
    // touched.
    if (!self || !picked) co_return;
    AuthTextController* field = isStart ? m_startDate : m_endDate;
    if (field) field->setText(_fmt(*picked));
}

std::optional<std::pair<QDate, QDate>> ReportController::_computeRange(QDate today) const {
    switch (m_quickRange) {
        case DateQuickRange::today:
            return std::pair{today, today};
        // Calendar days, so that a day of 23 or 25 hours (a clock change) still counts as one.
        case DateQuickRange::days7:
            // Both ends count, hence 6 days back for 7: on 10 March the range is 4 to 10 March.
            return std::pair{today.addDays(-6), today};
        case DateQuickRange::days30:
            // Likewise 29 back for 30: on 30 March the range starts on 1 March.
            return std::pair{today.addDays(-29), today};
        case DateQuickRange::custom:
            break;
    }
    const auto start = ModelJson::isoDateTime(m_startDate ? m_startDate->text() : QString());
    const auto end = ModelJson::isoDateTime(m_endDate ? m_endDate->text() : QString());
    // Only the dates are compared, so the same day in both fields is a valid range of one day.
    if (!start || !end || start->date() > end->date()) return std::nullopt;
    return std::pair{start->date(), end->date()};
}

void ReportController::setLoading(bool loading) {
    m_isLoading = loading;
    Q_EMIT changed();
}

QCoro::Task<bool> ReportController::generateReport() {
    // One request per press: a second one while it runs sends nothing.
    if (m_isLoading) co_return false;
    QPointer<ReportController> self(this);
    QString recipient = m_email ? m_email->text().trimmed() : QString();
    // A field left blank or holding only spaces falls back to the session's e-mail; the field
    // itself is not changed.
    if (recipient.isEmpty()) recipient = sessionEmail();
    if (recipient.isEmpty()) {
        UserNotices::tell(NoticeLook::reportWarning, u"Email required"_s,
                          u"Please enter an email address or login with an email."_s);
        co_return false;
    }
    const auto range = _computeRange(QDate::currentDate());
    if (!range) {
        UserNotices::tell(
            NoticeLook::reportWarning, u"Date required"_s,
            u"Please select valid start and end date (start must not be after end)."_s);
        co_return false;
    }
    // Set before the first co_await: a second press while the question below is open already finds
    // it true.
    setLoading(true);
    // These texts are taken before anything is awaited, so edits made to the form during the
    // question or the request do not alter what is sent.
    const QString dateFrom = _fmt(range->first).trimmed();
    const QString dateTo = _fmt(range->second).trimmed();
    const QString payment = _paymentKey(m_paymentMethod).trimmed();
    const QString type = _typeKey(m_reportType);
    // A report asked for before, whose answer was lost, may be on its way already: asking again
    // (for the same report or another) goes only when the user says so.
    const bool send = co_await m_requestDoubt.maySend();
    if (!self) co_return false;
    if (!send) {
        // Without this, a refusal would leave the form loading and block every later press.
        setLoading(false);
        co_return false;
    }
    WriteStep step({.kind = WritesOnTheirWay::Kind::Report,
                    .owner = this,
                    .told = {u"the report request"_s, u"sent"_s},
                    .doubt = &m_requestDoubt});
    const WriteResult<QString> written =
        co_await step.run(m_repository.generateReport(dateFrom, dateTo, recipient, payment, type));
    // With the controller gone, no member may be touched and no notice is given from here; the
    // step, which was given the owner, tells what it must.
    if (!self) co_return false;
    if (written.outcome.isStored()) {
        // The value is read only for a stored outcome. After a failure the message of the last
        // accepted request stays.
        m_resultMessage = *written.value;
        UserNotices::tell(NoticeLook::reportDone, u"Success"_s, m_resultMessage);
    } else if (written.outcome.isUnknown()) {
        UserNotices::tell(NoticeLook::reportFailed, u"Error"_s, kRequestMaybeSent);
    } else {
        UserNotices::tell(NoticeLook::reportFailed, u"Error"_s, written.outcome.reason());
    }
    setLoading(false);
    co_return written.outcome.isStored();
}

// Sets the members directly rather than through the setters, so changed() is emitted once, when
// all is consistent. m_isLoading and m_requestDoubt are left alone: a reset neither allows a
// second request while one runs nor forgets one whose answer was lost.
void ReportController::resetForm() {
    if (m_email) m_email->setText(sessionEmail());
    m_isEmailEditable = false;
    m_reportType = ReportType::transactions;
    m_quickRange = DateQuickRange::today;
    m_paymentMethod = PaymentMethod::all;
    m_exportFormat = ExportFormat::excel;
    if (m_startDate) m_startDate->clear();
    if (m_endDate) m_endDate->clear();
    m_resultMessage.clear();
    Q_EMIT changed();
}
