/*
 * Holds the password form's texts and flags, judges them on demand and sends the change. The
 * setters and toggles store a value and emit changed(), while the error, show and canSubmit()
 * methods work out their answers from the stored fields at each call, so no verdict can go stale.
 * submit() copies the texts, waits for m_doubt to allow the send and then for the repository's
 * outcome, and checks after both waits that the controller still exists. A stored change, a failed
 * one, a sign-out and the loss of the last shown placement all end with empty texts.
 */
#include "controllers/settings/change_password_controller.h"

#include "controllers/write_step.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "services/session_events.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {
// How the form words a change that was not saved.
QString failureText(const WriteOutcome& outcome) {
    // The unknown outcome is tested first, so its own advice wins over whatever reason the outcome
    // carries. The general text stands in only for an empty reason.
    if (outcome.isUnknown()) return ChangePasswordController::unknownText();
    return outcome.reason().isEmpty() ? u"Something went wrong"_s : outcome.reason();
}
}  // namespace

QString ChangePasswordController::unknownText() {
    return u"No answer came through; your password may have been changed. Try the new one at your "
           u"next sign-in; Save Changes asks before sending it again."_s;
}

QString ChangePasswordController::mayBeChangedText() {
    return u"Your password may already have been changed: sign in with the new one"_s;
}

WriteDoubt::Question ChangePasswordController::againQuestion() {
    return {u"Your password may have been changed"_s,
            u"Your last change was sent and no answer came back, so your password may already be "
            u"the new one. A password cannot be read back to check it: sign in with the new one, "
            u"or send the change again."_s,
            u"Change again"_s};
}

ChangePasswordController::ChangePasswordController(QObject* parent) : Controller(parent) {
    connect(&SessionEvents::instance(), &SessionEvents::signedOut, this, [this] {
        clearForm();
        // The next sign-in shows which password holds.
        m_doubt.forgetAll();
    });
}

ChangePasswordController* ChangePasswordController::findOrRegister() {
    return Registry::instance().findOrPut<ChangePasswordController>(
        [] { return new ChangePasswordController(); }, Registry::Lifetime::RouteScoped);
}

void ChangePasswordController::setCurrentText(const QString& text) {
    // An equal text returns without a signal, so a view that writes its text back on changed()
    // cannot start an endless round.
    if (text == m_currentText) return;
    m_currentText = text;
    Q_EMIT changed();
}

void ChangePasswordController::setNewText(const QString& text) {
    if (text == m_newText) return;
    m_newText = text;
    Q_EMIT changed();
}

void ChangePasswordController::setConfirmText(const QString& text) {
    if (text == m_confirmText) return;
    m_confirmText = text;
    Q_EMIT changed();
}

void ChangePasswordController::setNewFocused(bool focused) {
    // Focus decides whether showNewError() holds the message back, so a real change of focus must
    // be signalled just like a change of text.
    if (focused == m_newFocused) return;
    m_newFocused = focused;
    Q_EMIT changed();
}

void ChangePasswordController::setConfirmFocused(bool focused) {
    if (focused == m_confirmFocused) return;
    m_confirmFocused = focused;
    Q_EMIT changed();
}

std::optional<QString> ChangePasswordController::currentError() const {
    // An empty field is no error here; canSubmit() refuses it instead. The length counts UTF-16
    // units: "abcde" gives 5 and is too short, "abcdef" gives 6 and passes.
    if (!m_currentText.isEmpty() && m_currentText.size() < kMinLength)
        return u"Password too short"_s;
    return std::nullopt;
}

std::optional<QString> ChangePasswordController::newError() const {
    if (m_newText.isEmpty()) return std::nullopt;
    if (m_newText.size() < kMinLength) return u"Password must be at least 6 characters"_s;
    // Reached only by a text of sufficient length, so a short one is told its length first. The
    // verdict also depends on the current password, so typing in that field can raise or lift this
    // error.
    if (m_newText == m_currentText) return u"New password must be different"_s;
    return std::nullopt;
}

std::optional<QString> ChangePasswordController::confirmError() const {
    // The comparison is with the new text as it stands now. If both fields hold "secret1" and the
    // new one is then edited to "secret2", the mismatch appears though the confirmation was not
    // touched.
    if (!m_confirmText.isEmpty() && m_confirmText != m_newText) return u"Passwords do not match"_s;
    return std::nullopt;
}

bool ChangePasswordController::canSubmit() const {
    // The three emptiness tests are needed because the error methods accept an empty text. The
    // loading flag closes the form to a second send while one is under way.
    return !m_currentText.isEmpty() && !m_newText.isEmpty() && !m_confirmText.isEmpty() &&
           !currentError() && !newError() && !confirmError() && !m_isLoading;
}

bool ChangePasswordController::showNewError() const {
    // Before a submit attempt the message waits until the field was touched and has lost focus, so
    // nobody is corrected in the middle of typing. After an attempt it shows even in the focused
    // field.
    return newError() && (m_submitted || (m_newTouched && !m_newFocused));
}

bool ChangePasswordController::showConfirmError() const {
    return confirmError() && (m_submitted || (m_confirmTouched && !m_confirmFocused));
}

bool ChangePasswordController::showCurrentError(bool fieldHasFocus) const {
    return m_submitted && currentError() && !fieldHasFocus;
}

void ChangePasswordController::toggleCurrent() {
    m_obscureCurrent = !m_obscureCurrent;
    Q_EMIT changed();
}

void ChangePasswordController::toggleNew() {
    m_obscureNew = !m_obscureNew;
    Q_EMIT changed();
}

void ChangePasswordController::toggleConfirm() {
    m_obscureConfirm = !m_obscureConfirm;
    Q_EMIT changed();
}

void ChangePasswordController::markNewTouched() {
    // The mark is set once and stays until clearForm() or a stored change resets it, so repeated
    // calls emit nothing.
    if (m_newTouched) return;
    m_newTouched = true;
    Q_EMIT changed();
}

void ChangePasswordController::markConfirmTouched() {
    if (m_confirmTouched) return;
    m_confirmTouched = true;
    Q_EMIT changed();
}

QCoro::Task<void> ChangePasswordController::submit() {
    // Set before the check, so a press on a faulty form also brings out the messages of fields
    // that were never touched.
    m_submitted = true;
    Q_EMIT changed();
    if (!canSubmit()) {
        snack(u"Please fix the form errors"_s, false);
        co_return;
    }
    QPointer<ChangePasswordController> self(this);
    // Set before the first wait, so another submit() that starts meanwhile stops at canSubmit()
    // and cannot send a second request. Each path below on which the controller survives must
    // reset it, or the form could not be sent again.
    m_isLoading = true;
    Q_EMIT changed();
    // The texts are taken now: the form stays frozen while the change is on its way.
    const QString current = m_currentText, wanted = m_newText, confirmation = m_confirmText;
    // A change whose answer was lost goes again only when the user says so: the answer ends the
    // doubt, and the outcome of this send settles it anew.
    const bool afterDoubt = m_doubt.holds();
    const bool send = co_await m_doubt.maySend();
    // The controller may be destroyed while the question is open. No member may be used after a
    // wait until this check has passed.
    if (!self) co_return;
    // The user chose not to send again. The typed texts stay, so the form can still be corrected
    // or submitted later.
    if (!send) {
        m_isLoading = false;
        Q_EMIT changed();
        co_return;
    }
    // Until its outcome is told: leaving the page meanwhile asks first.
    WriteStep step({.kind = WritesOnTheirWay::Kind::Settings,
                    .owner = this,
                    .told = {u"the password change"_s, u"saved"_s, &failureText},
                    .fromPage = true,
                    .doubt = &m_doubt});
    const WriteOutcome outcome =
        co_await step.run(repository.updatePassword(current, wanted, confirmation));
    if (!self) co_return;
    if (outcome.isStored()) {
        snack(u"Password updated successfully"_s, true);
        // The attempt and the touches are reset together with the texts; otherwise the next
        // password typed would show its errors from the first character. The signal for all of it
        // comes once, at the end.
        m_currentText.clear();
        m_newText.clear();
        m_confirmText.clear();
        m_submitted = false;
        m_newTouched = false;
        m_confirmTouched = false;
    } else {
        // Refused after a change whose outcome was not known: most likely because the earlier
        // change was made, so the current password typed is no longer the current one. The
        // server has answered: the next change goes unasked.
        snack(outcome.isRefused() && afterDoubt ? mayBeChangedText() : failureText(outcome), false);
        // The typed passwords are not left standing for whoever comes next; the user types them
        // again.
        m_isLoading = false;
        // This emits changed() itself, so the loading flag had to be lowered first for listeners
        // to see the final state, and the return avoids a second signal.
        clearForm();
        co_return;
    }
    m_isLoading = false;
    Q_EMIT changed();
}

void ChangePasswordController::clearForm() {
    m_currentText.clear();
    m_newText.clear();
    m_confirmText.clear();
    m_obscureCurrent = m_obscureNew = m_obscureConfirm = true;
    m_submitted = false;
    m_newTouched = m_confirmTouched = false;
    Q_EMIT changed();
}

void ChangePasswordController::addPlacement(QObject* placement, std::function<bool()> isShown) {
    m_placements.append({placement, std::move(isShown)});
    connect(placement, &QObject::destroyed, this, &ChangePasswordController::placementHidden);
}

void ChangePasswordController::placementHidden() {
    // Several placements may go in one event, for example when a whole page is destroyed; the flag
    // lets them share one check.
    if (m_checkQueued) return;
    m_checkQueued = true;
    QTimer::singleShot(0, this, &ChangePasswordController::clearIfUnseen);
}

void ChangePasswordController::clearIfUnseen() {
    // Lowered before the work, so a placement hidden from here on queues a fresh check.
    m_checkQueued = false;
    // Destroyed places leave the list first, so isShown() is only called for a place that still
    // exists. With none left the loop finds nothing shown and the form is cleared.
    m_placements.removeIf([](const Placement& placement) { return !placement.place; });
    for (const Placement& placement : std::as_const(m_placements))
        if (placement.isShown()) return;
    clearForm();
}

void ChangePasswordController::snack(const QString& message, bool success) {
    // A failure has the neutral look of a plain notice.
    UserNotices::tell(success ? NoticeLook::passwordChanged : NoticeLook::plain, kTitle, message);
}
