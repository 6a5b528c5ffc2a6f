/*
 * Opens the contact support pages in a test window and checks what they show, where their links
 * lead and how they follow the window's width. A test usually builds a TestEnv, replaces the
 * settings answer when it needs its own, opens a route with openRoute, finds widgets with shown or
 * linkNamed and clicks them with tap. The results are then read from the navigator's stack, the
 * snackbar, the registry and the widgets themselves. Navigator, registry, snackbar and mail opener
 * are shared by the whole process, so answers and openers must be in place before the page opens.
 * A few tests build a grid or a card directly, without any route.
 */
#include "controllers/contact_support/contact_support_controller.h"
#include "custom/layout/layout.h"
#include "custom/widgets/progress_circle.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/mail_link.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/contact_support/about.h"
#include "views/contact_support/call_us.h"
#include "views/contact_support/email_us.h"
#include "views/contact_support/faq.h"
#include "views/contact_support/layouts/about_layout.h"
#include "views/contact_support/layouts/contact_support_layout.h"
#include "views/contact_support/privacy_policy.h"
#include "views/contact_support/widgets/contact_card.h"
#include "views/contact_support/widgets/document_card.h"
#include "views/contact_support/widgets/faq_card.h"
#include "views/contact_support/widgets/support_kit.h"
#include "views/contact_support/widgets/support_tile.h"

#include <QEasingCurve>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtTest>

namespace tst_support_pages {

using namespace Qt::Literals::StringLiterals;

namespace {
using TestLayout::settle;

// Opens a route by name in a window of `width`, as the given demo user.
void openRoute(TestEnv& env, const QString& route, int width,
               const QString& email = DemoState::kAdminEmail) {
    // The user must be signed in before the route opens, because the result depends on who it is:
    // the cashier tests end on /noPermission instead of the route they asked for.
    env.signInAs(email);
    Navigator::instance().setRoutes(AppRoutes::routes());
    // Sizing the window first lets the page start at the width under test; a change of width on an
    // open page is a case of its own, in faqResizeKeepsTheOpenItem.
    env.window()->resize(width, 800);
    env.window()->show();
    // Leaves this route alone on the stack. The tests count on that: depth is 1 after opening, and
    // a tapped hub entry makes a stack of exactly two.
    Navigator::instance().offAllNamed(route);
    settle();
}

// The visible widget of a type on the page on top (its object name, when given).
template <class T>
T* shown(const QString& name = {}) {
    // Only the top page is searched, so a widget of the same type on a page further down the stack
    // is not picked up by mistake.
    QWidget* page = Navigator::instance().currentPage();
    if (!page) return nullptr;
    // The default name is a null string, which findChildren takes as any object name. Hidden
    // matches are passed over, since a page can hold widgets that it does not show at the moment.
    for (T* w : page->findChildren<T*>(name))
        if (w->isVisible()) return w;
    // Null means that nothing fitting is visible yet, which lets emailDraft call this repeatedly
    // until the address appears.
    return nullptr;
}

// The hub entry or about link with that label, whichever form the width gives it.
QWidget* linkNamed(const QString& label) {
    QWidget* page = Navigator::instance().currentPage();
    // Labels are compared whole and case counts, so the text must be exactly the one on the tile.
    for (SupportTile* tile : page->findChildren<SupportTile*>())
        if (tile->isVisible() && tile->label() == label) return tile;
    return nullptr;
}

void tap(QWidget* widget) {
    // On null this records a failure and leaves tap only; the calling test carries on with its
    // next check.
    QVERIFY(widget);
    // The click goes to the middle of the widget, and the events it causes are settled before
    // returning, so callers can compare results straight away.
    WindowInput::click(widget, widget->rect().center());
    settle();
}

// Each row's state as its sign and answer show it ("open", "closed"; "mixed" when they differ).
QStringList openSigns(FaqCard* card) {
    // One entry per row, in row order, so a single comparison covers the whole card.
    QStringList states;
    for (int i = 0; i < card->rowCount(); ++i) {
        FaqRow* row = card->row(i);
        // Sign and answer are read separately to catch a row where they disagree: a sign named
        // "Open" over a hidden answer gives true against false, hence "mixed", which no expected
        // list contains.
        const bool minus = row->signLabel()->accessibleName() == u"Open"_s;
        if (minus != row->answerLabel()->isVisible())
            states << u"mixed"_s;
        else
            states << (minus ? u"open"_s : u"closed"_s);
    }
    return states;
}

// 600 lies below the 700 at which callUs and aboutAndDocuments expect a different form, 900 and
// 1280 above it. 900 is also the first width at which narrowWindows expects the 820 cap.
const QList<int> kWidths{600, 900, 1280};
}  // namespace

// QtTest runs each slot as a test, apart from cleanup and those ending in _data, which supply the
// rows for the test of the same name; such a test runs once per row. Cases don't build on one
// another: those that open a route create their own TestEnv, and tests that loop over widths
// create one per turn.
class TestSupportPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after each test and each data row, also when a check failed and returned
    // early. The openers set below capture local variables by reference, so none may stay
    // installed once its test has ended.
    void cleanup() { MailLink::setOpenerForTests({}); }

    // Every entry opens its page directly on top of the hub; the contact pages register their
    // own controller, which goes with them.
    void hubEntriesOpenTheirPages_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("registers");
        // Three widths times five entries make fifteen rows; the width in the tag, as in "600 call
        // us", keeps the tags distinct.
        for (int width : kWidths) {
            QTest::addRow("%d call us", width) << width << "Call Us"
                                               << "/call-us" << true;
            QTest::addRow("%d email", width) << width << "Email"
                                             << "/email_us" << true;
            QTest::addRow("%d faqs", width) << width << "FAQs"
                                            << "/faq" << true;
            QTest::addRow("%d live chat", width) << width << "Live Chat"
                                                 << "/feedbackscreen" << false;
            QTest::addRow("%d about", width) << width << "About"
                                             << "/about" << false;
        }
    }
    void hubEntriesOpenTheirPages() {
        QFETCH(int, width);
        QFETCH(QString, label);
        QFETCH(QString, route);
        QFETCH(bool, registers);
        TestEnv env(true);
        openRoute(env, u"/contact_support"_s, width);
        // The hub registers no controller itself, so one found after the tap must come from the
        // page that was opened.
        QVERIFY(!Registry::instance().isRegistered<ContactSupportController>());
        QStringList labels;
        for (const auto& entry : ContactSupportLayout::entries()) labels << entry.label;
        // The order is checked as well as the labels, since both lists are compared entry by
        // entry.
        QCOMPARE(labels, (QStringList{"Call Us", "Email", "FAQs", "Live Chat", "About"}));

        tap(linkNamed(label));
        // Comparing the full stack shows that the page lies directly on the hub, with nothing
        // opened in between and the hub not replaced.
        QCOMPARE(Navigator::instance().routeStack(), (QStringList{u"/contact_support"_s, route}));
        QVERIFY(Navigator::instance().currentPage());
        QCOMPARE(Registry::instance().isRegistered<ContactSupportController>(), registers);
        Navigator::instance().back();
        settle();
        QCOMPARE(Navigator::instance().currentRoute(), u"/contact_support"_s);
        // Holds for all five rows: where a controller was registered, going back has to remove it
        // again.
        QVERIFY(!Registry::instance().find<ContactSupportController>());
    }

    // The draft link, and what the page says when there is no address or no mail program.
    void emailDraft_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("mailProgram");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("link");  // empty: none is opened
        QTest::addColumn<QString>("notice");
        // The tail shared by every draft, in encoded form: %20 is a space and %2C the comma that
        // ends the greeting.
        const QString query = u"?subject=Support%20Request&body=Hello%20Ovra%20Support%2C"_s;
        // The setting has a space on either side of the address; neither the label nor the link
        // may keep them.
        QTest::newRow("an ordinary address")
            << QByteArray(R"({"supportemail":" support@ovra.test "})") << true
            << "support@ovra.test" << u"mailto:support@ovra.test"_s + query << "";
        // A space inside the address stays as it is on the label but becomes %20 in the link.
        QTest::newRow("an address that needs encoding")
            << QByteArray(R"({"supportemail":"help desk@ovra.ng"})") << true << "help desk@ovra.ng"
            << u"mailto:help%20desk@ovra.ng"_s + query << "";
        // The published address stays the recipient: it cannot add fields of its own to the draft.
        QTest::newRow("an address with link characters")
            << QByteArray(R"({"supportemail":"help@ovra.ng?cc=x@other.ng&body=Hi"})") << true
            << "help@ovra.ng?cc=x@other.ng&body=Hi"
            << u"mailto:help@ovra.ng%3Fcc%3Dx@other.ng%26body%3DHi"_s + query << "";
        // The settings hold a phone number only, so the label falls back to its placeholder, and a
        // tap gives a notice without trying the opener.
        QTest::newRow("no address")
            << QByteArray(R"({"supportphonenumber":"0800"})") << true << "Not available"
            << ""
            << "Support email not available";
        // The opener is still called with the full link; the notice comes from its returning
        // false.
        QTest::newRow("no mail program")
            << QByteArray(R"({"supportemail":"support@ovra.test"})") << false << "support@ovra.test"
            << u"mailto:support@ovra.test"_s + query << "Could not open email app";
    }
    void emailDraft() {
        QFETCH(QByteArray, settings);
        QFETCH(bool, mailProgram);
        QFETCH(QString, shown);
        QFETCH(QString, link);
        QFETCH(QString, notice);
        for (int width : kWidths) {
            TestEnv env(true);
            // Replaced before the route opens, so that the page's request already gets this row's
            // settings.
            env.server()->override(
                u"GET"_s, u"/api/system-settings"_s, [settings](const DevRequest&, DemoState&) {
                    // The settings are placed as raw JSON inside the outer object, which lets each
                    // row write its own fields.
                    return DevResponse::raw(200, "{\"system_settings\":" + settings + "}",
                                            u"application/json"_s);
                });
            QStringList opened;
            // Takes the place of the real mail program: it records the link and reports success or
            // failure as the row asks.
            MailLink::setOpenerForTests([&opened, mailProgram](const QUrl& url) {
                // The encoded form is recorded because a decoded one could hide the difference
                // between %3F and a plain question mark, which the row with link characters is
                // about.
                opened << QString::fromUtf8(url.toEncoded());
                return mailProgram;
            });
            openRoute(env, u"/email_us"_s, width);
            QLabel* address = nullptr;
            // The address label is hidden while the settings load, so this polls until it is
            // visible. The namespace is spelled out because the local string named shown hides the
            // helper.
            QVERIFY(waitUntil(
                [&] { return (address = tst_support_pages::shown<QLabel>(u"supportEmail"_s)); }));
            QCOMPARE(address->text(), shown);
            tap(address);
            // The whole list is compared, so a second opening from one tap would fail as well.
            QCOMPARE(opened, link.isEmpty() ? QStringList() : QStringList{link});
            QCOMPARE(Snackbar::isShowing(), !notice.isEmpty());
            if (!notice.isEmpty()) {
                QCOMPARE(Snackbar::currentTitle(), u"Error"_s);
                QCOMPARE(Snackbar::currentMessage(), notice);
            }
        }
    }

    // While the contacts load the address is a turning circle; a tap on it finds no address.
    void emailTappedWhileLoading() {
        TestEnv env(true);
        // Holds the settings answer back until release, which keeps the page in its loading state
        // for as long as the checks need.
        AnswerGate gate;
        env.server()->override(
            u"GET"_s, u"/api/system-settings"_s, gate.hold([](const DevRequest&, DemoState&) {
                return DevResponse::json(
                    200, QJsonObject{{"system_settings", QJsonObject{{"supportemail", "a@b.ng"}}}});
            }));
        int opened = 0;
        // Counts the calls and reports success each time, since the count is above zero once
        // raised.
        MailLink::setOpenerForTests([&opened](const QUrl&) { return ++opened > 0; });
        openRoute(env, u"/email_us"_s, 1280);
        // The same card is used before and after the release, so the circle must give way to the
        // address within it, not through a new card.
        auto* card = shown<ContactCard>();
        QVERIFY(card && card->progress()->isVisible());
        QVERIFY(!card->contactLabel()->isVisible());
        tap(card->progress());
        QCOMPARE(opened, 0);
        QCOMPARE(Snackbar::currentMessage(), u"Support email not available"_s);
        gate.release();
        QVERIFY(waitUntil([card] { return card->contactLabel()->isVisible(); }));
        QVERIFY(!card->progress()->isVisible());
        QCOMPARE(card->contactLabel()->text(), u"a@b.ng"_s);

        // The first back step closes the notice, the second the page.
        Navigator::instance().push(new EmailUs, u"/email_us"_s);
        settle();
        // The tap above left its own notice; it is cleared so that the first back step meets only
        // the one shown below.
        Snackbar::clearAll();
        Snackbar::Options notice;
        notice.title = u"Error"_s;
        notice.message = u"x"_s;
        notice.atBottom = true;
        Snackbar::show(notice);
        SupportKit::goBack();
        QVERIFY(!Snackbar::isShowing());
        // Two pages are open, the one from openRoute and the one pushed here. The first step took
        // only the notice, so the depth is still 2; the next makes it 1.
        QCOMPARE(Navigator::instance().depth(), 2);
        SupportKit::goBack();
        QCOMPARE(Navigator::instance().depth(), 1);
    }

    // The number reads "Not available" until it is known; a tap only says so.
    void callUs() {
        for (int width : kWidths) {
            TestEnv env(true);
            AnswerGate gate;
            env.server()->override(
                u"GET"_s, u"/api/system-settings"_s, gate.hold([](const DevRequest&, DemoState&) {
                    return DevResponse::json(
                        200,
                        QJsonObject{{"system_settings",
                                     QJsonObject{{"supportphonenumber", " +234 800 123 4567 "}}}});
                }));
            openRoute(env, u"/call-us"_s, width);
            // Found without waiting, unlike the email address: this label is visible while the
            // answer is held back, and shows the placeholder.
            QLabel* phone = shown<QLabel>(u"supportPhone"_s);
            QVERIFY(phone);
            QCOMPARE(phone->text(), u"Not available"_s);
            gate.release();
            QVERIFY(waitUntil([phone] { return phone->text() != u"Not available"_s; }));
            // The spaces round the number in the settings are trimmed; those inside it stay.
            QCOMPARE(phone->text(), u"+234 800 123 4567"_s);
            // The line breaks are part of the text and differ by width: at 600 each break follows
            // the word directly, at 900 and 1280 a space stands before it.
            QCOMPARE(
                shown<QLabel>(u"contactMessage"_s)->text(),
                width < 700
                    ? u"Speak to our team directly. Phone lines are\navailable between 8:00 AM and 5:00 PM on\nweekdays"_s
                    : u"Speak to our team directly. Phone lines are \navailable between 8:00 AM and 5:00 PM on \nweekdays"_s);
            tap(phone);
            QCOMPARE(Snackbar::currentMessage(), u"Call action tapped"_s);
            QVERIFY(Snackbar::currentTitle().isEmpty());
            QCOMPARE(Navigator::instance().depth(), 1);
        }
    }

    // One answer open at a time; the card follows in 220 ms, easing in and out.
    void faqOneOpenAtATime() {
        for (int width : kWidths) {
            TestEnv env(true);
            openRoute(env, u"/faq"_s, width);
            FaqCard* card = shown<FaqCard>();
            QVERIFY(card);
            // The first item is open from the start, before any tap.
            QCOMPARE(openSigns(card),
                     (QStringList{"open", "closed", "closed", "closed", "closed"}));
            const int before = card->height();

            tap(card->row(2));
            QCOMPARE(openSigns(card),
                     (QStringList{"closed", "closed", "open", "closed", "closed"}));
            QCOMPARE(card->resizeAnimation()->duration(), 220);
            // Half way in time is half way in height, as in any symmetric curve. A straight line
            // would give 0.25 at a quarter, so the next check, below 0.2, demands a slow start.
            QCOMPARE(card->resizeAnimation()->easingCurve().valueForProgress(0.5), 0.5);
            QVERIFY(card->resizeAnimation()->easingCurve().valueForProgress(0.25) < 0.2);
            if (card->height() != before ||
                card->resizeAnimation()->state() == QAbstractAnimation::Running)
                QVERIFY(waitUntil([card] {
                    return card->resizeAnimation()->state() != QAbstractAnimation::Running;
                }));
            settle();
            // Once at rest the card is exactly as tall as its content needs at this width, with no
            // leftover from the resize.
            QCOMPARE(card->height(), card->heightForWidth(card->width()));

            tap(card->row(2));  // the open one stays open
            QCOMPARE(openSigns(card),
                     (QStringList{"closed", "closed", "open", "closed", "closed"}));

            // An index outside the list closes them all.
            Registry::instance().find<ContactSupportController>()->openOnly(9);
            // The five rows have indices 0 to 4, so 9 matches none of them and no row stays open.
            settle();
            QCOMPARE(openSigns(card), QStringList(5, u"closed"_s));
        }
    }

    // The open item belongs to the controller, so a new variant shows it open too.
    void faqResizeKeepsTheOpenItem() {
        TestEnv env(true);
        openRoute(env, u"/faq"_s, 1280);
        tap(shown<FaqCard>()->row(3));
        env.window()->resize(600, 800);
        settle();
        // The card is looked up again because the narrow window may show a different one from the
        // card tapped at 1280.
        FaqCard* narrow = shown<FaqCard>();
        QVERIFY(narrow);
        QCOMPARE(openSigns(narrow), (QStringList{"closed", "closed", "closed", "open", "closed"}));
    }

    // The widths and sizes that follow the window.
    void narrowWindows_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");    // tile grids; 0: none
        QTest::addColumn<int>("labelSize");  // tiles
        QTest::addColumn<int>("cap");        // centred cards; 0: none
        // Rows come in pairs on either side of a limit: 519 and 520 for one or two columns, 899
        // and 900 for a cap of 720 or 820. A zero in columns or cap skips that half of the test.
        QTest::newRow("hub 519") << "/contact_support" << 519 << 1 << 16 << 0;
        QTest::newRow("hub 520") << "/contact_support" << 520 << 2 << 16 << 0;
        QTest::newRow("about 519") << "/about" << 519 << 1 << 16 << 0;
        QTest::newRow("about 520") << "/about" << 520 << 2 << 16 << 0;
        QTest::newRow("hub tablet 899") << "/contact_support" << 899 << 0 << 0 << 720;
        QTest::newRow("hub tablet 900") << "/contact_support" << 900 << 0 << 0 << 820;
        QTest::newRow("faq tablet 899") << "/faq" << 899 << 0 << 0 << 720;
        QTest::newRow("faq tablet 900") << "/faq" << 900 << 0 << 0 << 820;
        QTest::newRow("about tablet 900") << "/about" << 900 << 0 << 0 << 820;
        QTest::newRow("email tablet 899") << "/email_us" << 899 << 0 << 0 << 720;
    }
    void narrowWindows() {
        QFETCH(QString, route);
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, labelSize);
        QFETCH(int, cap);
        TestEnv env(true);
        openRoute(env, route, width);
        if (columns) {
            auto* grid = shown<SupportTileGrid>();
            QVERIFY(grid);
            QCOMPARE(grid->columns(), columns);
            for (SupportTile* tile : grid->tiles()) {
                QCOMPARE(tile->form(),
                         columns == 2 ? SupportTile::Form::Tall : SupportTile::Form::Flat);
                QCOMPARE(tile->labelSize(), labelSize);
                // Height is width divided by the form's ratio, rounded to the nearest pixel. A
                // tall hub tile 310 wide is 310 / 1.55 = 200 high, a flat one 340 wide is 340 /
                // 6.8 = 50; the about page has ratios of its own.
                QCOMPARE(tile->height(),
                         int(std::lround(tile->width() /
                                         (columns == 2 ? (route == u"/about"_s ? 1.65 : 1.55)
                                                       : (route == u"/about"_s ? 6.6 : 6.8)))));
            }
        }
        if (cap) {
            CappedBox* box = nullptr;
            for (CappedBox* b : Navigator::instance().currentPage()->findChildren<CappedBox*>())
                if (b->isVisible()) box = b;
            QVERIFY(box);
            QCOMPARE(box->currentCap(), cap);
            // The content fills the box until it reaches the cap: with a cap of 820, a box 800
            // wide gives 800 and one 860 wide gives 820.
            QCOMPARE(box->child()->width(), std::min(cap, box->width()));
        }
    }

    // Tiles in a window narrower than the program's own window may be: two columns from 520,
    // smaller labels up to 340.
    void tileGridFollowsTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("labelSize");
        QTest::newRow("340") << 340 << 1 << 14;
        QTest::newRow("341") << 341 << 1 << 16;
        QTest::newRow("519") << 519 << 1 << 16;
        QTest::newRow("520") << 520 << 2 << 16;
    }
    void tileGridFollowsTheWindow() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, labelSize);
        // A bare window without environment or route, so the width can go down to 340 and only the
        // grid itself is tested.
        QWidget window;
        // The ratios are those narrowWindows expects on the about page, 6.6 for the flat form and
        // 1.65 for the tall one. The layout below gives the grid to the window, which deletes it
        // at the end of the test.
        auto* grid = new SupportTileGrid(
            {new SupportTile(u"assets/call.png"_s, u"A rather long label for a tile"_s),
             new SupportTile(u"assets/email.png"_s, u"Email"_s)},
            {6.6, 1.65});
        auto* column = new QVBoxLayout(&window);
        column->addWidget(grid);
        // Takes up the spare height, so the grid is not stretched over the window's 600 pixels.
        column->addStretch(1);
        window.resize(width, 600);
        window.show();
        settle();
        QCOMPARE(grid->columns(), columns);
        for (SupportTile* tile : grid->tiles()) QCOMPARE(tile->labelSize(), labelSize);
        // A label that does not fit ends in an ellipsis, on one line or two.
        const QStringList lines = grid->tiles().first()->shownLines();
        // Only an upper bound, since how many lines the long label takes depends on the font.
        QVERIFY(lines.size() <= (columns == 2 ? 2 : 1));
    }

    void aboutMobileMargins_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QMargins>("margins");
        // The limit belongs to the small margins: 360 still has 12 all round, 361 is the first
        // width with 16 at the sides and 24 above and below.
        QTest::newRow("360") << 360 << QMargins(12, 12, 12, 12);
        QTest::newRow("361") << 361 << QMargins(16, 24, 16, 24);
    }
    void aboutMobileMargins() {
        QFETCH(int, width);
        QFETCH(QMargins, margins);
        TestEnv env(true);
        openRoute(env, u"/about"_s, width);
        auto* grid = shown<SupportTileGrid>();
        QVERIFY(grid);
        // The margins sit on the layout two parents above the grid, so this line has to follow any
        // change in that nesting.
        QCOMPARE(grid->parentWidget()->parentWidget()->layout()->contentsMargins(), margins);
        QCOMPARE(AboutLayout::mobileMargins(width), margins);
    }

    // The about page lists the terms first; each link opens its document on top; "Contact
    // Support" on a document page puts a new hub on top of everything.
    void aboutAndDocuments() {
        for (int width : kWidths) {
            TestEnv env(true);
            openRoute(env, u"/contact_support"_s, width);
            tap(linkNamed(u"About"_s));
            QStringList order;
            for (const auto& link : AboutLayout::links()) order << link.label;
            QCOMPARE(order, (QStringList{"Terms & Conditions", "Privacy Policy"}));
            tap(linkNamed(u"Privacy Policy"_s));
            QCOMPARE(Navigator::instance().currentRoute(), u"/privacy_policy"_s);
            // A document page has the controller registered, although the about page beneath it
            // registers none.
            QVERIFY(Registry::instance().isRegistered<ContactSupportController>());
            QCOMPARE(shown<QLabel>(u"documentTitle"_s)->text(), u"Ovra Privacy Policy"_s);
            // Returns to the about page, whose links are needed for the second document.
            Navigator::instance().back();
            settle();
            tap(linkNamed(u"Terms & Conditions"_s));
            QCOMPARE(shown<QLabel>(u"documentTitle"_s)->text(), u"Ovra Terms & Conditions"_s);
            // The path crumb is tapped only from 700 up, so this part runs at 900 and 1280 and not
            // at 600.
            if (width >= 700) {
                QLabel* hub = nullptr;
                for (QLabel* crumb :
                     Navigator::instance().currentPage()->findChildren<QLabel*>(u"pathCrumb"_s))
                    if (crumb->isVisible() && crumb->text() == u"Contact Support"_s) hub = crumb;
                tap(hub);
                // The hub appears twice, at the bottom and on top: the crumb pushes a new one
                // instead of going back to the first. The terms route must be spelled exactly as
                // here.
                QCOMPARE(Navigator::instance().routeStack(),
                         (QStringList{"/contact_support", "/about", "/terms_condtion",
                                      "/contact_support"}));
            }
        }
    }

    void paragraphs_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("paragraphs");
        // A single line break does not divide paragraphs; it stays inside the text.
        QTest::newRow("no blank line") << "One.\nStill one." << QStringList{"One.\nStill one."};
        QTest::newRow("two") << "One.\n\nTwo." << QStringList{"One.", "Two."};
        // The text is cut at each pair of breaks, so four in a row make two cuts with an empty
        // paragraph between them.
        QTest::newRow("four breaks: an empty one between")
            << "One.\n\n\n\nTwo." << QStringList{"One.", "", "Two."};
        // The cut at the end leaves an empty last paragraph, which is kept.
        QTest::newRow("ends with a blank line") << "One.\n\n" << QStringList{"One.", ""};
        QTest::newRow("kept as written") << "  One.  " << QStringList{"  One.  "};
    }
    void paragraphs() {
        QFETCH(QString, body);
        QFETCH(QStringList, paragraphs);
        QCOMPARE(DocumentCard::paragraphs(body), paragraphs);
        // The card is never shown, so its labels are collected without asking whether they are
        // visible.
        DocumentCard card(u"T"_s, body, false, false);
        QStringList shownTexts;
        for (QLabel* label : card.findChildren<QLabel*>(u"documentParagraph"_s))
            shownTexts << label->text();
        // One label per paragraph, in order and including the empty ones, must match what the
        // static function returned.
        QCOMPARE(shownTexts, paragraphs);
    }

    // A cashier may not open the support pages by name.
    void cashiersAreTurnedAway_data() {
        QTest::addColumn<QString>("route");
        QTest::newRow("hub") << "/contact_support";
        QTest::newRow("call us") << "/call-us";
        QTest::newRow("faq") << "/faq";
    }
    void cashiersAreTurnedAway() {
        QFETCH(QString, route);
        TestEnv env(true);
        openRoute(env, route, 1280, DemoState::kCashierEmail);
        QCOMPARE(Navigator::instance().currentRoute(), u"/noPermission"_s);
        // Being turned away must leave no controller behind either, not just show another page.
        QVERIFY(!Registry::instance().find<ContactSupportController>());
    }
};

}  // namespace tst_support_pages

// The test class carries Q_OBJECT inside a .cpp file, so its generated moc source has to be
// included below, after the class is defined.
OVRA_TEST_MAIN(tst_support_pages::TestSupportPages)
#include "tst_support_pages.moc"
