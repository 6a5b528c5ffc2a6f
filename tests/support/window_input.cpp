/*
 * Feeds mouse, wheel and key events in at a window's native handle, so that Qt's own routing
 * decides which widget gets them. Most calls first wait until a refusal check finds no obstacle,
 * then send the events and process what they set off. After a wait that times out with a warning,
 * the click, wheel and key calls still send their input to a target that exists. Repeated clicks
 * and typed text carry made-up times from two counters, which keeps separate calls from running
 * together.
 */
#include "support/window_input.h"

#include "support/await_task.h"
#include "support/settle.h"

#include <qpa/qwindowsysteminterface.h>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
QWindow* handleOf(QWidget* widget) {
    QWindow* handle = widget->window()->windowHandle();
    Q_ASSERT(handle);
    return handle;
}

// Empties two queues in turn: first the window system's, whose events may post new ones, then Qt's
// own posted events and due timers.
void deliver() {
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}

QString describe(const QWidget* widget) {
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className()) +
           (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

// Whether an application-modal window other than `top` (or one `top` stands over) keeps input
// from `top`, as the window system's input is kept from a window a modal dialog blocks.
bool blockedByModal(const QWidget* top) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == top) return false;
    // A window opened from the dialog has the dialog among its transient parents, so it still
    // takes input while a window behind the dialog does not.
    for (const QWindow* w = top->windowHandle(); w; w = w->transientParent())
        if (w == modal->windowHandle()) return false;
    return true;
}

QString windowRefusal(const QWidget* top) {
    if (!top->isVisible()) return QStringLiteral("its window is not shown");
    const QWindow* handle = top->windowHandle();
    if (!handle || !handle->isExposed()) return QStringLiteral("its window is not exposed");
    if (blockedByModal(top))
        return QStringLiteral("the modal %1 blocks its window")
            .arg(describe(QApplication::activeModalWidget()));
    return {};
}

// `enabled`: whether the target itself must be enabled (a click's must; a wheel turned over a
// disabled part goes on to what holds it).
QString refusalOf(const QWidget* target, QPoint inTarget, bool enabled) {
    if (!target) return QStringLiteral("it is gone");
    if (!target->isVisible()) return QStringLiteral("it is not shown");
    if (enabled && !target->isEnabled()) return QStringLiteral("it is disabled");
    const QWidget* top = target->window();
    if (QString why = windowRefusal(top); !why.isEmpty()) return why;
    // An open popup (a menu, a list dropped down) takes the next press wherever it lands, and
    // closes with it.
    if (const QWidget* popup = QApplication::activePopupWidget(); popup && popup != top)
        return QStringLiteral("the popup %1 is open").arg(describe(popup));
    // For a button at (100, 50) in its window, the point (40, 15) becomes (140, 65). Each check
    // maps anew, so a target that a layout moves during a wait is tested where it is now.
    const QPoint at = target->mapTo(top, inTarget);
    if (!top->rect().contains(at))
        return QStringLiteral("the point (%1, %2) lies outside its window").arg(at.x()).arg(at.y());
    const QWidget* hit = top->childAt(at);
    // childAt() returns null over the bare window, which is then itself what a press would hit. A
    // child of the target counts as the target, for example a label inside it.
    if (!hit) hit = top;
    if (hit != target && !target->isAncestorOf(hit))
        return QStringLiteral("%1 lies over it at (%2, %3)")
            .arg(describe(hit))
            .arg(at.x())
            .arg(at.y());
    return {};
}

// Waits until `why()` is empty; false, with a warning naming `what`, when it is not in time or
// what it waits for is gone (`gone()`).
template <class Why, class Gone>
bool waitFor(const QString& what, Why why, Gone gone) {
    if (why().isEmpty()) return true;
    // The result is not used, because the wait also ends when the target goes away; both
    // conditions are read again to tell success from loss.
    waitUntil([&] { return gone() || why().isEmpty(); });
    if (!gone() && why().isEmpty()) return true;
    qWarning("WindowInput: %s took no input in time (%s)", qPrintable(what), qPrintable(why()));
    return false;
}

bool waitForPointer(const QWidget* target, QPoint inTarget, bool enabled) {
    // Events run during the wait and may delete the target. The guarded pointer then turns null,
    // which ends the wait.
    const QPointer<const QWidget> guarded(target);
    return waitFor(
        target ? describe(target) : QStringLiteral("a widget"),
        [&] { return refusalOf(guarded, inTarget, enabled); }, [&] { return guarded.isNull(); });
}
}  // namespace

QString WindowInput::refusal(const QWidget* target, QPoint inTarget) {
    return refusalOf(target, inTarget, true);
}

QString WindowInput::refusal(const QWidget* target) {
    return target ? refusal(target, target->rect().center()) : QStringLiteral("it is gone");
}

bool WindowInput::waitForInput(const QWidget* target, QPoint inTarget) {
    return waitForPointer(target, inTarget, true);
}

bool WindowInput::waitForInput(const QWidget* target) {
    return target ? waitForInput(target, target->rect().center()) : false;
}

// Qt passes keys on to the focus widget, so only the window's state counts: an open popup or a
// disabled child does not hold them back. Any widget of the window may be passed.
bool WindowInput::waitForKeys(const QWidget* window) {
    const QPointer<const QWidget> top(window ? window->window() : nullptr);
    return waitFor(
        QStringLiteral("the keyboard of %1").arg(top ? describe(top) : QString()),
        [&] { return top ? windowRefusal(top) : QStringLiteral("its window is gone"); },
        [&] { return top.isNull(); });
}

namespace {
// Notes the first widget an event of `type` from the window system reaches while it lives: where
// a press went, before anything it set off.
class FirstReceiver : public QObject {
public:
    explicit FirstReceiver(QEvent::Type type) : m_type(type) { qApp->installEventFilter(this); }
    ~FirstReceiver() override { qApp->removeEventFilter(this); }
    QWidget* widget() const { return m_widget; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Spontaneous events come from the window system, which leaves out those that code sends
        // itself. The QWindow object sees the event as well, and the widget test skips it.
        if (!m_seen && event->type() == m_type && event->spontaneous() && watched->isWidgetType()) {
            m_seen = true;
            m_widget = static_cast<QWidget*>(watched);
        }
        return false;
    }

private:
    QEvent::Type m_type;
    // Kept apart from the pointer because the receiver may be deleted by the very event it got:
    // m_widget is then null, yet a later event must not be taken for the first.
    bool m_seen = false;
    QPointer<QWidget> m_widget;
};
}  // namespace

// Clicks without asking whether the target can take it, and returns the widget the press reached,
// which may be another one that covers the point. Null means that no widget got it or that the
// receiver is already gone.
QWidget* WindowInput::pressAnyway(QWidget* target, QPoint inTarget) {
    QWidget* top = target->window();
    if (!top->windowHandle()) {
        qWarning("WindowInput: %s is in no shown window; nothing was pressed",
                 qPrintable(describe(target)));
        return nullptr;
    }
    const FirstReceiver receiver(QEvent::MouseButtonPress);
    QTest::mouseClick(handleOf(target), Qt::LeftButton, Qt::NoModifier,
                      target->mapTo(top, inTarget));
    deliver();
    return receiver.widget();
}

QWidget* WindowInput::pressAnyway(QWidget* target) {
    return pressAnyway(target, target->rect().center());
}

void WindowInput::turnWheelAt(QWidget* window, QPoint inWindow, QPoint angleDelta,
                              Qt::KeyboardModifiers modifiers) {
    // The result is ignored: after a time-out the turn goes out all the same. `window` must be a
    // top-level widget, as the point is handed to its native window unmapped.
    waitForPointer(window, inWindow, false);
    QWindow* handle = window->windowHandle();
    Q_ASSERT(handle);
    QWindowSystemInterface::handleWheelEvent(handle, QPointF(inWindow),
                                             QPointF(window->mapToGlobal(inWindow)), QPoint(),
                                             angleDelta, modifiers);
    deliver();
}

void WindowInput::turnWheel(QWidget* target, QPoint angleDelta, Qt::KeyboardModifiers modifiers) {
    waitForPointer(target, target->rect().center(), false);
    QWidget* top = target->window();
    // The point is mapped after the first wait, when the target is in place. The second wait, in
    // turnWheelAt(), asks only whether the window takes input there.
    turnWheelAt(top, target->mapTo(top, target->rect().center()), angleDelta, modifiers);
}

namespace {
// Whether a press of `button` opens its menu in place of clicking it.
bool opensAMenu(const QAbstractButton* button) {
    if (const auto* push = qobject_cast<const QPushButton*>(button)) return push->menu() != nullptr;
    const auto* tool = qobject_cast<const QToolButton*>(button);
    return tool && tool->popupMode() == QToolButton::InstantPopup &&
           (tool->menu() || !tool->actions().isEmpty());
}
}  // namespace

bool WindowInput::click(QWidget* target, QPoint inTarget) {
    const QPointer<QWidget> guarded(target);
    const bool ready = waitForInput(target, inTarget);
    if (!guarded) return false;
    auto* button = qobject_cast<QAbstractButton*>(target);
    // These are not judged by clicked(), so the answer is only whether the target took input
    // before the press.
    if (!button || opensAMenu(button)) {
        pressAnyway(target, inTarget);
        return ready;
    }
    bool clicked = false;
    // The lambda writes to a local variable, so the connection has to end before this method
    // returns. If the click deletes the button, its connections go with it and the disconnect does
    // nothing.
    const QMetaObject::Connection seen =
        QObject::connect(button, &QAbstractButton::clicked, [&clicked] { clicked = true; });
    pressAnyway(target, inTarget);
    QObject::disconnect(seen);
    return ready && clicked;
}

bool WindowInput::click(QWidget* target) {
    return target && click(target, target->rect().center());
}

namespace {
// The times given to clicks, in ms: ahead of those QTest gives, so that only clicks given close
// times here make a double click.
ulong nextClickTime = 1ul << 31;
}  // namespace

void WindowInput::clicks(QWidget* window, QPoint inWindow, int count, int msApart) {
    waitForInput(window, inWindow);
    QWindow* handle = handleOf(window);
    const QPointF local(inWindow);
    const QPointF global(window->mapToGlobal(inWindow));
    nextClickTime += 10000;  // a pause since the last clicks
    // In a first call with count 2 and msApart 100, the presses carry the times 2147493648 and
    // 2147493748, and each release comes 1 ms after its press. Qt compares these times with its
    // double-click interval, so the speed of the test itself plays no part.
    for (int i = 0; i < count; ++i) {
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            handle, nextClickTime, local, global, Qt::LeftButton, Qt::LeftButton,
            QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            handle, nextClickTime + 1, local, global, Qt::NoButton, Qt::LeftButton,
            QEvent::MouseButtonRelease);
        deliver();
        nextClickTime += ulong(msApart);
    }
}

QWidget* WindowInput::pressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
    waitForKeys(window);
    const FirstReceiver receiver(QEvent::KeyPress);
    QTest::keyClick(handleOf(window), Qt::Key(key), modifiers);
    deliver();
    return receiver.widget();
}

void WindowInput::pressKeyAt(QWidget* window, ulong at, int key, Qt::KeyboardModifiers modifiers) {
    waitForKeys(window);
    const QPointer<QWidget> target(window);  // the press may close it (a menu)
    sendKey(window, QEvent::KeyPress, key, at, false, modifiers);
    if (target) sendKey(target, QEvent::KeyRelease, key, at, false, modifiers);
}

// Sends one half of a key stroke without waiting for the window, so callers see to that first. The
// text comes from the key alone: Key_A gives "a" whatever the modifiers, and a key without a
// character gives an empty text.
void WindowInput::sendKey(QWidget* window, QEvent::Type type, int key, ulong at, bool autoRepeat,
                          Qt::KeyboardModifiers modifiers) {
    // The text QTest gives the key.
    const char ascii = QTest::keyToAscii(Qt::Key(key));
    const QString text = ascii ? QString(QChar::fromLatin1(ascii)) : QString();
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        handleOf(window), at, type, key, modifiers, text, autoRepeat);
    deliver();
}

namespace {
// The times given to typed keys, in ms: far ahead of the window system's own clock (which starts
// with the program), so that a key pressed through pressKey() never seems to follow them at once.
ulong nextKeyTime = 1ul << 30;

void typeKey(QWindow* handle, int key, const QString& text, ulong at) {
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        handle, at, QEvent::KeyPress, key, Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        handle, at, QEvent::KeyRelease, key, Qt::NoModifier, text);
    deliver();
}

// Qt has one key code for both cases of a letter, so 'c' and 'C' both give Key_A + 2, and the case
// survives only in the text sent along. Other characters use their own code, so '5' gives 53.
int keyOf(QChar c) {
    const char ascii = c.toLatin1();
    if (ascii >= 'a' && ascii <= 'z') return Qt::Key_A + (ascii - 'a');
    return ascii >= 'A' && ascii <= 'Z' ? Qt::Key_A + (ascii - 'A') : int(c.unicode());
}
}  // namespace

void WindowInput::type(QWidget* window, const QString& text, int msBetweenKeys) {
    waitForKeys(window);
    nextKeyTime += 1000;  // a pause since the last keys
    for (const QChar c : text) {
        typeKey(handleOf(window), keyOf(c), QString(c), nextKeyTime);
        nextKeyTime += ulong(msBetweenKeys);
    }
}

// With the code "12" and 5 ms between keys, the digits come at t and t + 5 and the Return at t +
// 10, because type() also moves the counter on after its last key. An empty code sends just the
// Return.
void WindowInput::scan(QWidget* window, const QString& code, int msBetweenKeys) {
    type(window, code, msBetweenKeys);
    typeKey(handleOf(window), Qt::Key_Return, QStringLiteral("\r"), nextKeyTime);
    nextKeyTime += ulong(msBetweenKeys);
}

bool WindowInput::tabTo(QWidget* target, int most) {
    for (int i = 0; i < most && !target->hasFocus(); ++i) pressKey(target->window(), Qt::Key_Tab);
    return target->hasFocus();
}

bool WindowInput::dragScrollBar(QScrollBar* bar, int pixels) {
    if (!bar->isVisible()) return false;
    // The style needs the bar's full state to work out where the handle is drawn. The option is
    // filled by hand because QScrollBar's own initStyleOption() is protected.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarSlider, bar);
    if (handle.isEmpty()) return false;
    QWidget* top = bar->window();
    const QPoint from = bar->mapTo(top, handle.center());
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    const QPoint along = horizontal ? QPoint(1, 0) : QPoint(0, 1);
    // The pointer stays over the bar: a scroll bar lets go of a handle dragged far off it.
    const int start = horizontal ? handle.center().x() : handle.center().y();
    const int length = horizontal ? bar->width() : bar->height();
    // With the handle's centre at 30 on a bar 200 long, a request for 500 becomes 199 - 30 = 169,
    // and one for -500 becomes -30.
    pixels = std::clamp(start + pixels, 0, length - 1) - start;
    waitForPointer(bar, handle.center(), true);
    QTest::mousePress(handleOf(bar), Qt::LeftButton, Qt::NoModifier, from);
    deliver();
    for (int step = 1; step <= 4; ++step) {
        // Multiplying before dividing makes the last step land exactly on the release point: 169
        // gives 42, 84, 126 and 169.
        QTest::mouseMove(handleOf(bar), from + along * (pixels * step / 4));
        deliver();
    }
    QTest::mouseRelease(handleOf(bar), Qt::LeftButton, Qt::NoModifier, from + along * pixels);
    deliver();
    return true;
}

bool WindowInput::bringIntoView(QWidget* target) {
    const QPointer<QWidget> guarded(target);
    TestLayout::settle();
    if (!guarded) return false;
    // Goes from the innermost scroll area outwards, so that each outer one scrolls to where the
    // inner one has just put the target. Scrolling views that are not a QScrollArea are left as
    // they are, though wholeInView() checks them too.
    for (QWidget* w = target->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(target);
    return waitUntil([&] { return guarded && wholeInView(guarded); });
}

bool WindowInput::wholeInView(const QWidget* target) {
    if (!target || !target->isVisible()) return false;
    const QRect own(target->mapTo(target->window(), QPoint(0, 0)), target->size());
    if (!target->window()->rect().contains(own)) return false;
    for (const QWidget* w = target->parentWidget(); w; w = w->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
        if (!area) continue;
        const QWidget* viewport = area->viewport();
        const QRect inArea(target->mapTo(viewport, QPoint(0, 0)), target->size());
        // A target larger than the viewport can never lie whole inside it, so bringIntoView()
        // returns false for it once its wait is over.
        if (!viewport->rect().contains(inArea)) return false;
    }
    return true;
}
