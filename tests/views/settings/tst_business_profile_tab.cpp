/*
 * Puts the business profile card over a real controller and a local server, and checks what the
 * card shows. Most tests replace the answer to GET /api/userdetails before signing in, so the
 * profile that is read is the test's own. loadedTab then waits for the controller to finish
 * loading and builds the card in the test window, after which the checks read the card through its
 * accessors. A slot ending in _data fills a table, and the slot of the same name runs once for
 * each row.
 */
#include "controllers/settings/settings_controller.h"
#include "custom/widgets/elided_label.h"
#include "platform/widgets/network_image.h"
#include "support/answer_gate.h"
#include "support/test_images.h"
#include "support/test_main.h"
#include "views/settings/layout/business_profile/business_profile_tab.h"
#include "views/settings/layout/edit_business/edit_business_form.h"
#include "views/settings/settings_test_support.h"
#include "views/settings/widgets/letter_avatar.h"

#include <QBuffer>
#include <QPushButton>
#include <QtTest>

namespace tst_business_profile_tab {

using namespace SettingsTest;

namespace {
// The record is captured by value, so the handler can answer long after the caller's temporary is
// gone. It ignores the request and the server state, so repeated reads get the same profile.
DevServer::Handler user(const QJsonObject& record) {
    return [record](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"user", record}});
    };
}

// The tab of `kind` over a controller that has read the profile the server gives.
BusinessProfileTab* loadedTab(TestEnv& env, BusinessProfileTab::Kind kind) {
    // Waiting before the tab is built means it starts from a finished load, whether that gave a
    // profile or an error. statesAndRetry depends on this when it expects the error card at once.
    SettingsController* c = SettingsController::findOrRegister();
    waitUntil([c] { return !c->isLoading(); });
    auto* tab = new BusinessProfileTab(kind, c, env.window());
    // The size is the same for each kind: the layout under test comes from the `kind` argument,
    // not from the width.
    tab->resize(900, 600);
    tab->show();
    return tab;
}
}  // namespace

class TestBusinessProfileTab : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each data row too. Both rows of photoAddresses ask for the same
    // picture, so one left in the cache by the first row could spare the second its request and
    // break the count of one.
    void init() { NetworkImageLoader::instance().clearCache(); }

    // What the card shows for what the profile holds.
    void shownTexts_data() {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        // The head and the tile write a missing category differently, "-" and "N/A", hence two
        // columns for one value.
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("categoryTile");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("joined");
        // A name of one space is trimmed to nothing, so the card falls back to "Business" and the
        // letter follows that fallback, not the stored text.
        QTest::newRow("blank name and category")
            << QJsonObject{{"businessName", " "}, {"location", "Ikeja"}} << "Business"
            << "B"
            << "-"
            << "N/A"
            << "Ikeja"
            << "N/A";
        // Only the outer spaces go and the case stays, so the letter is a small "a". A location
        // that is just a number, "12", counts as none, and the timestamp becomes day/month/year: 5
        // March 2024 gives 05/03/2024.
        QTest::newRow("name as typed, small letter")
            << QJsonObject{{"businessName", "  adaeze stores "},
                           {"businessCategory", "Retail"},
                           {"location", "12"},
                           {"created_at", "2024-03-05T10:20:30.000000Z"}}
            << "adaeze stores"
            << "a"
            << "Retail"
            << "Retail"
            << "N/A"
            << "05/03/2024";
        // The letter is a whole character, never half of one: an emoji, a letter with its accent.
        QTest::newRow("emoji first")
            << QJsonObject{{"businessName", QStringLiteral(" \U0001F600 Smiles")},
                           {"location", "Yaba"}}
            << QStringLiteral("\U0001F600 Smiles") << QStringLiteral("\U0001F600") << "-"
            << "N/A"
            << "Yaba"
            << "N/A";
        // The accent is a code point of its own after the "e", so the letter has to be both
        // together; taking the first QChar would lose the accent.
        QTest::newRow("accent apart")
            << QJsonObject{{"businessName", QStringLiteral("e\u0301lan")}, {"location", "Yaba"}}
            << QStringLiteral("e\u0301lan") << QStringLiteral("e\u0301") << "-"
            << "N/A"
            << "Yaba"
            << "N/A";
        // The sign and the outer spaces do not save it: " -7 " still reads as a number and is
        // shown as "N/A".
        QTest::newRow("negative number location")
            << QJsonObject{{"businessName", "K"}, {"location", " -7 "}} << "K"
            << "K"
            << "-"
            << "N/A"
            << "N/A"
            << "N/A";
        // Holding a letter is not enough to pass as a place, since 0x1F is also read as a number.
        QTest::newRow("hexadecimal location")
            << QJsonObject{{"businessName", "K"}, {"location", "0x1F"}} << "K"
            << "K"
            << "-"
            << "N/A"
            << "N/A"
            << "N/A";
        // "12 Allen Ave" starts with digits but is not a number as a whole, so it stays. A date
        // that cannot be parsed is shown as it came, only trimmed.
        QTest::newRow("date that does not parse") << QJsonObject{{"businessName", "K"},
                                                                 {"location", "12 Allen Ave"},
                                                                 {"created_at", " soon "}}
                                                  << "K"
                                                  << "K"
                                                  << "-"
                                                  << "N/A"
                                                  << "12 Allen Ave"
                                                  << "soon";
    }
    void shownTexts() {
        QFETCH(QJsonObject, record);
        QFETCH(QString, name);
        QFETCH(QString, letter);
        QFETCH(QString, category);
        QFETCH(QString, categoryTile);
        QFETCH(QString, location);
        QFETCH(QString, joined);
        TestEnv env(true);
        env.server()->override("GET", "/api/userdetails", user(record));
        env.signInAs(DemoState::kAdminEmail);
        BusinessProfileTab* tab = loadedTab(env, BusinessProfileTab::Kind::Desktop);
        // Checked first, so that a failed load is reported as the wrong state and not as a
        // puzzling text difference.
        QCOMPARE(tab->shown(), BusinessProfileTab::Shown::Profile);
        QCOMPARE(tab->shownName(), name);
        QCOMPARE(tab->avatar()->letter(), letter);
        QCOMPARE(tab->shownCategory(), category);
        QCOMPARE(tab->detailValue("Business category"), categoryTile);
        QCOMPARE(tab->detailValue("Location"), location);
        QCOMPARE(tab->detailValue("Date Joined"), joined);
        // No row gives an email, so the expected value is fixed here and needs no column.
        QCOMPARE(tab->detailValue("Email"), QStringLiteral("N/A"));
    }

    // A photo path from the server is fetched from its uploads address, never read from disk.
    void photoAddresses_data() {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("requested");  // the path asked of the local server
        QTest::newRow("relative path") << "profiles/shop.png"
                                       << "/uploads/profiles/shop.png";
        // A leading slash must neither double the separator nor bypass the uploads prefix: both
        // spellings end at the same address.
        QTest::newRow("path from the root") << "/profiles/shop.png"
                                            << "/uploads/profiles/shop.png";
    }
    void photoAddresses() {
        QFETCH(QString, photo);
        QFETCH(QString, requested);
        TestEnv env(true);
        // The pattern answers for whatever is asked under /uploads/, so a wrongly joined path
        // would still get a picture. The exact path compared at the end is what catches that.
        env.server()->override("GET", "/uploads/.*", [](const DevRequest&, DemoState&) {
            return DevResponse::raw(200, filledPng(8, 8, Qt::red), "image/png");
        });
        env.server()->override("GET", "/api/userdetails",
                               user({{"businessName", "Shop"}, {"profile_pic", photo}}));
        env.signInAs(DemoState::kAdminEmail);
        BusinessProfileTab* tab = loadedTab(env, BusinessProfileTab::Kind::Mobile);
        QVERIFY(waitUntil([tab] { return tab->avatar()->showsPicture(); }));
        QCOMPARE(requests(env, "GET", requested), 1);
    }

    void aPhotoThatCannotLoadShowsTheLetter() {
        TestEnv env(true);
        env.server()->override(
            "GET", "/api/userdetails",
            user({{"businessName", "Shop"}, {"profile_pic", "profiles/gone.png"}}));
        env.signInAs(DemoState::kAdminEmail);
        BusinessProfileTab* tab = loadedTab(env, BusinessProfileTab::Kind::Desktop);
        // The wait for Failed is needed: before the load has ended no picture is shown either, and
        // the next check would pass without proving anything.
        QVERIFY(waitUntil(
            [tab] { return tab->avatar()->image()->state() == NetworkImage::State::Failed; }));
        QVERIFY(!tab->avatar()->showsPicture());
        QCOMPARE(tab->avatar()->letter(), QStringLiteral("S"));
    }

    // Loading card, error card with "Retry", then the profile.
    void statesAndRetry() {
        TestEnv env(true);
        // The server's message carries an "Exception: " prefix that the card must drop, leaving
        // "Maintenance".
        env.server()->override("GET", "/api/userdetails", [](const DevRequest&, DemoState&) {
            return DevResponse::raw(503, R"({"message": "Exception: Maintenance"})",
                                    "application/json");
        });
        env.signInAs(DemoState::kAdminEmail);
        BusinessProfileTab* tab = loadedTab(env, BusinessProfileTab::Kind::Tablet);
        QCOMPARE(tab->shown(), BusinessProfileTab::Shown::Error);
        QCOMPARE(tab->shownError(), QStringLiteral("Maintenance"));
        // The gate holds back the second answer, which keeps the loading card in place long enough
        // to be checked. The new handler must be set before the click, or the retry would meet the
        // 503 again.
        AnswerGate gate;
        env.server()->override("GET", "/api/userdetails",
                               gate.hold(user({{"businessName", "Back Again"}})));
        tab->retryButton()->click();
        // No events are processed between the click and this check, so the card has to change to
        // Loading within the click itself.
        QCOMPARE(tab->shown(), BusinessProfileTab::Shown::Loading);
        gate.release();
        QVERIFY(waitUntil([tab] { return tab->shown() == BusinessProfileTab::Shown::Profile; }));
        QCOMPARE(tab->shownName(), QStringLiteral("Back Again"));
    }

    // A long category (any free text) is cut in the head and in its tile: the card asks for no
    // more room than with a short one, and the tiles of a row stay equally wide.
    void longCategoryKeepsTheCardsShape_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("desktop") << int(BusinessProfileTab::Kind::Desktop);
        QTest::newRow("mobile") << int(BusinessProfileTab::Kind::Mobile);
    }
    void longCategoryKeepsTheCardsShape() {
        QFETCH(int, kind);
        // Ten repeats of 30 characters, less the last space, give 299. The ampersand and the tags
        // must come through as plain characters, not as a shortcut mark or formatting.
        const QString category =
            QStringLiteral("Groceries & <b>Provisions</b> ").repeated(10).trimmed();
        TestEnv env(true);
        env.server()->override("GET", "/api/userdetails",
                               user({{"businessName", "Kemi Stores"},
                                     {"businessCategory", category},
                                     {"businessEmail", "kemi@shop.ng"},
                                     {"phoneNumber", "0803"},
                                     {"location", "Yaba"}}));
        env.signInAs(DemoState::kAdminEmail);
        BusinessProfileTab* tab = loadedTab(env, BusinessProfileTab::Kind(kind));
        env.window()->show();
        QCOMPARE(tab->shownCategory(), category);
        // Delivers the pending layout requests now; without this the hints and widths below could
        // date from before the texts were set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // If the 299 characters counted towards the minimum width, the hint would go far past 400
        // pixels.
        QVERIFY2(tab->minimumSizeHint().width() < 400,
                 qPrintable(QString::number(tab->minimumSizeHint().width())));
        for (const QStringList& row : tab->detailRows()) {
            QList<int> widths;
            for (const QString& label : row) {
                QLabel* shown = nullptr;
                // A tile is found through its caption: the label whose text matches, and then that
                // label's parent, whose width is the tile's.
                for (QLabel* l : tab->findChildren<QLabel*>())
                    if (l->text() == label) shown = l;
                QVERIFY(shown);
                widths << shown->parentWidget()->width();
            }
            // One pixel of difference is allowed because a width does not always divide evenly:
            // 100 pixels over three tiles gives 33, 33 and 34.
            for (int w : widths)
                QVERIFY2(std::abs(w - widths.first()) <= 1,
                         qPrintable(row.join(u',') + QStringLiteral(": ") + QString::number(w) +
                                    QStringLiteral(" and ") + QString::number(widths.first())));
        }
        auto* line = tab->findChild<ElidedLabel*>(QStringLiteral("businessCategory"));
        QVERIFY(line);
        // The line on screen ends in an ellipsis, while shownCategory above still returned the
        // full text: only the drawing is cut.
        QVERIFY(line->shownText().endsWith(QChar(0x2026)));
    }

    void detailRowsByKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QStringList>>("rows");
        const QList<QStringList> three{{"Email", "Phone Number", "Location"},
                                       {"Business category", "Date Joined"}};
        QTest::newRow("desktop") << int(BusinessProfileTab::Kind::Desktop) << three;
        QTest::newRow("tablet") << int(BusinessProfileTab::Kind::Tablet) << three;
        // The mobile card has two tiles to a row, so the five details take three rows and the last
        // tile stands alone.
        QTest::newRow("mobile") << int(BusinessProfileTab::Kind::Mobile)
                                << QList<QStringList>{{"Email", "Phone Number"},
                                                      {"Location", "Business category"},
                                                      {"Date Joined"}};
    }
    void detailRowsByKind() {
        QFETCH(int, kind);
        QFETCH(QList<QStringList>, rows);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        BusinessProfileTab* tab = loadedTab(env, BusinessProfileTab::Kind(kind));
        QCOMPARE(tab->detailRows(), rows);
        QCOMPARE(tab->avatar()->width(), kind == int(BusinessProfileTab::Kind::Mobile) ? 40 : 44);
        // "Edit" opens the edit screen of the same kind on top.
        Navigator::instance().setRoutes(AppRoutes::routes());
        // The settings page becomes the only one on the stack, so the page on top after the click
        // can only be the one "Edit" opened.
        Navigator::instance().offAllNamed("/settings");
        tab->editButton()->click();
        // The cast gives null when another page is on top, so the check after it covers both the
        // opening and the type of the page.
        auto* screen = qobject_cast<EditBusinessForm*>(Navigator::instance().currentPage());
        QVERIFY(screen);
        QCOMPARE(int(screen->kind()), kind);
    }
};

}  // namespace tst_business_profile_tab

// The test class has Q_OBJECT inside a .cpp file, so its moc output must be included at the end of
// this same file; otherwise its meta-object code would not be compiled in.
OVRA_TEST_MAIN(tst_business_profile_tab::TestBusinessProfileTab)
#include "tst_business_profile_tab.moc"
