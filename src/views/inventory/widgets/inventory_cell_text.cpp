#include "views/inventory/widgets/inventory_cell_text.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <vector>

namespace {
// What was worked out so far for the texts of one font (the cells of a table share a few).
struct CellTextRecord {
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, qreal> widths;         // advance of a whole line
    QHash<QString, QString> cut;          // a line cut to a room ("room\nline")
    QHash<QString, QStaticText> laidOut;  // a shown text, ready to paint
};

constexpr qsizetype kCellTextKept = 4096;  // per table of a record, then it starts afresh

CellTextRecord& cellTextRecord(const QFont& font) {
    static std::vector<CellTextRecord> kept;
    // Fonts go with the application, not after it.
    static const bool cleared = [] {
        qAddPostRoutine([] { kept.clear(); });
        return true;
    }();
    Q_UNUSED(cleared);
    auto found = std::find_if(kept.begin(), kept.end(),
                              [&](const CellTextRecord& r) { return r.font == font; });
    if (found != kept.end()) return *found;
    if (kept.size() >= 8) kept.clear();
    return kept.emplace_back(CellTextRecord{font, QFontMetricsF(font), {}, {}, {}});
}

template <class Value, class Make>
const Value& cellTextKeptOrMade(QHash<QString, Value>& table, const QString& key, Make make) {
    auto found = table.constFind(key);
    if (found != table.constEnd()) return *found;
    if (table.size() >= kCellTextKept) table.clear();
    return *table.insert(key, make());
}

qreal cellTextWidth(CellTextRecord& record, const QString& line) {
    return cellTextKeptOrMade(record.widths, line,
                              [&] { return record.metrics.horizontalAdvance(line); });
}
}  // namespace

InventoryCellText::InventoryCellText(QWidget* parent) : ElidedLabel(QString(), parent) {
    setObjectName(QStringLiteral("cellText"));
}

QString InventoryCellText::oneLine() const {
    QString line = text();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QSize InventoryCellText::sizeHint() const {
    CellTextRecord& record = cellTextRecord(font());
    return QSize(qRound(cellTextWidth(record, oneLine())) + 1, fontMetrics().height());
}

void InventoryCellText::paintEvent(QPaintEvent*) {
    CellTextRecord& record = cellTextRecord(font());
    const QString line = oneLine();
    const int room = std::max(0, width());
    QString shown = line;
    if (cellTextWidth(record, line) > room) {
        const QFontMetrics metrics(font());
        shown = cellTextKeptOrMade(record.cut, QString::number(room) + QLatin1Char('\n') + line,
                                   [&] { return metrics.elidedText(line, Qt::ElideRight, room); });
    }
    if (shown.isEmpty()) return;
    const QStaticText& laidOut = cellTextKeptOrMade(record.laidOut, shown, [&] {
        QStaticText text(shown);
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.prepare(QTransform(), font());
        return text;
    });
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // Centred as a one-line text in the cell's height.
    const qreal lineHeight = record.metrics.ascent() + record.metrics.descent();
    p.drawStaticText(QPointF(0, (height() - lineHeight) / 2), laidOut);
}
