/*
 * Keeps a line edit and an external text controller in step, and fades the field's look between
 * idle and active. Typing goes from the edit to the controller, and changes of the controller's
 * text come back through its textChanged signal. Both paths end in updateHasText, which, like the
 * focus changes caught by the event filter, leads to animateToState. The animation writes m_level
 * at each step and asks for a repaint, and paintEvent turns that level into the halo's opacity and
 * the border's colour.
 */
#include "custom/widgets/auth_text_field.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/material_glyph.h"
#include "platform/auth_text_controller.h"
#include "platform/widgets/font_loader.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {
const QColor kIdleBorder = QColor::fromRgba(0xFFEEEEEE);
const QColor kActiveBorder = QColor::fromRgba(0xFF879FEF);
const QColor kHalo = QColor::fromRgba(0xFFDCE4FC);
// Has to stay below kHaloMargin: the field is inset by 4.5 and the halo grows back by 3.69, so
// 0.81 pixels remain and the widget's edge does not cut it.
constexpr qreal kHaloSpread = 3.69;

// Blends each channel linearly, alpha included: t = 0 gives `from`, t = 1 gives `to`. Halfway, a
// red of 238 and one of 135 give about 187. Keep t within 0 to 1, as QColor takes no channels
// outside that range.
QColor mix(const QColor& from, const QColor& to, qreal t) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}
}  // namespace

AuthTextField::AuthTextField(const QString& hint, char16_t prefixIcon, bool obscure,
                             AuthTextController* controller, QAbstractButton* suffix, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_icon(new QLabel(this)), m_suffix(suffix),
      m_animation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("authTextField"));
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kHaloMargin + 12, kHaloMargin, kHaloMargin + 8, kHaloMargin);
    row->setSpacing(10);

    m_icon->setObjectName(QStringLiteral("authTextFieldIcon"));
    m_icon->setFont(MaterialGlyph::font(18));
    m_icon->setText(MaterialGlyph::text(prefixIcon));
    m_icon->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColor::primaryColor.name()));
    m_icon->setFixedWidth(20);
    row->addWidget(m_icon);

    QFont textFont(FontLoader::kUrbanist);
    textFont.setPixelSize(14);
    // The fixed height below is worked out from the font's metrics, so the font has to be set
    // first.
    m_edit->setFont(textFont);
    m_edit->setPlaceholderText(hint);
    m_edit->setFrame(false);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; padding: 0px;"
                                         " color: #101828; lineedit-password-character: 8226; }"));
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(0xFFBDBDBD));
    m_edit->setPalette(palette);
    // 14 pixels above and below the text.
    m_edit->setFixedHeight(m_edit->fontMetrics().height() + 28);
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1);

    // The suffix may be null. Otherwise the field becomes its parent and so deletes it along with
    // itself.
    if (m_suffix) {
        m_suffix->setParent(this);
        row->addWidget(m_suffix);
    }

    m_animation->setDuration(180);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_level = value.toReal();
        update();
    });

    // textEdited fires for the user's edits but not for setText, so text coming from the
    // controller is not sent back to it.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_controller) m_controller->setText(text);
        updateHasText(text);
    });
    setObscure(obscure);
    setController(controller);
    m_level = isActive() ? 1.0 : 0.0;
}

void AuthTextField::setObscure(bool obscure) {
    m_edit->setEchoMode(obscure ? QLineEdit::Password : QLineEdit::Normal);
    m_edit->setInputMethodHints(obscure ? (Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhHiddenText)
                                        : Qt::ImhNone);
}

bool AuthTextField::obscure() const { return m_edit->echoMode() == QLineEdit::Password; }

void AuthTextField::setController(AuthTextController* controller) {
    // Without this the previous controller would go on writing into the field. The QPointer is
    // null if that controller has already been destroyed.
    if (m_controller) disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    const QString text = controller ? controller->text() : QString();
    if (m_edit->text() != text) m_edit->setText(text);
    if (controller) {
        connect(controller, &AuthTextController::textChanged, this, [this](const QString& value) {
            // When the controller reports back the text just typed, the two are equal and setText
            // is skipped; calling it would move the cursor to the end in the middle of typing.
            if (m_edit->text() != value) m_edit->setText(value);
            updateHasText(value);
        });
    }
    updateHasText(text);
}

bool AuthTextField::isActive() const { return m_edit->hasFocus() || m_hasText; }

void AuthTextField::updateHasText(const QString& text) {
    // Text made only of spaces counts as blank, so it does not make the field active.
    const bool has = !text.trimmed().isEmpty();
    if (has == m_hasText) return;
    m_hasText = has;
    animateToState();
}

void AuthTextField::animateToState() {
    const qreal target = isActive() ? 1.0 : 0.0;
    // Adding 1 to both sides is needed because qFuzzyCompare is no use near 0. A running animation
    // must not be left alone even at the target level: if focus goes away just after a fade-in
    // began, the level is still 0 but the animation is heading for 1.
    if (qFuzzyCompare(m_level + 1.0, target + 1.0) && m_animation->state() != QAbstractAnimation::Running) return;
    m_animation->stop();
    // Starting from the present level avoids a jump when the direction turns midway: a fade-in
    // stopped at 0.6 runs from 0.6 back to 0.
    m_animation->setStartValue(m_level);
    m_animation->setEndValue(target);
    m_animation->start();
}

bool AuthTextField::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the event before the edit handles it, so the check of the focus is queued
    // until the change is complete. The event itself is passed on.
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        QMetaObject::invokeMethod(this, &AuthTextField::animateToState, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void AuthTextField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The extra half pixel centres the one-pixel border on a row of pixels, which keeps it sharp.
    const QRectF field = QRectF(rect()).adjusted(kHaloMargin + 0.5, kHaloMargin + 0.5, -kHaloMargin - 0.5,
                                                 -kHaloMargin - 0.5);
    if (m_level > 0.0) {
        QColor halo = kHalo;
        halo.setAlphaF(m_level);
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawRoundedRect(field.adjusted(-kHaloSpread, -kHaloSpread, kHaloSpread, kHaloSpread),
                                8 + kHaloSpread, 8 + kHaloSpread);
    }
    painter.setBrush(Qt::white);
    // With focus the border has its full active colour at once; without it, the colour follows the
    // level and so fades.
    painter.setPen(QPen(m_edit->hasFocus() ? kActiveBorder : mix(kIdleBorder, kActiveBorder, m_level), 1.0));
    painter.drawRoundedRect(field, 8, 8);
}
