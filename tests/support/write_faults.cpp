#include "support/write_faults.h"

#include "custom/widgets/confirm_action_dialog.h"
#include "platform/http_client.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/routed_failure.h"
#include "support/window_input.h"

#include <QLabel>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>

namespace WriteFaults {

using namespace Qt::Literals::StringLiterals;

namespace {

QString faultName(Fault fault) {
    switch (fault) {
        case Fault::DroppedAfterStoring:
            return u"dropped after storing"_s;
        case Fault::RedirectAfterStoring:
            return u"303 after storing"_s;
        case Fault::ServerError:
            return u"500"_s;
        case Fault::ResetBeforeSending:
            return u"reset before sending"_s;
        case Fault::HtmlBody:
            return u"200 with an HTML body"_s;
        case Fault::NoConnection:
            return u"no connection"_s;
        case Fault::LeftOnItsWay:
            return u"left while on its way"_s;
    }
    return {};
}

const QList<Fault> kEveryFault{Fault::DroppedAfterStoring,
                               Fault::RedirectAfterStoring,
                               Fault::ServerError,
                               Fault::ResetBeforeSending,
                               Fault::HtmlBody,
                               Fault::NoConnection,
                               Fault::LeftOnItsWay};

// The words no user should read: the operating system's or the HTTP client's own reasons, the
// JSON reader's, and the text form of a failure.
const QStringList kRawWords{u"Connection refused"_s,    u"Connection closed"_s,
                            u"Operation timed out"_s,   u"Exception: "_s,
                            u"Invalid response from"_s, u"Remote host closed"_s,
                            u"illegal value"_s,         u"garbage at the end"_s};

// Words of a write told as done.
bool toldAsDone(const QString& text) {
    return text.contains(u"successfully"_s, Qt::CaseInsensitive) || text.contains(u"Success |"_s) ||
           text.startsWith(u"Success"_s);
}

// Words of a write whose outcome is not known.
bool toldAsUnknown(const QString& text) {
    return text.contains(u"may have been"_s) || text.contains(u"may already"_s) ||
           text.contains(u"may be "_s);
}

}  // namespace

void Press::leave() {
    Navigator::instance().back();
    // Closing the page of a write on its way asks first: the user leaves anyway.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    QPushButton* anyway = nullptr;
    if (QWidget* dialog = DialogHost::topContent())
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == u"Leave anyway"_s) anyway = b;
    if (anyway) WindowInput::click(anyway);
}

QWidget* dontSendButton() {
    auto* dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
    auto* keep = dialog ? dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s) : nullptr;
    return keep && keep->text() == u"Don't send"_s ? keep : nullptr;
}

namespace {
// The texts of the dialog on top and the newest notice.
QStringList shownNow() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QStringList parts;
    if (QWidget* dialog = DialogHost::topContent()) {
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisibleTo(dialog) && !label->text().trimmed().isEmpty())
                parts << label->text();
    }
    if (Snackbar::isShowing() || Snackbar::queuedCount() > 0)
        parts << Snackbar::latestTitle() + u" | "_s + Snackbar::latestMessage();
    return parts;
}
}  // namespace

QString told(const Press& press) {
    QStringList parts = shownNow();
    if (const QString page = press.onPage(); !page.isEmpty()) parts << page;
    return parts.join(u" | "_s);
}

void rows(const QList<Write>& writes) {
    QTest::addColumn<int>("write");
    QTest::addColumn<int>("fault");
    for (qsizetype i = 0; i < writes.size(); ++i) {
        const Write& write = writes.at(i);
        for (Fault fault : write.faults.isEmpty() ? kEveryFault : write.faults)
            QTest::addRow("%s, %s", qPrintable(write.name), qPrintable(faultName(fault)))
                << int(i) << int(fault);
    }
}

namespace {

// Clears what the last press left on screen, as the user would by reading it and closing it.
void clearScreen() {
    DialogHost::closeAll();
    Snackbar::clearAll();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Presses the write and waits until its press has run its course, answering "Don't send" when
// the question before sending it again comes. Returns whether that question came.
bool pressAndSettle(Press& press, bool* settled) {
    press.press();
    bool asked = false;
    *settled = waitUntil(
        [&] {
            if (QWidget* keep = dontSendButton()) {
                asked = true;
                WindowInput::click(keep);
            }
            return !dontSendButton() && press.settled();
        },
        20000);
    return asked;
}

int serverRequests(DevServer* server, const Write& write) {
    const QRegularExpression route(QRegularExpression::anchoredPattern(write.route));
    int count = 0;
    for (const LoggedRequest& r : server->requests())
        count += r.method == write.method && route.match(r.path).hasMatch();
    return count;
}

}  // namespace

namespace {

// The rules of a write that was not stored and is known not to be: told as failed, in our words.
void checkToldAsNotStored(const QString& text) {
    QVERIFY2(!text.isEmpty(), "nothing was told");
    QVERIFY2(!toldAsDone(text), qPrintable(text));
    QVERIFY2(!toldAsUnknown(text), qPrintable(text));
}

void checkWords(const Write& w, const QString& text) {
    for (const QString& raw : kRawWords) {
        if (w.showsTextForm && raw == u"Exception: "_s) continue;
        QVERIFY2(!text.contains(raw), qPrintable(text));
    }
}

// The server holds the write after the first press, or may: the next press asks (a create whose
// outcome is still unknown) or reads first (an update or a delete), and sends nothing.
void checkNextPressSendsNothing(const Write& w, Press& press, DevServer* server, int storedBefore,
                                bool stillUnknown = true) {
    clearScreen();
    const int before = serverRequests(server, w);
    bool settled = false;
    const bool asked = pressAndSettle(press, &settled);
    QVERIFY2(settled, "the next press did not run its course");
    if (w.create && stillUnknown) QVERIFY2(asked, "the next press did not ask first");
    if (!stillUnknown) QVERIFY2(!asked, "a write found stored was asked about");
    QCOMPARE(serverRequests(server, w), before);
    QCOMPARE(press.stored(), storedBefore);
}

// The write was not stored, and that is known: the next press sends it once, and it is stored.
void checkNextPressSends(const Write& w, Press& press, DevServer* server) {
    clearScreen();
    const int before = serverRequests(server, w);
    bool settled = false;
    const bool asked = pressAndSettle(press, &settled);
    QVERIFY2(settled, "the next press did not run its course");
    QVERIFY2(!asked, "a write known not to be stored was asked about");
    QCOMPARE(serverRequests(server, w), before + 1);
    QCOMPARE(press.stored(), 1);
}

}  // namespace

void run(const QList<Write>& writes) {
    QFETCH(int, write);
    QFETCH(int, fault);
    const Write& w = writes.at(write);
    const Fault f = Fault(fault);

    TestEnv env(true);
    QVERIFY(env.showActive(1280, 800));
    std::unique_ptr<Press> press = w.open(env);
    QVERIFY2(press, "the page did not open");
    clearScreen();
    DevServer* server = env.server();
    QCOMPARE(press->stored(), 0);

    const auto usual = server->usual(w.method, w.route);
    QVERIFY2(usual, "no such route on the local server");
    std::unique_ptr<RoutedFailure> failing;
    AnswerGate gate;
    switch (f) {
        case Fault::DroppedAfterStoring:
        case Fault::RedirectAfterStoring:
            server->override(w.method, w.route, [usual, f](const DevRequest& r, DemoState& s) {
                usual(r, s);
                return f == Fault::DroppedAfterStoring
                           ? DevResponse::dropped()
                           : DevResponse::redirect(303, u"/api/elsewhere"_s);
            });
            break;
        case Fault::ServerError:
            server->override(w.method, w.route, [](const DevRequest&, DemoState&) {
                return DevResponse::raw(500, R"({"message":"Server Error"})",
                                        u"application/json"_s);
            });
            break;
        case Fault::HtmlBody:
            server->override(w.method, w.route, [](const DevRequest&, DemoState&) {
                return DevResponse::raw(
                    200, "<html><body><h1>Sign in to the guest network</h1></body></html>",
                    u"text/html"_s);
            });
            break;
        case Fault::ResetBeforeSending:
        case Fault::NoConnection:
            failing = std::make_unique<RoutedFailure>(server, w.method, w.route,
                                                      f == Fault::NoConnection
                                                          ? RoutedFailure::Kind::NoConnection
                                                          : RoutedFailure::Kind::Reset);
            break;
        case Fault::LeftOnItsWay:
            server->override(w.method, w.route,
                             gate.hold([usual](const DevRequest& r, DemoState& s) {
                                 usual(r, s);
                                 return DevResponse::dropped();
                             }));
            break;
    }
    server->clearLog();

    if (f == Fault::LeftOnItsWay) {
        press->press();
        QVERIFY2(waitUntil([&] { return serverRequests(server, w) == 1; }), "nothing was sent");
        press->leave();
        gate.release();
        QVERIFY2(waitUntil([] { return !shownNow().isEmpty(); }),
                 "nothing was told after the page was left");
        const QString text = shownNow().join(u" | "_s);
        QVERIFY2(toldAsUnknown(text), qPrintable(text));
        QVERIFY2(!toldAsDone(text), qPrintable(text));
        checkWords(w, text);
        QCOMPARE(serverRequests(server, w), 1);
        return;
    }

    bool settled = false;
    const bool asked = pressAndSettle(*press, &settled);
    QVERIFY2(settled, "the press did not run its course");
    QVERIFY2(!asked, "the first press asked");
    const QString text = told(*press);
    checkWords(w, text);
    if (QTest::currentTestFailed()) return;
    switch (f) {
        case Fault::DroppedAfterStoring:
        case Fault::RedirectAfterStoring:
            QCOMPARE(serverRequests(server, w), 1);
            QCOMPARE(press->stored(), 1);
            if (!w.foundWords.isEmpty()) {
                // The page read at once what became of it, found it, and says so.
                QVERIFY2(text.contains(w.foundWords), qPrintable(text));
                QVERIFY2(!toldAsUnknown(text), qPrintable(text));
                server->clearOverrides();
                checkNextPressSendsNothing(w, *press, server, 1, false);
                break;
            }
            QVERIFY2(toldAsUnknown(text), qPrintable(text));
            QVERIFY2(!toldAsDone(text), qPrintable(text));
            server->clearOverrides();
            checkNextPressSendsNothing(w, *press, server, 1);
            break;
        case Fault::HtmlBody:
            QCOMPARE(serverRequests(server, w), 1);
            QCOMPARE(press->stored(), 0);
            if (!w.foundWords.isEmpty() && !w.create) {
                // The page read at once and found the change missing: it is known not stored.
                checkToldAsNotStored(text);
                if (QTest::currentTestFailed()) return;
                server->clearOverrides();
                checkNextPressSends(w, *press, server);
                break;
            }
            QVERIFY2(toldAsUnknown(text), qPrintable(text));
            QVERIFY2(!toldAsDone(text), qPrintable(text));
            server->clearOverrides();
            if (w.create) {
                checkNextPressSendsNothing(w, *press, server, 0);
            } else {
                // The read finds the change is not there: it is sent.
                checkNextPressSends(w, *press, server);
            }
            break;
        case Fault::ServerError:
            QCOMPARE(serverRequests(server, w), 1);
            QCOMPARE(press->stored(), 0);
            checkToldAsNotStored(text);
            if (QTest::currentTestFailed()) return;
            server->clearOverrides();
            checkNextPressSends(w, *press, server);
            break;
        case Fault::ResetBeforeSending:
        case Fault::NoConnection:
            QCOMPARE(failing->failed(), 1);
            QCOMPARE(serverRequests(server, w), 0);
            QCOMPARE(press->stored(), 0);
            checkToldAsNotStored(text);
            if (QTest::currentTestFailed()) return;
            failing.reset();
            checkNextPressSends(w, *press, server);
            break;
        case Fault::LeftOnItsWay:
            break;
    }
}

}  // namespace WriteFaults
