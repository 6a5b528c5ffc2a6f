/*
 * Asks a yes/no question, or shows a message with one button, in a white card that the dialog host
 * opens over the page. The constructor builds the whole card from its options, and empty texts
 * there decide which parts exist. Each button emits its answer and then closes the dialog through
 * the host with the same value. ask() waits for that value and turns it into a bool, while
 * inform() opens the card and returns without waiting.
 */
#include "custom/widgets/confirm_action_dialog.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/typed_key.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* flatButton(const QString& name, const QString& text, const QColor& bg,
                        const QColor& fg) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(44);
    button->setFont(KitFont::plexSans(15, QFont::DemiBold));
    // HexArgb writes the alpha first (#AARRGGBB), the order Qt style sheets read, so a translucent
    // colour keeps its transparency.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; "
                       "padding: 0 12px; } QPushButton:pressed { background: %3; }")
            .arg(bg.name(QColor::HexArgb), fg.name(QColor::HexArgb),
                 bg.darker(108).name(QColor::HexArgb)));
    return button;
}
}  // namespace

ConfirmActionDialog::ConfirmActionDialog(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
    setObjectName(QStringLiteral("confirmActionDialog"));
    setAttribute(Qt::WA_TranslucentBackground);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 28, 28, 24);
    column->setSpacing(0);

    auto* disc = new QLabel;
    disc->setObjectName(QStringLiteral("confirmDialogIcon"));
    disc->setFixedSize(64, 64);
    disc->setAlignment(Qt::AlignCenter);
    disc->setStyleSheet(QStringLiteral("background: %1; border-radius: 32px;")
                            .arg(m_options.iconBg.name(QColor::HexArgb)));
    // An icon given by the caller wins over the glyph. The glyph is drawn only when there is no
    // icon and its code is not 0; with neither, the disc stays empty.
    const QIcon icon =
        m_options.icon.isNull() && m_options.glyph != 0
            ? KitIcons::material(m_options.glyph, m_options.iconColor, m_options.iconSize)
            : m_options.icon;
    if (!icon.isNull()) disc->setPixmap(icon.pixmap(32, 32));
    column->addWidget(disc, 0, Qt::AlignHCenter);
    column->addSpacing(16);

    auto* title = new QLabel(m_options.title);
    m_title = title;
    title->setObjectName(QStringLiteral("confirmDialogTitle"));
    title->setFont(KitFont::plexSans(28, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color: #101828;"));
    column->addWidget(title);
    column->addSpacing(8);

    auto* message = new QLabel(m_options.message);
    message->setObjectName(QStringLiteral("confirmDialogMessage"));
    message->setFont(KitFont::plexSans(14));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("color: #667085;"));
    column->addWidget(message);
    // This comes after addWidget because the label needs its parent by then: setHidden(false) on a
    // label without one would open it as a window of its own.
    message->setHidden(m_options.message.isEmpty());
    // The note exists only when it has a text, and keyPressEvent takes a null m_typedNote to mean
    // that typing is not refused. It stays hidden until the first typed key.
    if (!m_options.typedNote.isEmpty()) {
        m_typedNote = new QLabel(m_options.typedNote);
        m_typedNote->setObjectName(QStringLiteral("confirmDialogTypedNote"));
        m_typedNote->setTextFormat(Qt::PlainText);
        m_typedNote->setFont(KitFont::plexSans(14, QFont::DemiBold));
        m_typedNote->setAlignment(Qt::AlignCenter);
        m_typedNote->setWordWrap(true);
        m_typedNote->setStyleSheet(QStringLiteral("color: %1;").arg(kDestructive.name()));
        column->addSpacing(12);
        column->addWidget(m_typedNote);
        m_typedNote->hide();
    }
    column->addSpacing(24);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // A message with one button has no cancel button at all.
    QPushButton* cancel = nullptr;
    if (!m_options.cancelText.isEmpty()) {
        cancel = flatButton(QStringLiteral("confirmDialogCancel"), m_options.cancelText,
                            m_options.cancelBg, m_options.cancelTextColor);
        buttons->addWidget(cancel, 1);
        connect(cancel, &QPushButton::clicked, this, [this] {
            // The signal goes out before the close request, so directly connected listeners run
            // before the host is asked to close the dialog.
            Q_EMIT answered(false);
            DialogHost::closeFor(this, false);
        });
    }
    auto* confirm = flatButton(QStringLiteral("confirmDialogConfirm"), m_options.confirmText,
                               m_options.confirmBg, m_options.confirmTextColor);
    buttons->addWidget(confirm, 1);
    column->addLayout(buttons);
    // The dialog opens on the answer the question has at hand, which Enter presses.
    const bool cancelAtHand = m_options.atHand == Confirmation::Answer::cancel && cancel;
    DialogHost::markMainButton(cancelAtHand ? cancel : confirm);

    connect(confirm, &QPushButton::clicked, this, [this] {
        Q_EMIT answered(true);
        DialogHost::closeFor(this, true);
    });
}

void ConfirmActionDialog::setTitle(const QString& title) {
    if (m_options.title == title) return;
    m_options.title = title;
    m_title->setText(title);
    // A new title may wrap onto more lines and so change the height that sizeHint() works out;
    // this tells the layout system to ask again.
    updateGeometry();
}

QSize ConfirmActionDialog::sizeHint() const {
    // At most 520 wide, less in a narrow window (beside the 8 the dialog host keeps at each
    // side), and as high as its texts need at that width.
    int width = kMaxWidth;
    // A host 400 wide gives 400 - 16 = 384, one 1000 wide gives 520. The minimum width comes last
    // and wins, so in a very narrow host the card can be wider than the room.
    if (const QWidget* host = parentWidget(); host && host->width() > 0)
        width = qMax(qMin(width, host->width() - 16), minimumSizeHint().width());
    const int height = layout() ? layout()->heightForWidth(width) : 0;
    return QSize(width, height > 0 ? height : QWidget::sizeHint().height());
}

void ConfirmActionDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The widget's own background is translucent, so the page shows through outside these rounded
    // corners.
    path.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(path, Qt::white);
}

// Keys arrive here when the focused button leaves them unhandled. Without a note, or for a key
// that types nothing, they take the usual way.
void ConfirmActionDialog::keyPressEvent(QKeyEvent* event) {
    if (!m_typedNote || !TypedKey::types(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Nothing typed goes under the message: the user is told at once. The focus leaves its
    // button, so that the Enter that ends a scan does not dismiss the message unread.
    m_typedNote->show();
    QWidget* focused = focusWidget();
    if (focused && focused != this && isAncestorOf(focused)) setFocus(Qt::OtherFocusReason);
    // Accepting the key keeps it from travelling on to the widgets behind the dialog.
    event->accept();
}

QCoro::Task<bool> ConfirmActionDialog::ask(Options options) {
    // Not a coroutine itself: the options move into the new dialog at once, and the task returned
    // is that of the other overload.
    return ask(new ConfirmActionDialog(std::move(options)));
}

void ConfirmActionDialog::inform(const QString& title, const QString& message) {
    Options options;
    options.glyph = KitIcons::Glyph::warning;
    options.iconColor = kDestructive;
    options.iconBg = kDestructiveBg;
    options.title = title;
    options.message = message;
    // The empty cancel text is what leaves "OK" as the only button; the typed note further down is
    // what turns on the refusal of typing.
    options.cancelText.clear();
    options.confirmText = QStringLiteral("OK");
    options.atHand = Confirmation::Answer::confirm;
    options.confirmBg = AppColor::primaryColor;
    options.typedNote = kTypedNotTaken;
    DialogHost::Options host;
    // 55 % of 255 is 140.25; adding 0.5 before the cut to a whole number rounds it to an alpha of
    // 140.
    host.barrier = QColor(0, 0, 0, int(0.55 * 255 + 0.5));
    host.dismissOnBarrierTap = false;
    auto* dialog = new ConfirmActionDialog(std::move(options));
    DialogHost::open(dialog, host);
}

QCoro::Task<bool> ConfirmActionDialog::ask(QWidget* dialog) {
    if (!dialog) co_return false;
    DialogHost::Options host;
    host.barrier = QColor(0, 0, 0, int(0.55 * 255 + 0.5));
    host.dismissOnBarrierTap = true;
    const QVariant answer = co_await DialogHost::openForResult(dialog, host);
    // Only a real bool counts as an answer. A close without a value gives an invalid QVariant and
    // so false, and the type check also stops toBool() from turning a number or a text into a yes.
    co_return answer.typeId() == QMetaType::Bool&& answer.toBool();
}
