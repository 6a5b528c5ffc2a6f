/*
 * Runs the page renderer as a separate program and judges it by its exit code and the PNG files it
 * leaves. Each test makes its own temporary folder, passes its arguments through one helper that
 * starts the process and waits for it, then lists the folder. One test covers a successful run
 * over two routes and two widths, and a table of bad arguments covers the refusals.
 */
#include "support/test_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_render_pages {

namespace {
// The renderer is built beside the tests: <build>/tools/render_pages/render-pages.
QString renderer() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../tools/render_pages/render-pages"));
}

// Returns the renderer's exit code, or -1 when it does not start, crashes or runs past two
// minutes. `output` is filled only when the process finished in time.
int run(const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    // Error output joins standard output, so the log printed on a failed check holds both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(renderer(), arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        return -1;
    }
    if (output) *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
}  // namespace

class TestRenderPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before the other tests; when it fails, QtTest skips them all, and the message is the
    // path that was tried.
    void initTestCase() { QVERIFY2(QFileInfo::exists(renderer()), qPrintable(renderer())); }

    void writesOnePicturePerRouteAndWidth() {
        QTemporaryDir out;
        QString log;
        const int code =
            run({QStringLiteral("--out"), out.path(), QStringLiteral("--user"),
                 QStringLiteral("cashier"), QStringLiteral("--widths"), QStringLiteral("600,1280"),
                 QStringLiteral("--height"), QStringLiteral("700"), QStringLiteral("--check"),
                 QStringLiteral("/noPermission"), QStringLiteral("/")},
                &log);
        QVERIFY2(code == 0, qPrintable(log));
        const QStringList files =
            QDir(out.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        // Names sort as text, so 1280 comes before 600 ("1" is less than "6"). Two routes at two
        // widths give four files, and the route "/" is named root.
        QCOMPARE(files, (QStringList{"noPermission_1280.png", "noPermission_600.png",
                                     "root_1280.png", "root_600.png"}));
        const QImage narrow(QDir(out.path()).filePath(QStringLiteral("noPermission_600.png")));
        QCOMPARE(narrow.size(), QSize(600, 700));
        QCOMPARE(QImage(QDir(out.path()).filePath(QStringLiteral("root_1280.png"))).size(),
                 QSize(1280, 700));
    }

    void refusesWhatItCannotDo_data() {
        QTest::addColumn<bool>("withOut");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no output folder") << false << QStringList{QStringLiteral("/noPermission")};
        QTest::newRow("unknown route") << true << QStringList{QStringLiteral("/no_such_page")};
        QTest::newRow("bad width")
            << true << QStringList{QStringLiteral("--widths"), QStringLiteral("wide")};
        QTest::newRow("unknown user")
            << true << QStringList{QStringLiteral("--user"), QStringLiteral("nobody")};
    }
    void refusesWhatItCannotDo() {
        QFETCH(bool, withOut);
        QFETCH(QStringList, arguments);
        QTemporaryDir out;
        // The row's own arguments go last: "bad width" becomes --out, the folder, --widths 600
        // --widths wide.
        if (withOut)
            arguments = QStringList{QStringLiteral("--out"), out.path(), QStringLiteral("--widths"),
                                    QStringLiteral("600")} +
                        arguments;
        QVERIFY(run(arguments) != 0);
        QCOMPARE(QDir(out.path()).entryList({QStringLiteral("*.png")}, QDir::Files).size(), 0);
    }
};

}  // namespace tst_render_pages

OVRA_TEST_GUILESS_MAIN(tst_render_pages::TestRenderPages)
#include "tst_render_pages.moc"
