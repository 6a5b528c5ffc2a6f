/*
 * Builds the frame around a page's content and runs its sliding drawer. The static makers all end
 * in one constructor, which lays a desktop frame out as a row with the drawer fixed in it, and the
 * other kinds as a column under a top bar. The bar's shadow and the scrim with the drawer stand
 * outside that column, so resizeEvent() and openDrawer() place them by hand. openDrawer() notes
 * which widget had the focus, and closeDrawer() gives it back.
 */
#include "custom/layout/main_page_frame.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/custom_header.h"
#include "custom/widgets/custom_nav_bar.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"
#include "platform/nav_item.h"
#include "platform/widgets/focus_handoff.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/tool_tip_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Darkens the page behind the sliding drawer; a tap on it closes the drawer.
class Scrim : public QWidget {
public:
    Scrim(QWidget* parent, std::function<void()> dismiss)
        : QWidget(parent), m_dismiss(std::move(dismiss)) {
        setObjectName(QStringLiteral("drawerOverlay"));
        // openDrawer() gives the scrim the focus, so that Escape reaches keyPressEvent().
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 0x8A));
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The drawer is a child of the scrim, and a press that it ignores is passed up to here.
        // Only a press with no child under it, beside the drawer, may dismiss.
        QWidget* child = childAt(event->position().toPoint());
        if (!child) m_dismiss();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            m_dismiss();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_dismiss;
};

// The top bar's shadow: a few pixels fading from a light grey into the content below the bar.
// It takes no input.
class BarShadow : public QWidget {
public:
    static constexpr int kHeight = 4;

    explicit BarShadow(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("topBarShadow"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, QColor(16, 24, 40, 40));
        // Both stops have the same colour and differ only in alpha, 40 down to 0, so the shadow
        // thins out without changing hue.
        fade.setColorAt(1, QColor(16, 24, 40, 0));
        p.fillRect(rect(), fade);
    }
};

QToolButton* iconButton(QWidget* parent, const QString& name, char16_t code, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QString(QChar(code)));
    button->setFont(MaterialGlyph::font(24));
    // The 24px radius below is half of 48, which makes the hover and pressed backgrounds round;
    // change the two together.
    button->setFixedSize(48, 48);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 24px; background: transparent;"
                       " color: #101828; }"
                       "QToolButton:hover { background: rgba(16, 24, 40, 0.06); }"
                       "QToolButton:pressed { background: rgba(16, 24, 40, 0.12); }"));
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(ToolTipText::plain(tip));
    // The button's text is a glyph's code point, which says nothing to a screen reader, so the tip
    // serves as its name.
    button->setAccessibleName(tip);
    return button;
}

void paintWhite(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
}
}  // namespace

MainPageFrame* MainPageFrame::desktop(QWidget* content, QWidget* parent) {
    return new MainPageFrame(Kind::Desktop, content, TopBar{}, parent);
}

MainPageFrame* MainPageFrame::tablet(QWidget* content, TopBar bar, QWidget* parent) {
    return new MainPageFrame(Kind::Tablet, content, std::move(bar), parent);
}

MainPageFrame* MainPageFrame::mobile(QWidget* content, TopBar bar, QWidget* parent) {
    return new MainPageFrame(Kind::Mobile, content, std::move(bar), parent);
}

// `page` must have no layout yet, as one is installed here. The frame is made without a parent and
// becomes a child of `page` in addWidget(). A tablet bar without a back arrow keeps the default
// `drawer = true` and so gets the menu button.
MainPageFrame* MainPageFrame::fillOpenedPage(QWidget* page, Kind kind, QWidget* content,
                                             const QString& title, bool backOnTablet) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    TopBar bar;
    bar.title = title;
    const auto back = [] { Navigator::instance().goBack(); };
    MainPageFrame* frame = nullptr;
    if (kind == Kind::Desktop) {
        frame = desktop(content);
    } else if (kind == Kind::Tablet) {
        if (backOnTablet) bar.onBack = back;
        frame = tablet(content, bar);
    } else {
        bar.drawer = false;
        bar.onBack = back;
        frame = mobile(content, bar);
    }
    outer->addWidget(frame);
    return frame;
}

MainPageFrame::MainPageFrame(Kind kind, QWidget* content, TopBar bar, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_content(content) {
    setObjectName(QStringLiteral("mainPageFrame"));
    CommonPieces::paintBackground(this, AppColor::bgcolor);
    // A page opened (from the drawer, after sign-in, or shown again) has the keyboard: its
    // search or first field, or the page itself; never the drawer's first entry, which the page
    // stack would give it and where Enter would open another page.
    FocusHandoff::focusOnShow(this, content);

    if (kind == Kind::Desktop) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        m_drawer = new CustomNavBar(NavItem::mainEntries(), this);
        row->addWidget(m_drawer);
        auto* column = new QVBoxLayout();
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        m_header = new CustomHeader(this);
        column->addWidget(m_header);
        column->addWidget(content, 1);
        row->addLayout(column, 1);
        // `bar` plays no part on a desktop, and m_topBar, m_overlay and m_barShadow stay null,
        // which the other methods test before using them.
        return;
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_topBar = buildTopBar(bar);
    column->addWidget(m_topBar);
    if (bar.header) {
        m_header = new CustomHeader(this);
        column->addWidget(m_header);
    }
    column->addWidget(content, 1);
    if (bar.shadow) {
        // Kept out of the column so that it takes no height and lies over the content's top edge;
        // raise() puts it above the content, and resizeEvent() gives it its place.
        m_barShadow = new BarShadow(this);
        m_barShadow->raise();
    }

    // A back arrow wins over the drawer, as in buildTopBar(). A frame with the arrow has no
    // m_drawer, and setDrawerSection() then does nothing.
    if (bar.drawer && !bar.onBack) {
        m_overlay = new Scrim(this, [this] { closeDrawer(); });
        m_drawer = new CustomNavBar(NavItem::mainEntries(), m_overlay);
        // A tap on a row closes the drawer before the row's page opens.
        connect(m_drawer, &CustomNavBar::entryTapped, this, &MainPageFrame::closeDrawer);
        // A child that was not hidden explicitly appears with its parent, so without this the page
        // would open with the scrim over it.
        m_overlay->hide();
    }
}

QWidget* MainPageFrame::buildTopBar(const TopBar& bar) {
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("topBar"));
    paintWhite(top);
    top->setFixedHeight(kTopBarHeight);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 0, 12, 0);
    row->setSpacing(8);
    if (bar.onBack) {
        QToolButton* back = iconButton(top, QStringLiteral("backButton"), MaterialGlyph::arrowBack,
                                       QStringLiteral("Back"));
        // The callback is copied into the lambda, because `bar` is a reference that does not
        // outlive the construction of the frame.
        connect(back, &QToolButton::clicked, this, [onBack = bar.onBack] { onBack(); });
        row->addWidget(back);
    } else if (bar.drawer) {
        QToolButton* menu = iconButton(top, QStringLiteral("drawerButton"), MaterialGlyph::menu,
                                       QStringLiteral("Open navigation menu"));
        connect(menu, &QToolButton::clicked, this, &MainPageFrame::openDrawer);
        row->addWidget(menu);
    } else {
        // With no button, the left margin of 4 and these 12 start the title 16 pixels in.
        row->addSpacing(12);
    }
    if (!bar.title.isEmpty()) {
        auto* title = new QLabel(bar.title, top);
        title->setObjectName(QStringLiteral("topBarTitle"));
        title->setFont(KitFont::plexSans(18, QFont::DemiBold));
        QPalette pal = title->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgba(0xFF101828));
        title->setPalette(pal);
        // The label's own width is ignored, so a long title is cut off instead of forcing the bar,
        // and the frame with it, to stay wide.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(title, 1);
    } else {
        row->addStretch(1);
    }
    for (QWidget* action : bar.actions) {
        action->setParent(top);
        row->addWidget(action, 0, Qt::AlignVCenter);
    }
    return top;
}

void MainPageFrame::setDrawerSection(const QString& route) {
    if (m_drawer) m_drawer->setPageSection(route);
}

bool MainPageFrame::isDrawerOpen() const {
    // isVisible() is also false while the frame itself is hidden, so a drawer left open on a
    // hidden page counts as closed.
    return m_overlay && m_overlay->isVisible();
}

void MainPageFrame::openDrawer() {
    if (!m_overlay) return;
    m_overlay->setGeometry(rect());
    m_drawer->setGeometry(0, 0, CustomNavBar::kWidth, height());
    // Noted only when the drawer is closed, and before setFocus() below moves the focus: a second
    // call while it is open would otherwise note the scrim or a drawer row as the place to return
    // to.
    if (!m_overlay->isVisible()) {
        QWidget* focused = window()->focusWidget();
        m_focusBeforeDrawer = focused != window() ? focused : nullptr;
    }
    m_overlay->show();
    m_overlay->raise();
    m_overlay->setFocus();
}

void MainPageFrame::closeDrawer() {
    if (!m_overlay) return;
    // Back where the person was (the menu button); a row that opens a page gives the focus to it.
    QWidget* before = m_focusBeforeDrawer;
    // m_focusBeforeDrawer is a QPointer, so a widget deleted while the drawer was open reads as
    // null here. One that is hidden or disabled by now is not handed the focus either.
    FocusHandoff::hide(m_overlay,
                       before && before->isVisible() && before->isEnabled() ? before : nullptr);
}

void MainPageFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_barShadow) m_barShadow->setGeometry(0, kTopBarHeight, width(), BarShadow::kHeight);
    // The overlay and its drawer are made together, so one test covers both. On a desktop the
    // drawer belongs to the row layout and must not be placed by hand.
    if (m_overlay) {
        m_overlay->setGeometry(rect());
        m_drawer->setGeometry(0, 0, CustomNavBar::kWidth, height());
    }
}
