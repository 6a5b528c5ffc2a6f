#include "platform/widgets/kept_text.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QStaticText>
#include <QTransform>

#include <algorithm>
#include <vector>

namespace {
// What was worked out so far for the texts of one font (the widgets of a page share a few).
struct KeptTextRecord {
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, qreal> widths;         // advance of a whole line
    QHash<QString, QString> cut;          // a line cut to a room ("room\nline")
    QHash<QString, QStaticText> laidOut;  // a shown text, ready to paint
};

constexpr qsizetype kKeptTextLongest = 200;   // longer texts are not kept
constexpr qsizetype kKeptTextEntries = 2048;  // per table of a record, then it starts afresh
constexpr size_t kKeptTextFonts = 12;

KeptTextRecord& keptTextRecord(const QFont& font) {
    static std::vector<KeptTextRecord> kept;
    // Fonts go with the application, not after it.
    static const bool cleared = [] {
        qAddPostRoutine([] { kept.clear(); });
        return true;
    }();
    Q_UNUSED(cleared);
    auto found = std::find_if(kept.begin(), kept.end(),
                              [&](const KeptTextRecord& r) { return r.font == font; });
    if (found != kept.end()) return *found;
    if (kept.size() >= kKeptTextFonts) kept.clear();
    return kept.emplace_back(KeptTextRecord{font, QFontMetricsF(font), {}, {}, {}});
}

template <class Value, class Make>
Value keptTextOrMade(QHash<QString, Value>& table, const QString& key, Make make) {
    auto found = table.constFind(key);
    if (found != table.constEnd()) return *found;
    if (table.size() >= kKeptTextEntries) table.clear();
    return *table.insert(key, make());
}

QStaticText keptTextLayOut(const QFont& font, const QString& shown) {
    QStaticText text(shown);
    text.setTextFormat(Qt::PlainText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    text.prepare(QTransform(), font);
    return text;
}
}  // namespace

qreal KeptText::advance(const QFont& font, const QString& line) {
    if (line.size() > kKeptTextLongest) return QFontMetricsF(font).horizontalAdvance(line);
    KeptTextRecord& record = keptTextRecord(font);
    return keptTextOrMade(record.widths, line,
                          [&] { return record.metrics.horizontalAdvance(line); });
}

QString KeptText::elided(const QFont& font, const QString& line, int room) {
    if (line.size() > kKeptTextLongest)
        return QFontMetrics(font).elidedText(line, Qt::ElideRight, room);
    KeptTextRecord& record = keptTextRecord(font);
    return keptTextOrMade(record.cut, QString::number(room) + QLatin1Char('\n') + line, [&] {
        return QFontMetrics(font).elidedText(line, Qt::ElideRight, room);
    });
}

qreal KeptText::lineHeight(const QFont& font) {
    const QFontMetricsF& metrics = keptTextRecord(font).metrics;
    return metrics.ascent() + metrics.descent();
}

QStaticText KeptText::laidOut(const QFont& font, const QString& shown) {
    if (shown.size() > kKeptTextLongest) return keptTextLayOut(font, shown);
    KeptTextRecord& record = keptTextRecord(font);
    return keptTextOrMade(record.laidOut, shown, [&] { return keptTextLayOut(font, shown); });
}
