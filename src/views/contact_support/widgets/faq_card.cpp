/*
 * Shows the controller's questions as rows that unfold, and glides the card to its new height when
 * they open or close. A tap does not open a row directly: it goes to the controller, whose change
 * signal comes back to the card, which sets the rows from the list and measures the content. While
 * the animation runs, a stored height replaces the measured one in the sizes reported to the
 * parent layout; once it ends, the card follows its content again.
 */
#include "views/contact_support/widgets/faq_card.h"

#include "controllers/contact_support/contact_support_controller.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"

#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr char16_t kAdd = 0xe145;
constexpr char16_t kRemove = 0xe15b;

// Ease in and out: the cubic curve through (0.42, 0) and (0.58, 1).
QEasingCurve easeInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}
}  // namespace

// ---------------------------------------------------------------- row

FaqRow::FaqRow(const QString& question, const QString& answer, bool compact, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"faqRow"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, compact ? 14 : 18, 0, compact ? 14 : 18);
    column->setSpacing(8);
    auto* line = new QHBoxLayout;
    line->setSpacing(12);
    m_question = new QLabel(question);
    m_question->setObjectName(u"faqQuestion"_s);
    m_question->setWordWrap(true);
    m_question->setFont(KitFont::inter(compact ? 15 : 16, QFont::Medium));
    m_question->setStyleSheet(u"color: #101828;"_s);
    line->addWidget(m_question, 1);
    m_sign = new QLabel;
    m_sign->setObjectName(u"faqSign"_s);
    m_sign->setFont(MaterialGlyph::font(22));
    m_sign->setStyleSheet(u"color: #667085;"_s);
    line->addWidget(m_sign, 0, Qt::AlignTop);
    column->addLayout(line);
    m_answer = new QLabel(answer);
    m_answer->setObjectName(u"faqAnswer"_s);
    m_answer->setWordWrap(true);
    m_answer->setFont(KitFont::inter(compact ? 13 : 14, QFont::Normal));
    m_answer->setStyleSheet(u"color: #475467;"_s);
    column->addWidget(m_answer);
    setOpen(false);
}

// Hiding the answer takes it out of the row's column, so the row needs only the height of the
// question line. The card relies on this when it measures its content.
void FaqRow::setOpen(bool open) {
    m_open = open;
    m_answer->setVisible(open);
    m_sign->setText(MaterialGlyph::text(open ? kRemove : kAdd));
    m_sign->setAccessibleName(open ? u"Open"_s : u"Closed"_s);
}

void FaqRow::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the row and let go outside does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void FaqRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- card

FaqCard::FaqCard(ContactSupportController* controller, SupportKit::Variant variant, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_animation(new QVariantAnimation(this)) {
    setObjectName(u"faqCard"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        u"#faqCard { background: white; border: 1px solid #EAECF0; border-radius: 12px; }"_s);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    const bool compact = variant == SupportKit::Variant::Mobile;
    // The rows are laid out at their full height inside the card, which shows as much of them as
    // its (animated) height allows.
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(compact ? 16 : 24, compact ? 16 : 24, compact ? 16 : 24,
                               compact ? 8 : 12);
    column->setSpacing(0);
    auto* heading = new QLabel(u"Frequently Asked Questions"_s);
    heading->setObjectName(u"faqHeading"_s);
    heading->setWordWrap(true);
    heading->setFont(KitFont::inter(compact ? 18 : 20, QFont::DemiBold));
    heading->setStyleSheet(u"color: #101828;"_s);
    column->addWidget(heading);
    column->addSpacing(8);
    const QList<FaqItem> items = controller ? controller->faqs() : QList<FaqItem>();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) {
            auto* line = new QFrame;
            line->setFixedHeight(1);
            line->setStyleSheet(u"background: #EAECF0; border: none;"_s);
            column->addWidget(line);
        }
        auto* row = new FaqRow(items[i].question, items[i].answer, compact);
        // The index is fixed here, so row i has to stand for item i of the controller's list for
        // as long as the card lives.
        connect(row, &FaqRow::tapped, this, [this, i] {
            if (m_controller) m_controller->openOnly(int(i));
        });
        column->addWidget(row);
        m_rows.append(row);
    }
    syncRows();

    m_animation->setDuration(kResizeMs);
    m_animation->setEasingCurve(easeInOut());
    // Each step stores the height and makes the parent layout ask for it again. The layout then
    // resizes the card; the animation does not set the geometry itself.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shownHeight = value.toInt();
        updateGeometry();
    });
    // Dropping the stored height lets the content decide again, which a later change of width
    // needs.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_shownHeight.reset();
        updateGeometry();
    });
    if (m_controller)
        connect(m_controller, &ContactSupportController::faqsChanged, this, &FaqCard::itemsChanged);
}

// Only the open flags are read again here; rows past the end of a shorter list are closed.
void FaqCard::syncRows() {
    const QList<FaqItem> items = m_controller ? m_controller->faqs() : QList<FaqItem>();
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setOpen(i < items.size() && items[i].isOpen);
}

int FaqCard::contentHeight(int width) const {
    return m_content->layout()->totalHeightForWidth(width);
}

int FaqCard::heightForWidth(int width) const {
    return m_shownHeight.value_or(contentHeight(width));
}

QSize FaqCard::sizeHint() const {
    const int w = width() > 0 ? width() : 600;
    return {w, heightForWidth(w)};
}

// Zero lets the parent layout make the card lower than its content, as the heights in the middle
// of an animation require.
QSize FaqCard::minimumSizeHint() const {
    return {0, 0};
}

void FaqCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The content keeps its full height even while the card is lower. Qt clips a child to its
    // parent, so the rest stays hidden.
    m_content->setGeometry(0, 0, width(), contentHeight(width()));
}

void FaqCard::itemsChanged() {
    // The list reports each replaced item and then the whole change: follow them all at once,
    // from the height shown before the first.
    if (!m_resizeFrom) {
        // A set value also means that a start is already queued, so two signals in one turn lead
        // to one animation. If a run from 300 to 420 stands at 350 when the next change comes, the
        // new run begins at 350.
        m_resizeFrom = m_shownHeight.value_or(height());
        QTimer::singleShot(0, this, &FaqCard::startResize);
    }
    syncRows();
    m_content->setGeometry(0, 0, width(), contentHeight(width()));
}

void FaqCard::startResize() {
    const int from = m_resizeFrom.value_or(height());
    m_resizeFrom.reset();
    const int to = contentHeight(width());
    m_animation->stop();
    // With an equal height or a hidden card there is nothing to animate. The stored height of an
    // interrupted run must go too, or the card would stay stuck at it.
    if (from == to || !isVisible()) {
        m_shownHeight.reset();
        updateGeometry();
        return;
    }
    // Stored before the run starts, so that a layout pass in between still gets the old height and
    // the card does not jump.
    m_shownHeight = from;
    m_animation->setStartValue(from);
    m_animation->setEndValue(to);
    m_animation->start();
}
