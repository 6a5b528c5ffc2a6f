/*
 * Wraps one content widget in a scroll area whose height follows the content, so only the width
 * ever scrolls. Both size hints come from contentHeight(), and updateGeometry() makes the parent
 * layout ask again after the content's layout or the strip's own size changes.
 */
#include "views/customers/widgets/sideways_strip.h"

#include <QEvent>
#include <QScrollBar>

SidewaysStrip::SidewaysStrip(QWidget* content, int minimumContentWidth, QWidget* parent)
    : QScrollArea(parent), m_minimumContentWidth(minimumContentWidth) {
    setObjectName(QStringLiteral("sidewaysStrip"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    content->setMinimumWidth(minimumContentWidth);
    setWidget(content);
    content->installEventFilter(this);
    viewport()->setAutoFillBackground(false);
}

int SidewaysStrip::contentHeight() const {
    const QWidget* content = widget();
    if (!content) return 0;
    // With a minimum of 900, a strip 600 wide measures its content at 900 and adds the scroll
    // bar's height; one 1200 wide measures at 1200 and adds nothing.
    const int width = std::max(m_minimumContentWidth, viewport()->width());
    const int height = content->hasHeightForWidth() ? content->heightForWidth(width)
                                                    : content->sizeHint().height();
    const bool sideways = this->width() < m_minimumContentWidth;
    return height + (sideways ? horizontalScrollBar()->sizeHint().height() : 0);
}

QSize SidewaysStrip::sizeHint() const {
    return {m_minimumContentWidth, contentHeight()};
}

QSize SidewaysStrip::minimumSizeHint() const {
    // The zero width lets a parent shrink the strip below its content, which is what brings the
    // scroll bar up.
    return {0, contentHeight()};
}

bool SidewaysStrip::eventFilter(QObject* watched, QEvent* event) {
    // The content grew or shrank (rows came or went): take its new height.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

void SidewaysStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    updateGeometry();
}
