#include "controllers/inventory/inventory_controller.h"
#include "controllers/invoice/invoice_controller.h"
#include "custom/widgets/elided_label.h"
#include "dev_server.h"
#include "platform/http_client.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/event_wait.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace tst_server_texts {

// Every page of the route table, opened by a signed-in admin while the local server hands out a
// hostile text in every name, address, description and message: no label, button, menu entry or
// tool tip may read the server's text as markup (bold text, links, pictures), nothing may show
// escapes ("&amp;") or lose an "&" to a keyboard shortcut, and no file outside the program's own
// may be opened (a picture tag pointing at a file of the test's own folder must never be read).
class TestServerTexts : public QObject {
    Q_OBJECT

    // Pages whose own content holds the server's text: the customers, the products, the business.
    inline static const QStringList kPagesShowingIt{u"/customers"_s, u"/inventory"_s,
                                                    u"/settings"_s};

    QTemporaryDir m_probeDir;
    QString m_probePath;
    int m_watch = -1;

    // Whether anything opened or read the probe picture since the last call.
    bool probeTouched() {
        bool touched = false;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_watch, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & (IN_OPEN | IN_ACCESS)) touched = true;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return touched;
    }

    // Runs the events until the server has had no request and no answer has been awaited for a
    // while: the page's answers have arrived and been shown.
    static void settle(TestEnv& env) {
        QElapsedTimer clock;
        clock.start();
        qsizetype seen = -1;
        qint64 quietSince = 0;
        while (clock.elapsed() < 4000) {
            waitForEvents(10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const qsizetype logged = env.server()->requests().size();
            const auto replies = HttpClient::manager().findChildren<QNetworkReply*>() +
                                 HttpClient::writeManager().findChildren<QNetworkReply*>();
            const bool waiting = std::any_of(replies.begin(), replies.end(),
                                             [](QNetworkReply* r) { return !r->isFinished(); });
            if (logged != seen || waiting) {
                seen = logged;
                quietSince = clock.elapsed();
            }
            if (clock.elapsed() >= 300 && clock.elapsed() - quietSince >= 200) break;
        }
    }

    // Whether a visible label or field of any window shows the start of the server's text.
    static bool textShown(const QString& hostile) {
        const QString start = hostile.left(12);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->windowType() == Qt::ToolTip) continue;
            for (QWidget* w : top->findChildren<QWidget*>()) {
                if (!w->isVisible()) continue;
                const auto* label = qobject_cast<QLabel*>(w);
                const auto* elided = qobject_cast<ElidedLabel*>(w);
                const auto* edit = qobject_cast<QLineEdit*>(w);
                if ((label && label->text().contains(start)) ||
                    (elided && elided->text().contains(start)) ||
                    (edit && edit->text().contains(start)))
                    return true;
            }
        }
        return false;
    }

    static QString describe(const QWidget* w) {
        return u"%1 \"%2\""_s.arg(QString::fromLatin1(w->metaObject()->className()),
                                  w->objectName());
    }

    // What a widget does with a text Qt reads as rich when it looks like markup.
    static bool readAsRich(const QString& text) { return Qt::mightBeRichText(text); }

    // The faults of one text that a widget shows: `rich` says whether it is drawn as rich text,
    // `mnemonic` whether "&" marks a keyboard shortcut in it.
    static void checkText(const QString& where, const QString& text, bool rich, bool mnemonic,
                          const QString& hostile, QStringList& faults) {
        if (text.isEmpty()) return;
        const QString escaped = hostile.toHtmlEscaped();
        if (rich && hostile.contains(u'<') && text.contains(hostile))
            faults << where + u": the server's text is read as markup: "_s + text.left(200);
        if (!rich && escaped != hostile && text.contains(escaped))
            faults << where + u": escapes show as they are: "_s + text.left(200);
        if (mnemonic && hostile.contains(u'&') && text.contains(hostile))
            faults << where + u": an \"&\" of the server's text marks a shortcut: "_s +
                          text.left(200);
    }

    // Checks every visible widget of every window; whether the server's text shows anywhere.
    static bool checkWidgets(const QString& route, const QString& hostile, QStringList& faults) {
        const QString start = hostile.left(12);
        bool seen = false;
        // Asked for its tool tip, a widget may change what is shown: every widget is held weakly.
        QList<QPointer<QWidget>> all;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->windowType() == Qt::ToolTip) continue;
            all << top;
            for (QWidget* w : top->findChildren<QWidget*>()) all << w;
        }
        for (const QPointer<QWidget>& w : std::as_const(all)) {
            if (!w || !w->isVisible()) continue;
            const QString where = route + u": "_s + describe(w);
            if (auto* label = qobject_cast<QLabel*>(w)) {
                const bool rich =
                    label->textFormat() == Qt::RichText ||
                    (label->textFormat() == Qt::AutoText && readAsRich(label->text()));
                checkText(where, label->text(), rich, label->buddy() != nullptr, hostile, faults);
                seen = seen || label->text().contains(start);
            }
            if (auto* elided = qobject_cast<ElidedLabel*>(w))
                seen = seen || elided->text().contains(start);
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                seen = seen || edit->text().contains(start);
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                checkText(where, button->text(), false, true, hostile, faults);
            if (auto* tabs = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    checkText(where, tabs->tabText(i), false, true, hostile, faults);
            for (QAction* action : w->actions())
                checkText(where + u" menu entry"_s, action->text(), false, true, hostile, faults);
            checkText(where + u" tool tip"_s, w->toolTip(), readAsRich(w->toolTip()), false,
                      hostile, faults);
            // Tool tips a widget makes itself when asked (a cut text shown whole).
            const QString before = QToolTip::text();
            QHelpEvent help(QEvent::ToolTip, w->rect().center(),
                            w->mapToGlobal(w->rect().center()));
            QCoreApplication::sendEvent(w, &help);
            const QString shown = QToolTip::text();
            if (shown != before)
                checkText(where + u" tool tip shown"_s, shown, readAsRich(shown), false, hostile,
                          faults);
        }
        QToolTip::hideText();
        return seen;
    }

    // The first product, invoice or ticket the client lists, for the pages that show one.
    static QVariant productArgument() {
        auto* inventory = InventoryController::findOrRegister(Registry::Lifetime::Permanent);
        if (!waitUntil([&] { return !inventory->products().isEmpty(); })) return {};
        return QVariant::fromValue(inventory->products().constFirst());
    }
    static InvoiceController* invoicesListed(TestEnv& env) {
        Navigator::instance().offAllNamed(u"/invoicepage"_s);
        settle(env);
        auto* invoices = Registry::instance().find<InvoiceController>();
        if (!invoices || !waitUntil([&] { return !invoices->allInvoices().isEmpty(); }))
            return nullptr;
        return invoices;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_probeDir.isValid());
        m_probePath = m_probeDir.filePath(u"probe.png"_s);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(m_probePath));
        m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(m_watch >= 0);
        QVERIFY(inotify_add_watch(m_watch, QFile::encodeName(m_probePath).constData(),
                                  IN_OPEN | IN_ACCESS) >= 0);
        QVERIFY(!probeTouched());
    }
    void cleanupTestCase() {
        if (m_watch >= 0) ::close(m_watch);
    }

    void everyPageShowsServerTextAsText_data() {
        QTest::addColumn<QString>("hostile");  // "PROBE" stands for the probe picture's address
        QTest::addColumn<int>("width");
        const QString markup = u"Kemi & <b>Ade</b> <a href=\"https://pay.test\">pay</a>"_s;
        const QString picture = u"Shop <img src=\"PROBE\"> Ltd"_s;
        QTest::newRow("markup") << markup << 1280;
        QTest::newRow("picture from the disk") << picture << 1280;
        QTest::newRow("ampersands") << u"Tom&Jerry & Sons"_s << 1280;
        QTest::newRow("very long")
            << (u"Oluwaseun Adebayo-Ogunleye "_s.repeated(12) + u"Enterprises"_s) << 1280;
        QTest::newRow("right to left")
            << u"\u0645\u062A\u062C\u0631 \u0627\u0644\u0623\u0645\u0644 \u202Egnp.exe"_s << 1280;
        QTest::newRow("emoji")
            << u"Ade \U0001F6D2\U0001F1F3\U0001F1EC \U0001F469\U0001F3FE\u200D\U0001F4BC Store"_s
            << 1280;
        QTest::newRow("markup, phone width") << markup << 600;
        QTest::newRow("picture from the disk, phone width") << picture << 600;
    }
    void everyPageShowsServerTextAsText() {
        QFETCH(QString, hostile);
        QFETCH(int, width);
        hostile.replace(u"PROBE"_s, QUrl::fromLocalFile(m_probePath).toString());
        probeTouched();

        TestEnv env(true);
        env.server()->setHostileText(hostile);
        QString token;
        QJsonObject user;
        env.server()->withState([&](DemoState& state) {
            DemoUser* admin = state.userByEmail(DemoState::kAdminEmail);
            token = state.issueToken(admin->id());
            user = DevServer::withHostileText(admin->json, hostile).toObject();
            return 0;
        });
        env.signInWith(user, token);
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(width, 800);
        env.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(env.window()));

        QStringList faults;
        QStringList showingIt;  // the pages where the server's text showed
        for (const RouteDef& route : AppRoutes::routes()) {
            DialogHost::closeAll();
            Snackbar::clearAll();
            const QString name = route.name;
            if (name == u"/invoice/invoice_details"_s || name == u"/invoice/update_invoice"_s) {
                InvoiceController* invoices = invoicesListed(env);
                QVERIFY2(invoices, "no invoice listed");
                if (name == u"/invoice/invoice_details"_s)
                    invoices->viewInvoice(invoices->allInvoices().constFirst());
                else
                    invoices->openUpdateInvoice(invoices->allInvoices().constFirst());
            } else if (name.startsWith(u"/inventory/"_s) && name != u"/inventory/add_product"_s) {
                const QVariant product = productArgument();
                QVERIFY2(product.isValid(), "no product listed");
                Navigator::instance().offAllNamed(name, product);
            } else {
                Navigator::instance().offAllNamed(name);
            }
            settle(env);
            // A quiet server does not mean a shown page: under load the rows of a long list are
            // still being made. The pages that must show the server's text are given until it
            // shows (or the deadline passes), then checked as they are.
            if (kPagesShowingIt.contains(name))
                waitUntil([&] { return textShown(hostile); });
            if (checkWidgets(name, hostile, faults)) showingIt << name;
            if (probeTouched())
                faults << name + u": the picture named by the server was read from the disk"_s;
        }
        // A conversation of the support chat, with its messages.
        qint64 ticket = 0;
        env.server()->withState([&](DemoState& state) {
            for (const QJsonValue& t : std::as_const(state.support.tickets))
                if (QString::number(t[u"user_id"_s].toInteger()) ==
                    state.userByEmail(DemoState::kAdminEmail)->id()) {
                    ticket = t[u"id"_s].toInteger();
                    break;
                }
            return 0;
        });
        QVERIFY2(ticket > 0, "no support ticket of the admin");
        Navigator::instance().offAllNamed(u"/feedbackscreen"_s,
                                          QVariantMap{{u"ticketId"_s, ticket}});
        settle(env);
        checkWidgets(u"/feedbackscreen (a conversation)"_s, hostile, faults);
        if (probeTouched())
            faults << u"/feedbackscreen: the picture named by the server was read from the disk"_s;

        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The server's text did reach those pages.
        for (const QString& page : kPagesShowingIt)
            QVERIFY2(showingIt.contains(page),
                     qPrintable(page + u" never showed the server's text; it showed on: "_s +
                                showingIt.join(u", "_s)));
    }
};

}  // namespace tst_server_texts

OVRA_TEST_MAIN(tst_server_texts::TestServerTexts)
#include "tst_server_texts.moc"
