#include "custom/layout/layout.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>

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
