#include "platform/widgets/dialog_host.h"

#include "platform/widgets/navigator.h"
#include "platform/widgets/typed_key.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace {
// The window system's time (ms) of the last mouse press anywhere in the application.
class PressClock : public QObject {
public:
    using QObject::QObject;
    static std::optional<qint64>& last() {
        static std::optional<qint64> at;
        return at;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            last() = qint64(static_cast<QMouseEvent*>(event)->timestamp());
        return false;
    }
};

// The widget of `widget`'s window that takes its keys. Not QApplication::focusWidget(): that is
// null while the window system keeps the window inactive (an X display without a window
// manager), yet the keys still come to the window and go to this widget.
QWidget* focusedIn(const QWidget* widget) {
    return widget->window()->focusWidget();
}

// A barcode scanner types its code over a dialog as fast keys ending in Enter, meant for the
// page under it: that Enter presses none of the dialog's buttons, and the code is told as kept.
// Keys a field of the dialog takes are no scan.
class ScannersEnter {
public:
    // `key` reaches the dialog's widget `focused`: true when it is a scanner's Enter, which then
    // goes no further. A dialog no longer `open` keeps nothing.
    bool keeps(const QKeyEvent* key, const QWidget* focused, bool open) {
        if (TypedKey::onlyModifies(key)) return false;
        const qint64 at = qint64(key->timestamp());
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const bool scanned = m_typed.endedBy(at);
            const QString code = m_typed.text();
            m_typed.clear();
            if (!scanned || !open) return false;
            Q_EMIT DialogEvents::instance().scanKept(code);
            return true;
        }
        if (TypedKey::types(key) && !(focused && focused->testAttribute(Qt::WA_InputMethodEnabled)))
            m_typed.add(key->text(), at);
        else
            m_typed.clear();
        return false;
    }

private:
    TypedKey::Burst m_typed;
};

DialogHost::Clock& testClock() {
    static DialogHost::Clock clock;
    return clock;
}

qint64 steadyNow() {
    static const QElapsedTimer steady = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return steady.elapsed();
}

// The time a key was pressed, against the time a dialog opened. The window system stamps each key
// and click with a clock of its own (the X server's, the desktop's tick count), which the program
// cannot read; how far it is ahead of the steady clock is learned from the input itself. Input is
// handed over at its stamp at the earliest, so a stamp less the steady time on arrival is at most
// that offset, and the input handed over at once shows it: the largest of them is kept. A busy
// machine hands input over late, which only makes the difference smaller. One far smaller means
// the window system's clock started over (it wraps after 49 days); a kept one gives way to newer
// input after a while, so that two clocks that drift apart are followed.
class InputClock {
public:
    // Now, on the steady clock (the tests': theirs, which their keys are stamped by).
    static qint64 now() { return testClock() ? testClock()() : steadyNow(); }

    // `event` may have come from the window system: its stamp tells the offset.
    static void learn(const QInputEvent* event) {
        if (testClock() || !event->spontaneous() || event->timestamp() == 0) return;
        const qint64 arrival = steadyNow();
        const qint64 offset = qint64(event->timestamp()) - arrival;
        Learned& kept = learned();
        if (!kept || offset >= kept->offset || offset < kept->offset - kStartedOverMs ||
            arrival - kept->at > kKeptMs)
            kept = Sample{offset, arrival};
    }

    // When `key` was pressed, on the clock of now(): by its stamp, or on arrival without one.
    static qint64 pressedAt(const QKeyEvent* key) {
        const qint64 stamp = qint64(key->timestamp());
        if (stamp == 0) return now();
        if (testClock()) return stamp;
        return learned() ? stamp - learned()->offset : now();
    }

    // The clock was changed (tests): nothing learned holds any more.
    static void forget() { learned().reset(); }

private:
    static constexpr qint64 kStartedOverMs = 10'000;
    static constexpr qint64 kKeptMs = 60'000;
    struct Sample {
        qint64 offset;  // the window system's time less the steady time
        qint64 at;      // when it was learned, on the steady clock
    };
    using Learned = std::optional<Sample>;
    static Learned& learned() {
        static Learned sample;
        return sample;
    }
};

// Learns the window system's clock from all the input of the application (see InputClock), so
// that it is known before a dialog opens. Installed once.
class InputClockLearner : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
                InputClock::learn(static_cast<QInputEvent*>(event));
                break;
            default:
                break;
        }
        return false;
    }
};

// The keys that would press a button of a dialog that just opened (see DialogHost): held back
// while they were pressed, by their own stamps, within the double-click interval after its
// opening or after one another, or before it opened (handed over late by a busy machine); and a
// key's repeats while it is held down, unless it was let through. The window system marks a
// repeat as such, but an X server's repeat is a release and a press with one stamp, which the
// window system marks only when it finds both at once: the stamps tell it too.
class QuickKeys {
public:
    // The dialog showed: its keys are timed from now.
    void opened() { m_since = InputClock::now(); }

    // `key` (a press or a release) reaches the dialog's widget `focused`: true when it is held
    // back, and goes no further.
    bool holds(const QKeyEvent* key, const QWidget* focused) {
        InputClock::learn(key);
        const int code = key->key();
        if (key->type() == QEvent::KeyRelease) {
            m_stamps[code].released = key->timestamp();
            if (!key->isAutoRepeat()) m_passed.remove(code);
            // The release of a key held back is held back too.
            if (!m_held.contains(code)) return false;
            if (!key->isAutoRepeat()) m_held.remove(code);
            return true;
        }
        const bool unmarkedRepeat = repeatsUnmarked(key);
        const bool repeat = key->isAutoRepeat() || unmarkedRepeat;
        if (!pressesButton(key, focused)) return false;
        if (repeat) {
            // A key let through repeats into the dialog when the repeat says so (nothing presses
            // on a repeat); one held down since before the dialog opened, or held back, does not.
            if (key->isAutoRepeat() && m_passed.contains(code)) return false;
            m_passed.remove(code);
            m_held.insert(code);
            return true;
        }
        const qint64 at = InputClock::pressedAt(key);
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        if (!m_since || at - *m_since > interval) {
            m_since.reset();
            m_passed.insert(code);
            return false;
        }
        m_since = std::max(*m_since, at);
        m_held.insert(code);
        return true;
    }

private:
    // Enter and Return press the focused button (or a dialog's default one); Space presses the
    // focused control where it types nothing.
    static bool pressesButton(const QKeyEvent* key, const QWidget* focused) {
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return true;
            case Qt::Key_Space:
            case Qt::Key_Select:
                return !(focused && focused->testAttribute(Qt::WA_InputMethodEnabled));
            default:
                return false;
        }
    }

    // The press `key` is a repeat the window system left unmarked: it has the stamp of the key's
    // release before it, and the key was down for a while before that release (a quick tap's
    // press and release may share a stamp), or went down as a repeat, or since before the
    // dialog opened (no press of it seen). Notes the press.
    bool repeatsUnmarked(const QKeyEvent* key) {
        Stamps& stamps = m_stamps[key->key()];
        const ulong at = key->timestamp();
        const bool repeats =
            at != 0 && stamps.released == at &&
            (stamps.pressed == 0 || stamps.repeating || at - stamps.pressed >= kShortestRepeatMs);
        stamps.pressed = at;
        stamps.repeating = key->isAutoRepeat() || repeats;
        return repeats;
    }

    // Less than a key waits before it first repeats (a quarter of a second or more), more than
    // the press and release of a tap that share a stamp.
    static constexpr ulong kShortestRepeatMs = 20;
    struct Stamps {
        ulong pressed = 0;  // of the key's last press seen, 0 for none
        ulong released = 0;
        bool repeating = false;  // that press was a repeat
    };

    std::optional<qint64> m_since;  // the opening, or the last key held back
    QSet<int> m_held;               // keys held back, until their release
    QSet<int> m_passed;             // keys let through, until their release
    QHash<int, Stamps> m_stamps;    // each key's last press and release
};

// DialogHost::keepScannersEnter: watches the keys of a dialog in a window of its own, and of
// the windows it opens in turn (a question it asks), for a scanner's Enter and quick keys. Goes
// with the dialog.
class OwnWindowKeys : public QObject {
public:
    explicit OwnWindowKeys(QWidget* dialog) : QObject(dialog), m_dialog(dialog) {
        qApp->installEventFilter(this);
        m_quick.opened();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::Show)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !opensFrom(widget)) return false;
        if (type == QEvent::Show) {
            // The dialog, or a question it asks, showed (not a menu or a list it drops down).
            if (widget->isWindow() && widget->windowType() == Qt::Dialog) m_quick.opened();
            return false;
        }
        // Once per key: where it lands first, before it goes up to the parents.
        QWidget* focused = focusedIn(widget);
        if (widget != (focused ? focused : widget->window())) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyPress && m_scans.keeps(key, focused, true)) return true;
        return m_quick.holds(key, focused);
    }

private:
    bool opensFrom(const QWidget* widget) const {
        for (const QWidget* w = widget; w; w = w->parentWidget())
            if (w == m_dialog) return true;
        return false;
    }
    QWidget* const m_dialog;  // the parent: outlives this
    ScannersEnter m_scans;
    QuickKeys m_quick;
};

class Barrier : public QWidget {
public:
    Barrier(QWidget* window, QWidget* content, const DialogHost::Options& o, DialogHandle* handle)
        : QWidget(window),
          m_content(content),
          m_options(o),
          m_handle(handle),
          m_clicksSince(PressClock::last()) {
        setObjectName(QStringLiteral("dialogBarrier"));
        content->setParent(this);
        // The window's size, the content's own, and the keys and clicks meant for the dialog
        // before its controls take them.
        qApp->installEventFilter(this);
        setGeometry(window->rect());
        centre();
        m_quick.opened();
    }
    void centre() {
        if (!m_content) return;
        QSize size = m_content->sizeHint().expandedTo(m_content->minimumSizeHint());
        size = size.boundedTo(QSize(width() - 16, height() - 16)).expandedTo(QSize(1, 1));
        m_content->resize(size);
        m_content->move((width() - size.width()) / 2, (height() - size.height()) / 2);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                return holds(watched) && watched == focusedIn(this) &&
                       keeps(static_cast<QKeyEvent*>(event));
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                return holds(watched) && continuesOpeningClicks(static_cast<QMouseEvent*>(event));
            default:
                break;
        }
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            centre();
        }
        // The dialog's content grew or shrank (a line shown in it): sized and centred again.
        if (watched == m_content && event->type() == QEvent::LayoutRequest) centre();
        return false;
    }
    QWidget* content() const { return m_content; }
    // Where the keyboard focus was before the dialog opened.
    void rememberFocus(QWidget* focused) { m_focusBefore = focused; }
    // Gives the focus back to where it was before the dialog opened, or, when that widget is
    // gone or hidden, to the window itself: hiding the dialog with the focus inside would
    // otherwise pass it to the window's first focusable widget (a drawer row).
    void giveFocusBack() {
        QWidget* focused = focusedIn(this);
        const bool inside = focused && (focused == this || isAncestorOf(focused));
        QWidget* before = m_focusBefore;
        if (before && !isAncestorOf(before) && before->isVisible() && before->isEnabled()) {
            before->setFocus(Qt::OtherFocusReason);
        } else if (inside && parentWidget()) {
            parentWidget()->setFocus(Qt::OtherFocusReason);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), m_options.barrier);
    }
    // Keys the dialog's controls leave reach the barrier.
    void keyPressEvent(QKeyEvent* event) override {
        if (!m_handle) {
            event->ignore();
            return;
        }
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            // Never to the page under the dialog, whether or not it closes the dialog.
            event->accept();
            if (!m_options.dismissOnEscape) return;
            QAbstractButton* button = m_options.escapePresses;
            if (button && button->isVisible() && button->isEnabled())
                button->click();
            else
                m_handle->close();
            return;
        }
        if (m_options.typingClosesAndPassesOn && TypedKey::types(event)) {
            passOn(event);
            return;
        }
        event->ignore();
    }
    // Tab moves within the dialog: the page under the barrier cannot be reached or pressed.
    bool focusNextPrevChild(bool next) override {
        if (!m_content) return false;
        QWidget* start = focusedIn(this);
        if (!start || !m_content->isAncestorOf(start)) start = m_content;
        QWidget* candidate = start;
        do {
            candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
            if (candidate != start && m_content->isAncestorOf(candidate) &&
                (candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                !candidate->focusProxy() && candidate->isVisibleTo(m_content) &&
                candidate->isEnabled()) {
                candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        } while (candidate != start);
        return true;  // nothing to move to: the focus stays
    }
    void resizeEvent(QResizeEvent*) override { centre(); }
    void mousePressEvent(QMouseEvent* event) override {
        if (m_options.dismissOnBarrierTap && m_content &&
            !m_content->geometry().contains(event->position().toPoint()) && m_handle)
            m_handle->close();
    }

private:
    bool holds(QObject* watched) const {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && (widget == this || isAncestorOf(widget));
    }
    // A scanner's Enter, or a key that would press a button as the dialog just opened.
    bool keeps(const QKeyEvent* key) {
        QWidget* focused = focusedIn(this);
        if (key->type() == QEvent::KeyPress && m_scans.keeps(key, focused, m_handle != nullptr))
            return true;
        return m_handle && m_quick.holds(key, focused);
    }
    // The click that opened the dialog may be the first of a double or triple click: the clicks
    // after it, each within the double-click interval of the one before, are the same gesture and
    // neither close the dialog nor press anything in it (true: they go no further).
    bool continuesOpeningClicks(const QMouseEvent* event) {
        if (!m_clicksSince) return false;
        const qint64 at = qint64(event->timestamp());
        const qint64 gap = at - *m_clicksSince;
        if (gap < 0 || gap > QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
            m_clicksSince.reset();
            return false;
        }
        m_clicksSince = at;
        return true;
    }

    // Closes the dialog (the focus goes back to the page) and hands the key to what then has the
    // focus, so that the rest of a scan follows it there.
    void passOn(QKeyEvent* event) {
        m_handle->close();
        QWidget* target = focusedIn(this);
        if (target && target != this && !isAncestorOf(target)) TypedKey::sendTo(target, event);
    }

    QPointer<QWidget> m_content;
    QPointer<QWidget> m_focusBefore;
    DialogHost::Options m_options;
    QPointer<DialogHandle> m_handle;
    ScannersEnter m_scans;                // keys typed over the dialog that no field took
    QuickKeys m_quick;                    // keys that follow the opening at once
    std::optional<qint64> m_clicksSince;  // the last click of the burst the dialog opened in
};

std::vector<QPointer<DialogHandle>>& stack() {
    static std::vector<QPointer<DialogHandle>> s;
    return s;
}

void prune() {
    auto& s = stack();
    s.erase(std::remove_if(s.begin(), s.end(), [](const auto& h) { return h.isNull(); }), s.end());
}
}  // namespace

DialogEvents& DialogEvents::instance() {
    static DialogEvents events;
    return events;
}

QWidget* DialogHandle::content() const {
    auto* barrier = static_cast<Barrier*>(parent());
    return barrier ? barrier->content() : nullptr;
}

DialogHandle::~DialogHandle() {
    m_result.complete();
}

void DialogHandle::close(const QVariant& result) {
    auto& s = stack();
    s.erase(std::remove(s.begin(), s.end(), QPointer<DialogHandle>(this)), s.end());
    auto* barrier = static_cast<Barrier*>(qobject_cast<QWidget*>(parent()));
    setParent(nullptr);
    if (barrier) {
        barrier->giveFocusBack();
        barrier->hide();
        barrier->deleteLater();
    }
    m_result.complete(result);
    Q_EMIT finished(result);
    Q_EMIT DialogEvents::instance().closed();
    deleteLater();
}

namespace {
constexpr char kMainButton[] = "dialogMainButton";
}

void DialogHost::markMainButton(QAbstractButton* button) {
    if (button) button->setProperty(kMainButton, true);
}

QAbstractButton* DialogHost::mainButtonOf(const QWidget* content) {
    if (!content) return nullptr;
    const auto buttons = content->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons)
        if (button->property(kMainButton).toBool()) return button;
    return nullptr;
}

void DialogHost::install() {
    static PressClock* clock = nullptr;
    if (clock || !qApp) return;
    clock = new PressClock(qApp);
    qApp->installEventFilter(clock);
    qApp->installEventFilter(new InputClockLearner(qApp));
}

void DialogHost::keepScannersEnter(QWidget* dialog) {
    if (dialog && qApp) new OwnWindowKeys(dialog);
}

void DialogHost::setClockForTests(Clock clock) {
    testClock() = std::move(clock);
    InputClock::forget();
}

DialogHandle* DialogHost::open(QWidget* content) {
    return open(content, Options{});
}

DialogHandle* DialogHost::open(QWidget* content, const Options& options) {
    QWidget* window = Navigator::instance().window();
    if (!window) {
        qWarning("dialog: no window to open it in");
        content->deleteLater();
        return nullptr;
    }
    auto* handle = new DialogHandle();
    QWidget* focused = focusedIn(window);
    auto* barrier = new Barrier(window, content, options, handle);
    barrier->rememberFocus(focused != window ? focused : nullptr);
    handle->setParent(barrier);
    barrier->show();
    barrier->raise();
    content->show();
    // The main button takes the focus, shown as keyboard focus, so that Enter presses it at
    // once; without one the content holds the focus and Enter does nothing.
    QAbstractButton* main = options.mainButton ? options.mainButton.data() : mainButtonOf(content);
    if (main && main->isVisibleTo(content) && main->isEnabled())
        main->setFocus(Qt::TabFocusReason);
    else
        content->setFocus();
    prune();
    stack().push_back(handle);
    return handle;
}

QCoro::Task<QVariant> DialogHost::openForResult(QWidget* content) {
    return openForResult(content, Options{});
}

QCoro::Task<QVariant> DialogHost::openForResult(QWidget* content, const Options& options) {
    DialogHandle* handle = open(content, options);
    if (!handle) co_return QVariant();
    const PendingResult<QVariant> result = handle->result();
    co_return (co_await result).value_or(QVariant());
}

bool DialogHost::closeTop(const QVariant& result) {
    prune();
    if (stack().empty()) return false;
    stack().back()->close(result);
    return true;
}

bool DialogHost::closeFor(QWidget* widget, const QVariant& result) {
    prune();
    for (auto it = stack().rbegin(); it != stack().rend(); ++it) {
        QWidget* content = (*it)->content();
        if (content && (content == widget || content->isAncestorOf(widget))) {
            (*it)->close(result);
            return true;
        }
    }
    return false;
}

void DialogHost::closeAll() {
    while (closeTop()) {
    }
}

int DialogHost::openCount() {
    prune();
    return int(stack().size());
}

QWidget* DialogHost::topContent() {
    prune();
    return stack().empty() ? nullptr : stack().back()->content();
}
