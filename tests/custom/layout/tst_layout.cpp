/*
 * Checks which of three variants a layout shows for its width, and when it builds and drops them.
 * The pure choice is tested first, from a table around the limits 700 and 1100; the other tests
 * resize real widgets and read back the current variant. Counted supplies the factories and counts
 * their calls, so a test can tell a variant that was merely hidden from one that was never built.
 * Deletions and layout requests are delivered by hand where a check depends on them.
 */
#include "custom/layout/layout.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

// The macro has to stand outside any namespace, so it comes before tst_layout; the test tables
// carry variants as column values.
Q_DECLARE_METATYPE(Layout::Variant)

namespace tst_layout {

namespace {
// A Layout whose variants are labels, counting how often each was built.
struct Counted {
    // Indexed by int(Variant), so the enum's values have to stay within 0 to 2.
    int built[3] = {0, 0, 0};
    // Read when the desktop variant is built, so it has to be set before that; 0 sets no minimum.
    int desktopMinWidth = 0;

    // The factories keep a pointer to this object, so it has to stay alive as long as the layout
    // may still build. Without a parent the caller owns the result.
    Layout* make(QWidget* parent = nullptr) {
        // The outer call just fixes the variant and its name; the inner lambda does the counting
        // and building, and runs when the layout asks for that variant.
        auto factory = [this](Layout::Variant v, const char* name) {
            return [this, v, name] {
                ++built[int(v)];
                auto* w = new QLabel(QString::fromLatin1(name));
                w->setObjectName(QString::fromLatin1(name));
                if (v == Layout::Variant::Desktop && desktopMinWidth)
                    w->setMinimumWidth(desktopMinWidth);
                return w;
            };
        };
        return new Layout(factory(Layout::Variant::Mobile, "mobile"),
                          factory(Layout::Variant::Tablet, "tablet"),
                          factory(Layout::Variant::Desktop, "desktop"), parent);
    }
};
}  // namespace

class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each limit belongs to the wider class: 700 is already Tablet and 1100 already Desktop. The
    // widths are doubles, so 699.9 must not be rounded up to 700.
    void chooseByWidth_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("unbounded");
        QTest::addColumn<Layout::Variant>("variant");
        QTest::newRow("zero") << 0.0 << false << Layout::Variant::Mobile;
        QTest::newRow("699.9") << 699.9 << false << Layout::Variant::Mobile;
        QTest::newRow("700") << 700.0 << false << Layout::Variant::Tablet;
        QTest::newRow("1099.9") << 1099.9 << false << Layout::Variant::Tablet;
        QTest::newRow("1100") << 1100.0 << false << Layout::Variant::Desktop;
        QTest::newRow("wide") << 4000.0 << false << Layout::Variant::Desktop;
        QTest::newRow("unbounded") << 0.0 << true << Layout::Variant::Desktop;
    }
    void chooseByWidth() {
        QFETCH(double, width);
        QFETCH(bool, unbounded);
        QFETCH(Layout::Variant, variant);
        // An unbounded row passes no width at all. Its 0.0 is ignored; taken as a width it would
        // give Mobile.
        QCOMPARE(Layout::variantFor(unbounded ? std::nullopt : std::optional<double>(width)),
                 variant);
    }

    // A variant is built when its width class is entered, the one left is dropped, and a resize
    // across a breakpoint swaps at once.
    void resizeSwapsTheVariant() {
        Counted counted;
        std::unique_ptr<Layout> layout(counted.make());
        layout->resize(1280, 600);
        QCOMPARE(counted.built[0] + counted.built[1] + counted.built[2], 0);  // not shown yet
        layout->show();
        QCOMPARE(layout->currentVariant(), Layout::Variant::Desktop);
        QCOMPARE(counted.built[int(Layout::Variant::Mobile)], 0);
        QCOMPARE(counted.built[int(Layout::Variant::Tablet)], 0);

        // Made after show(), so the first build is not among the signals counted.
        QSignalSpy swaps(layout.get(), &Layout::variantChanged);
        layout->resize(1099, 600);
        QCOMPARE(layout->currentVariant(), Layout::Variant::Tablet);
        QVERIFY(layout->currentWidget()->isVisible());
        // The variant just left must no longer be held, not merely be hidden.
        QVERIFY(!layout->variantWidget(Layout::Variant::Desktop));
        layout->resize(699, 600);
        QCOMPARE(layout->currentVariant(), Layout::Variant::Mobile);
        layout->resize(700, 600);
        QCOMPARE(layout->currentVariant(), Layout::Variant::Tablet);
        layout->resize(1100, 600);
        QCOMPARE(layout->currentVariant(), Layout::Variant::Desktop);
        layout->resize(1300, 600);  // same variant: no swap
        // The swaps are Desktop to Tablet at 1099, to Mobile at 699, to Tablet at 700 and to
        // Desktop at 1100. Desktop is therefore built twice, once on show() and once on the
        // return; Tablet is built twice and Mobile once.
        QCOMPARE(swaps.count(), 4);
        QCOMPARE(counted.built[int(Layout::Variant::Mobile)], 1);
        QCOMPARE(counted.built[int(Layout::Variant::Tablet)], 2);
        QCOMPARE(counted.built[int(Layout::Variant::Desktop)], 2);
    }

    // What a person typed into a variant stays with that variant: a switch to another width
    // class and back shows a fresh form.
    void aSwitchThereAndBackGivesAFreshForm() {
        // All three variants use the same form, so an empty field at the end can come only from a
        // rebuild, not from a different design.
        const auto form = [] {
            auto* w = new QWidget;
            auto* edit = new QLineEdit(w);
            edit->setObjectName(QStringLiteral("name"));
            return w;
        };
        Layout layout(form, form, form);
        layout.resize(1280, 600);
        layout.show();
        auto* typed = layout.currentWidget()->findChild<QLineEdit*>(QStringLiteral("name"));
        QTest::keyClicks(typed, QStringLiteral("Rice"));
        QPointer<QLineEdit> old(typed);
        // 800 lies in the Tablet range, so this leaves Desktop and the next line enters it again.
        layout.resize(800, 600);
        layout.resize(1280, 600);
        // Deferred deletions normally wait for the event loop, which does not run here; sending
        // them now lets the guarded pointer show that the old form is really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
        QVERIFY(layout.currentWidget()->findChild<QLineEdit*>(QStringLiteral("name"))->text().isEmpty());
    }

    // A wide variant's minimum width must not keep the page from narrowing: the window's layout
    // would otherwise hold the page at that width and the desktop variant would stay.
    void narrowingPastAWideVariantsMinimum() {
        Counted counted;
        // Set before show(), because the factory reads it while building. The host starts at 1280,
        // wide enough for the 1200 minimum, and then shrinks to half of that minimum.
        counted.desktopMinWidth = 1200;
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        Layout* layout = counted.make();
        column->addWidget(layout);
        host.resize(1280, 700);
        host.show();
        QCOMPARE(layout->currentVariant(), Layout::Variant::Desktop);
        host.resize(600, 700);
        // Gives the host's layout its chance to push the width back up to the minimum before the
        // widths are compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(host.width(), 600);
        QCOMPARE(layout->width(), 600);
        QCOMPARE(layout->currentVariant(), Layout::Variant::Mobile);
    }

    // Inside a scroller that lets its content grow sideways the width is unbounded.
    void unboundedWidthShowsDesktop() {
        Counted counted;
        QScrollArea scroll;
        // Keeps the scroller from fitting its content to the viewport. With a bounded width, the
        // 500 set below would mean Mobile.
        scroll.setWidgetResizable(false);
        scroll.setWidget(counted.make());
        scroll.resize(500, 400);
        scroll.show();
        auto* layout = static_cast<Layout*>(scroll.widget());
        QCOMPARE(layout->currentVariant(), Layout::Variant::Desktop);
        QCOMPARE(counted.built[int(Layout::Variant::Mobile)], 0);
    }

    // A page opened in the window builds only the variant for the window's width.
    void pageInTheWindowBuildsOneVariant_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<Layout::Variant>("variant");
        QTest::newRow("600") << 600 << Layout::Variant::Mobile;
        QTest::newRow("900") << 900 << Layout::Variant::Tablet;
        QTest::newRow("1280") << 1280 << Layout::Variant::Desktop;
    }
    void pageInTheWindowBuildsOneVariant() {
        QFETCH(int, width);
        QFETCH(Layout::Variant, variant);
        TestEnv env;
        Counted counted;
        // The route's factory captures the counter by reference and runs when the page is opened,
        // so a build made during navigation is counted too.
        Navigator::instance().setRoutes(
            {{QStringLiteral("/page"), [&] { return counted.make(); }, nullptr, {}}});
        // The window gets its size before the page is opened, so the page can find its final width
        // at once.
        env.window()->resize(width, 700);
        env.window()->show();
        Navigator::instance().offAllNamed(QStringLiteral("/page"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        auto* layout = qobject_cast<Layout*>(Navigator::instance().currentPage());
        QVERIFY(layout);
        QCOMPARE(layout->currentVariant(), variant);
        // A total of 1 also rules out a variant built for a passing width and then replaced, which
        // the check of the current variant would miss.
        QCOMPARE(counted.built[0] + counted.built[1] + counted.built[2], 1);
    }
};

}  // namespace tst_layout

OVRA_TEST_MAIN(tst_layout::TestLayout)
#include "tst_layout.moc"
