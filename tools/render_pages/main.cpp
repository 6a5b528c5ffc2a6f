// render-pages: starts the local server in-process, stores a session of a demo user, builds the
// program and saves each named page, at each width, as a PNG file.
//
//   render-pages --out DIR [--user admin|cashier|manager] [--widths 600,900,1280] [--height 800]
//                [--after-ms N] [--click OBJECT_NAME[@N]]... [--click-width PX] [--args JSON]
//                [--product] [--check] [route ...]
//
// Without routes every route of the table is rendered. Files are named after the route, "/"
// read as "_" (the route "/" as "root"), then the width: "inventory_add_product_900.png".
// --after-ms waits longer before each picture, so that dialogs and snackbars that a page opens
// after its first frame are in it; --click presses the named widgets in order (opening a dialog
// or the drawer) before the picture; --click-width presses the first of them with the window that
// wide, then gives the window the picture's width for the others (a page that only a wide
// page's header opens);
// --args passes a JSON object as the route arguments; with --product it is read as a product
// record (the edit and stock pages take one);
// --check fails when a picture comes out blank.

#include "dev_server.h"
#include "models/product.h"
#include "my_app.h"
#include "platform/api_config.h"
#include "platform/key_value_store.h"
#include "platform/registry.h"
#include "platform/secret_protector.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "services/auth_service.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCommandLineParser>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cstdio>

namespace {
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// Runs the event loop until nothing has happened for a while (replies arrived, first-frame
// actions ran), at least `minMs` and at most `maxMs`.
void settle(int minMs = 150, int maxMs = 1200, int quietMs = 200) {
    QElapsedTimer clock;
    clock.start();
    qint64 lastBusy = 0;
    while (clock.elapsed() < maxMs) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const bool busy = QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
        if (busy) lastBusy = clock.elapsed();
        if (clock.elapsed() >= minMs && clock.elapsed() - lastBusy >= quietMs) break;
        if (!busy) QThread::msleep(10);
    }
}

void wait(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

QString fileNameFor(const QString& route, int width) {
    QString name = route;
    if (name.startsWith(QLatin1Char('/'))) name.remove(0, 1);
    if (name.isEmpty()) name = QStringLiteral("root");
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("%1_%2.png").arg(name).arg(width);
}

// Presses the first visible widget with that object name ("name@N": the N-th visible one,
// counting from 1): a button is clicked, anything else gets a press and release at its centre.
bool press(QWidget* window, const QString& target) {
    QString name = target;
    int skip = 0;
    if (const qsizetype at = target.lastIndexOf(QLatin1Char('@')); at > 0) {
        bool ok = false;
        const int index = target.mid(at + 1).toInt(&ok);
        if (ok && index >= 1) {
            name = target.left(at);
            skip = index - 1;
        }
    }
    for (QWidget* w : window->findChildren<QWidget*>(name)) {
        if (!w->isVisible()) continue;
        if (skip-- > 0) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->click();
            return true;
        }
        const QPointF centre = QRectF(w->rect()).center();
        const QPointF global = w->mapToGlobal(centre);
        QMouseEvent down(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                         {});
        QMouseEvent up(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                       {});
        QCoreApplication::sendEvent(w, &down);
        QCoreApplication::sendEvent(w, &up);
        return true;
    }
    return false;
}

bool isBlank(const QImage& image) {
    if (image.isNull()) return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            if (image.pixel(x, y) != first) return false;
    return true;
}

QString emailFor(const QString& user) {
    if (user == QLatin1String("cashier")) return DemoState::kCashierEmail;
    if (user == QLatin1String("manager")) return QStringLiteral("manager@ovra.test");
    if (user == QLatin1String("admin")) return DemoState::kAdminEmail;
    return user.contains(QLatin1Char('@')) ? user : QString();
}
}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("render-pages"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Saves pages of the program as PNG files."));
    parser.addHelpOption();
    const QCommandLineOption outOption(
        QStringLiteral("out"), QStringLiteral("Folder for the PNG files."), QStringLiteral("dir"));
    const QCommandLineOption userOption(
        QStringLiteral("user"),
        QStringLiteral("Demo user: admin, cashier, manager, an e-mail, or none."),
        QStringLiteral("user"), QStringLiteral("admin"));
    const QCommandLineOption widthsOption(QStringLiteral("widths"),
                                          QStringLiteral("Window widths."), QStringLiteral("list"),
                                          QStringLiteral("600,900,1280"));
    const QCommandLineOption heightOption(QStringLiteral("height"),
                                          QStringLiteral("Window height."), QStringLiteral("px"),
                                          QStringLiteral("800"));
    const QCommandLineOption afterOption(
        QStringLiteral("after-ms"),
        QStringLiteral("Extra wait before each picture (dialogs, snackbars)."),
        QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption clickOption(
        QStringLiteral("click"),
        QStringLiteral("Press the widget with this object name before the picture "
                       "(name@N: the N-th visible one)."),
        QStringLiteral("name"));
    const QCommandLineOption clickWidthOption(
        QStringLiteral("click-width"),
        QStringLiteral("Press the first --click widget with the window this wide, then resize it."),
        QStringLiteral("px"));
    const QCommandLineOption argsOption(QStringLiteral("args"),
                                        QStringLiteral("Route arguments as a JSON object."),
                                        QStringLiteral("json"));
    const QCommandLineOption productOption(QStringLiteral("product"),
                                           QStringLiteral("Read --args as a product record."));
    const QCommandLineOption checkOption(QStringLiteral("check"),
                                         QStringLiteral("Fail on a blank picture."));
    parser.addOptions({outOption, userOption, widthsOption, heightOption, afterOption, clickOption,
                       clickWidthOption, argsOption, productOption, checkOption});
    parser.addPositionalArgument(QStringLiteral("route"),
                                 QStringLiteral("Routes to render (default: all)."),
                                 QStringLiteral("[route...]"));
    parser.process(app);

    if (!parser.isSet(outOption)) {
        err() << "render-pages: --out DIR is required\n";
        return 2;
    }
    const QString outDir = parser.value(outOption);
    if (!QDir().mkpath(outDir)) {
        err() << "render-pages: cannot create " << outDir << "\n";
        return 2;
    }
    QList<int> widths;
    for (const QString& w :
         parser.value(widthsOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int width = w.trimmed().toInt(&ok);
        if (!ok || width < 1) {
            err() << "render-pages: bad width " << w << "\n";
            return 2;
        }
        widths << width;
    }
    const int height = parser.value(heightOption).toInt();
    const int afterMs = qMax(0, parser.value(afterOption).toInt());
    const int clickWidth = parser.isSet(clickWidthOption) ? parser.value(clickWidthOption).toInt() : 0;
    QVariant arguments;
    if (parser.isSet(argsOption)) {
        const QJsonDocument doc = QJsonDocument::fromJson(parser.value(argsOption).toUtf8());
        if (!doc.isObject()) {
            err() << "render-pages: --args must be a JSON object\n";
            return 2;
        }
        arguments = doc.object().toVariantMap();
    }

    // A session of its own: the user's real session file and keys are left alone.
    QTemporaryDir scratch;
    SecretProtector::setKeyDirectoryForTests(QDir(scratch.path()).filePath(QStringLiteral("keys")));
    KeyValueStore::resetInstanceForTests(
        QDir(scratch.path()).filePath(QStringLiteral("session.json")));

    DevServer server;
    if (!server.start(QStringLiteral("127.0.0.1"), 0)) {
        err() << "render-pages: the local server did not start\n";
        return 1;
    }
    ApiConfig::setBaseUrl(server.baseUrl());
    if (parser.isSet(productOption)) {
        const QJsonObject record = QJsonObject::fromVariantMap(arguments.toMap());
        arguments = QVariant::fromValue(Product::fromJson(record, ApiConfig::baseUrl()));
    }

    const QString user = parser.value(userOption);
    if (user != QLatin1String("none")) {
        const QString email = emailFor(user);
        QString token;
        QJsonObject userJson;
        const bool found = server.withState([&](DemoState& state) {
            DemoUser* u = state.userByEmail(email);
            if (!u) return false;
            token = state.issueToken(u->id());
            userJson = u->json;
            return true;
        });
        if (!found) {
            err() << "render-pages: no demo user " << user << "\n";
            return 2;
        }
        AuthService(KeyValueStore::instance()).login(token, userJson);
    }

    QStringList routes = parser.positionalArguments();
    if (routes.isEmpty()) {
        for (const RouteDef& route : AppRoutes::routes()) routes << route.name;
    }

    MyApp root(MyApp::_getInitialRoute(KeyValueStore::instance()));
    AppWindow* window = root.build();
    window->resize(widths.value(0, 1280), height);
    window->show();
    settle();

    int written = 0;
    int failed = 0;
    Navigator& navigator = Navigator::instance();
    for (int width : widths) {
        window->resize(width, height);
        for (const QString& route : routes) {
            DialogHost::closeAll();
            Snackbar::closeCurrent();
            if (!navigator.findRoute(route)) {
                err() << "render-pages: no route " << route << "\n";
                ++failed;
                continue;
            }
            if (clickWidth > 0) window->resize(clickWidth, height);
            navigator.offAllNamed(route, arguments);
            settle();
            bool resized = clickWidth <= 0;
            for (const QString& name : parser.values(clickOption)) {
                // What a page shows after its data arrived may take a moment to appear.
                QDeadlineTimer patience(5000);
                bool pressed = press(window, name);
                while (!pressed && !patience.hasExpired()) {
                    settle(50, 200, 50);
                    pressed = press(window, name);
                }
                if (!pressed)
                    err() << "render-pages: " << route << ": nothing named " << name << "\n";
                settle();
                if (!resized) {
                    window->resize(width, height);
                    settle();
                    resized = true;
                }
            }
            if (!resized) {
                window->resize(width, height);
                settle();
            }
            if (afterMs > 0) wait(afterMs);
            // No pointer over the page: nothing shows its hover look in the picture.
            QCursor::setPos(window->mapToGlobal(QPoint(-10000, -10000)));
            settle(0, 300, 50);
            const QImage picture = window->grab().toImage();
            const QString file = QDir(outDir).filePath(fileNameFor(route, width));
            if (!picture.save(file, "PNG")) {
                err() << "render-pages: cannot write " << file << "\n";
                ++failed;
                continue;
            }
            if (parser.isSet(checkOption) && isBlank(picture)) {
                err() << "render-pages: " << file << " is blank\n";
                ++failed;
            }
            ++written;
            out() << file << "  (" << navigator.currentRoute() << ")\n";
            out().flush();
        }
    }

    navigator.reset();
    Registry::instance().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    KeyValueStore::instance().flush();
    server.stop();
    out() << written << " pictures written to " << outDir << "\n";
    return failed ? 1 : 0;
}
