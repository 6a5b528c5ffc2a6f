/*
 * Holds an optional child without a layout: the constructor fixes the sides that were given,
 * sizeHint takes the others from the child, and resizeEvent stretches the child over the box.
 */
#include "custom/widgets/sized_box.h"

SizedBox::SizedBox(std::optional<int> width, std::optional<int> height, QWidget* child,
                   QWidget* parent)
    : QWidget(parent), m_width(width), m_height(height), m_child(child) {
    setObjectName(QStringLiteral("sizedBox"));
    if (m_child) m_child->setParent(this);
    setSizePolicy(m_width ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                  m_height ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    // Clamped because a widget's size cannot be negative: -5 becomes 0.
    if (m_width) setFixedWidth(std::max(0, *m_width));
    if (m_height) setFixedHeight(std::max(0, *m_height));
}

bool SizedBox::isZeroSize() const {
    return m_width.value_or(0) == 0 && m_height.value_or(0) == 0;
}

QSize SizedBox::sizeHint() const {
    // A plain widget without a layout hints (-1, -1); expanding to zero turns that into an empty
    // size.
    const QSize inner = m_child ? m_child->sizeHint().expandedTo(QSize(0, 0)) : QSize(0, 0);
    return QSize(m_width.value_or(inner.width()), m_height.value_or(inner.height()));
}

void SizedBox::resizeEvent(QResizeEvent*) {
    if (m_child) m_child->setGeometry(rect());
}
