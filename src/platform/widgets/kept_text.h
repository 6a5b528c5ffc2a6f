#pragma once

#include <QFont>
#include <QString>

class QStaticText;

// One-line texts measured, cut and laid out once and kept, per font, for every widget that shows
// them. A list refilled as one types or chooses a filter shows the same names, amounts, dates
// and statuses over and over; measuring a text and laying it out for painting means shaping it,
// and that is most of what a refill costs.
//
// Long texts (a message, a note) are worked out each time and not kept, so what is kept stays
// small.
namespace KeptText {
// The advance of `line` in `font`, as QFontMetricsF::horizontalAdvance gives it.
qreal advance(const QFont& font, const QString& line);
// `line` cut with an ellipsis at the right to fit `room` pixels, as QFontMetrics::elidedText
// gives it.
QString elided(const QFont& font, const QString& line, int room);
// The height of one line in `font` (ascent and descent), where a one-line text is centred.
qreal lineHeight(const QFont& font);
// `shown` laid out in `font` as plain text, ready to paint with QPainter::drawStaticText.
QStaticText laidOut(const QFont& font, const QString& shown);
}  // namespace KeptText
