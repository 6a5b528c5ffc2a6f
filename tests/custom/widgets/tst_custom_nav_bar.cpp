#include "controllers/nav_controller.h"
#include "controllers/settings/inventory_threshold_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/settings/timezone_currency_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/custom_header.h"
#include "custom/widgets/custom_nav_bar.h"
#include "custom/widgets/navtile.h"
#include "dev_server.h"
#include "middleware/role_guard_middleware.h"
#include "my_app.h"
#include "platform/key_value_store.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/reply_counter.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "utils/role_access.h"
#include "views/no_permission/no_permission.h"
#include "views/placeholder/widget/placeholder_page.h"
#include "views/profile/profile_settings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <optional>

#include <sys/resource.h>

namespace tst_custom_nav_bar {

using namespace Qt::Literals::StringLiterals;

namespace {
// While it lives, no file of this program grows beyond `bytes`: a write that would fails (and
// no signal ends the program for it). Also for a test run as root, whom permissions stop not.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
};

// The route table with every guarded page a placeholder in the main page frame.
QList<RouteDef> frameRoutes() {
    const auto guard = std::make_shared<const RoleGuardMiddleware>();
    QList<RouteDef> routes;
    for (const QString& name : RoleAccess::drawerRoutes())
        routes.append({name, [name] { return new PlaceholderPage(name); }, guard, {}});
    routes.append({QStringLiteral("/"),
                   [] { return new PlaceholderPage(QStringLiteral("/")); },
                   nullptr,
                   {}});
    routes.append(
        {QStringLiteral("/noPermission"), [] { return new NoPermission(); }, nullptr, {}});
    return routes;
}
QJsonObject userWithRole(const QString& role) {
    return {{QStringLiteral("id"), 7},
            {QStringLiteral("full_name"), QStringLiteral("Test User")},
            {QStringLiteral("role_name"), role}};
}

QStringList labels(const CustomNavBar* bar) {
    QStringList out;
    for (const Navtile* tile : bar->rows()) out << tile->label();
    return out;
}

QString activeRow(const CustomNavBar* bar) {
    QStringList active;
    for (const Navtile* tile : bar->rows())
        if (tile->isActive()) active << tile->label();
    return active.join(QLatin1Char(','));
}

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The fixed drawer of the page on top (the window is desktop wide).
CustomNavBar* drawer() {
    settle();
    QWidget* page = Navigator::instance().currentPage();
    return page ? page->findChild<CustomNavBar*>() : nullptr;
}

// The settings page's loads are done: each of its readers is idle, the category list was asked
// for, and every request the server received has had its answer.
bool settingsLoaded(DevServer& server, const ReplyCounter& replies) {
    const auto idle = [](auto* controller) { return controller && !controller->isLoading(); };
    if (!idle(Registry::instance().find<SettingsController>()) ||
        !idle(Registry::instance().find<TimezoneCurrencyController>()) ||
        !idle(Registry::instance().find<InventoryThresholdController>()))
        return false;
    const QList<LoggedRequest> received = server.requests();
    const bool categoriesAsked = std::any_of(
        received.begin(), received.end(),
        [](const LoggedRequest& r) { return r.path == QStringLiteral("/api/category"); });
    return categoriesAsked && replies.count >= received.size();
}

class NavBarEnv : public TestEnv {
public:
    explicit NavBarEnv(const QString& role) {
        signInWith(userWithRole(role));
        Navigator::instance().setRoutes(frameRoutes());
        window()->resize(1280, 800);
        window()->show();
    }
};

// How much the brightness changes from pixel to pixel across a picture: a picture blown up from
// fewer pixels changes less.
double edgeEnergy(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 1; x < image.width(); ++x)
            sum += std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x - 1, y)));
    return sum;
}

// The mean difference of grey between two pictures of one size, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum / (double(a.width()) * a.height());
}
constexpr double kMostStray = 2;  // a picture blown up from half the size strays by 8
}  // namespace

class TestCustomNavBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The logo is drawn at the density of what it is painted on: at a scale of 2 it has twice
    // the pixels each way, as sharp as the picture made for that size.
    void logoAtTheScreensDensity_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("scale 1") << qreal(1);
        QTest::newRow("scale 2") << qreal(2);
    }
    void logoAtTheScreensDensity() {
        QFETCH(qreal, ratio);
        TestEnv env;
        env.signInWith(userWithRole(QStringLiteral("Admin")));
        CustomNavBar bar;
        bar.resize(CustomNavBar::kWidth, 900);
        bar.show();
        settle();
        QWidget* logo = bar.findChild<QWidget*>(QStringLiteral("navLogo"));
        QVERIFY(logo);
        QCOMPARE(logo->width(), 90);
        QImage shot((QSizeF(bar.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(ratio);
        shot.fill(Qt::white);
        bar.render(&shot);
        const QRect box(logo->mapTo(&bar, QPoint(0, 0)) * ratio,
                        QSizeF(logo->size() * ratio).toSize());
        const QImage drawn = shot.copy(box);

        QImage sharp(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        sharp.fill(Qt::white);
        QPainter painter(&sharp);
        painter.drawImage(QPoint(0, 0),
                          QImage(QStringLiteral(":/assets/logo.png"))
                              .scaled(drawn.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        painter.end();
        const double ratioOfEdges = edgeEnergy(drawn) / edgeEnergy(sharp);
        QVERIFY2(ratioOfEdges > 0.9, qPrintable(QString::number(ratioOfEdges)));
        // And it is that picture: a smaller one blown up (blurred or in blocks) strays from it
        // at every edge of the letters.
        const double stray = meanDifference(drawn, sharp);
        QVERIFY2(stray < kMostStray, qPrintable(QString::number(stray)));
    }

    void rowsFollowTheRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("rows");
        const QStringList everyone{"Dashboard",       "Pos",       "Inventory",     "Invoices",
                                   "Reports",         "Customers", "Users & Roles", "Settings",
                                   "Contact Support", "Logout"};
        QTest::newRow("cashier") << "Cashier" << QStringList{"Pos", "Invoices", "Logout"};
        QTest::newRow("cashier in capitals with spaces")
            << "  CASHIER " << QStringList{"Pos", "Invoices", "Logout"};
        QTest::newRow("manager") << "Manager" << everyone;
        QTest::newRow("admin") << "Admin" << everyone;
        QTest::newRow("a word after cashier") << "Cashier Lead" << everyone;
        QTest::newRow("no role") << "" << everyone;  // reads as "Staff"
    }
    void rowsFollowTheRole() {
        QFETCH(QString, role);
        QFETCH(QStringList, rows);
        TestEnv env;
        env.signInWith(userWithRole(role));
        CustomNavBar bar;
        QCOMPARE(labels(&bar), rows);
        QCOMPARE(bar.width(), CustomNavBar::kWidth);
        // "Contact Support" sits apart at the bottom, just above "Logout".
        if (rows.contains(QStringLiteral("Contact Support"))) {
            bar.resize(CustomNavBar::kWidth, 900);
            bar.show();
            settle();
            const int settingsBottom = bar.row(QStringLiteral("Settings"))->geometry().bottom();
            const int supportTop = bar.row(QStringLiteral("Contact Support"))->geometry().top();
            QVERIFY2(supportTop - settingsBottom > 100, "Contact Support should sit at the bottom");
            QVERIFY(bar.row(QStringLiteral("Logout"))->geometry().top() > supportTop);
        }
    }

    void changeRouteOpensOnTopAndMarksTheRow() {
        NavBarEnv env(QStringLiteral("Admin"));
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/dashboard"));
        CustomNavBar* first = drawer();
        QVERIFY(first);
        QCOMPARE(activeRow(first),
                 QStringLiteral("Dashboard"));  // a new controller remembers "/dashboard"

        // The remembered route: nothing happens.
        QTest::mouseClick(first->row(QStringLiteral("Dashboard")), Qt::LeftButton);
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/dashboard")});

        QTest::mouseClick(first->row(QStringLiteral("Inventory")), Qt::LeftButton);
        QCOMPARE(nav.routeStack(), (QStringList{"/dashboard", "/inventory"}));
        QCOMPARE(activeRow(drawer()), QStringLiteral("Inventory"));
        QCOMPARE(activeRow(first), QStringLiteral("Inventory"));  // one shared controller

        // The highlight follows the page on top: going back marks "Dashboard" again.
        nav.back();
        QCOMPARE(nav.currentRoute(), QStringLiteral("/dashboard"));
        QCOMPARE(activeRow(drawer()), QStringLiteral("Dashboard"));
        // A page that is not a section (a product's details) keeps the section it came from.
        nav.toNamed(QStringLiteral("/inventory"));
        nav.push(new QLabel(QStringLiteral("details")),
                 QStringLiteral("/inventory/product_details"));
        QCOMPARE(activeRow(first), QStringLiteral("Inventory"));
        nav.back();
        nav.back();

        // Once the page that registered it leaves, the next drawer marks its own page.
        QPointer<NavController> shared = Registry::instance().find<NavController>();
        nav.offAllNamed(QStringLiteral("/reports"));
        QVERIFY(shared.isNull());
        QCOMPARE(activeRow(drawer()), QStringLiteral("Reports"));
    }

    void cashierOnThePosPageMarksPosWithoutASecondPage() {
        NavBarEnv env(QStringLiteral("Cashier"));
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/pos"));
        CustomNavBar* bar = drawer();
        QVERIFY(bar);
        QCOMPARE(activeRow(bar), QStringLiteral("Pos"));  // the till after sign-in marks "Pos"
        QTest::mouseClick(bar->row(QStringLiteral("Pos")), Qt::LeftButton);
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/pos")});
        QCOMPARE(activeRow(bar), QStringLiteral("Pos"));
        QTest::mouseClick(bar->row(QStringLiteral("Invoices")), Qt::LeftButton);
        QCOMPARE(nav.routeStack(), (QStringList{"/pos", "/invoicepage"}));
    }

    // The session ends in memory at once; what is said about the session file is true of the
    // next start. Written: nothing to say. A link at the file's name (planted before or after
    // the sign-in): the link is never read, so the next start is signed out; nothing to say. The
    // file cannot be written while it holds the signed-in session: the next start may sign the
    // user in again, and the error says so, with no advice the sign-in page cannot follow.
    void logoutClearsTheSessionAndTheStack_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("told");  // the error snackbar's message; empty: none
        const QString notSaved =
            u"Your sign-out could not be saved: the next start may sign you in again."_s;
        QTest::newRow("session file written") << u"written"_s << QString();
        QTest::newRow("link planted after the sign-in") << u"link after"_s << QString();
        QTest::newRow("link planted before the sign-in") << u"link before"_s << QString();
        QTest::newRow("session file cannot be written") << u"refused"_s << notSaved;
    }
    void logoutClearsTheSessionAndTheStack() {
        QFETCH(QString, file);
        QFETCH(QString, told);
        NavBarEnv env(QStringLiteral("Manager"));
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/dashboard"));
        QTest::mouseClick(drawer()->row(QStringLiteral("Settings")), Qt::LeftButton);
        QCOMPARE(nav.depth(), 2);
        const QString target = env.dir() + QStringLiteral("/elsewhere.json");
        QVERIFY(KeyValueStore::instance().flush());
        if (file.startsWith(u"link"_s)) {
            QVERIFY(QFile::rename(env.sessionPath(), target));
            QVERIFY(QFile::link(target, env.sessionPath()));
            if (file == u"link before"_s) {
                QFile elsewhere(target);  // what the link points to holds no session
                QVERIFY(elsewhere.open(QIODevice::WriteOnly | QIODevice::Truncate));
                elsewhere.write("{}");
                elsewhere.close();
                QVERIFY(!env.auth().login(u"test-token"_s, userWithRole(u"Manager"_s)));
            }
        }
        const auto fileNow = [&] {
            QFile f(file.startsWith(u"link"_s) ? target : env.sessionPath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = fileNow();
        Snackbar::clearAll();
        {
            // A file that cannot grow cannot be written: what it holds stays.
            std::optional<FileSizeLimit> limit;
            if (file == u"refused"_s) limit.emplace(0);
            QTest::mouseClick(drawer()->row(QStringLiteral("Logout")), Qt::LeftButton);
        }
        AuthService& auth = env.auth();
        QVERIFY(!auth.isAuthenticated());
        QVERIFY(!auth.store().contains(AuthService::kTokenKey));
        QVERIFY(!auth.store().contains(AuthService::kUserKey));
        QCOMPARE(auth.store().value(AuthService::kLoggedInKey), QJsonValue(false));
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/")});
        QVERIFY(!nav.back());  // no way back
        QVERIFY(!Registry::instance().isRegistered<NavController>());
        QCOMPARE(Snackbar::latestMessage(), told);
        if (!told.isEmpty()) QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Error"));
        if (file != u"written"_s) QCOMPARE(fileNow(), before);  // left as it was
        if (file.startsWith(u"link"_s)) QVERIFY(QFileInfo(env.sessionPath()).isSymLink());

        // What the next start finds.
        KeyValueStore reread;
        reread.open(env.sessionPath());
        QCOMPARE(MyApp::_getInitialRoute(reread),
                 file == u"refused"_s ? QStringLiteral("/dashboard") : QStringLiteral("/"));
    }

    // Signing out from a page that loads its data (the settings' categories) asks the server
    // for nothing more and reports nothing on the sign-in page.
    void signingOutRequestsAndReportsNothing_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("desktop") << 1280;
        QTest::newRow("tablet") << 900;
        QTest::newRow("mobile") << 600;
    }
    void signingOutRequestsAndReportsNothing() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Navigator& nav = Navigator::instance();
        nav.setRoutes(AppRoutes::routes());
        env.window()->resize(width, 800);
        env.window()->show();
        env.server()->clearLog();
        ReplyCounter replies;
        nav.offAllNamed(QStringLiteral("/settings"));
        QVERIFY(waitUntil([&] { return settingsLoaded(*env.server(), replies); }));
        env.server()->clearLog();
        Snackbar::clearAll();

        auto* frame = nav.currentPage()->findChild<MainPageFrame*>();
        QVERIFY(frame);
        if (frame->kind() != MainPageFrame::Kind::Desktop) frame->openDrawer();
        QTest::mouseClick(frame->drawer()->row(QStringLiteral("Logout")), Qt::LeftButton);
        QCOMPARE(nav.routeStack(), QStringList{QStringLiteral("/")});
        QTest::qWait(300);  // anything a closing page would still start
        QStringList asked;
        for (const LoggedRequest& r : env.server()->requests()) asked << r.method + u' ' + r.path;
        QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QStringLiteral(", "))));
        QVERIFY2(!Snackbar::isShowing(),
                 qPrintable(Snackbar::currentTitle() + QStringLiteral(" - ") +
                            Snackbar::currentMessage()));
        QCOMPARE(Snackbar::queuedCount(), 0);
    }

    // The narrow frames slide the same drawer in; a row closes it before its page opens.
    void slideInDrawerClosesOnATap() {
        NavBarEnv env(QStringLiteral("Admin"));
        env.window()->resize(900, 800);
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/dashboard"));
        settle();
        auto* frame = nav.currentPage()->findChild<MainPageFrame*>();
        QVERIFY(frame);
        QCOMPARE(frame->kind(), MainPageFrame::Kind::Tablet);
        QVERIFY(!frame->header());
        QVERIFY(!frame->isDrawerOpen());
        QTest::mouseClick(frame->findChild<QWidget*>(QStringLiteral("drawerButton")),
                          Qt::LeftButton);
        QVERIFY(frame->isDrawerOpen());
        QCOMPARE(frame->drawer()->geometry().width(), CustomNavBar::kWidth);

        // A tap on the darkened page beside the drawer closes it.
        QWidget* scrim = frame->findChild<QWidget*>(QStringLiteral("drawerOverlay"));
        QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(CustomNavBar::kWidth + 100, 300));
        QVERIFY(!frame->isDrawerOpen());
        QCOMPARE(nav.depth(), 1);

        frame->openDrawer();
        QTest::mouseClick(frame->drawer()->row(QStringLiteral("Customers")), Qt::LeftButton);
        QVERIFY(!frame->isDrawerOpen());
        QCOMPARE(nav.routeStack(), (QStringList{"/dashboard", "/customers"}));
    }

    // The own profile, opened from the header, is no section of the drawer: its drawer marks
    // the section it shows as ("Settings", its title), not the one open before it; going back
    // marks that one again.
    void theOwnProfileMarksItsOwnSection_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("onProfile");
        QTest::newRow("admin on the inventory")
            << QStringLiteral("Admin") << QStringLiteral("/inventory")
            << QStringLiteral("Inventory") << QStringLiteral("Settings");
        QTest::newRow("cashier at the till (no Settings row)")
            << QStringLiteral("Cashier") << QStringLiteral("/invoicepage")
            << QStringLiteral("Invoices") << QString();
    }
    void theOwnProfileMarksItsOwnSection() {
        QFETCH(QString, role);
        QFETCH(QString, from);
        QFETCH(QString, before);
        QFETCH(QString, onProfile);
        NavBarEnv env(role);
        Navigator& nav = Navigator::instance();
        nav.offAllNamed(from);
        settle();
        QCOMPARE(activeRow(drawer()), before);
        auto* header = nav.currentPage()->findChild<CustomHeader*>();
        QVERIFY(header);
        QTest::mouseClick(header->profileButton(), Qt::LeftButton);
        QCOMPARE(nav.currentRoute(), ProfileSettings::kPageName);
        QCOMPARE(activeRow(drawer()), onProfile);
        nav.back();
        QCOMPARE(activeRow(drawer()), before);
    }

    // A page opened from the drawer with the keyboard (Tab to the row, Enter), or by another
    // page, has the keyboard: its search field, or the page itself. The drawer's row does not
    // keep it (nor its first row, where Enter would open the Dashboard): the next Enter opens no
    // page.
    void anOpenedPageHasTheKeyboard_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("field");
        QTest::newRow("Inventory")
            << QStringLiteral("Inventory") << QStringLiteral("/inventory") << true;
        QTest::newRow("Reports") << QStringLiteral("Reports") << QStringLiteral("/reports")
                                 << false;
        QTest::newRow("Invoices") << QStringLiteral("Invoices") << QStringLiteral("/invoicepage")
                                  << true;
        QTest::newRow("sales history, opened by the till")
            << QString() << QStringLiteral("/transactionPage") << true;
    }
    void anOpenedPageHasTheKeyboard() {
        QFETCH(QString, row);
        QFETCH(QString, route);
        QFETCH(bool, field);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Navigator& nav = Navigator::instance();
        nav.setRoutes(AppRoutes::routes());
        QVERIFY(env.showActive(1280, 800));
        nav.offAllNamed(QStringLiteral("/dashboard"));
        const auto focusInContent = [] {
            auto* frame = Navigator::instance().currentPage()->findChild<MainPageFrame*>();
            QWidget* focused = QApplication::focusWidget();
            return frame && frame->isVisible() && focused &&
                   frame->content()->isAncestorOf(focused);
        };
        QVERIFY(waitUntil(focusInContent));
        if (row.isEmpty()) {
            nav.toNamed(route);
        } else {
            QVERIFY(WindowInput::tabTo(drawer()->row(row)));
            WindowInput::pressKey(env.window(), Qt::Key_Return);
        }
        QCOMPARE(nav.currentRoute(), route);
        QVERIFY(waitUntil(focusInContent));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(!qobject_cast<QAbstractButton*>(focused));
        QCOMPARE(qobject_cast<QLineEdit*>(focused) != nullptr, field);
        const QStringList stack = nav.routeStack();
        WindowInput::pressKey(env.window(), Qt::Key_Return);
        settle();
        QCOMPARE(nav.routeStack(), stack);
    }

    void frameVariantsHoldTheirParts() {
        NavBarEnv env(QStringLiteral("Admin"));
        auto* content = new QLabel(QStringLiteral("body"));
        std::unique_ptr<MainPageFrame> desktop(MainPageFrame::desktop(content));
        QVERIFY(desktop->drawer());
        QVERIFY(desktop->header());
        QVERIFY(!desktop->topBar());
        QCOMPARE(desktop->content(), content);
        QVERIFY(desktop->isAncestorOf(desktop->drawer()));

        bool backed = false;
        MainPageFrame::TopBar bar;
        bar.title = QStringLiteral("Add Invoice");
        bar.onBack = [&] { backed = true; };
        std::unique_ptr<MainPageFrame> mobile(MainPageFrame::mobile(new QLabel, bar));
        QVERIFY(!mobile->drawer());  // a back arrow in place of the drawer
        QVERIFY(!mobile->findChild<QWidget*>(QStringLiteral("drawerButton")));
        QCOMPARE(mobile->findChild<QLabel*>(QStringLiteral("topBarTitle"))->text(), bar.title);
        QTest::mouseClick(mobile->findChild<QWidget*>(QStringLiteral("backButton")),
                          Qt::LeftButton);
        QVERIFY(backed);
    }
};

}  // namespace tst_custom_nav_bar

OVRA_TEST_MAIN(tst_custom_nav_bar::TestCustomNavBar)
#include "tst_custom_nav_bar.moc"
