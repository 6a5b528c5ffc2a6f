/*
 * Builds a push button whose name and down chevron are child widgets in an inner row, while the
 * button's own text stays unset. Setting the label feeds one string to the child, the tooltip and
 * the accessible name, then makes the parent layout ask again for the size hints, whose widths
 * come from that row.
 */
#include "views/pos/widget/pos_category_button.h"

#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/tool_tip_text.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kCategoryArrowSize = 16;
const QColor kCategoryInk = QColor::fromRgb(0x344054);
}  // namespace

PosCategoryButton::PosCategoryButton(QWidget* parent) : QPushButton(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(8);
    m_label = new ElidedLabel(QString(), this);
    m_label->setObjectName(u"posCategoryLabel"_s);
    m_label->setColor(kCategoryInk);
    auto* arrow = new QLabel(this);
    arrow->setObjectName(u"posCategoryArrow"_s);
    arrow->setFixedSize(kCategoryArrowSize, kCategoryArrowSize);
    arrow->setPixmap(
        KitIcons::painted(KitIcons::Shape::ChevronDown, kCategoryInk, kCategoryArrowSize)
            .pixmap(kCategoryArrowSize, kCategoryArrowSize));
    // Presses and hovers over the name and the chevron are the button's.
    for (QWidget* part : {static_cast<QWidget*>(m_label), static_cast<QWidget*>(arrow)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The stretch gives spare width to the name, so the chevron stays at the right edge.
    row->addWidget(m_label, 1);
    row->addWidget(arrow);
}

QString PosCategoryButton::label() const {
    return m_label->text();
}

void PosCategoryButton::setLabel(const QString& label) {
    m_label->setText(label);
    setToolTip(ToolTipText::plain(label));
    setAccessibleName(label);
    updateGeometry();
}

QSize PosCategoryButton::sizeHint() const {
    // The whole name, the chevron and the margins.
    return {std::min(layout()->sizeHint().width(), kMaxWidth), QPushButton::sizeHint().height()};
}

// A row needing 90 may shrink no further than 90, not 120; one needing 400 hints 280 and can
// shrink to 120.
QSize PosCategoryButton::minimumSizeHint() const {
    return {std::min(sizeHint().width(), kMinWidth), QPushButton::sizeHint().height()};
}
