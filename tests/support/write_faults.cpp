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

bool Press::leave() {
    // The page goes at once (the question a person's way out asks first, from the menu or the
    // window, is the leave guard's to test).
    Navigator& navigator = Navigator::instance();
    const int page = navigator.currentEntry();
    return navigator.back() && !navigator.isOpen(page);
}

QWidget* dontSendButton() {
    auto* dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
    auto* keep = dialog ? dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s) : nullptr;
    return keep && keep->text() == u"Don't send"_s ? keep : nullptr;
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

// What the user has been told since a press: the texts of every dialog that came on top, of
// every notice and of the page's own line, each once, in the order they came. It is looked at on
// every turn of the event loop while the test waits, so that a notice that goes after its
// seconds, or a dialog that closes itself, still counts as told however late the test reads it.
class Shown {
public:
    // `page`: the press whose page's line counts too; null when its page is gone.
    explicit Shown(const Press* page) : m_page(page) {}

    void look() {
        if (QWidget* dialog = DialogHost::topContent()) {
            for (QLabel* label : dialog->findChildren<QLabel*>())
                if (label->isVisibleTo(dialog) && !label->text().trimmed().isEmpty())
                    add(label->text());
        }
        if (Snackbar::isShowing())
            add(Snackbar::currentTitle() + u" | "_s + Snackbar::currentMessage());
        if (Snackbar::queuedCount() > 0)
            add(Snackbar::latestTitle() + u" | "_s + Snackbar::latestMessage());
        if (m_page) add(m_page->onPage());
    }
    QString text() {
        look();
        return m_parts.join(u" | "_s);
    }

private:
    void add(const QString& part) {
        if (!part.isEmpty() && !m_parts.contains(part)) m_parts << part;
    }

    const Press* m_page;
    QStringList m_parts;
};

// Clears what the last press left on screen, as the user would by reading it and closing it.
void clearScreen() {
    DialogHost::closeAll();
    Snackbar::clearAll();
    waitUntil([] {
        return DialogHost::openCount() == 0 && !Snackbar::isShowing() &&
               Snackbar::queuedCount() == 0;
    });
}

// The row's write on its local server, and the failure put in its way when it fails before
// reaching the server.
struct Row {
    const Write& write;
    DevServer* server;
    const RoutedFailure* failing = nullptr;

    // The write's requests the server received.
    int requests() const {
        const QRegularExpression route(QRegularExpression::anchoredPattern(write.route));
        int count = 0;
        for (const LoggedRequest& r : server->requests())
            count += r.method == write.method && route.match(r.path).hasMatch();
        return count;
    }
    // The write's requests that failed before they could leave.
    int failed() const { return failing ? failing->failed() : 0; }
    // The server's other requests of the service: the reads of what the write changed.
    int reads() const {
        const QRegularExpression route(QRegularExpression::anchoredPattern(write.route));
        int count = 0;
        for (const LoggedRequest& r : server->requests())
            count += r.path.startsWith(u"/api/"_s) &&
                     !(r.method == write.method && route.match(r.path).hasMatch());
        return count;
    }
};

// What a press brings, which comes only after it: the wait for its outcome ends on it, never on
// the press's settled() alone, which holds before the press as well.
enum class Brings {
    Write,     // the write's request reaches the server, or fails on its way there
    Question,  // the question asked before the write goes again
    Read,      // a read of what the earlier write did reaches the server
    Nothing,   // nothing: the page has nothing left to send, and the press only has to be made
};

struct Pressed {
    bool made = false;     // the press was made: its control took it
    bool brought = false;  // what it brings came
    bool asked = false;    // the question before sending again came (answered "Don't send")
    bool settled = false;  // ... and then it ran its course
};

// Presses the write, waits for what the press brings and then until it has run its course,
// answering "Don't send" when the question before sending it again comes. What is told
// meanwhile goes into `shown`.
Pressed pressAndSettle(const Row& row, Press& press, Brings brings, Shown& shown) {
    const int requestsBefore = row.requests();
    const int failedBefore = row.failed();
    const int readsBefore = row.reads();
    const auto came = [&] {
        switch (brings) {
            case Brings::Write:
                return row.requests() > requestsBefore || row.failed() > failedBefore;
            case Brings::Read:
                return row.reads() > readsBefore;
            case Brings::Question:
                return false;
            case Brings::Nothing:
                break;
        }
        return true;
    };
    Pressed out;
    out.made = press.press();
    if (!out.made) return out;
    out.settled = waitUntil(
        [&] {
            shown.look();
            press.answerOnTheWay();
            if (QWidget* keep = dontSendButton()) {
                out.asked = true;
                if (WindowInput::refusal(keep).isEmpty()) WindowInput::click(keep);
                return false;
            }
            out.brought = out.brought || came();
            return (out.brought || out.asked) && press.settled();
        },
        20000);
    return out;
}

// Why a press did not run its course, for the test's failure.
QString notSettled(const char* which, Brings brings, const Pressed& pressed, Shown& shown) {
    QString what;
    if (!pressed.made)
        what = u"could not be made: its control never took input"_s;
    else if (pressed.brought || pressed.asked)
        what = u"did not run its course"_s;
    else if (brings == Brings::Write)
        what = u"brought no request of the write to the server"_s;
    else if (brings == Brings::Read)
        what = u"brought no read to the server"_s;
    else
        what = u"asked nothing"_s;
    return QString::fromLatin1(which) + u" press "_s + what + u"; told: ["_s + shown.text() +
           u"]"_s;
}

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
// outcome is still unknown) or reads first (an update or a delete), and sends nothing. A write
// found stored at once leaves the page nothing to send.
void checkNextPressSendsNothing(const Row& row, Press& press, int storedBefore,
                                bool stillUnknown = true) {
    clearScreen();
    const Write& w = row.write;
    const int before = row.requests();
    const Brings brings = !stillUnknown ? Brings::Nothing
                          : w.create    ? Brings::Question
                                        : Brings::Read;
    Shown shown(&press);
    const Pressed next = pressAndSettle(row, press, brings, shown);
    QVERIFY2(next.settled, qPrintable(notSettled("the next", brings, next, shown)));
    if (w.create && stillUnknown) QVERIFY2(next.asked, "the next press did not ask first");
    if (!stillUnknown) QVERIFY2(!next.asked, "a write found stored was asked about");
    QCOMPARE(row.requests(), before);
    QCOMPARE(press.stored(), storedBefore);
}

// The write was not stored, and that is known: the next press sends it once, and it is stored.
void checkNextPressSends(const Row& row, Press& press) {
    clearScreen();
    const int before = row.requests();
    Shown shown(&press);
    const Pressed next = pressAndSettle(row, press, Brings::Write, shown);
    QVERIFY2(next.settled, qPrintable(notSettled("the next", Brings::Write, next, shown)));
    QVERIFY2(!next.asked, "a write known not to be stored was asked about");
    QCOMPARE(row.requests(), before + 1);
    QCOMPARE(press.stored(), 1);
}

// Whether the outcome the row's fault leads to has been told (the checks then say whether it
// was told right). It can come after the press has settled: a page that closes, a notice after
// a read.
bool outcomeTold(const Write& w, Fault f, const QString& text) {
    const bool readAtOnce = !w.foundWords.isEmpty();
    switch (f) {
        case Fault::DroppedAfterStoring:
        case Fault::RedirectAfterStoring:
            return readAtOnce ? text.contains(w.foundWords) : toldAsUnknown(text);
        case Fault::HtmlBody:
            return readAtOnce && !w.create ? !text.isEmpty() : toldAsUnknown(text);
        case Fault::ServerError:
        case Fault::ResetBeforeSending:
        case Fault::NoConnection:
        case Fault::LeftOnItsWay:
            break;
    }
    return !text.isEmpty();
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
    Row row{w, server, failing.get()};

    if (f == Fault::LeftOnItsWay) {
        QVERIFY2(press->press(), "the press could not be made: its control never took input");
        QVERIFY2(waitUntil([&] {
                     press->answerOnTheWay();
                     return row.requests() == 1;
                 }),
                 "nothing was sent");
        QVERIFY2(press->leave(), "the page was not left");
        gate.release();
        Shown shown(nullptr);
        waitUntil([&] { return toldAsUnknown(shown.text()); });
        const QString text = shown.text();
        QVERIFY2(!text.isEmpty(), "nothing was told after the page was left");
        QVERIFY2(toldAsUnknown(text), qPrintable(text));
        QVERIFY2(!toldAsDone(text), qPrintable(text));
        checkWords(w, text);
        QCOMPARE(row.requests(), 1);
        return;
    }

    Shown shown(press.get());
    const Pressed first = pressAndSettle(row, *press, Brings::Write, shown);
    QVERIFY2(first.settled, qPrintable(notSettled("the", Brings::Write, first, shown)));
    QVERIFY2(!first.asked, "the first press asked");
    waitUntil([&] { return outcomeTold(w, f, shown.text()); });
    const QString text = shown.text();
    checkWords(w, text);
    if (QTest::currentTestFailed()) return;
    switch (f) {
        case Fault::DroppedAfterStoring:
        case Fault::RedirectAfterStoring:
            QCOMPARE(row.requests(), 1);
            QCOMPARE(press->stored(), 1);
            if (!w.foundWords.isEmpty()) {
                // The page read at once what became of it, found it, and says so.
                QVERIFY2(text.contains(w.foundWords), qPrintable(text));
                QVERIFY2(!toldAsUnknown(text), qPrintable(text));
                server->clearOverrides();
                checkNextPressSendsNothing(row, *press, 1, false);
                break;
            }
            QVERIFY2(toldAsUnknown(text), qPrintable(text));
            QVERIFY2(!toldAsDone(text), qPrintable(text));
            server->clearOverrides();
            checkNextPressSendsNothing(row, *press, 1);
            break;
        case Fault::HtmlBody:
            QCOMPARE(row.requests(), 1);
            QCOMPARE(press->stored(), 0);
            if (!w.foundWords.isEmpty() && !w.create) {
                // The page read at once and found the change missing: it is known not stored.
                checkToldAsNotStored(text);
                if (QTest::currentTestFailed()) return;
                server->clearOverrides();
                checkNextPressSends(row, *press);
                break;
            }
            QVERIFY2(toldAsUnknown(text), qPrintable(text));
            QVERIFY2(!toldAsDone(text), qPrintable(text));
            server->clearOverrides();
            if (w.create) {
                checkNextPressSendsNothing(row, *press, 0);
            } else {
                // The read finds the change is not there: it is sent.
                checkNextPressSends(row, *press);
            }
            break;
        case Fault::ServerError:
            QCOMPARE(row.requests(), 1);
            QCOMPARE(press->stored(), 0);
            checkToldAsNotStored(text);
            if (QTest::currentTestFailed()) return;
            server->clearOverrides();
            checkNextPressSends(row, *press);
            break;
        case Fault::ResetBeforeSending:
        case Fault::NoConnection:
            QCOMPARE(failing->failed(), 1);
            QCOMPARE(row.requests(), 0);
            QCOMPARE(press->stored(), 0);
            checkToldAsNotStored(text);
            if (QTest::currentTestFailed()) return;
            row.failing = nullptr;
            failing.reset();
            checkNextPressSends(row, *press);
            break;
        case Fault::LeftOnItsWay:
            break;
    }
}

}  // namespace WriteFaults
