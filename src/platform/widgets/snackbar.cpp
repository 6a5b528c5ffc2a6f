/*
 * Shows one message bar at a time in a window and keeps the others waiting in a queue. show()
 * renews a matching bar, replaces a matching queued entry, queues behind the bar showing, or
 * presents at once. A bar that times out or is closed clears `g_current` first and then calls
 * showNext(), which does nothing while a bar is still current. The state is global to the program,
 * and as it drives widgets it belongs to the GUI thread.
 */
#include "platform/widgets/snackbar.h"

#include "platform/widgets/navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Turns null when the window is destroyed, and hostWindow() then falls back to the navigator's
// window.
QPointer<QWidget> g_hostWindow;

// The bar is a child of the window, which therefore owns it, and it filters the window's events to
// follow its size and stay on top.
class SnackbarWidget : public QWidget {
public:
    SnackbarWidget(QWidget* window, const Snackbar::Options& o)
        : QWidget(window),
          title(o.title),
          message(o.message),
          key(o.key),
          atBottom(o.atBottom),
          margin(o.margin),
          dismissible(o.dismissible),
          timer(new QTimer(this)) {
        setObjectName(QStringLiteral("snackbar"));
        setAttribute(Qt::WA_StyledBackground, true);
        timer->setSingleShot(true);
        colour(o);
        if (dismissible) setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(12);
        if (!o.icon.isNull()) {
            auto* icon = new QLabel(this);
            icon->setPixmap(o.icon.pixmap(24, 24));
            row->addWidget(icon, 0, Qt::AlignTop);
        }
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        titleLabel = new QLabel(o.title, this);
        titleLabel->setTextFormat(Qt::PlainText);
        titleLabel->setObjectName(QStringLiteral("snackbarTitle"));
        QFont bold = titleLabel->font();
        bold.setBold(true);
        titleLabel->setFont(bold);
        titleLabel->setVisible(!o.title.isEmpty());  // a plain notice has no title
        messageLabel = new QLabel(o.message, this);
        messageLabel->setTextFormat(Qt::PlainText);  // often the server's own message
        messageLabel->setObjectName(QStringLiteral("snackbarMessage"));
        messageLabel->setWordWrap(true);
        texts->addWidget(titleLabel);
        texts->addWidget(messageLabel);
        row->addLayout(texts, 1);
        window->installEventFilter(this);
        place();
    }

    // The same message asked for again: its new texts and colours, in its place.
    void renew(const Snackbar::Options& o) {
        // The key needs no update: sameMessage() matched, so the two keys are equal or both empty.
        title = o.title;
        message = o.message;
        colour(o);
        titleLabel->setText(o.title);
        titleLabel->setVisible(!o.title.isEmpty());
        messageLabel->setText(o.message);
        place();
    }

    void colour(const Snackbar::Options& o) {
        // The first arg() fills %1 and %2 together, leaving %3 for the radius. HexArgb keeps the
        // background's transparency.
        setStyleSheet(QStringLiteral("#snackbar { background: %1; border-radius: %3px; }"
                                     "QLabel { color: %2; background: transparent; }")
                          .arg(o.background.name(QColor::HexArgb), o.foreground.name())
                          .arg(o.cornerRadius));
    }

    void place() {
        QWidget* w = parentWidget();
        // With a margin of 16, a window 1000 wide gives a bar of 560 at x = 220, one 400 wide
        // gives 368, and one 220 wide gives the minimum of 200.
        const int width = qMin(560, w->width() - 2 * margin);
        setFixedWidth(qMax(200, width));
        // The height follows from the fixed width, as the message wraps, and must be known before
        // a bar at the bottom is moved.
        adjustSize();
        move((w->width() - this->width()) / 2, atBottom ? w->height() - height() - margin : margin);
        raise();
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (dismissible) {
            event->accept();
            // Put off until the click has been handled; with the bar as context, the call is
            // dropped if the bar is destroyed first.
            QTimer::singleShot(0, this, [] { Snackbar::closeCurrent(); });
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) place();
        // A dialog's barrier (or anything else) put into the window later is raised over what
        // is there: the bar goes back on top once it is in place, so the message is never
        // drawn under a dimmed barrier.
        if (watched == parentWidget() && event->type() == QEvent::ChildAdded &&
            static_cast<QChildEvent*>(event)->child()->isWidgetType() && !raiseQueued) {
            // One queued raise serves all the children added before it runs.
            raiseQueued = true;
            QTimer::singleShot(0, this, [this] {
                raiseQueued = false;
                raise();
            });
        }
        // The window still gets each event; the bar just watches.
        return false;
    }

    QString title;
    QString message;
    QString key;
    bool atBottom = false;
    int margin = 16;
    bool dismissible = false;
    bool raiseQueued = false;
    QTimer* timer;  // the time it shows
    QLabel* titleLabel = nullptr;
    QLabel* messageLabel = nullptr;
};

// A QPointer, so a bar destroyed along with its window no longer counts as showing.
QPointer<SnackbarWidget> g_current;
QList<Snackbar::Options> g_queue;
// The texts of the last one asked for, kept after it has gone (until everything is cleared).
QString g_latestTitle;
QString g_latestMessage;

QWidget* hostWindow() {
    if (g_hostWindow) return g_hostWindow;
    return Navigator::instance().window();
}
}  // namespace

// A bar already showing stays in its window; the change counts from the next one presented. Null
// brings back the navigator's window.
void Snackbar::setHostWindow(QWidget* window) {
    g_hostWindow = window;
}

namespace {
void present(const Snackbar::Options& options);

void showNext() {
    if (g_current || g_queue.isEmpty()) return;
    present(g_queue.takeFirst());
}

// Callers make sure that no bar is current, since `g_current` is overwritten here.
void present(const Snackbar::Options& options) {
    QWidget* window = hostWindow();
    if (!window) {
        qWarning("snackbar: no window to show it in");
        g_queue.clear();
        return;
    }
    auto* bar = new SnackbarWidget(window, options);
    g_current = bar;
    bar->show();
    // Placed again because showing applies the style and layout, which can change the height.
    bar->place();
    QObject::connect(bar->timer, &QTimer::timeout, bar, [bar] {
        // Deleted later, as the timer now sending its signal is a child of the bar.
        bar->deleteLater();
        // A bar closed by closeCurrent() may time out before it is deleted; it must not end its
        // successor or move the queue on.
        if (g_current != bar) return;
        g_current = nullptr;
        showNext();
    });
    bar->timer->start(options.durationMs);
    // A window that goes takes its snackbar with it; what was queued for it goes too.
    QObject::connect(bar, &QObject::destroyed, [] {
        // After an ordinary close the window is still there, so the queue is kept.
        if (g_current.isNull() && !hostWindow()) g_queue.clear();
    });
}
}  // namespace

namespace {
// Whether `wanted` is the message with `key`, `title` and `message` asked for again: the same key,
// or, without one, the same words (a refusal that the user pressed for again).
bool sameMessage(const Snackbar::Options& wanted, const QString& key, const QString& title,
                 const QString& message) {
    // A key on either side decides alone: a message with key "a" and one without a key differ even
    // when their words are equal.
    if (!wanted.key.isEmpty() || !key.isEmpty()) return wanted.key == key;
    return wanted.title == title && wanted.message == message;
}
}  // namespace

void Snackbar::show(const Options& options) {
    // Comes before the latest texts are stored, because clearAll() empties them.
    if (options.replaceShowing) clearAll();
    g_latestTitle = options.title;
    g_latestMessage = options.message;
    if (g_current && sameMessage(options, g_current->key, g_current->title, g_current->message)) {
        g_current->renew(options);
        // Restarts the full time: a 3000 ms bar with 500 ms left gets 3000 ms again.
        g_current->timer->start(options.durationMs);
        return;
    }
    for (Options& queued : g_queue) {
        if (sameMessage(options, queued.key, queued.title, queued.message)) {
            // Overwritten where it stands, so the message keeps its turn in the queue.
            queued = options;
            return;
        }
    }
    if (g_current) {
        g_queue.append(options);
        return;
    }
    present(options);
}

bool Snackbar::isShowing() {
    return !g_current.isNull();
}

void Snackbar::closeCurrent() {
    if (g_current) {
        // Hidden at once, since deleteLater() acts only when control is back in the event loop.
        g_current->hide();
        g_current->deleteLater();
        g_current = nullptr;
    }
    showNext();
}

void Snackbar::dismiss(const QString& key) {
    // An empty key would otherwise match every message that has none.
    if (key.isEmpty()) return;
    // The queue is cleaned first, so that closing the current bar cannot bring up another with the
    // same key.
    g_queue.removeIf([&key](const Options& queued) { return queued.key == key; });
    if (g_current && g_current->key == key) closeCurrent();
}

void Snackbar::clearAll() {
    g_latestTitle.clear();
    g_latestMessage.clear();
    // Emptied before closeCurrent(), which would otherwise present the next queued message.
    g_queue.clear();
    closeCurrent();
}

int Snackbar::queuedCount() {
    return int(g_queue.size());
}

QString Snackbar::currentTitle() {
    return g_current ? g_current->title : QString();
}
QString Snackbar::currentMessage() {
    return g_current ? g_current->message : QString();
}

// Unaffected by a bar timing out or being closed; just show() and clearAll() change it.
QString Snackbar::latestTitle() {
    return g_latestTitle;
}
QString Snackbar::latestMessage() {
    return g_latestMessage;
}
