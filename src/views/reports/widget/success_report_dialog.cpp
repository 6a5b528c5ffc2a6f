/*
 * Builds the success card and opens it over the window. showSuccessModal() settles the message
 * first, then gives the dialog a callback that resets the form, and hands it to DialogHost. "Go
 * back" and Escape lead to the same click handler, which closes the dialog before it runs the
 * callback.
 */
#include "views/reports/widget/success_report_dialog.h"

#include "controllers/reports/report_controller.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/success_dialog.h"
#include "platform/widgets/dialog_host.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

SuccessReportDialog::SuccessReportDialog(const QString& message, std::function<void()> onBack,
                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"successReportDialog"_s);
    // Leaves the corners outside the rounded card, which paintEvent() fills, see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 28, 24, 24);
    column->setSpacing(0);
    column->addWidget(successIcon(), 0, Qt::AlignHCenter);
    column->addSpacing(16);

    auto* title = new QLabel(u"Success!"_s);
    title->setObjectName(u"successReportTitle"_s);
    title->setFont(KitFont::plexSans(20, QFont::DemiBold));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(u"color: #101828;"_s);
    column->addWidget(title);
    column->addSpacing(8);

    auto* text = new QLabel(message);
    text->setObjectName(u"successReportMessage"_s);
    text->setFont(KitFont::plexSans(15));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    // The message may come from the controller's result, so it is shown literally; markup in it is
    // not interpreted.
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet(u"color: #667085;"_s);
    column->addWidget(text);
    column->addSpacing(24);

    auto* back = new QPushButton(u"Go back"_s);
    back->setObjectName(u"successReportBack"_s);
    back->setCursor(Qt::PointingHandCursor);
    back->setFixedHeight(44);
    back->setFont(KitFont::plexSans(15, QFont::DemiBold));
    back->setStyleSheet(
        u"QPushButton { background: #F2F4F7; color: #344054; border: none; border-radius: 8px; }"
        "QPushButton:hover { background: #EAECF0; }"
        "QPushButton:pressed { background: #E4E7EC; }"_s);
    column->addWidget(back);
    DialogHost::markMainButton(back);

    connect(back, &QPushButton::clicked, this, [this, onBack = std::move(onBack)] {
        // The dialog goes first; the action may change what lies under it.
        const std::function<void()> then = onBack;
        DialogHost::closeFor(this);
        if (then) then();
    });
}

// The message wraps, so the height depends on the width: the layout is asked for its height at the
// fixed kWidth. If it gives none, the default hint's height is used.
QSize SuccessReportDialog::sizeHint() const {
    const int height = layout() ? layout()->heightForWidth(kWidth) : 0;
    return {kWidth, height > 0 ? height : QWidget::sizeHint().height()};
}

void SuccessReportDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(card, Qt::white);
}

// Prefers the controller's result message and uses the fallback when that is empty or the
// controller is null.
DialogHandle* showSuccessModal(ReportController* controller, const QString& fallback) {
    const QString message = controller && !controller->resultMessage().isEmpty()
                                ? controller->resultMessage()
                                : fallback;
    // The dialog can outlive the controller; the callback then finds null and resets nothing.
    QPointer<ReportController> target(controller);
    auto* dialog = new SuccessReportDialog(message, [target] {
        if (target) target->resetForm();
    });
    DialogHost::Options options;
    options.barrier = QColor::fromRgbF(0, 0, 0, 0.45);
    // A tap outside does not close the dialog, as that would skip the reset done by "Go back".
    options.dismissOnBarrierTap = false;
    // Escape, the back action, does what "Go back" does.
    options.escapePresses = dialog->findChild<QPushButton*>(u"successReportBack"_s);
    return DialogHost::open(dialog, options);
}
