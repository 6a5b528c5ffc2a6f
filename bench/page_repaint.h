#pragma once

#include "platform/widgets/navigator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <functional>

// What the window does before it shows a change: the widgets the change let go are deleted,
// pending layouts run, and what the change marked for repainting is painted, as the event loop
// delivers it (the window's pending update request). Then everything else the change posted is
// delivered, as the event loop's pass does: only a pass over every kind of event clears the
// delivered ones from the thread's queue. Without it the queue grows with every change and each
// later post walks it (Qt looks for an event to compress into), so a figure would grow with the
// number of iterations.
inline void showChange() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents();
}

// Counts the paint events of the widgets of the page on show.
class PagePaints : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        QWidget* page = Navigator::instance().currentPage();
        auto* widget = qobject_cast<QWidget*>(watched);
        if (page && widget && (widget == page || page->isAncestorOf(widget))) ++paints;
        return false;
    }
    int paints = 0;
};

// Makes sure `change` repaints something of the page on show (opened afresh by `freshPage`): a
// figure that paints nothing would measure nothing.
inline void requireRepaintOfPage(const std::function<void()>& freshPage,
                                 const std::function<void()>& change) {
    freshPage();
    PagePaints counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    change();
    showChange();
    QCoreApplication::instance()->removeEventFilter(&counter);
    if (counter.paints == 0) qFatal("the change repainted nothing of the page");
}

// Closes every page and opens `route` anew in `window`, laid out and painted.
inline void openPageAfresh(const QString& route, QWidget* window) {
    Navigator::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Navigator::instance().offAllNamed(route);
    QCoreApplication::processEvents();
    window->grab();
}
