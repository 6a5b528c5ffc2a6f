#pragma once

#include <QDate>

#include <QCoroTask>

#include <optional>

// The date picker: a month calendar on a white card with "Cancel" and "OK", opened over the
// page through DialogHost. Only the days from `first` to `last` can be chosen; the calendar opens
// on `initial` (held within them). "OK", Enter or a double click on a day picks it; "Cancel", a
// tap outside the card or the back action give none.
//
// Object names: "datePicker", "datePickerCalendar", "datePickerCancel", "datePickerOk".
namespace DatePickerDialog {

QCoro::Task<std::optional<QDate>> pick(QDate initial, QDate first, QDate last);

}  // namespace DatePickerDialog
