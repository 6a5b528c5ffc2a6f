// The till's product card: a long name is cut to its line and the category in parentheses stays
// whole beside it; only a category too long to leave the name its first letters is cut, inside
// the card, and shows whole on hover.
#include "controllers/pos/pos_controller.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/tool_tip_text.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "views/pos/pospage.h"
#include "views/pos/widget/pos_body.h"
#include "views/pos/widget/pos_product_grid.h"
#include "views/pos/widget/posproductcard.h"

#include <QApplication>
#include <QHelpEvent>
#include <QJsonArray>
#include <QScrollBar>
#include <QSet>
#include <QToolTip>
#include <QtTest>

namespace tst_posproductcard {

using namespace Qt::Literals::StringLiterals;

namespace {
const QChar kEllipsis(0x2026);

using TestLayout::settle;

// The demo shop's till, signed in, in a window `width` wide with its products in.
struct Till {
    TestEnv env{true};
    PosController* pos = nullptr;
    PosBody* body = nullptr;

    Till() { env.signInAs(DemoState::kAdminEmail); }

    // Opens the till (again), which reloads the products, and waits until a card shows `name`
    // (any card when none is given).
    bool open(int width, const QString& name = {}) {
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(width, 900);
        env.window()->show();
        Navigator::instance().offAllNamed(u"/pos"_s);
        return waitUntil([&] {
            settle();
            pos = Registry::instance().find<PosController>();
            auto* page = qobject_cast<PosPage*>(Navigator::instance().currentPage());
            body = page ? page->currentWidget()->findChild<PosBody*>() : nullptr;
            return pos && body && !pos->isLoading() && card(name).has_value();
        });
    }

    // The card in view showing `name` (the first card in view when none is given).
    std::optional<PosProductGrid::Card> card(const QString& name) const {
        for (const PosProductGrid::Card& card : body->grid()->visibleCards())
            if (name.isEmpty() || card.name == name) return card;
        return std::nullopt;
    }

    // Every card of the grid as painted, scrolling it from top to bottom.
    QList<PosProductGrid::Card> everyCard() const {
        QList<PosProductGrid::Card> cards;
        QScrollBar* bar = body->grid()->verticalScrollBar();
        QSet<int> seen;
        for (int at = 0;; at += PosProductGrid::kRowHeight) {
            bar->setValue(at);
            settle();
            for (const PosProductGrid::Card& card : body->grid()->visibleCards())
                if (!seen.contains(card.index)) {
                    seen.insert(card.index);
                    cards.append(card);
                }
            if (bar->value() >= bar->maximum()) break;
        }
        bar->setValue(0);
        settle();
        return cards;
    }
};

// The body of a card: inside its outline and 16-pixel margin.
QRect cardBody(const PosProductGrid::Card& card) {
    return card.rect.adjusted(2 + 16, 0, -2 - 16, 0);
}
}  // namespace

class TestPosProductCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The demo products at the desktop widths: every category shows whole in its parentheses,
    // right after the name; a name too long for what is left is cut with an ellipsis (the
    // longest ones are cut at every width), and fits its place.
    void theNameIsCutAndTheCategoryStaysWhole_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("1100") << 1100;
        QTest::newRow("1280") << 1280;
        QTest::newRow("1440") << 1440;
    }
    void theNameIsCutAndTheCategoryStaysWhole() {
        QFETCH(int, width);
        Till till;
        QVERIFY(till.open(width));
        const QList<PosProductGrid::Card> cards = till.everyCard();
        QCOMPARE(cards.size(), till.pos->filteredCount());
        const QFontMetrics names(PosProductCard::nameFont());
        const QFontMetrics small(PosProductCard::smallFont());
        QStringList cut;
        for (const PosProductGrid::Card& card : cards) {
            const QByteArray what = (card.name + u" "_s + card.category + u" shown as "_s +
                                     card.shownName + u" "_s + card.shownCategory)
                                        .toUtf8();
            QVERIFY2(card.shownCategory == card.category, what.constData());
            QVERIFY2(card.categoryArea.width() >= small.horizontalAdvance(card.category),
                     what.constData());
            QVERIFY2(cardBody(card).left() <= card.nameArea.left() &&
                         card.categoryArea.right() <= cardBody(card).right(),
                     what.constData());
            // Beside the name: after it, a few pixels off.
            const int gap = card.categoryArea.left() - card.nameArea.right();
            QVERIFY2(gap > 0 && gap <= 8, what.constData());
            QVERIFY2(names.horizontalAdvance(card.shownName) <= card.nameArea.width(),
                     what.constData());
            if (card.shownName != card.name) {
                QVERIFY2(card.shownName.endsWith(kEllipsis) &&
                             card.name.startsWith(card.shownName.chopped(1)) &&
                             card.shownName.size() >= 3,
                         what.constData());
                cut << card.name;
            }
        }
        QVERIFY2(cut.contains(u"Vitamin C 1000mg (30 tablets)"_s), qPrintable(cut.join(u", "_s)));
    }

    // A category of 200 characters (markup in it shown as written) is cut inside its card and
    // leaves the name its first letters; the name's line keeps off the gaps beside the card, and
    // the whole category shows on hover over its place, as text.
    void aVeryLongCategoryIsCutInsideTheCard_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        const QString shortName = u"Fanta Orange"_s;
        const QString longName = u"Golden Penny Semovita Premium Wheat Meal 10kg Family Pack"_s;
        for (const int width : {1100, 1440}) {
            QTest::addRow("short name, %d", width) << shortName << width;
            QTest::addRow("long name, %d", width) << longName << width;
        }
    }
    void aVeryLongCategoryIsCutInsideTheCard() {
        QFETCH(QString, name);
        QFETCH(int, width);
        QString category = u"<b>Frozen</b> & "_s;
        while (category.size() < 200) category += u"Imported Seafood and Fish "_s;
        category.truncate(200);
        Till till;
        QVERIFY(till.open(width));
        // The second card of the first row gets the long category.
        const QList<PosProductGrid::Card> shown = till.body->grid()->visibleCards();
        QVERIFY(shown.size() > 1);
        const QString id = shown.at(1).productId;
        till.env.server()->withState([&](DemoState& s) {
            for (qsizetype row = 0; row < s.catalogue.products.size(); ++row) {
                QJsonObject p = s.catalogue.products.at(row).toObject();
                if (p.value(u"id"_s).toVariant().toString() != id) continue;
                p.insert(u"itemName"_s, name);
                p.insert(u"category"_s, category);
                s.catalogue.products.replace(row, p);
            }
            return 0;
        });
        QVERIFY(till.open(width, name));
        const PosProductGrid::Card card = *till.card(name);
        QVERIFY(card.rect.left() > 0);  // a card beside another, a gap to its left

        QVERIFY(card.shownCategory.startsWith(u"(<b>Fro"_s));
        QVERIFY(card.shownCategory.endsWith(QString(kEllipsis) + u")"_s));
        QVERIFY(QFontMetrics(PosProductCard::smallFont()).horizontalAdvance(card.shownCategory) <=
                card.categoryArea.width());
        QVERIFY(cardBody(card).left() <= card.nameArea.left());
        QVERIFY(card.nameArea.right() < card.categoryArea.left());
        QVERIFY(card.categoryArea.right() <= cardBody(card).right());
        // The name keeps its first letters.
        QVERIFY(card.shownName.size() >= 3);
        QVERIFY(name.startsWith(card.shownName.chopped(1)));

        // The gaps at either side of the card, along the name's line, are the panel's white.
        QWidget* viewport = till.body->grid()->viewport();
        const QImage shot = viewport->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        const QColor panel = shot.pixelColor(
            QPoint(card.rect.left() - PosProductGrid::kGap / 2, card.rect.top() + 4) * dpr);
        for (int y = card.nameArea.top(); y <= card.nameArea.bottom(); ++y)
            for (const int x :
                 {card.rect.left() - PosProductGrid::kGap + 1, card.rect.left() - 1,
                  card.rect.right() + 1, card.rect.right() + PosProductGrid::kGap - 1})
                QVERIFY2(shot.pixelColor(QPoint(x, y) * dpr) == panel,
                         qPrintable(u"ink at %1,%2"_s.arg(x).arg(y)));

        QHelpEvent over(QEvent::ToolTip, card.categoryArea.center(),
                        viewport->mapToGlobal(card.categoryArea.center()));
        QApplication::sendEvent(viewport, &over);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), ToolTipText::plain(u"(%1)"_s.arg(category)));
        QVERIFY(QToolTip::text().contains(u"&lt;b&gt;"_s));
        QToolTip::hideText();
    }
};

}  // namespace tst_posproductcard

OVRA_TEST_MAIN(tst_posproductcard::TestPosProductCard)
#include "tst_posproductcard.moc"
