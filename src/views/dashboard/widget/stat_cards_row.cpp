/*
 * Turns the held statistics into texts and shows them in a strip of cards that scrolls sideways.
 * The look of the cards is a constant table and valuesFor makes the matching texts; the position
 * in both lists is what ties a text to its card. The constructor creates the cards with
 * placeholders, connects to the controller and calls refresh, which runs again at every change
 * signal and sets new texts on the same cards.
 */
#include "views/dashboard/widget/stat_cards_row.h"

#include "controllers/dashboard/statistics_controller.h"
#include "helpers/number_format_helper.h"
#include "views/dashboard/widget/dashboardcard.h"

#include <QHBoxLayout>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace {
struct CardLook {
    QString title;
    QString icon;
    QRgb tile;
};

// The order here must match the list in valuesFor. A card added to one needs its value at the same
// place in the other, as refresh reads the values by card index.
const CardLook kCards[] = {
    {u"Total Revenue"_s, u"assets/icons/analytics-up.png"_s, 0xFFE8F7F0},
    {u"Total Profit"_s, u"assets/icons/analytics-up.png"_s, 0xFFE8F7F0},
    {u"Total Transactions"_s, u"assets/icons/wallet-add.png"_s, 0xFFE8F0FE},
    {u"Today's Sales"_s, u"assets/icons/calendar.png"_s, 0xFFFFF8E1},
    {u"Total Products"_s, u"assets/icons/package.png"_s, 0xFFEDE9FE},
    {u"Low-Stock"_s, u"assets/icons/alert.png"_s, 0xFFFFF4E6},
    {u"Out-of-Stock"_s, u"assets/icons/alert.png"_s, 0xFFFFF4E6},
};

const QString kUnknown = u"----"_s;
}  // namespace

// Tests whether a count is present, not its size, so a count of 0 shows "0" and not the
// placeholder.
QString StatCardsRow::_value(std::optional<qint64> count) {
    return count ? QString::number(*count) : kUnknown;
}

QStringList StatCardsRow::valuesFor(const std::optional<Statistics>& s) {
    // One placeholder per card keeps the list as long as the table, so reading by index holds
    // without figures too.
    if (!s) return QStringList(std::size(kCards), kUnknown);
    return {
        NumberFormatHelper::formatCompactMoney(s->financial.totalRevenue),
        NumberFormatHelper::formatCompactMoney(s->financial.totalProfit),
        _value(s->overall.totalTransactions),
        // A text that is not a plain decimal number (a group comma included) shows "----".
        NumberFormatHelper::formatCompactMoney(s->daily.totalAmountSold),
        _value(s->products.totalProducts),
        _value(s->products.lowStockCount),
        _value(s->products.outOfStockCount),
    };
}

StatCardsRow::StatCardsRow(StatisticsController* controller, QWidget* parent)
    : QScrollArea(parent), m_controller(controller) {
    setObjectName(u"dashboardCardsRow"_s);
    setFrameShape(QFrame::NoFrame);
    // The strip fills a wide viewport, and keeps its own width in a narrow one, where the bar
    // appears: the cards and gaps take 7 × 260 + 6 × 16 = 1916.
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);

    auto* strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    const QStringList values = valuesFor(std::nullopt);
    for (qsizetype i = 0; i < qsizetype(std::size(kCards)); ++i) {
        auto* card = new Dashboardcard(kCards[i].title, values.at(i), kCards[i].icon,
                                       QColor::fromRgba(kCards[i].tile));
        m_cards.append(card);
        row->addWidget(card);
    }
    row->addStretch(1);
    setWidget(strip);
    // Room for the cards and, under them, the sideways scroll bar when it shows.
    setFixedHeight(strip->sizeHint().height() + horizontalScrollBar()->sizeHint().height() + 4);

    // Without a controller nothing is connected and the cards keep their placeholders.
    if (controller)
        connect(controller, &StatisticsController::changed, this, &StatCardsRow::refresh);
    // Shows figures the controller already holds, for which no further signal need come.
    refresh();
}

void StatCardsRow::refresh() {
    // The guarded pointer becomes null when the controller is destroyed; the cards then go back to
    // placeholders at the next refresh.
    const QStringList values = valuesFor(m_controller ? m_controller->statistics() : std::nullopt);
    for (qsizetype i = 0; i < m_cards.size(); ++i) m_cards.at(i)->setValue(values.at(i));
}
