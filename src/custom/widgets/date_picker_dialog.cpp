/*
 * Two calendar dialogs, one for a single day and one for a range, built from the same local
 * helpers for buttons, calendar, card and tab order. Each static ask opens its dialog through
 * DialogHost and suspends until closeFor delivers a QVariant: a QDate from the first, a list of
 * two dates from the second, an empty value on cancel. ask then checks that value and turns
 * anything unexpected into nullopt. The range dialog keeps its state in m_range; choose changes it
 * and showRange must follow, since that call updates the highlight, the text and the Save button
 * together.
 */
#include "custom/widgets/date_picker_dialog.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "helpers/date_format.h"
#include "platform/widgets/dialog_host.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// The button has no parent yet; the layout it is added to gives it one. Only the primary style has
// a disabled colour, which Save shows while the range is incomplete.
QPushButton* button(const QString& name, const QString& text, bool primary) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(40);
    b->setFont(KitFont::inter(14, QFont::DemiBold));
    b->setStyleSheet(primary
                         ? u"QPushButton { background: %1; color: white; border: none; "
                           u"border-radius: 8px; padding: 0 18px; }"
                           "QPushButton:disabled { background: %2; }"_s.arg(
                               AppColor::primaryColor.name(), QColor::fromRgba(0xFFB1C1F7).name())
                         : u"QPushButton { background: #F2F4F7; color: #101828; border: none; "
                           u"border-radius: 8px; "
                           "padding: 0 18px; }"_s);
    return b;
}

// Days outside first and last cannot be selected, and month navigation stops at those limits. The
// calendar is returned without a parent and gets one from the layout.
QCalendarWidget* makeCalendar(const QString& name, const QDate& first, const QDate& last) {
    auto* c = new QCalendarWidget;
    c->setObjectName(name);
    c->setGridVisible(false);
    c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    c->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    c->setFirstDayOfWeek(Qt::Sunday);
    c->setDateRange(first, last);
    c->setFont(KitFont::inter(13));
    c->setMinimumHeight(260);
    return c;
}

// The calendar's controls in the order they are seen, each reached by Tab: the month arrows and
// the month and year buttons of its header (which the calendar keeps to the mouse), the year's
// field while it is edited, then the days, followed by `after`. Called once all of them are in
// the dialog.
void tabInOrder(QCalendarWidget* calendar, const QList<QWidget*>& after) {
    QList<QWidget*> order;
    for (const QString& name : {u"qt_calendar_prevmonth"_s, u"qt_calendar_monthbutton"_s,
                                u"qt_calendar_yearbutton"_s, u"qt_calendar_nextmonth"_s}) {
        // These are the object names QCalendarWidget gives its inner controls. A control that is
        // not found is skipped, and the chain closes over the gap.
        if (auto* button = calendar->findChild<QToolButton*>(name)) {
            button->setFocusPolicy(Qt::StrongFocus);
            order << button;
        }
        if (name == u"qt_calendar_yearbutton"_s)
            if (auto* year = calendar->findChild<QSpinBox*>(u"qt_calendar_yearedit"_s))
                order << year;
    }
    if (auto* days = calendar->findChild<QAbstractItemView*>(u"qt_calendar_calendarview"_s))
        order << days;
    order << after;
    // Links each widget to the one before it, so a list of n widgets needs n - 1 calls and the
    // loop starts at 1.
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QLabel* heading(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(KitFont::inter(13, QFont::Medium));
    label->setStyleSheet(u"color: #667085;"_s);
    return label;
}

// An invalid date gives the placeholder, which is how a range with only its start chosen shows its
// open end. Midnight is added only because the formatter takes a QDateTime.
QString written(const QDate& date) {
    return date.isValid() ? DateFormat::monthDayYear(QDateTime(date, QTime(0, 0)))
                          : u"MM/DD/YYYY"_s;
}

// The dialogs set WA_TranslucentBackground, so the area outside the rounded corners stays
// transparent and this fill is the only background they have.
void paintCard(QWidget* w) {
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(w->rect()), 16, 16);
    p.fillPath(path, Qt::white);
}

// An invalid day becomes the first selectable one. With limits of 1 and 31 March, 5 April becomes
// 31 March. qBound needs first to be no later than last.
QDate clamp(const QDate& day, const QDate& first, const QDate& last) {
    if (!day.isValid()) return first;
    return qBound(first, day, last);
}

DialogHost::Options hostOptions() {
    DialogHost::Options host;
    // Black at 55%: 0.55 * 255 + 0.5 = 140.75, which the cast cuts to an alpha of 140. The added
    // half makes the cast round to nearest.
    host.barrier = QColor(0, 0, 0, int(0.55 * 255 + 0.5));
    return host;
}
}  // namespace

// ---------------------------------------------------------------- one date

DatePickerDialog::DatePickerDialog(const QDate& initial, const QDate& first, const QDate& last,
                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"datePickerDialog"_s);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(8);
    column->addWidget(heading(u"Select date"_s));
    m_shown = new QLabel;
    m_shown->setObjectName(u"datePickerShown"_s);
    m_shown->setFont(KitFont::inter(22, QFont::DemiBold));
    m_shown->setStyleSheet(u"color: #101828;"_s);
    column->addWidget(m_shown);
    m_calendar = makeCalendar(u"datePickerCalendar"_s, first, last);
    // Selected before selectionChanged is connected, so this does not fill the label; the direct
    // call to show below does.
    m_calendar->setSelectedDate(clamp(initial, first, last));
    column->addWidget(m_calendar, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel = button(u"datePickerCancel"_s, u"Cancel"_s, false);
    QPushButton* ok = button(u"datePickerOk"_s, u"OK"_s, true);
    DialogHost::markMainButton(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);

    auto show = [this] { m_shown->setText(written(m_calendar->selectedDate())); };
    show();
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, show);
    // The calendar emits activated on a double-click or Enter, which picks the day and closes in
    // one step, without OK.
    connect(m_calendar, &QCalendarWidget::activated, this,
            [this](const QDate& day) { DialogHost::closeFor(this, day); });
    // The empty QVariant is what ask reads as no choice.
    connect(cancel, &QPushButton::clicked, this,
            [this] { DialogHost::closeFor(this, QVariant()); });
    connect(ok, &QPushButton::clicked, this,
            [this] { DialogHost::closeFor(this, m_calendar->selectedDate()); });
    tabInOrder(m_calendar, {cancel, ok});
}

QDate DatePickerDialog::selectedDate() const {
    return m_calendar->selectedDate();
}

// The preferred width is the constant, whatever the contents ask for; only the height follows the
// layout.
QSize DatePickerDialog::sizeHint() const {
    return QSize(kMaxWidth, QWidget::sizeHint().height());
}

void DatePickerDialog::paintEvent(QPaintEvent*) {
    paintCard(this);
}

// The dates are taken by value because a coroutine outlives the call expression: a reference
// parameter could dangle once the caller's temporaries are gone.
QCoro::Task<std::optional<QDate>> DatePickerDialog::ask(QDate initial, QDate first, QDate last) {
    const QVariant answer = co_await DialogHost::openForResult(
        new DatePickerDialog(initial, first, last), hostOptions());
    // The type is tested first, so an empty answer, or one that could merely be converted to a
    // date, counts as no choice.
    if (answer.typeId() != QMetaType::QDate || !answer.toDate().isValid()) co_return std::nullopt;
    co_return answer.toDate();
}

// ---------------------------------------------------------------- a range of days

DateRangePickerDialog::DateRangePickerDialog(const Range& initial, const QDate& first,
                                             const QDate& last, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"dateRangePickerDialog"_s);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(8);
    column->addWidget(heading(u"Select range"_s));
    m_text = new QLabel;
    m_text->setObjectName(u"dateRangeText"_s);
    m_text->setFont(KitFont::inter(20, QFont::DemiBold));
    m_text->setStyleSheet(u"color: #101828;"_s);
    column->addWidget(m_text);
    m_calendar = makeCalendar(u"dateRangeCalendar"_s, first, last);
    column->addWidget(m_calendar, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cancel = button(u"dateRangeCancel"_s, u"Cancel"_s, false);
    m_save = button(u"dateRangeSave"_s, u"Save"_s, true);
    DialogHost::markMainButton(m_save);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    column->addLayout(buttons);

    // Both ends are moved into the limits, and an invalid end becomes first. An empty initial
    // range therefore opens as the complete one-day range from first to first, with Save enabled.
    m_range = {clamp(initial.start, first, last), clamp(initial.end, first, last)};
    // Keeps start no later than end, which the highlighting loop and the returned range rely on.
    if (m_range.end < m_range.start) std::swap(m_range.start, m_range.end);
    // Selecting the end also makes the calendar open on the month of that day.
    m_calendar->setSelectedDate(m_range.end);
    showRange();
    // Listens to clicked, not selectionChanged, because a second click on the selected day must
    // count too: it completes a one-day range.
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateRangePickerDialog::choose);
    connect(cancel, &QPushButton::clicked, this,
            [this] { DialogHost::closeFor(this, QVariant()); });
    // The check repeats the button's enabled state, so a list with an invalid date is never sent
    // as the answer.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_range.start.isValid() && m_range.end.isValid())
            DialogHost::closeFor(this, QVariantList{m_range.start, m_range.end});
    });
    tabInOrder(m_calendar, {cancel, m_save});
}

// With nothing chosen or a complete range, the click starts a new range. From the 12th alone, a
// click on the 15th gives 12 to 15, one on the 7th gives 7 to 12, and one on the 12th gives 12 to
// 12. A click after that starts over.
void DateRangePickerDialog::choose(const QDate& day) {
    if (!day.isValid()) return;
    if (!m_range.start.isValid() || m_range.end.isValid()) {
        m_range = {day, QDate()};
    } else if (day < m_range.start) {
        // The new Range is built in full before it is assigned, so the old start is read before it
        // is overwritten.
        m_range = {day, m_range.start};
    } else {
        m_range.end = day;
    }
    showRange();
}

// m_painted remembers what the last call coloured, since m_range has already changed by the time
// this runs. Date formats stay in the calendar until replaced, so old days must be reset
// explicitly.
void DateRangePickerDialog::showRange() {
    // Clear the previous highlight, then mark the days of the range.
    for (QDate d = m_painted.start; d.isValid() && m_painted.end.isValid() && d <= m_painted.end;
         d = d.addDays(1))
        m_calendar->setDateTextFormat(d, QTextCharFormat());
    // Covers a highlight with only a start, which the loop above skips because its end is invalid.
    if (m_painted.start.isValid())
        m_calendar->setDateTextFormat(m_painted.start, QTextCharFormat());
    QTextCharFormat inside;
    inside.setBackground(QColor::fromRgba(0xFFE1E6FB));
    QTextCharFormat edge;
    edge.setBackground(AppColor::primaryColor);
    edge.setForeground(Qt::white);
    if (m_range.start.isValid() && m_range.end.isValid()) {
        // Both ends are included and first get the pale format; the edge formats set afterwards
        // replace it. A one-day range thus ends up in the edge format alone.
        for (QDate d = m_range.start; d <= m_range.end; d = d.addDays(1))
            m_calendar->setDateTextFormat(d, inside);
        m_calendar->setDateTextFormat(m_range.end, edge);
    }
    // Outside the block above, so a start shows at once while the end is still open.
    if (m_range.start.isValid()) m_calendar->setDateTextFormat(m_range.start, edge);
    m_painted = m_range;
    m_text->setText(written(m_range.start) + u" – "_s + written(m_range.end));
    m_save->setEnabled(m_range.start.isValid() && m_range.end.isValid());
}

QSize DateRangePickerDialog::sizeHint() const {
    return QSize(kMaxWidth, QWidget::sizeHint().height());
}

void DateRangePickerDialog::paintEvent(QPaintEvent*) {
    paintCard(this);
}

QCoro::Task<std::optional<DateRangePickerDialog::Range>> DateRangePickerDialog::ask(Range initial,
                                                                                    QDate first,
                                                                                    QDate last) {
    const QVariant answer = co_await DialogHost::openForResult(
        new DateRangePickerDialog(initial, first, last), hostOptions());
    // An empty answer converts to an empty list, so cancelling fails the size check before any
    // element is read.
    const QVariantList days = answer.toList();
    if (days.size() != 2 || !days[0].toDate().isValid() || !days[1].toDate().isValid())
        co_return std::nullopt;
    co_return Range{days[0].toDate(), days[1].toDate()};
}
