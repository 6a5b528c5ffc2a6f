#include "platform/widgets/snackbar.h"

#include "platform/widgets/navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QPointer<QWidget> g_hostWindow;

class SnackbarWidget : public QWidget {
public:
    SnackbarWidget(QWidget* window, const Snackbar::Options& o) : QWidget(window), title(o.title),
                                                                  message(o.message), atBottom(o.atBottom) {
        setObjectName(QStringLiteral("snackbar"));
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(QStringLiteral("#snackbar { background: %1; border-radius: 10px; }"
                                     "QLabel { color: %2; background: transparent; }")
                          .arg(o.background.name(QColor::HexArgb), o.foreground.name()));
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
        auto* titleLabel = new QLabel(o.title, this);
        titleLabel->setObjectName(QStringLiteral("snackbarTitle"));
        QFont bold = titleLabel->font();
        bold.setBold(true);
        titleLabel->setFont(bold);
        titleLabel->setVisible(!o.title.isEmpty());  // a plain notice has no title
        auto* messageLabel = new QLabel(o.message, this);
        messageLabel->setObjectName(QStringLiteral("snackbarMessage"));
        messageLabel->setWordWrap(true);
        texts->addWidget(titleLabel);
        texts->addWidget(messageLabel);
        row->addLayout(texts, 1);
        window->installEventFilter(this);
        place();
    }

    void place() {
        QWidget* w = parentWidget();
        const int width = qMin(560, w->width() - 32);
        setFixedWidth(qMax(200, width));
        adjustSize();
        move((w->width() - this->width()) / 2, atBottom ? w->height() - height() - 16 : 16);
        raise();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) place();
        return false;
    }

    QString title;
    QString message;
    bool atBottom = false;
};

QPointer<SnackbarWidget> g_current;

QWidget* hostWindow() {
    if (g_hostWindow) return g_hostWindow;
    return Navigator::instance().window();
}
}  // namespace

void Snackbar::setHostWindow(QWidget* window) { g_hostWindow = window; }

void Snackbar::show(const Options& options) {
    closeCurrent();
    QWidget* window = hostWindow();
    if (!window) {
        qWarning("snackbar: no window to show it in");
        return;
    }
    auto* bar = new SnackbarWidget(window, options);
    g_current = bar;
    bar->show();
    bar->place();
    QTimer::singleShot(options.durationMs, bar, [bar] {
        if (g_current == bar) g_current = nullptr;
        bar->deleteLater();
    });
}

void Snackbar::success(const QString& message, const QString& title) {
    Options o;
    o.title = title;
    o.message = message;
    o.background = QColor(0x22, 0xC5, 0x5E);
    show(o);
}

void Snackbar::error(const QString& message, const QString& title) {
    Options o;
    o.title = title;
    o.message = message;
    o.background = QColor(0xEF, 0x44, 0x44);
    show(o);
}

bool Snackbar::isShowing() { return !g_current.isNull(); }

void Snackbar::closeCurrent() {
    if (g_current) {
        g_current->hide();
        g_current->deleteLater();
        g_current = nullptr;
    }
}

QString Snackbar::currentTitle() { return g_current ? g_current->title : QString(); }
QString Snackbar::currentMessage() { return g_current ? g_current->message : QString(); }
