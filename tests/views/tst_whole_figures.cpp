// Amounts, quantities and dates are never shown cut. Every list, dialog and card that shows money
// is opened with large figures (prices of ₦ 1,234,567.89, totals of ₦ 12,345,678.90) at the
// widths a shop uses, and every label in it that holds a figure is checked as painted: each
// figure lies on one line of the label, within its room by the label's own font metrics, and the
// label lies inside the window, or inside a scroll area whose bar in that direction shows.
#include "controllers/inventory/inventory_controller.h"
#include "controllers/invoice/invoice_controller.h"
#include "controllers/pos/pos_controller.h"
#include "custom/widgets/elided_label.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/inventory/product_details/layout/product_details_view.h"
#include "views/invoice/widgets/invoice_details_view.h"
#include "views/invoice/widgets/update_invoice_view.h"
#include "views/pos/widget/held_sales_dialog.h"
#include "views/transaction/widget/transaction_details_modal.h"

#include <QAbstractScrollArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QtTest>

#include <algorithm>
#include <cstring>

namespace tst_whole_figures {

using namespace Qt::Literals::StringLiterals;

namespace {
using TestLayout::settle;

using TestLayout::visible;

// Large figures throughout the server's data: unit prices of 1,234,567.89, totals and balances of
// 12,345,678.90, and ten of everything sold, so that a line comes to 12,345,678.90 too. Each
// value keeps its kind (a number stays a number, a text a text).
void enlarge(QJsonValue& value, const QString& key) {
    static const QSet<QString> totals{
        u"totalAmount"_s, u"total_amount"_s, u"total"_s,       u"total_spent"_s, u"totalSpent"_s,
        u"outstanding"_s, u"amountPaid"_s,   u"amount_paid"_s, u"paidAmount"_s,  u"paid_amount"_s};
    static const QSet<QString> prices{u"unitPrice"_s, u"unit_price"_s, u"purchasePrice"_s,
                                      u"price"_s};
    static const QSet<QString> counts{u"quantity"_s, u"total_quantity"_s};
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            QJsonValue inner = it.value();
            enlarge(inner, it.key());
            it.value() = inner;
        }
        value = object;
        return;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            QJsonValue inner = array.at(i);
            enlarge(inner, key);
            array[i] = inner;
        }
        value = array;
        return;
    }
    double figure = 0;
    if (totals.contains(key))
        figure = 12345678.9;
    else if (prices.contains(key))
        figure = 1234567.89;
    else if (counts.contains(key))
        figure = 10;
    else
        return;
    bool number = value.isDouble();
    if (value.isString()) value.toString().toDouble(&number);
    if (!number) return;
    value = value.isDouble() ? QJsonValue(figure) : QJsonValue(QString::number(figure, 'f', 2));
}

void enlarge(QJsonArray& array) {
    QJsonValue value(array);
    enlarge(value, QString());
    array = value.toArray();
}

// What reads as a figure: an amount in naira, a date, a time, a count of units, or a whole cell
// that is a number.
const QRegularExpression& figurePattern() {
    static const QRegularExpression pattern(
        uR"(-?₦ ?-?[\d,]+(\.\d+)?[km]?|NGN ?[\d,.]+|\b\d{1,2}/\d{1,2}/\d{2,4}\b|\b\d{4}-\d{2}-\d{2}\b|)"
        uR"(\b\d+ Units?\b|\b[A-Z][a-z]{2} \d{1,2}, \d{4}\b|\b\d{1,2}:\d{2}( [AP]M)?\b|^-?\d{1,3}(,\d{3})*(\.\d+)?$|^-?\d{1,9}(\.\d+)?$)"_s);
    return pattern;
}

// Where the text `r` (in `widget`'s coordinates) is out of sight across: empty when it lies inside
// the window, or can be brought there by moving the views that scroll sideways with a bar
// showing. Up and down, lists and pages scroll: a figure's own line is checked by cutFigures().
QString outOfSight(const QWidget* widget, QRect r) {
    int lessBy = 0, moreBy = 0;  // how far the views with a sideways bar can move it
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* a = w->parentWidget();
        r.translate(w->pos());
        const auto* area = qobject_cast<const QAbstractScrollArea*>(a->parentWidget());
        if (area && area->viewport() == a && area->horizontalScrollBar()->isVisible()) {
            const QScrollBar* bar = area->horizontalScrollBar();
            lessBy += bar->maximum() - bar->value();
            moreBy += bar->value() - bar->minimum();
        }
        const int low = std::max(-lessBy, -r.left());
        const int high = std::min(moreBy, a->width() - 1 - r.right());
        if (low > high)
            return u"past the %1 across (%2..%3 of %4)"_s.arg(
                QString::fromLatin1(a->metaObject()->className()), QString::number(r.left()),
                QString::number(r.right()), QString::number(a->width()));
        lessBy = -low;
        moreBy = high;
    }
    return {};
}

// Whether something `widget` lies in is folded away to nothing (a cart panel of no width).
bool foldedAway(const QWidget* widget) {
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (w->width() <= 0 || w->height() <= 0) return true;
    return false;
}

// The room a one-line `text` takes in `room` when aligned so.
QRect ink(const QFontMetrics& metrics, const QString& text, Qt::Alignment alignment,
          const QRect& room) {
    const QSize size(std::min(metrics.horizontalAdvance(text), room.width()), room.height());
    return QStyle::alignedRect(Qt::LeftToRight, alignment, size, room);
}

// The figures of `text` that do not show whole when laid out as a label lays it out in `room`
// with `font`: one cut by the room's edge, broken over two lines, or on a line below the room.
QStringList cutFigures(const QString& text, const QFont& font, const QRect& room, bool wrap) {
    QStringList cut;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    auto matches = figurePattern().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        if (match.capturedLength() == 0) continue;
        const QTextLine first = layout.lineForTextPosition(int(match.capturedStart()));
        const QTextLine last = layout.lineForTextPosition(int(match.capturedEnd()) - 1);
        const qreal end = last.cursorToX(int(match.capturedEnd()));
        // (A whole line's height below the room: a label given less height than its lines.)
        if (first.lineNumber() != last.lineNumber() || end > room.width() + 0.5 ||
            last.rect().bottom() > room.height() + 1)
            cut << match.captured();
    }
    return cut;
}

// Every figure shown by a label under `top` that is not shown whole, with why.
QStringList figureFaults(QWidget* top, int* checked) {
    QStringList faults;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible() || foldedAway(w)) continue;
        QString text;
        QStringList cut;
        QRect shown;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->textFormat() == Qt::RichText || !label->pixmap().isNull()) continue;
            text = label->text();
            if (!figurePattern().match(text).hasMatch()) continue;
            const int margin = label->margin();
            const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
            cut = cutFigures(text, label->font(), room, label->wordWrap());
            shown = label->wordWrap() ? room
                                      : ink(label->fontMetrics(), text, label->alignment(), room);
        } else if (auto* elided = qobject_cast<ElidedLabel*>(w)) {
            text = elided->text();
            if (!figurePattern().match(text).hasMatch()) continue;
            if (elided->shownText() != text.simplified()) cut << elided->shownText();
            shown = ink(elided->fontMetrics(), elided->shownText(), elided->alignment(),
                        elided->contentsRect());
        } else {
            continue;
        }
        ++*checked;
        const QString where = outOfSight(w, shown);
        if (!cut.isEmpty() || !where.isEmpty())
            faults << u"\"%1\" (%2, %3 wide): %4"_s.arg(
                text,
                w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                          : w->objectName(),
                QString::number(w->width()),
                cut.isEmpty() ? where : u"cut: "_s + cut.join(u", "_s));
    }
    return faults;
}

bool waitShown(const std::function<bool()>& shown) {
    const bool ok = waitUntil([&] {
        settle();
        return shown();
    });
    settle();
    return ok;
}

InvoiceController* invoiceList() {
    Navigator::instance().offAllNamed(u"/invoicepage"_s);
    InvoiceController* c = nullptr;
    waitShown([&] {
        c = InvoiceController::find();
        return c && !c->isLoading() && !c->allInvoices().isEmpty();
    });
    return c;
}

// Opens `place` in the window; false when it does not show.
bool open(const QString& place, TestEnv& env) {
    QWidget* window = env.window();
    if (place == u"sales history"_s || place == u"sale details"_s) {
        // Narrower than a tablet the history shows no list: the details are opened on a wide
        // window, which is then made narrow under them.
        const int width = window->width();
        if (place == u"sale details"_s) window->resize(std::max(width, 1280), window->height());
        Navigator::instance().offAllNamed(u"/transactionPage"_s);
        QWidget* eye = nullptr;
        if (!waitShown(
                [&] { return (eye = visible<QWidget>(window, u"transactionViewButton"_s)); }))
            return false;
        if (place == u"sales history"_s) return true;
        if (!WindowInput::tabTo(eye)) return false;
        WindowInput::pressKey(window, Qt::Key_Return);
        if (!waitShown([&] { return visible<TransactionDetailsModal>(window) != nullptr; }))
            return false;
        window->resize(width, window->height());
        return waitShown([&] {
            auto* modal = visible<TransactionDetailsModal>(window);
            return modal && modal->width() < width;
        });
    }
    if (place == u"invoice list"_s) return invoiceList() != nullptr;
    if (place == u"invoice details"_s || place == u"update payment"_s) {
        InvoiceController* c = invoiceList();
        if (!c) return false;
        const Invoicemodel invoice = c->allInvoices().constFirst();
        if (place == u"update payment"_s) {
            c->openUpdateInvoice(invoice);
            return waitShown([&] { return visible<UpdateInvoiceView>(window) != nullptr; });
        }
        c->viewInvoice(invoice);
        return waitShown([&] {
            return visible<InvoiceDetailsView>(window) && !c->isLoadingDetails() &&
                   c->currentInvoice().has_value();
        });
    }
    if (place == u"invoice form"_s) {
        InvoiceController* c = invoiceList();
        if (!c) return false;
        c->goToAddInvoice();
        if (!waitShown([&] { return !c->products().isEmpty(); })) return false;
        for (int i = 0; i < 2; ++i) {
            c->selectProduct(c->products().at(i).id);
            for (int n = 0; n < 9; ++n) c->incQty();
            c->addItemFromInputs();
        }
        return waitShown([&] { return c->items().size() == 2; });
    }
    if (place == u"cart"_s || place == u"held sales"_s) {
        auto* pos = Registry::instance().find<PosController>();
        if (!pos)
            pos = Registry::instance().put(new PosController(), Registry::Lifetime::Permanent);
        Navigator::instance().offAllNamed(u"/pos"_s);
        if (!waitShown([&] { return !pos->isLoading() && pos->products().size() > 1; }))
            return false;
        pos->addToCart(pos->products().at(0));
        pos->addToCart(pos->products().at(1));
        pos->updateQuantity(pos->products().at(1).id, 10);
        // The cart panel opens to its full width once it has lines.
        if (place == u"cart"_s)
            return waitShown([&] {
                QWidget* total = visible<QWidget>(window, u"posCartTotal"_s);
                return total && outOfSight(total, total->rect()).isEmpty();
            });
        QWidget* hold = visible<QPushButton>(window, u"posHoldSale"_s);
        if (!hold) return false;
        WindowInput::click(hold);
        return waitShown([&] { return visible<HeldSalesDialog>(window) != nullptr; });
    }
    if (place == u"product details"_s) {
        auto* inventory = InventoryController::findOrRegister(Registry::Lifetime::Permanent);
        if (!waitShown([&] { return !inventory->isLoading() && !inventory->products().isEmpty(); }))
            return false;
        Navigator::instance().offAllNamed(u"/inventory/product_details"_s,
                                          QVariant::fromValue(inventory->products().constFirst()));
        return waitShown([&] { return visible<ProductDetailsView>(window) != nullptr; });
    }
    static const QHash<QString, QString> routes{{u"customers"_s, u"/customers"_s},
                                                {u"inventory"_s, u"/inventory"_s},
                                                {u"dashboard"_s, u"/dashboard"_s}};
    Navigator::instance().offAllNamed(routes.value(place));
    // Once its data came: an amount shows.
    return waitShown([&] {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(u"₦"_s)) return true;
        for (ElidedLabel* label : window->findChildren<ElidedLabel*>())
            if (label->isVisible() && label->text().contains(u"₦"_s)) return true;
        return false;
    });
}
}  // namespace

class TestWholeFigures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { DialogHost::closeAll(); }

    void everyFigureWhole_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("width");
        for (const char* place :
             {"sale details", "sales history", "invoice list", "invoice details", "update payment",
              "invoice form", "customers", "inventory", "product details", "dashboard", "cart",
              "held sales"})
            for (const int width : {360, 380, 600, 1100, 1440})
                // (Narrower than a tablet, the sales history shows no list.)
                if (std::strcmp(place, "sales history") != 0 || width >= 1100)
                    QTest::addRow("%s %d", place, width) << QString::fromLatin1(place) << width;
    }
    void everyFigureWhole() {
        QFETCH(QString, place);
        QFETCH(int, width);
        TestEnv env(true);
        env.server()->withState([](DemoState& s) {
            enlarge(s.catalogue.products);
            enlarge(s.sales.transactions);
            enlarge(s.sales.soldLines);
            enlarge(s.invoices.invoices);
            for (QJsonArray& customers : s.customers.byCompany) enlarge(customers);
            return 0;
        });
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        QVERIFY(env.showActive(width, 800));
        QVERIFY2(open(place, env), "the place does not show");
        int checked = 0;
        const QStringList faults = figureFaults(env.window(), &checked);
        QVERIFY2(checked > 0, "no figure found");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
    }

    // The till's sale buttons beside its title show their labels whole on a phone's width.
    void saleButtonsWhole_data() {
        QTest::addColumn<int>("width");
        for (const int width : {360, 380, 600}) QTest::addRow("%d", width) << width;
    }
    void saleButtonsWhole() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        QVERIFY(env.showActive(width, 800));
        Navigator::instance().offAllNamed(u"/pos"_s);
        QWidget* window = env.window();
        QVERIFY(
            waitShown([&] { return visible<QPushButton>(window, u"posNewSale"_s) != nullptr; }));
        for (const char* name : {"posHoldSale", "posHistory", "posNewSale"}) {
            auto* button = visible<QPushButton>(window, QString::fromLatin1(name));
            QVERIFY(button);
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(u"%1 is %2 wide, its label needs %3"_s.arg(
                         QString::fromLatin1(name), QString::number(button->width()),
                         QString::number(button->sizeHint().width()))));
            const QString where = outOfSight(button, button->rect());
            QVERIFY2(where.isEmpty(), qPrintable(QString::fromLatin1(name) + u" "_s + where));
        }
    }
};

}  // namespace tst_whole_figures

OVRA_TEST_MAIN(tst_whole_figures::TestWholeFigures)
#include "tst_whole_figures.moc"
