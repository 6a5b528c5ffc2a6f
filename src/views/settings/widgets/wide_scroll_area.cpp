/*
 * Fits the content and the area to each other. fit gives the content its width and height and then
 * fixes the area's height; it runs when content is set, when the area is resized and when the
 * content's layout asks for a new size. contentWidth and contentHeight supply the numbers, and
 * sizeHint adds room for the scroll bar when the content is wider than the viewport.
 */
#include "views/settings/widgets/wide_scroll_area.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>

WideScrollArea::WideScrollArea(QWidget* content, int minimumContentWidth, QWidget* parent)
    : QScrollArea(parent), m_minimumWidth(minimumContentWidth) {
    setObjectName(QStringLiteral("wideScrollArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    // No fill of its own, and a slim bar that does not crowd what it scrolls. The look is kept to
    // this area and its own bar: scroll areas inside the content keep theirs.
    setProperty("wideScroll", true);
    horizontalScrollBar()->setProperty("wideScroll", true);
    setStyleSheet(
        QStringLiteral("QScrollArea[wideScroll=\"true\"] { background: transparent; border: none; }"
                       "QScrollBar[wideScroll=\"true\"]:horizontal { height: 6px; background: "
                       "transparent; margin: 0px; }"
                       "QScrollBar[wideScroll=\"true\"]::handle:horizontal { background: #D0D5DD; "
                       "border-radius: 3px; min-width: 32px; }"
                       "QScrollBar[wideScroll=\"true\"]::add-line:horizontal, "
                       "QScrollBar[wideScroll=\"true\"]::sub-line:horizontal"
                       " { width: 0px; }"
                       "QScrollBar[wideScroll=\"true\"]::add-page:horizontal, "
                       "QScrollBar[wideScroll=\"true\"]::sub-page:horizontal"
                       " { background: transparent; }"));
    setContent(content);
}

void WideScrollArea::setContent(QWidget* content) {
    // The position is read first, as replacing the widget can change the bar's range; setValue
    // below clamps it to the new range. `content` is used unchecked, so it must not be null.
    const int position = horizontalScrollBar()->value();
    if (QWidget* old = widget()) old->removeEventFilter(this);
    setWidget(content);
    // setWidget gives the content a fill of its own; the card's white shows through instead.
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
    content->show();
    fit();
    horizontalScrollBar()->setValue(position);
}

int WideScrollArea::contentWidth() const {
    // With a minimum of 900, a viewport of 700 gives 900 and scrolls; one of 1100 gives 1100 and
    // does not.
    return std::max(m_minimumWidth, viewport()->width());
}

int WideScrollArea::contentHeight(int width) const {
    QWidget* content = widget();
    if (!content) return 0;
    // Wrapping content grows higher as it gets narrower, so a height for this width is preferred
    // to the plain size hint.
    if (content->hasHeightForWidth()) return content->heightForWidth(width);
    if (QLayout* layout = content->layout(); layout && layout->hasHeightForWidth())
        return layout->totalHeightForWidth(width);
    return content->sizeHint().height();
}

QSize WideScrollArea::sizeHint() const {
    const int width = contentWidth();
    // The bar takes its height from the area: content 300 high with a bar of 6 needs 306, or its
    // last 6 pixels would be hidden.
    const int bar = width > viewport()->width() ? horizontalScrollBar()->sizeHint().height() : 0;
    return {m_minimumWidth, contentHeight(width) + bar};
}

QSize WideScrollArea::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void WideScrollArea::fit() {
    QWidget* content = widget();
    // setFixedHeight can resize the area and so call fit again from resizeEvent; m_fitting ends
    // that inner call.
    if (!content || m_fitting) return;
    m_fitting = true;
    const int width = contentWidth();
    content->resize(width, contentHeight(width));
    setFixedHeight(sizeHint().height());
    m_fitting = false;
}

bool WideScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) fit();
    return QScrollArea::eventFilter(watched, event);
}

void WideScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fit();
}
