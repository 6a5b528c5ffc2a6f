#include "platform/user_notices.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/snackbar.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QLabel>
#include <QtTest>

namespace tst_snackbar {

// Snackbars wait in turn; one that replaces closes the one showing and drops the queue; a
// dismissible one goes on a click.
class TestSnackbar : public QObject {
    Q_OBJECT

    // By default a bar outlasts any test, however slow the machine: only the one a test times
    // goes on its own.
    static Snackbar::Options bar(const QString& title, int ms = 600000) {
        Snackbar::Options o;
        o.title = title;
        o.message = title + QStringLiteral(" message");
        o.durationMs = ms;
        return o;
    }

    static QWidget* shownBar(TestEnv& env) {
        for (QWidget* w : env.window()->findChildren<QWidget*>(QStringLiteral("snackbar")))
            if (w->isVisible()) return w;
        return nullptr;
    }

private slots:
    // The bar stays over dialogs and their dimmed barriers, whichever came first: a click at its
    // middle reaches the bar, and it is drawn undimmed.
    void overDialogs_data() {
        QTest::addColumn<int>("dialogsBefore");
        QTest::addColumn<int>("dialogsAfter");
        QTest::newRow("a dialog opened after the bar") << 0 << 1;
        QTest::newRow("the bar shown over a dialog") << 1 << 0;
        QTest::newRow("a second dialog over the first") << 1 << 1;
    }
    void overDialogs() {
        QFETCH(int, dialogsBefore);
        QFETCH(int, dialogsAfter);
        TestEnv env;
        env.window()->resize(900, 700);
        env.window()->show();
        auto dialog = [] {
            auto* content = new QLabel(QStringLiteral("Report generated"));
            content->setFixedSize(300, 200);
            DialogHost::open(content);
        };
        for (int i = 0; i < dialogsBefore; ++i) dialog();
        Snackbar::Options o = bar(QStringLiteral("Success"));
        o.background = QColor(0x4C, 0xAF, 0x50);
        Snackbar::show(o);
        for (int i = 0; i < dialogsAfter; ++i) dialog();
        QCoreApplication::processEvents();
        QWidget* shown = shownBar(env);
        QVERIFY(shown);
        const QPoint middle = shown->geometry().center();
        QWidget* hit = env.window()->childAt(middle);
        QVERIFY2(hit == shown || shown->isAncestorOf(hit),
                 hit ? qPrintable(hit->objectName()) : "nothing");
        const QImage drawn = env.window()->grab().toImage();
        QCOMPARE(drawn.pixelColor(QPoint(shown->geometry().left() + 4, middle.y()) *
                                  drawn.devicePixelRatio()),
                 o.background);
        DialogHost::closeAll();
        Snackbar::clearAll();
    }

    void queuedInTurn() {
        TestEnv env;
        env.window()->show();
        Snackbar::show(bar(QStringLiteral("One"), 150));
        Snackbar::show(bar(QStringLiteral("Two")));
        Snackbar::show(bar(QStringLiteral("Three")));
        QCOMPARE(Snackbar::currentTitle(), QStringLiteral("One"));
        QCOMPARE(Snackbar::queuedCount(), 2);
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Three"));
        QVERIFY(waitUntil([] { return Snackbar::currentTitle() == QStringLiteral("Two"); }));
        Snackbar::closeCurrent();  // the back step closes the one showing; the next follows
        QCOMPARE(Snackbar::currentTitle(), QStringLiteral("Three"));
        Snackbar::closeCurrent();
        QVERIFY(!Snackbar::isShowing());
        // What was told last still reads once every bar has gone, until they are all cleared.
        Snackbar::show(bar(QStringLiteral("Four"), 1));
        QVERIFY(waitUntil([] { return !Snackbar::isShowing(); }));
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Four"));
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("Four message"));
        Snackbar::clearAll();
        QCOMPARE(Snackbar::latestTitle(), QString());
    }

    // A keyed message is one at a time: asked for again it is renewed where it is, showing (its
    // new words, its time started again) or queued; dismissing it takes it out of either.
    void keyedMessageIsRenewedNotRepeated() {
        TestEnv env;
        env.window()->show();
        Snackbar::Options first = bar(QStringLiteral("Busy"));
        first.key = QStringLiteral("busy");
        Snackbar::show(first);
        Snackbar::Options again = first;
        again.message = QStringLiteral("Busy again");
        again.durationMs = 50;  // the renewed time, not what was left of the first
        Snackbar::show(again);
        QCOMPARE(Snackbar::queuedCount(), 0);
        QCOMPARE(Snackbar::currentMessage(), QStringLiteral("Busy again"));
        QCOMPARE(shownBar(env)->findChild<QLabel*>(QStringLiteral("snackbarMessage"))->text(),
                 QStringLiteral("Busy again"));
        QVERIFY(waitUntil([] { return !Snackbar::isShowing(); }));

        Snackbar::show(bar(QStringLiteral("Other")));
        Snackbar::show(first);
        Snackbar::show(bar(QStringLiteral("Last")));
        again.durationMs = 600000;
        Snackbar::show(again);
        QCOMPARE(Snackbar::queuedCount(), 2);
        Snackbar::closeCurrent();
        QCOMPARE(Snackbar::currentMessage(), QStringLiteral("Busy again"));  // in its place
        Snackbar::dismiss(QStringLiteral("busy"));
        QCOMPARE(Snackbar::currentTitle(), QStringLiteral("Last"));
        Snackbar::show(first);
        Snackbar::dismiss(QStringLiteral("busy"));  // queued behind "Last": taken out
        QCOMPARE(Snackbar::queuedCount(), 0);
        QCOMPARE(Snackbar::currentTitle(), QStringLiteral("Last"));
        Snackbar::clearAll();
    }

    // A message asked for again with the same title and text while it shows or waits (a form's
    // refusal of the same entry, pressed again and again) is renewed where it is, not queued
    // behind itself: it shows once and goes once its time is up. Another text or title is another
    // message and waits its turn.
    void sameMessageAgainIsRenewed_data() {
        QTest::addColumn<QString>("againTitle");
        QTest::addColumn<QString>("againMessage");
        QTest::addColumn<bool>("showingFirst");  // false: it waits behind another
        QTest::addColumn<int>("queued");
        const QString title = QStringLiteral("Amount Paid");
        const QString text = QStringLiteral("Enter a valid amount");
        QTest::newRow("showing, same words") << title << text << true << 0;
        QTest::newRow("waiting, same words") << title << text << false << 1;
        QTest::newRow("showing, another text") << title << QStringLiteral("Too much") << true << 1;
        QTest::newRow("showing, another title") << QStringLiteral("Error") << text << true << 1;
    }
    void sameMessageAgainIsRenewed() {
        QFETCH(QString, againTitle);
        QFETCH(QString, againMessage);
        QFETCH(bool, showingFirst);
        QFETCH(int, queued);
        TestEnv env;
        env.window()->show();
        if (!showingFirst) Snackbar::show(bar(QStringLiteral("Other")));
        UserNotices::error(QStringLiteral("Enter a valid amount"), QStringLiteral("Amount Paid"));
        for (int i = 0; i < 6; ++i) UserNotices::error(againMessage, againTitle);
        QCOMPARE(Snackbar::queuedCount(), queued);
        if (!showingFirst) Snackbar::closeCurrent();
        QCOMPARE(Snackbar::currentMessage(), QStringLiteral("Enter a valid amount"));
        Snackbar::closeCurrent();
        QCOMPARE(Snackbar::isShowing(), queued > (showingFirst ? 0 : 1));
        Snackbar::clearAll();
    }

    void replacingDropsTheQueue() {
        TestEnv env;
        env.window()->show();
        Snackbar::show(bar(QStringLiteral("One")));
        Snackbar::show(bar(QStringLiteral("Two")));
        Snackbar::Options now = bar(QStringLiteral("Signup failed"));
        now.replaceShowing = true;
        Snackbar::show(now);
        QCOMPARE(Snackbar::currentTitle(), QStringLiteral("Signup failed"));
        QCOMPARE(Snackbar::queuedCount(), 0);
    }

    void dismissibleGoesOnAClick_data() {
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("dismissible") << true;
        QTest::newRow("not dismissible") << false;
    }
    void dismissibleGoesOnAClick() {
        QFETCH(bool, dismissible);
        TestEnv env;
        env.window()->show();
        Snackbar::Options o = bar(QStringLiteral("Signup failed"));
        o.dismissible = dismissible;
        Snackbar::show(o);
        QWidget* shown = shownBar(env);
        QVERIFY(shown);
        QTest::mouseClick(shown, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(Snackbar::isShowing(), !dismissible);
    }
};

}  // namespace tst_snackbar

OVRA_TEST_MAIN(tst_snackbar::TestSnackbar)
#include "tst_snackbar.moc"
