#include "support/window_input.h"

#include <qpa/qwindowsysteminterface.h>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
QWindow* handleOf(QWidget* widget) {
    QWindow* handle = widget->window()->windowHandle();
    Q_ASSERT(handle);
    return handle;
}

void deliver() {
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}
}  // namespace

void WindowInput::turnWheelAt(QWidget* window, QPoint inWindow, QPoint angleDelta,
                              Qt::KeyboardModifiers modifiers) {
    QWindow* handle = window->windowHandle();
    Q_ASSERT(handle);
    QWindowSystemInterface::handleWheelEvent(handle, QPointF(inWindow),
                                             QPointF(window->mapToGlobal(inWindow)), QPoint(),
                                             angleDelta, modifiers);
    deliver();
}

void WindowInput::turnWheel(QWidget* target, QPoint angleDelta, Qt::KeyboardModifiers modifiers) {
    QWidget* top = target->window();
    turnWheelAt(top, target->mapTo(top, target->rect().center()), angleDelta, modifiers);
}

void WindowInput::click(QWidget* target, QPoint inTarget) {
    QWidget* top = target->window();
    QTest::mouseClick(handleOf(target), Qt::LeftButton, Qt::NoModifier,
                      target->mapTo(top, inTarget));
    deliver();
}

void WindowInput::click(QWidget* target) {
    click(target, target->rect().center());
}

namespace {
// The times given to clicks, in ms: ahead of those QTest gives, so that only clicks given close
// times here make a double click.
ulong nextClickTime = 1ul << 31;
}  // namespace

void WindowInput::clicks(QWidget* window, QPoint inWindow, int count, int msApart) {
    QWindow* handle = handleOf(window);
    const QPointF local(inWindow);
    const QPointF global(window->mapToGlobal(inWindow));
    nextClickTime += 10000;  // a pause since the last clicks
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

void WindowInput::pressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(handleOf(window), Qt::Key(key), modifiers);
    deliver();
}

void WindowInput::pressKeyAt(QWidget* window, ulong at, int key, Qt::KeyboardModifiers modifiers) {
    const QPointer<QWidget> target(window);  // the press may close it (a menu)
    sendKey(window, QEvent::KeyPress, key, at, false, modifiers);
    if (target) sendKey(target, QEvent::KeyRelease, key, at, false, modifiers);
}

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

int keyOf(QChar c) {
    const char ascii = c.toLatin1();
    if (ascii >= 'a' && ascii <= 'z') return Qt::Key_A + (ascii - 'a');
    return ascii >= 'A' && ascii <= 'Z' ? Qt::Key_A + (ascii - 'A') : int(c.unicode());
}
}  // namespace

void WindowInput::type(QWidget* window, const QString& text, int msBetweenKeys) {
    nextKeyTime += 1000;  // a pause since the last keys
    for (const QChar c : text) {
        typeKey(handleOf(window), keyOf(c), QString(c), nextKeyTime);
        nextKeyTime += ulong(msBetweenKeys);
    }
}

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
    pixels = std::clamp(start + pixels, 0, length - 1) - start;
    QTest::mousePress(handleOf(bar), Qt::LeftButton, Qt::NoModifier, from);
    deliver();
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(handleOf(bar), from + along * (pixels * step / 4));
        deliver();
    }
    QTest::mouseRelease(handleOf(bar), Qt::LeftButton, Qt::NoModifier, from + along * pixels);
    deliver();
    return true;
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
        if (!viewport->rect().contains(inArea)) return false;
    }
    return true;
}
