#include "platform/widgets/focus_handoff.h"

#include "platform/widgets/dialog_host.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

namespace {
bool keyboardReason(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// A text field shows its caret, and Tab would select all its text: it takes a handed-on focus
// as a click gives it.
Qt::FocusReason handedReason(const QWidget* to, bool keyboard) {
    return keyboard && !to->testAttribute(Qt::WA_InputMethodEnabled) ? Qt::TabFocusReason
                                                                     : Qt::OtherFocusReason;
}

bool shownAndEnabled(const QWidget* w) {
    return w->isEnabled() && w->isVisibleTo(w->window()) && w->window()->isVisible();
}

// Where the focus of `gone` waits: its nearest container still shown and enabled, and above
// the content of any scroll area around that, since a scroll area scrolls to the widget that
// takes the focus from a hidden or disabled one, and the container may be as large as a page.
QWidget* holderFor(QWidget* gone) {
    QWidget* holder = gone->parentWidget();
    while (holder && !holder->isWindow() && !shownAndEnabled(holder))
        holder = holder->parentWidget();
    if (!holder) return nullptr;
    for (QWidget* above = holder->parentWidget(); above && !above->isWindow();
         above = above->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(above);
        if (scroll && scroll->widget() &&
            (scroll->widget() == holder || scroll->widget()->isAncestorOf(holder)))
            holder = scroll;
    }
    return holder;
}

class HandoffRule : public QObject {
public:
    using QObject::QObject;

    // Whether the keyboard brought the focus `w` has.
    bool cameByKeyboard(const QWidget* w) const { return w && w == m_keyboard; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::FocusIn:
                if (auto* w = qobject_cast<QWidget*>(watched)) {
                    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                    if (w == m_quietHolder) {
                        // Qt handed the focus on to the very container that holds it: it takes
                        // it as a click gives it, without a ring.
                        m_quietHolder = nullptr;
                        if (reason != Qt::OtherFocusReason) {
                            QFocusEvent quiet(QEvent::FocusIn, Qt::OtherFocusReason);
                            QCoreApplication::sendEvent(w, &quiet);
                            return true;
                        }
                    }
                    m_quietHolder = nullptr;  // the focus went elsewhere after all
                    focusIn(w, reason);
                }
                break;
            case QEvent::FocusOut:
                if (auto* w = qobject_cast<QWidget*>(watched))
                    focusOut(w, static_cast<QFocusEvent*>(event)->reason());
                break;
            case QEvent::EnabledChange:
            case QEvent::Show:
                if (m_parked && watched == m_parked) giveBack();
                break;
            default:
                break;
        }
        return false;
    }

private:
    void focusIn(QWidget* w, Qt::FocusReason reason) {
        if (keyboardReason(reason))
            m_keyboard = w;
        else if (w != m_keyboard ||
                 (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason))
            m_keyboard = nullptr;  // the window or a menu giving it back leaves it as it came
        // The user (or the page) put the focus elsewhere: the parked widget does not take it back.
        if (m_parked && w != m_holder && w != m_parked) m_parked = nullptr;
    }

    void focusOut(QWidget* w, Qt::FocusReason reason) {
        if (m_handing || shownAndEnabled(w)) return;
        // Qt hands the focus on along the tab chain (Tab), or drops it when the widget's
        // container was disabled with it (Other); a window or a menu taking the keyboard for a
        // while is no hand-off.
        const bool handedOn = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        const bool dropped = reason == Qt::OtherFocusReason && !w->isEnabled();
        if (!handedOn && !dropped) return;
        QWidget* holder = holderFor(w);
        if (!holder) return;
        const bool keyboard = cameByKeyboard(w);
        // Only a widget still in its place gets the focus back; one hidden is the page's to
        // replace.
        if (w->isVisibleTo(w->window())) {
            m_parked = w;
            m_holder = holder;
            m_parkedByKeyboard = keyboard;
        }
        if (QApplication::focusWidget() == holder) {
            m_quietHolder = holder;  // Qt's own choice: its focus-in comes next
            return;
        }
        m_handing = true;
        holder->setFocus(Qt::OtherFocusReason);
        m_handing = false;
    }

    void giveBack() {
        QWidget* parked = m_parked;
        if (!shownAndEnabled(parked)) return;
        m_parked = nullptr;
        QWidget* focused = QApplication::focusWidget();
        const bool waiting =
            focused ? focused == m_holder : parked->window()->focusWidget() == m_holder;
        if (waiting) parked->setFocus(handedReason(parked, m_parkedByKeyboard));
    }

    QPointer<QWidget> m_keyboard;     // the widget the keyboard gave the focus to
    QPointer<QWidget> m_parked;       // disabled while it had the focus
    QPointer<QWidget> m_holder;       // where the parked widget's focus waits
    QPointer<QWidget> m_quietHolder;  // a holder Qt itself is giving the focus to
    bool m_parkedByKeyboard = false;
    bool m_handing = false;
};

HandoffRule* handoffRule = nullptr;

// Gives the focus to the page when it is shown.
class FocusOnShow : public QObject {
public:
    FocusOnShow(QWidget* page, QWidget* area, QWidget* first)
        : QObject(page), m_page(page), m_area(area), m_first(first) {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // After the page stack has placed the focus (on the first control of the tab chain).
        if (watched == m_page && event->type() == QEvent::Show)
            QTimer::singleShot(0, this, &FocusOnShow::take);
        return false;
    }

private:
    void take() {
        if (!m_page || !m_area || !m_page->isVisible() || !m_area->isVisible()) return;
        if (DialogHost::openCount() > 0 || QApplication::activePopupWidget()) return;
        QWidget* focused = m_page->window()->focusWidget();
        if (focused && (focused == m_area || m_area->isAncestorOf(focused)) && focused->isVisible())
            return;
        QWidget* target =
            m_first && m_first->isVisible() && m_first->isEnabled() ? m_first.data() : firstField();
        target->setFocus(Qt::OtherFocusReason);
    }

    QWidget* firstField() const {
        for (QWidget* w = m_area->nextInFocusChain(); w && w != m_area; w = w->nextInFocusChain()) {
            if (!m_area->isAncestorOf(w)) continue;
            if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
                w->testAttribute(Qt::WA_InputMethodEnabled) && w->isVisible() && w->isEnabled())
                return w;
        }
        return m_area;
    }

    QPointer<QWidget> m_page;
    QPointer<QWidget> m_area;
    QPointer<QWidget> m_first;
};
}  // namespace

void FocusHandoff::passOn(QWidget* from, QWidget* to) {
    if (!from || !to) return;
    QWidget* focused = from->window()->focusWidget();
    if (!focused || (focused != from && !from->isAncestorOf(focused))) return;
    to->setFocus(handedReason(to, handoffRule && handoffRule->cameByKeyboard(focused)));
}

void FocusHandoff::hide(QWidget* widget, QWidget* to) {
    if (!widget) return;
    passOn(widget, to);
    widget->hide();
}

void FocusHandoff::focusOnShow(QWidget* page, QWidget* area, QWidget* first) {
    if (page && area) new FocusOnShow(page, area, first);
}

void FocusHandoff::install() {
    if (handoffRule || !qApp) return;
    handoffRule = new HandoffRule(qApp);
    qApp->installEventFilter(handoffRule);
}
