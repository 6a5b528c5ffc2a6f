#include "views/inventory/widgets/inventory_cell_text.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {
// Text advances measured so far, by font (the cells of a table share a few).
struct Advances {
    QFont font;
    QHash<QString, qreal> widths;
};

std::vector<Advances>& advances() {
    static std::vector<Advances> kept;
    // Fonts go with the application, not after it.
    static const bool cleared = [] {
        qAddPostRoutine([] { kept.clear(); });
        return true;
    }();
    Q_UNUSED(cleared);
    return kept;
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

qreal InventoryCellText::measured() const {
    std::vector<Advances>& all = advances();
    const QFont& current = font();
    auto inFont =
        std::find_if(all.begin(), all.end(), [&](const Advances& a) { return a.font == current; });
    if (inFont == all.end()) {
        if (all.size() >= 8) all.clear();
        inFont = all.insert(all.end(), Advances{current, {}});
    }
    Advances& kept = *inFont;
    const QString line = oneLine();
    auto found = kept.widths.constFind(line);
    if (found != kept.widths.constEnd()) return *found;
    if (kept.widths.size() >= 4096) kept.widths.clear();
    return *kept.widths.insert(line, QFontMetricsF(current).horizontalAdvance(line));
}

QSize InventoryCellText::sizeHint() const {
    return QSize(qRound(measured()) + 1, fontMetrics().height());
}

void InventoryCellText::paintEvent(QPaintEvent*) {
    const QString line = oneLine();
    const int room = std::max(0, width());
    const QString shown =
        measured() <= room ? line : fontMetrics().elidedText(line, Qt::ElideRight, room);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), int(Qt::AlignLeft | Qt::AlignVCenter), shown);
}
