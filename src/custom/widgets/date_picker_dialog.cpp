#include "custom/widgets/date_picker_dialog.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"
#include "platform/widgets/dialog_host.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
class PickerCard : public QWidget {
public:
    PickerCard() {
        setObjectName(u"datePicker"_s);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(QSize(340, 0)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 16, 16);
        p.fillPath(path, Qt::white);
    }
};

QPushButton* textButton(const QString& label, const QString& name) {
    auto* button = new QPushButton(label);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFont::plexSans(14, QFont::Medium));
    button->setStyleSheet(
        u"QPushButton { color: %1; background: transparent; border: none; padding: 8px 12px;"
        " border-radius: 8px; }"
        "QPushButton:hover { background: %2; }"_s.arg(AppColor::primaryColor.name(),
                                                      AppColor::navbackgroundColor.name()));
    return button;
}
}  // namespace

namespace DatePickerDialog {

QCoro::Task<std::optional<QDate>> pick(QDate initial, QDate first, QDate last) {
    auto* card = new PickerCard;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(8);

    auto* title = new QLabel(u"Select date"_s);
    title->setFont(KitFont::plexSans(14, QFont::Medium));
    title->setStyleSheet(u"color: #475467;"_s);
    column->addWidget(title);

    auto* calendar = new QCalendarWidget;
    calendar->setObjectName(u"datePickerCalendar"_s);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar->setGridVisible(false);
    calendar->setFirstDayOfWeek(Qt::Sunday);
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(qBound(first, initial, last));
    calendar->setFont(KitFont::plexSans(13));
    calendar->setMinimumSize(300, 260);
    QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Monday);
    calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    calendar->setStyleSheet(
        u"QCalendarWidget QWidget#qt_calendar_navigationbar { background: white; }"
        "QCalendarWidget QToolButton { color: #101828; background: transparent; border: none; "
        "padding: 4px 8px;"
        " font-weight: 600; }"
        "QCalendarWidget QToolButton:hover { background: %1; border-radius: 6px; }"
        "QCalendarWidget QAbstractItemView { background: white; selection-background-color: %2;"
        " selection-color: white; outline: none; }"
        "QCalendarWidget QAbstractItemView:disabled { color: #D0D5DD; }"_s.arg(
            AppColor::navbackgroundColor.name(), AppColor::primaryColor.name()));
    // The month arrows in the kit's look.
    if (auto* previous = calendar->findChild<QToolButton*>(u"qt_calendar_prevmonth"_s))
        previous->setIcon(MaterialGlyph::icon(MaterialGlyph::chevronLeft, QColor::fromRgba(0xFF344054), 20));
    if (auto* next = calendar->findChild<QToolButton*>(u"qt_calendar_nextmonth"_s))
        next->setIcon(MaterialGlyph::icon(MaterialGlyph::chevronRight, QColor::fromRgba(0xFF344054), 20));
    column->addWidget(calendar, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel = textButton(u"Cancel"_s, u"datePickerCancel"_s);
    QPushButton* ok = textButton(u"OK"_s, u"datePickerOk"_s);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);

    QObject::connect(cancel, &QPushButton::clicked, card, [card] { DialogHost::closeFor(card); });
    QObject::connect(ok, &QPushButton::clicked, card,
                     [card, calendar] { DialogHost::closeFor(card, calendar->selectedDate()); });
    QObject::connect(calendar, &QCalendarWidget::activated, card,
                     [card](QDate day) { DialogHost::closeFor(card, day); });

    DialogHost::Options options;
    options.barrier = QColor(0, 0, 0, 0x8A);
    options.dismissOnBarrierTap = true;
    const QVariant result = co_await DialogHost::openForResult(card, options);
    if (!result.canConvert<QDate>() || !result.toDate().isValid()) co_return std::nullopt;
    co_return result.toDate();
}

}  // namespace DatePickerDialog
