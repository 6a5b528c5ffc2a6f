#include "custom/widgets/sideways_strip.h"


#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

SidewaysStrip::SidewaysStrip(QWidget* content, int minimumContentWidth, Height height,
                             QWidget* parent)
    : QScrollArea(parent), m_minimumContentWidth(minimumContentWidth), m_height(height) {
    setObjectName(QStringLiteral("sidewaysStrip"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding,
                  height == Height::Fill ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setLeastWidth(content, minimumContentWidth);
    setWidget(content);
    watch(viewport());
    watch(content);

    fit();
}

void SidewaysStrip::setContent(QWidget* content) {
    const int position = horizontalScrollBar()->value();
    setLeastWidth(content, m_minimumContentWidth);
    setWidget(content);
    watch(content);
    fit();
    updateGeometry();
    horizontalScrollBar()->setValue(position);
}

void SidewaysStrip::setLeastWidth(QWidget* content, int width) {
    // The scroll area lays its content out at least at the content's minimum width when one is
    // set, else at its minimum size hint: one pixel is set rather than none, so that the parts'
    // hints never push the content past the band.
    content->setMinimumWidth(std::max(1, width));
}

bool SidewaysStrip::movesSideways() const {
    return horizontalScrollBar()->maximum() > 0;
}

void SidewaysStrip::watch(QWidget* widget) {
    widget->installEventFilter(this);
    for (QObject* child : widget->children())
        if (child->isWidgetType()) watch(static_cast<QWidget*>(child));
}

int SidewaysStrip::contentHeight(int width) const {
    QWidget* content = widget();
    if (!content) return 0;
    int height = content->sizeHint().height();
    if (content->hasHeightForWidth())
        height = content->heightForWidth(width);
    else if (QLayout* layout = content->layout(); layout && layout->hasHeightForWidth())
        height = layout->totalHeightForWidth(width);
    return std::max(height, content->minimumSizeHint().height());
}

QSize SidewaysStrip::sizeHint() const {
    if (m_height == Height::Fill) return {m_minimumContentWidth, QScrollArea::sizeHint().height()};
    const int width = std::max(m_minimumContentWidth, viewport()->width());
    return {m_minimumContentWidth,
            contentHeight(width) + (barShown() ? horizontalScrollBar()->sizeHint().height() : 0)};
}

bool SidewaysStrip::barShown() const {
    // The bar takes height, never width: the content is wider than the band or it is not.
    return m_minimumContentWidth > width() - 2 * frameWidth();
}

QSize SidewaysStrip::minimumSizeHint() const {
    if (m_height == Height::Fill) return {0, QScrollArea::minimumSizeHint().height()};
    return {0, sizeHint().height()};
}

void SidewaysStrip::fit() {
    if (m_height != Height::Content || m_fitting || !widget()) return;
    m_fitting = true;
    setFixedHeight(sizeHint().height());
    m_fitting = false;
}

void SidewaysStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fit();
}

bool SidewaysStrip::moveBy(int pixels) {
    QScrollBar* bar = horizontalScrollBar();
    const int before = bar->value();
    bar->setValue(before + pixels);
    return bar->value() != before;
}

bool SidewaysStrip::wheel(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    const QPoint pixels = event->pixelDelta();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // A horizontal wheel (or one the system already turned sideways for Shift) moves the strip;
    // so does Shift with the vertical wheel.
    int angleDelta = 0;
    int pixelDelta = 0;
    if (std::abs(angle.x()) > std::abs(angle.y())) {
        angleDelta = angle.x();
        pixelDelta = pixels.x();
    } else if (shift) {
        angleDelta = angle.y();
        pixelDelta = pixels.y();
    }
    if (angleDelta == 0 && pixelDelta == 0) return false;
    const int step = QApplication::wheelScrollLines() * horizontalScrollBar()->singleStep();
    const int move = pixelDelta != 0 ? -pixelDelta : -angleDelta * step / 120;
    // A strip that has somewhere to move keeps a sideways turn also at its ends (where the rows
    // inside would page up or down with it); one that fits passes it on.
    if (!movesSideways()) return false;
    moveBy(move);
    return true;
}

bool SidewaysStrip::mouse(QObject* watched, QEvent* event) {
    auto* m = static_cast<QMouseEvent*>(event);
    const QPoint at = m->globalPosition().toPoint();
    // The same event reaches this filter again from each parent it is passed on to; the
    // positions below make each step give the same result however often it runs.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (m->button() != Qt::LeftButton) return false;
            if (!m_pressed || m_pressAt != at) {
                m_pressed = true;
                m_dragging = false;
                m_pressAt = at;
                m_pressValue = horizontalScrollBar()->value();
            }
            return false;
        case QEvent::MouseMove: {
            if (!m_pressed || !(m->buttons() & Qt::LeftButton)) return false;
            const QPoint moved = at - m_pressAt;
            if (!m_dragging && std::abs(moved.x()) >= QApplication::startDragDistance() &&
                std::abs(moved.x()) > std::abs(moved.y()) && movesSideways()) {
                m_dragging = true;
                // A drag that started on a button does not press it: up now, and its release
                // then clicks nothing.
                if (auto* button = qobject_cast<QAbstractButton*>(watched)) button->setDown(false);
            }
            if (!m_dragging) return false;
            horizontalScrollBar()->setValue(m_pressValue - moved.x());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (m->button() != Qt::LeftButton) return false;
            const bool dragged = m_dragging;
            m_pressed = false;
            m_dragging = false;
            // The end of a drag is no tap on what it started on; a button (already up) takes its
            // release to end its press.
            return dragged && !qobject_cast<QAbstractButton*>(watched);
        }
        default:
            return false;
    }
}

bool SidewaysStrip::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded: {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()) watch(static_cast<QWidget*>(child));
            break;
        }
        case QEvent::FocusIn: {
            // A control inside that takes the focus from the keyboard is brought into view. One
            // clicked is where the pointer is already: moving it away under the pointer would
            // also turn the start of a drag into a jump. Focus that comes back as the window
            // does (a dialog or menu closed) finds the strip where the person left it, and a
            // part as wide as the band or wider (the rows' own area) is in view already.
            auto* target = static_cast<QWidget*>(watched);
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason && widget() && widget()->isAncestorOf(target) &&
                target->width() < viewport()->width())
                ensureWidgetVisible(target, 16, 0);
            break;
        }
        case QEvent::LayoutRequest:
            // The content grew or shrank (rows came or went): take its new height.
            if (watched == widget()) {
                fit();
                updateGeometry();
            }
            break;
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            // Menus and dialogs opened from inside are windows of their own. The scroll bars
            // (which the scroll area also watches) keep their own handling: a drag of the bar's
            // handle is no drag of the content.
            auto* target = static_cast<QWidget*>(watched);
            if (target->window() != window()) break;
            if (target != viewport() && !viewport()->isAncestorOf(target)) break;
            if (event->type() == QEvent::Wheel) {
                if (wheel(static_cast<QWheelEvent*>(event))) {
                    event->accept();
                    return true;
                }
                break;
            }
            if (mouse(watched, event)) return true;
            break;
        }
        default:
            break;
    }
    return QScrollArea::eventFilter(watched, event);
}
