#include "custom/layout/layout.h"

#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>

#include <optional>

namespace {
// Where the keyboard focus is inside a variant, told by what another variant of the page has
// too: the named control that holds it (the focused widget itself, or the named widget it is the
// editor of, as the line edit of a form's text field), the kind of widget focused, and the caret
// of a line edit.
struct FocusSpot {
    QString control;
    QByteArray kind;
    int caret = -1;
};

std::optional<FocusSpot> focusSpotIn(const QWidget* variant) {
    QWidget* focused = variant->window()->focusWidget();
    if (!focused || !variant->isAncestorOf(focused)) return std::nullopt;
    QWidget* control = focused;
    if (control->objectName().isEmpty()) control = control->parentWidget();
    if (control == variant || control->objectName().isEmpty()) return std::nullopt;
    FocusSpot spot{control->objectName(), focused->metaObject()->className()};
    if (const auto* edit = qobject_cast<const QLineEdit*>(focused))
        spot.caret = edit->cursorPosition();
    return spot;
}

// Gives the focus to the same spot in `variant`, when it has exactly one control of that name,
// which is, or directly holds, a widget of that kind that takes the focus.
void takeFocusSpot(QWidget* variant, const FocusSpot& spot) {
    const QList<QWidget*> controls = variant->findChildren<QWidget*>(spot.control);
    if (controls.size() != 1) return;
    QList<QWidget*> candidates{controls.first()};
    candidates += controls.first()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : std::as_const(candidates)) {
        if (w->metaObject()->className() != spot.kind || w->focusPolicy() == Qt::NoFocus ||
            !w->isEnabled() || !w->isVisibleTo(variant))
            continue;
        w->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && spot.caret >= 0)
            edit->setCursorPosition(qMin(spot.caret, int(edit->text().size())));
        return;
    }
}
}  // namespace

Layout::Layout(Factory mobile, Factory tablet, Factory desktop, QWidget* parent)
    : QWidget(parent),
      m_factories{std::move(mobile), std::move(tablet), std::move(desktop)},
      m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("layout"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSizeConstraint(QLayout::SetNoConstraint);
}

QSize Layout::sizeHint() const {
    const QWidget* shown = currentWidget();
    return shown ? shown->sizeHint() : QSize(0, 0);
}

QSize Layout::minimumSizeHint() const {
    return QSize(0, 0);
}

Layout::Variant Layout::variantFor(std::optional<double> maxWidth) {
    if (!maxWidth) return Variant::Desktop;
    if (*maxWidth < kTabletFrom) return Variant::Mobile;
    if (*maxWidth < kDesktopFrom) return Variant::Tablet;
    return Variant::Desktop;
}

QWidget* Layout::variantWidget(Variant variant) const {
    return m_built[int(variant)];
}

std::optional<double> Layout::offeredWidth() const {
    // Inside a scroller that lets its content grow sideways the width is unbounded.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
            if (!scroll->widgetResizable() &&
                scroll->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                return std::nullopt;
            break;
        }
    }
    return double(width());
}

void Layout::choose() {
    const Variant wanted = variantFor(offeredWidth());
    if (m_chosen && wanted == m_current) return;
    const QWidget* leaving = currentWidget();
    const std::optional<FocusSpot> focus = leaving ? focusSpotIn(leaving) : std::nullopt;
    // A width class is always shown by a variant built for it now: the one shown before goes,
    // with whatever it held, and comes back built anew when its width class returns.
    for (int i = 0; i < 3; ++i) {
        if (i == int(wanted) || !m_built[i]) continue;
        m_stack->removeWidget(m_built[i]);
        m_built[i]->hide();
        m_built[i]->deleteLater();
        m_built[i] = nullptr;
    }
    const int index = int(wanted);
    if (!m_built[index]) {
        m_built[index] = m_factories[index]();
        m_built[index]->setParent(this);
        m_stack->addWidget(m_built[index]);
    }
    m_stack->setCurrentWidget(m_built[index]);
    if (focus) takeFocusSpot(m_built[index], *focus);
    const bool changed = m_chosen && wanted != m_current;
    m_current = wanted;
    m_chosen = true;
    if (changed) Q_EMIT variantChanged(wanted);
}

void Layout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    choose();
}

void Layout::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    choose();
}
