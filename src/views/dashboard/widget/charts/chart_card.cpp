/*
 * Paints the dashboard's white card and the pill that sits in its header. The card stacks a header
 * row and a body in one column; the pill measures, cuts and draws its own text, and opens a menu
 * when it has choices. Picking a choice only emits chosen: the pill's text stays as it was until
 * its owner calls setText().
 */
#include "views/dashboard/widget/charts/chart_card.h"

#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_menu.h"
#include "platform/widgets/tool_tip_text.h"
#include "utils/menu_text.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

ChartCard::ChartCard(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(u"chartCard"_s);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(20, 20, 20, 20);
    m_column->setSpacing(16);
    m_header = new QHBoxLayout;
    m_header->setSpacing(12);
    m_title = new QLabel(title);
    m_title->setObjectName(u"chartCardTitle"_s);
    m_title->setFont(KitFont::plexSans(16, QFont::Medium));
    m_title->setStyleSheet(u"color: #101828;"_s);
    m_header->addWidget(m_title, 1);
    m_column->addLayout(m_header);
}

void ChartCard::setHeaderControl(QWidget* widget) {
    m_header->addWidget(widget, 0, Qt::AlignVCenter);
}

void ChartCard::setBody(QWidget* body, int stretch) {
    m_column->addWidget(body, stretch);
}

void ChartCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(box, Qt::white);
}

// ---------------------------------------------------------------- pill

namespace {
// The pill's width adds up as 12 before the text, 4 between text and arrow, kArrow, and 8 at the
// end. The size hints, textRoom() and paintEvent() all repeat this sum and must change together.
constexpr int kArrow = 14;
constexpr qreal kMaxText = 160;  // longer texts are cut, with the whole text on hover
}  // namespace

ChartPill::ChartPill(const QString& text, const QStringList& choices, QWidget* parent)
    : QWidget(parent), m_text(text), m_choices(choices) {
    setObjectName(u"chartPill"_s);
    setFont(KitFont::plexSans(12, QFont::Medium));
    // As wide as its text up to the most; narrower where its row is short of room.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    updateToolTip();
    // Without choices the pill takes neither focus nor the hand cursor.
    if (!m_choices.isEmpty()) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
}

void ChartPill::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    // The new text may need another tooltip, another width and a repaint; if the layout then
    // resizes the pill, resizeEvent() works out the tooltip again.
    updateToolTip();
    updateGeometry();
    update();
}

QSize ChartPill::sizeHint() const {
    const QFontMetricsF fm(font());
    // Rounded up, with 1 to spare, so that rounding does not cut a text that fits: 40.2 gives 42,
    // a pill 80 wide, and textRoom() returns 42 again.
    const int textWidth =
        int(std::ceil(std::min<qreal>(kMaxText, fm.horizontalAdvance(m_text)))) + 1;
    return {12 + textWidth + 4 + kArrow + 8, 30};
}

QSize ChartPill::minimumSizeHint() const {
    // Its first letters and the ellipsis, or the whole text when shorter.
    const QFontMetricsF fm(font());
    const qreal least =
        std::min(fm.horizontalAdvance(m_text.left(3) + u'…'), fm.horizontalAdvance(m_text));
    // Capped by sizeHint() so that the minimum cannot exceed the preferred width.
    return {std::min(12 + int(std::ceil(least)) + 1 + 4 + kArrow + 8, sizeHint().width()), 30};
}

qreal ChartPill::textRoom() const {
    return width() - 12 - 4 - kArrow - 8;
}

void ChartPill::updateToolTip() {
    // The whole text on hover whenever the pill cuts it.
    const qreal room = std::min<qreal>(kMaxText, textRoom());
    setToolTip(ToolTipText::plain(
        QFontMetricsF(font()).horizontalAdvance(m_text) > room ? m_text : QString()));
}

void ChartPill::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateToolTip();
}

void ChartPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moved in by half the pen's width so that the border lies wholly inside the widget. At a
    // height of 30 the box is 29 high and its ends get a radius of 14.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor::fromRgba(0xFFE0E0E0), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    const QRectF textBox(12, 0, textRoom(), height());
    p.setPen(m_choices.isEmpty() ? QColor::fromRgba(0xFF101828) : QColor(Qt::black));
    p.setFont(font());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(font()).elidedText(m_text, Qt::ElideRight, textBox.width()));

    // The small down arrow.
    const QPointF centre(width() - 8 - kArrow / 2.0, height() / 2.0 + 1);
    QPainterPath arrow;
    arrow.moveTo(centre + QPointF(-4, -2));
    arrow.lineTo(centre + QPointF(4, -2));
    arrow.lineTo(centre + QPointF(0, 2.5));
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(m_choices.isEmpty() ? QColor::fromRgba(0xFF616161) : QColor::fromRgba(0xFF424242));
    p.drawPath(arrow);
}

KitMenu* ChartPill::openMenu() {
    if (m_choices.isEmpty()) return nullptr;
    auto* menu = new KitMenu(this);
    menu->setObjectName(objectName() + u"Menu"_s);
    menu->setFont(KitFont::plexSans(12));
    for (const QString& choice : std::as_const(m_choices)) {
        QAction* action = menu->addAction(MenuText::literal(choice));
        action->setCheckable(true);
        // Checks the entry equal to the shown text; if the text is not among the choices, none is
        // checked.
        action->setChecked(choice == m_text);
        QPointer<ChartPill> self(this);
        // Carries the choice itself, because the action's text went through MenuText::literal()
        // and may differ from it. The guarded pointer covers a pill that is gone by then.
        connect(action, &QAction::triggered, menu, [self, choice] {
            if (self) Q_EMIT self->chosen(choice);
        });
    }
    menu->popupCardAt(mapToGlobal(QPoint(0, height() + 4)));
    return menu;
}

void ChartPill::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the pill cancels the tap; for a label-only pill openMenu() returns null
    // and nothing opens.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openMenu();
    QWidget::mouseReleaseEvent(event);
}

void ChartPill::keyPressEvent(QKeyEvent* event) {
    // Handled keys stop here; a label-only pill passes them on to QWidget.
    if (!m_choices.isEmpty() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                                 event->key() == Qt::Key_Enter)) {
        openMenu();
        return;
    }
    QWidget::keyPressEvent(event);
}
