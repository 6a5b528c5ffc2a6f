/*
 * Builds a labelled number field: a column with the label on top and, under it, a framed row of
 * minus button, value and plus button. Both constructors end in the one that takes a Style, which
 * does all the building. A press changes nothing here: it goes out as a signal, and the number
 * moves only when the owner calls setValue().
 */
#include "custom/widgets/stepper_field.h"

#include "custom/widgets/form_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// The pressed colour is derived from the background: darker(110) divides its HSV value by 1.1, so
// a value of 209 becomes about 190.
QPushButton* stepButton(const QString& name, KitIcons::Shape shape, const QColor& background,
                        const QColor& icon, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(KitIcons::painted(shape, icon, 18));
    button->setIconSize(QSize(18, 18));
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-radius: 8px; background: %1; }"
                       "QPushButton:pressed { background: %2; }")
            .arg(background.name(QColor::HexArgb), background.darker(110).name(QColor::HexArgb)));
    return button;
}

}  // namespace

StepperField::StepperField(const QString& label, int value, QWidget* parent)
    : StepperField(label, value, Style{}, parent) {}

StepperField::StepperField(const QString& label, int value, const Style& style, QWidget* parent)
    : QWidget(parent), m_value(value) {
    setObjectName(QStringLiteral("stepperField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);  // 5.7 in the design
    column->addWidget(new FormLabel(label, this));

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("stepperBox"));
    box->setFixedHeight(style.height);
    // QLabel is a QFrame too: without the object name in the selector the border rule would also
    // match the value label.
    box->setStyleSheet(
        QStringLiteral(
            "QFrame#stepperBox { background: %1; border: 1px solid %2; border-radius: 8px; }")
            .arg(style.fill.name(QColor::HexArgb), style.border.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(style.sidePadding, 0, style.sidePadding, 0);
    row->setSpacing(0);
    auto* minus = stepButton(QStringLiteral("stepperMinus"), KitIcons::Shape::Minus,
                             style.minusBackground, style.minusIcon, box);
    auto* plus = stepButton(QStringLiteral("stepperPlus"), KitIcons::Shape::Plus,
                            style.plusBackground, style.plusIcon, box);
    m_valueLabel = new QLabel(QString::number(m_value), box);
    m_valueLabel->setObjectName(QStringLiteral("stepperValue"));
    m_valueLabel->setAlignment(Qt::AlignCenter);
    m_valueLabel->setFont(KitFont::inter(16, QFont::Medium));
    m_valueLabel->setStyleSheet(
        QStringLiteral("color: #181D27; background: transparent; border: none;"));
    row->addWidget(minus);
    // Only the value stretches, so it takes the width the buttons leave and they stay at the ends.
    row->addWidget(m_valueLabel, 1);
    row->addWidget(plus);
    column->addWidget(box);

    connect(minus, &QPushButton::clicked, this, &StepperField::minusClicked);
    connect(plus, &QPushButton::clicked, this, &StepperField::plusClicked);
}

// Takes any number as it is, with no range check, and emits nothing, so an owner can call it from
// its click handlers without a loop.
void StepperField::setValue(int value) {
    m_value = value;
    m_valueLabel->setText(QString::number(value));
}
