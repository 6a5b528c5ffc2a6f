#pragma once

#include <QDate>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QCalendarWidget;
class QLabel;
class QPushButton;

// A date picker in a white card: a title, the chosen date, a month calendar limited to the
// selectable days, and "Cancel" and "OK". Opened over the page through DialogHost.
//
// Object names: "datePickerDialog", "datePickerCalendar", "datePickerCancel", "datePickerOk".
class DatePickerDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 360;

    DatePickerDialog(const QDate& initial, const QDate& first, const QDate& last, QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return m_calendar; }
    QDate selectedDate() const;

    // The picked day, or none when the picker was cancelled or dismissed. `initial` is moved into
    // [first, last].
    static QCoro::Task<std::optional<QDate>> ask(QDate initial, QDate first, QDate last);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCalendarWidget* m_calendar;
    QLabel* m_shown;
};

// A picker of a range of days over one month calendar: the first click sets the start, the
// next one the end (an earlier day than the start swaps them), and a click after a complete
// range starts a new one. The range is highlighted and written above the calendar. "Save" is
// enabled only with a complete range.
//
// Object names: "dateRangePickerDialog", "dateRangeCalendar", "dateRangeText", "dateRangeCancel",
// "dateRangeSave".
class DateRangePickerDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 520;

    struct Range {
        QDate start;
        QDate end;
    };

    DateRangePickerDialog(const Range& initial, const QDate& first, const QDate& last, QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return m_calendar; }
    // The range as chosen so far; `end` is invalid while only the start is chosen.
    Range range() const { return m_range; }
    // What a click on `day` does.
    void choose(const QDate& day);

    // The chosen range, or none when cancelled or dismissed.
    static QCoro::Task<std::optional<Range>> ask(Range initial, QDate first, QDate last);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showRange();

    QCalendarWidget* m_calendar;
    QLabel* m_text;
    QPushButton* m_save;
    Range m_range;
    Range m_painted;
};
