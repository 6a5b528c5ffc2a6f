/*
 * Supplies the shells that support pages are built from: the frame for each variant, a page body
 * with or without scrolling, the path line above a card, and a holder that limits a card's width.
 * The page builders return widgets without a parent, so the caller has to place them. The holder
 * has no layout of its own: it answers size questions on its child's behalf, caps the width by
 * that of the window, and sets the child's geometry itself when it is resized or the child's size
 * needs change.
 */
#include "views/contact_support/widgets/support_kit.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"
#include "platform/widgets/navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace SupportKit {

void paint(QWidget* widget, const QColor& color) {
    CommonPieces::paintBackground(widget, color);
}

MainPageFrame* frame(Variant variant, QWidget* content, const Bar& bar) {
    // The desktop frame is given no bar, so a title or back action passed with this variant has no
    // effect.
    if (variant == Variant::Desktop) return MainPageFrame::desktop(content);
    MainPageFrame::TopBar top;
    top.title = bar.title;
    top.onBack = bar.onBack;
    top.drawer = !bar.onBack;
    QWidget* balance = nullptr;
    if (bar.centred) {
        // As wide as the button at the start, so that the title sits in the middle of the bar.
        balance = new QWidget;
        balance->setFixedSize(48 - 12 + 4, 1);
        top.actions = {balance};
    }
    MainPageFrame* made = variant == Variant::Tablet ? MainPageFrame::tablet(content, top)
                                                     : MainPageFrame::mobile(content, top);
    if (bar.centred) {
        // The label belongs to the finished frame and is looked up by its object name; if none is
        // found, the alignment stays as the frame made it.
        if (auto* title = made->topBar()->findChild<QLabel*>(u"topBarTitle"_s))
            title->setAlignment(Qt::AlignCenter);
    }
    return made;
}

QMargins pageMargins() {
    return AppPadding::pagePadding;
}

QWidget* plainPage(QWidget* inner, const QMargins& margins) {
    auto* page = new QWidget;
    page->setObjectName(u"supportPageBody"_s);
    paint(page, AppColor::bgcolor);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(margins);
    column->setSpacing(0);
    column->addWidget(inner);
    return page;
}

QScrollArea* scrollingPage(QWidget* inner, const QMargins& margins) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"supportScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width, so its text wraps instead of running out sideways,
    // where no scroll bar is shown.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(plainPage(inner, margins));
    paint(scroll->viewport(), AppColor::bgcolor);
    return scroll;
}

QWidget* pathAndCard(QWidget* pathLine, QWidget* card, bool cardFills) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(pathLine);
    column->addWidget(card, cardFills ? 1 : 0);
    return holder;
}

// For a widget not yet placed in a window this is the width of its topmost ancestor, or its own,
// so a value read early can change later.
int windowWidth(const QWidget* widget) {
    const QWidget* top = widget->window();
    return top ? top->width() : widget->width();
}

int tabletCap(int windowWidth) {
    return windowWidth >= 900 ? 820 : 720;
}

void goBack() {
    Navigator::instance().goBack();
}

void closePage() {
    Navigator::instance().back();
}

}  // namespace SupportKit

// ---------------------------------------------------------------- CappedBox

CappedBox::CappedBox(QWidget* child, Cap cap, bool centred, QWidget* parent)
    : QWidget(parent), m_child(child), m_cap(std::move(cap)), m_centred(centred) {
    // The holder becomes the child's parent and so owns it. As no layout is installed here, Qt
    // reports the child's size changes to the holder as layout requests.
    child->setParent(this);
    QSizePolicy policy(QSizePolicy::Expanding, child->sizePolicy().verticalPolicy());
    policy.setHeightForWidth(child->hasHeightForWidth());
    setSizePolicy(policy);
}

CappedBox* CappedBox::fixed(QWidget* child, int cap, bool centred) {
    return new CappedBox(
        child, [cap](int) { return cap; }, centred);
}

int CappedBox::currentCap() const {
    return m_cap(SupportKit::windowWidth(this));
}

bool CappedBox::hasHeightForWidth() const {
    return m_child->hasHeightForWidth();
}

int CappedBox::heightForWidth(int width) const {
    // The child is measured at the width it will really get. Offered 1000 with a cap of 720, the
    // holder asks for the height at 720; wrapped text measured at 1000 could come out too low and
    // be cut.
    const int w = std::min(width, currentCap());
    return m_child->hasHeightForWidth() ? m_child->heightForWidth(w) : m_child->sizeHint().height();
}

QSize CappedBox::sizeHint() const {
    const QSize hint = m_child->sizeHint();
    return {std::min(hint.width(), currentCap()), hint.height()};
}

QSize CappedBox::minimumSizeHint() const {
    const QSize min = m_child->minimumSizeHint();
    return {std::min(min.width(), currentCap()), min.height()};
}

void CappedBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool CappedBox::event(QEvent* event) {
    // The new size is passed up to the parent layout, and the child is also placed at once,
    // because the parent may leave the holder's size as it is and then no resize event follows.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void CappedBox::place() {
    // With a width of 1000 and a cap of 720, a centred child starts at (1000 - 720) / 2 = 140.
    // Below the cap the child gets the whole width and starts at 0.
    const int w = std::min(width(), currentCap());
    const int x = m_centred ? (width() - w) / 2 : 0;
    m_child->setGeometry(x, 0, w, height());
}

// ---------------------------------------------------------------- PathLine

namespace {
// A crumb that can be tapped: grey, with a hand cursor.
class CrumbLink : public QLabel {
public:
    CrumbLink(const QString& text, std::function<void()> action)
        : QLabel(text), m_action(std::move(action)) {
        setObjectName(u"pathCrumb"_s);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_action)
            m_action();
    }

private:
    std::function<void()> m_action;
};
}  // namespace

PathLine::PathLine(const QList<Crumb>& crumbs, QWidget* parent) : QWidget(parent) {
    setObjectName(u"pathLine"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const QFont font = KitFont::inter(14, QFont::Medium);
    for (qsizetype i = 0; i < crumbs.size(); ++i) {
        const Crumb& crumb = crumbs.at(i);
        if (i > 0) {
            auto* chevron = new QLabel(MaterialGlyph::text(MaterialGlyph::chevronRight));
            chevron->setFont(MaterialGlyph::font(18));
            chevron->setStyleSheet(u"color: #98A2B3;"_s);
            row->addWidget(chevron);
        }
        // The action, not the place in the row, decides a crumb's class, object name and colour:
        // one without an action looks like the current page even in the middle.
        QLabel* label =
            crumb.action ? new CrumbLink(crumb.text, crumb.action) : new QLabel(crumb.text);
        if (!crumb.action) label->setObjectName(u"pathCurrent"_s);
        label->setFont(font);
        label->setStyleSheet(crumb.action ? u"color: %1;"_s.arg(AppColor::grey.name())
                                          : u"color: #101828;"_s);
        row->addWidget(label);
    }
    // Takes the spare width, so the crumbs stay together at the left.
    row->addStretch(1);
}
