#include "controllers/reread_before_write.h"

#include "platform/session_epoch.h"

#include <QHash>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Sent {
    quint64 session;
    double before;
    double sent;
};

// The saves whose outcome the lists do not show yet, by record. Only the session that sent
// one may learn it: another session's entries are ignored and replaced.
QHash<QString, Sent>& unconfirmed() {
    static QHash<QString, Sent> sent;
    return sent;
}

std::optional<Sent> sentFor(const QString& record) {
    const auto it = unconfirmed().constFind(record);
    if (it == unconfirmed().cend() || it->session != SessionEpoch::current()) return std::nullopt;
    return *it;
}

bool same(double a, double b, double tolerance) {
    return std::abs(a - b) <= tolerance;
}

// Figures the forms write are whole counts or amounts in kobo: closer than this is the same.
constexpr double kSame = 0.005;

}  // namespace

void RereadBeforeWrite::rememberSent(const QString& record, double before, double sent) {
    // A second lost save of the same record started from the first one's figure: "before" stays
    // the figure from before either.
    if (const auto earlier = sentFor(record); earlier && same(earlier->sent, before, kSame))
        before = earlier->before;
    unconfirmed().insert(record, Sent{SessionEpoch::current(), before, sent});
}

void RereadBeforeWrite::seen(const QString& record, double figure) {
    if (const auto sent = sentFor(record); sent && same(sent->sent, figure, kSame)) forget(record);
}

void RereadBeforeWrite::forget(const QString& record) {
    unconfirmed().remove(record);
}

bool RereadBeforeWrite::awaitsOutcome(const QString& record) {
    return sentFor(record).has_value();
}

RereadBeforeWrite::Finding RereadBeforeWrite::judge(const Figure& figure, double now,
                                                    std::optional<double>* ownSent,
                                                    std::optional<double>* ownUnknownFrom) {
    const std::optional<Sent> sent = sentFor(figure.record);
    if (sent) {
        if (same(now, sent->sent, figure.tolerance)) {
            forget(figure.record);
            // The user's own save was stored. A form that already started from its figure and
            // holds a further change sends that change.
            if (same(figure.start, sent->sent, figure.tolerance) &&
                !same(figure.wanted, sent->sent, figure.tolerance))
                return Finding::Unchanged;
            if (ownSent) *ownSent = sent->sent;
            return Finding::OwnChangeStored;
        }
        // Not stored: the figure is as before that save, and the form's figure is sent.
        if (same(now, sent->before, figure.tolerance)) return Finding::Unchanged;
    }
    if (same(now, figure.start, figure.tolerance)) return Finding::Unchanged;
    // Someone else's change. After a save whose outcome was not learnt, whether that save was
    // stored before it stays unknown.
    if (ownUnknownFrom && sent) *ownUnknownFrom = sent->before;
    forget(figure.record);
    return Finding::ChangedElsewhere;
}

QString RereadBeforeWrite::ownChangeText(const QString& change, const QString& figureName,
                                         const QString& figure) {
    return u"Your %1 was stored: %2 is now %3. Nothing was sent again."_s.arg(change, figureName,
                                                                              figure);
}

QString RereadBeforeWrite::ownChangeUnknownText(const QString& change) {
    return u"Whether your %1 was stored before that is not known. Nothing was sent again."_s.arg(
        change);
}

QString RereadBeforeWrite::goneText(const QString& thing) {
    return u"This %1 no longer exists: it was deleted meanwhile. Nothing was sent."_s.arg(thing);
}

QString RereadBeforeWrite::earlierUncheckedText(const QString& change) {
    return u"Your earlier %1 may have been stored: it is checked before anything is sent."_s.arg(
        change);
}
