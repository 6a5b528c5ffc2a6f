/*
 * Opens a product category's page at several window widths and checks its figures, product rows,
 * ticks, loading veil, card height and the result of a failed load. Setup signs in, sizes the
 * window, pushes a base page and gets the controller; a test then overrides the detail read and
 * calls onViewCategory. That call puts the page up before the answer is in, so a gated test can
 * look at the page while it loads. Its task must be awaited and events settled before the loaded
 * content is checked.
 */
#include "custom/widgets/category_check_box.h"
#include "custom/widgets/elided_label.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/snackbar.h"
#include "support/answer_gate.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/settings/category_test_support.h"
#include "views/settings/layout/product_category/category_product_row.h"
#include "views/settings/layout/product_category/category_view_body.h"
#include "views/settings/layout/product_category/view_category.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace tst_view_category {

using namespace CategoryTest;
using namespace Qt::Literals::StringLiterals;

namespace {
// Delivers the events already posted, such as layout requests, and then handles what is pending.
// It does not wait for work that finishes later, so tests await the page's task first.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Gives null when the current page is not a Layout or shows something other than a category body.
// It settles first, so a page pushed just before has been built.
CategoryViewBody* shownBody() {
    settle();
    auto* layout = qobject_cast<Layout*>(Navigator::instance().currentPage());
    return layout ? qobject_cast<CategoryViewBody*>(layout->currentWidget()) : nullptr;
}

// The value shown under a figure's label.
QString figure(QWidget* body, const QString& label) {
    for (QWidget* stat : body->findChildren<QWidget*>("miniStat")) {
        if (stat->findChild<QLabel*>("miniStatLabel")->text() == label)
            return stat->findChild<QLabel*>("miniStatValue")->text();
    }
    return QStringLiteral("<none>");
}

// Hidden rows are left out, so the size of the list is the number of products on screen. Tests
// index into the list and rely on it following the order of the products in the answer.
QList<CategoryProductRow*> productRows(QWidget* body) {
    QList<CategoryProductRow*> rows;
    for (auto* row : body->findChildren<CategoryProductRow*>())
        if (row->isVisible()) rows.append(row);
    return rows;
}

// Answers the detail read with this category object (once `gate` lets it go, when given).
void answerDetail(TestEnv& env, const QJsonObject& category, const AnswerGate* gate = nullptr) {
    // Copies the category, so the caller's object may be a temporary.
    DevServer::Handler handler = [category](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"success", "success"}, {"category", category}});
    };
    // The pattern matches whichever id is asked for. It has to be set before the page is opened,
    // or the read would get the server's usual answer.
    env.server()->override("GET", "/api/category/.*", gate ? gate->hold(handler) : handler);
}

// The state a test starts from. The window gets its width before a category is opened because the
// width decides which variant of the page is built, and the base page gives goBack() somewhere to
// return to.
struct Setup {
    TestEnv env{true};
    ProductCategoryController* c = nullptr;
    explicit Setup(int width) {
        env.signInAs(kAdmin);
        env.window()->resize(width, 800);
        env.window()->show();
        pushBasePage();
        c = loadedController();
    }
};

// The category the page is opened with, which it can show before the detail read is answered or
// when that read fails. Its id and name match the answers for id 77, and its date is already in
// the displayed form, month first.
const ProductCategory kEmpty = [] {
    ProductCategory c;
    c.id = QStringLiteral("77");
    c.name = QStringLiteral("Empty Shelf");
    c.dateCreated = QStringLiteral("01/02/2024");
    return c;
}();
}  // namespace

class TestViewCategory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One width for each variant of the page. The tablet row expects no empty text, and the test
    // itself expects no description there either.
    void categoryWithoutProducts_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("emptyText");
        QTest::newRow("mobile") << 600 << "viewCategoryMobile" << true;
        QTest::newRow("tablet") << 900 << "viewCategoryTablet" << false;
        QTest::newRow("desktop") << 1280 << "viewCategoryDesktop" << true;
    }
    void categoryWithoutProducts() {
        QFETCH(int, width);
        QFETCH(bool, emptyText);
        Setup s(width);
        AnswerGate gate;
        // The description holds blanks only, to check that it is treated as missing. There is no
        // updated_at, so the last update has to fall back to the creation date.
        answerDetail(s.env,
                     QJsonObject{{"id", 77},
                                 {"name", "Empty Shelf"},
                                 {"description", "  "},
                                 {"created_at", "2024-01-02"},
                                 {"products", QJsonArray()}},
                     &gate);
        // Drops the requests of the sign-in and setup, so that the count below covers the opening
        // alone.
        s.env.server()->clearLog();
        auto opened = s.c->onViewCategory(kEmpty);
        CategoryViewBody* body = shownBody();
        QVERIFY(body);
        // QTEST compares with the data column of that name, which is why "variant" has no QFETCH.
        QTEST(body->objectName(), "variant");
        gate.release();  // after the page has started its own load
        awaitTask(std::move(opened));
        settle();
        QCOMPARE(requestCount(s.env, "GET", "/api/category/"), 1);  // the page's own load joins it

        QCOMPARE(figure(body, "Products"), QStringLiteral("0"));
        // The date is shown month first: 2024-01-02 becomes 01/02/2024.
        QCOMPARE(figure(body, "Date Created"), QStringLiteral("01/02/2024"));
        QCOMPARE(figure(body, "Last Updated"),
                 QStringLiteral("01/02/2024"));  // no update: the creation date
        // Without a glyph property toUInt() would give 0, so the comparison also fails when no
        // icon was set.
        QCOMPARE(body->findChild<QLabel*>("categoryIcon")->property("glyph").toUInt(),
                 uint(MaterialIcons::kShoppingBag));
        auto* empty = body->findChild<QLabel*>("viewCategoryEmpty");
        // The label must exist or be absent as the row says; its text is checked only where it
        // exists.
        QCOMPARE(empty != nullptr, emptyText);
        if (empty) QCOMPARE(empty->text(), QStringLiteral("No products in this category yet."));
        auto* description = body->findChild<QLabel*>("viewCategoryDescription");
        // Of the three widths only 900 leaves the description out. On the other two the blank text
        // is shown as a dash.
        QCOMPARE(description != nullptr, width != 900);
        if (description) QCOMPARE(description->text(), QStringLiteral("—"));

        QVERIFY(!body->headCheckBox()->isChecked());
        // With no rows there is nothing to tick, so the click must leave the head unticked and the
        // selection empty; "all rows ticked" must not count as true for an empty list.
        WindowInput::click(body->headCheckBox());
        QVERIFY(!body->headCheckBox()->isChecked());
        QVERIFY(body->selection().isEmpty());
    }

    void whileLoading() {
        Setup s(1280);
        AnswerGate gate;
        answerDetail(s.env,
                     QJsonObject{{"id", 77}, {"name", "Empty Shelf"}, {"products", QJsonArray()}},
                     &gate);
        auto opened = s.c->onViewCategory(kEmpty);
        CategoryViewBody* body = shownBody();
        // The answer is still held, so this is the page before its data: the figure 0 comes from
        // the category it was opened with.
        QVERIFY(body->isLoading());
        QCOMPARE(figure(body, "Products"), QStringLiteral("0"));
        // While loading, the page must not claim that the category has no products; the text may
        // appear only after the read has ended.
        QVERIFY(!body->findChild<QLabel*>("viewCategoryEmpty"));
        QVERIFY(body->findChild<QWidget*>("categoryVeil")->isVisible());
        gate.release();
        awaitTask(std::move(opened));
        settle();
        // The veil is hidden and not removed, so it can still be found here.
        QVERIFY(!body->findChild<QWidget*>("categoryVeil")->isVisible());
        QVERIFY(body->findChild<QLabel*>("viewCategoryEmpty"));
    }

    // With room in the window the card is as tall as its content at the card's width: no scroll
    // bar over nothing hidden, and "No products in this category yet." keeps its own space and the
    // card's padding below it rather than sitting on the card's bottom edge. A long description
    // wraps to several lines, which the plain size hint does not count.
    void cardFitsItsContent_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("products");
        const QString longText =
            u"Everything the shop keeps for cleaning: soaps, detergents, bleach, mops, brooms, "
            "sponges and scouring pads, air fresheners and insecticides, sold by the piece, by the "
            "pack and by the carton to homes, offices and the restaurants along the street."_s;
        // The widths leave out the tablet's 900, where the empty text is not shown. Each width
        // runs with a short text, a text that wraps and that same text above two rows.
        for (int width : {380, 600, 1100, 1280, 1440}) {
            QTest::addRow("%d, short, empty", width) << width << u"Soaps"_s << 0;
            QTest::addRow("%d, long, empty", width) << width << longText << 0;
            QTest::addRow("%d, long, two products", width) << width << longText << 2;
        }
    }
    void cardFitsItsContent() {
        QFETCH(int, width);
        QFETCH(QString, description);
        QFETCH(int, products);
        Setup s(width);
        // Taller than the 800 from Setup, so that a scroll bar can't be put down to a lack of
        // room.
        s.env.window()->resize(width, 1000);
        QJsonArray list;
        // With 0 products the loop does not run and the list stays empty, which leads to the empty
        // text.
        for (int i = 1; i <= products; ++i)
            list.append(
                QJsonObject{{"id", i}, {"itemName", u"Bar soap %1"_s.arg(i)}, {"quantity", 4}});
        answerDetail(s.env, QJsonObject{{"id", 77},
                                        {"name", "Cleaning"},
                                        {"description", description},
                                        {"created_at", "2024-01-02"},
                                        {"products", list}});
        auto opened = s.c->onViewCategory(kEmpty);
        awaitTask(std::move(opened));
        CategoryViewBody* body = shownBody();
        QVERIFY(body);
        settle();
        auto* scroll = body->findChild<QScrollArea*>("viewCategoryScroll");
        QVERIFY(scroll);
        QWidget* card = scroll->parentWidget();
        // The condition for the checks below: in a window 1000 high the card must stay under 840.
        // A card that filled the window could scroll for good reason.
        QVERIFY2(card->height() < s.env.window()->height() - 160,
                 "the window has room for the card");
        // A maximum of 0 means that no content lies outside the view. The bar's visibility is
        // checked as well, since a bar can be shown with nothing to scroll.
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        if (auto* empty = body->findChild<QLabel*>("viewCategoryEmpty")) {
            QVERIFY(empty->isVisible());
            // A label squeezed by the layout would be lower than its size hint and cut its text.
            QVERIFY(empty->height() >= empty->sizeHint().height());
            // Space above and below the text inside the table's box, and the card's padding
            // under the box, down to the card's drawn edge inside its shadow.
            QWidget* box = empty->parentWidget();
            // Positions are taken relative to the box, so they don't depend on where the card sits
            // in the window.
            const int textTop = empty->mapTo(box, QPoint(0, 0)).y();
            const int textBottom = textTop + empty->height();
            QVERIFY2(
                box->height() - textBottom >= 24,
                qPrintable(u"%1 px under the text in its box"_s.arg(box->height() - textBottom)));
            // The card's bottom margin is taken off because its shadow is drawn there. With a card
            // 400 high and a margin of 10 the edge is at 390; a box ending at 365 then leaves 25,
            // enough for the 20 required.
            const int edge = card->height() - card->contentsMargins().bottom();
            const int below = edge - box->mapTo(card, QPoint(0, box->height())).y();
            QVERIFY2(below >= 20, qPrintable(u"%1 px under the box"_s.arg(below)));
        }
    }

    // The first product's name is " soap". On the desktop the blank is skipped and the letter is a
    // capital S; on the tablet the name's first character is used as stored, which is the blank.
    void productRowsAndTicks_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("blankNameLetter");
        QTest::newRow("desktop") << 1280 << "S";
        QTest::newRow("tablet, name as stored") << 900 << " ";
    }
    void productRowsAndTicks() {
        QFETCH(int, width);
        QFETCH(QString, blankNameLetter);
        Setup s(width);
        QJsonArray products;
        products.append(QJsonObject{{"id", 1},
                                    {"itemName", " soap"},
                                    {"quantity", 1500},
                                    {"created_at", "2024-03-05T10:00:00Z"}});
        // Lacks a name, a quantity and a date and has a blank picture, so this row shows the
        // fallback values. The next product repeats its id 2 to check how ticks treat duplicates.
        products.append(QJsonObject{{"id", 2}, {"itemName", ""}, {"images", QJsonArray{" "}}});
        products.append(QJsonObject{{"id", 2}, {"itemName", "twin"}});
        answerDetail(s.env, QJsonObject{{"id", 77},
                                        {"name", "Empty Shelf"},
                                        {"created_at", "2024-01-02"},
                                        {"updated_at", "2024-02-03"},
                                        {"products", products}});
        auto opened = s.c->onViewCategory(kEmpty);
        awaitTask(std::move(opened));
        CategoryViewBody* body = shownBody();
        QList<CategoryProductRow*> rows = productRows(body);
        QCOMPARE(rows.size(), 3);
        // Counts the products and not the distinct ids: 1, 2 and 2 make three.
        QCOMPARE(figure(body, "Products"), QStringLiteral("3"));
        QCOMPARE(figure(body, "Last Updated"), QStringLiteral("02/03/2024"));

        QCOMPARE(rows.at(0)->letter()->text(), blankNameLetter);
        QCOMPARE(rows.at(0)->quantityLabel()->text(), QStringLiteral("1500"));
        QCOMPARE(rows.at(0)->dateLabel()->text(), QStringLiteral("03/05/2024"));
        // An empty name gives the letter P at both widths, unlike the first row's letter, which
        // depends on the width.
        QCOMPARE(rows.at(1)->letter()->text(), QStringLiteral("P"));
        QVERIFY(!rows.at(1)->picture());  // a blank first picture is not fetched
        // A missing quantity reads as 0, while a missing date is shown as a dash.
        QCOMPARE(rows.at(1)->quantityLabel()->text(), QStringLiteral("0"));
        QCOMPARE(rows.at(1)->dateLabel()->text(), QStringLiteral("-"));

        // Ticking every row ticks the head; two products with one id go together.
        WindowInput::click(rows.at(0)->checkBox());
        QVERIFY(!body->headCheckBox()->isChecked());
        // This one click ticks both rows with id 2. Together with the first row that makes three
        // of three, so the head becomes ticked.
        WindowInput::click(rows.at(1)->checkBox());
        QVERIFY(rows.at(2)->checkBox()->isChecked());
        QVERIFY(body->headCheckBox()->isChecked());
        // Unticking the twin takes id 2 out for both rows. Only the first row stays ticked, which
        // is the partly ticked state the next click on the head starts from.
        WindowInput::click(rows.at(2)->checkBox());
        QVERIFY(!rows.at(1)->checkBox()->isChecked());
        QVERIFY(!body->headCheckBox()->isChecked());
        WindowInput::click(body->headCheckBox());  // some ticked: all
        for (auto* row : rows) QVERIFY(row->checkBox()->isChecked());
        WindowInput::click(body->headCheckBox());  // all ticked: none
        for (auto* row : rows) QVERIFY(!row->checkBox()->isChecked());
    }

    void failedLoadShowsTheOpenedCategory() {
        Setup s(1280);
        // Answers the detail read with an error, so the page has nothing but the category it was
        // opened with.
        s.env.server()->override("GET", "/api/category/.*", [](const DevRequest&, DemoState&) {
            return DevResponse::json(404, QJsonObject{{"message", "Category not found."}});
        });
        auto opened = s.c->onViewCategory(kEmpty);
        awaitTask(std::move(opened));
        CategoryViewBody* body = shownBody();
        settle();
        // The server's own message is what the user is told, under the title "Category".
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Category"));
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("Category not found."));
        QCOMPARE(body->findChild<QLabel*>("viewCategoryName")->text(),
                 QStringLiteral("Empty Shelf"));
        // A failed load also ends the loading state, so the empty text appears for the category,
        // which has no products.
        QVERIFY(body->findChild<QLabel*>("viewCategoryEmpty"));
        Navigator::instance().goBack();  // closes the snackbar first
        // The first call was used up by the snackbar, so this second one is what leaves the
        // category page and uncovers the base page pushed by Setup.
        Navigator::instance().goBack();
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("base"));
    }
};

}  // namespace tst_view_category

OVRA_TEST_MAIN(tst_view_category::TestViewCategory)
#include "tst_view_category.moc"
