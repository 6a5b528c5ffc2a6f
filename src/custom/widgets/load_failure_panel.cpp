/*
 * Shows a failed load in place of a list's rows: an icon, a title, an optional explanation and a
 * retry button whose press is only signalled, leaving the reload to the owner. Inside a scroll
 * area wider than its viewport, the panel pads its own sides so that its content stays centred in
 * the part on screen. Showing it finds that scroll area; from then on scrolling, range changes and
 * resizes all lead to keepInView. An event filter also keeps the wrapped labels tall enough for
 * their lines.
 */
#include "custom/widgets/load_failure_panel.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

LoadFailurePanel::LoadFailurePanel(const QString& what, QWidget* parent) : QWidget(parent) {
    setObjectName(u"loadFailure"_s);
    // It stands in place of a list's rows, on the list's white.
    setAutoFillBackground(true);
    // Auto-fill paints with the palette's Window colour, so that role is the one turned white.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(8);

    auto* icon = new QLabel;
    icon->setPixmap(KitIcons::material(0xE648, QColor::fromRgba(0xFF98A2B3), 40)
                        .pixmap(40, 40));  // signal_wifi_off
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);

    // `what` completes the sentence: "your sales" gives "We couldn't load your sales". As plain
    // text, any markup in it shows literally.
    m_title = new QLabel(u"We couldn't load "_s + what);
    m_title->setObjectName(u"loadFailureTitle"_s);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(KitFont::inter(15, QFont::Medium));
    m_title->setStyleSheet(u"color: #344054;"_s);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);

    m_text = new QLabel;
    m_text->setObjectName(u"loadFailureText"_s);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(KitFont::inter(13));
    m_text->setStyleSheet(u"color: #667085;"_s);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    column->addWidget(m_text);

    m_retry = new QPushButton(u"Retry"_s);
    m_retry->setObjectName(u"loadFailureRetry"_s);
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setFont(KitFont::inter(13, QFont::DemiBold));
    m_retry->setFixedHeight(38);
    m_retry->setIcon(KitIcons::material(0xE5D5, Qt::white, 18));  // refresh
    m_retry->setStyleSheet(
        u"QPushButton { background: %1; color: white; border: none; border-radius: 8px; "
        "padding: 0 16px; }"_s.arg(AppColor::primaryColor.name()));
    column->addSpacing(8);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    connect(m_retry, &QPushButton::clicked, this, &LoadFailurePanel::retryRequested);
    m_title->installEventFilter(this);
    m_text->installEventFilter(this);
}

// The scroll area is looked up at each show, since the panel may have been given another parent
// since the last one.
void LoadFailurePanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    watchStrip();
    keepInView();
}

void LoadFailurePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    keepInView();
}

void LoadFailurePanel::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    keepInView();
}

// Follows the nearest scroll area above the panel. Finding the same one again returns early, so
// repeated shows don't pile up connections; a different one is released before the new one is
// taken.
void LoadFailurePanel::watchStrip() {
    QScrollArea* strip = nullptr;
    for (QWidget* w = parentWidget(); w && !strip; w = w->parentWidget())
        strip = qobject_cast<QScrollArea*>(w);
    if (strip == m_strip) return;
    if (m_strip) {
        m_strip->horizontalScrollBar()->disconnect(this);
        m_strip->viewport()->removeEventFilter(this);
    }
    m_strip = strip;
    if (!strip) return;
    connect(strip->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &LoadFailurePanel::keepInView);
    // The range can change while the scroll position stays put, which valueChanged would not
    // report.
    connect(strip->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &LoadFailurePanel::keepInView);
    strip->viewport()->installEventFilter(this);
}

// Turns the parts of the panel beyond the viewport's sides into margins. A panel 1000 wide in a
// viewport 400 wide, scrolled by 300, has `at` = -300: left is 300, right is -300 + 1000 - 400 =
// 300, and 400 remain for the content. Hidden or outside a scroll area, both margins go back to 0.
void LoadFailurePanel::keepInView() {
    int left = 0;
    int right = 0;
    if (m_strip && isVisible()) {
        const QWidget* viewport = m_strip->viewport();
        const int at = mapTo(viewport, QPoint(0, 0)).x();
        left = std::clamp(-at, 0, width());
        // Capping at what `left` leaves keeps the two margins from adding up to more than the
        // panel's width.
        right = std::clamp(at + width() - viewport->width(), 0, width() - left);
    }
    // Margins are set only when they differ, because a change lays the panel out again and can
    // lead back here.
    const QMargins now = contentsMargins();
    if (now.left() != left || now.right() != right)
        setContentsMargins(left, now.top(), right, now.bottom());
}

bool LoadFailurePanel::eventFilter(QObject* watched, QEvent* event) {
    if (m_strip && watched == m_strip->viewport() && event->type() == QEvent::Resize) keepInView();
    // A wrapped text keeps every line: the lists' state areas lay their panel out at its size
    // hint, which counts one line.
    if (event->type() == QEvent::Resize && (watched == m_title || watched == m_text)) {
        auto* label = static_cast<QLabel*>(watched);
        // The height depends on the width just given, so it is worked out again at each resize. A
        // result of 0 or less gives no usable height, and an unchanged one is skipped so that the
        // resize it causes doesn't repeat.
        const int needed = label->heightForWidth(label->width());
        if (needed > 0 && needed != label->minimumHeight()) label->setMinimumHeight(needed);
    }
    return QWidget::eventFilter(watched, event);
}

// Blank text, spaces included, hides the label so it takes no room; failure() still returns the
// text as given.
void LoadFailurePanel::setFailure(const QString& text) {
    m_text->setText(text);
    m_text->setVisible(!text.trimmed().isEmpty());
}

QString LoadFailurePanel::title() const {
    return m_title->text();
}

QString LoadFailurePanel::failure() const {
    return m_text->text();
}
