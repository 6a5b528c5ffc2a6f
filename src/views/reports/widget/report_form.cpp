/*
 * Builds the whole form once in the constructor and then keeps it in step with the
 * ReportController. User input goes to the controller, whose `changed` signal runs refresh(),
 * which rewrites the chips, the email field's state, the dates row and the button. The email and
 * date texts follow their own text controllers instead. generate() sends the request and opens the
 * success dialog. The rows in m_groups must keep the order in which refresh() lists the selected
 * values.
 */
#include "views/reports/widget/report_form.h"

#include "custom/layout/scrolling_page.h"
#include "custom/layout/wrap_row_layout.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/primary_button.h"
#include "views/reports/widget/chip_button.h"
#include "views/reports/widget/date_field.h"
#include "views/reports/widget/success_report_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {
using RC = ReportController;

const QColor kHeading = QColor::fromRgba(0xFF101828);

QLabel* sectionTitle(const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(u"reportSectionTitle"_s);
    label->setFont(KitFont::plexSans(15, QFont::DemiBold));
    label->setStyleSheet(u"color: #101828;"_s);
    return label;
}

// The #name selector limits the border and background to the box itself, so its children do not
// inherit them. WA_StyledBackground is needed for a plain QWidget to paint a style sheet
// background.
QWidget* card(const QString& name, const QString& border) {
    auto* box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        u"#%1 { background: white; border: 1px solid %2; border-radius: 12px; }"_s.arg(name,
                                                                                       border));
    return box;
}

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(float(alpha));
    return color;
}
}  // namespace

// Widgets come first, the connections next and refresh() last, since refresh() touches nearly all
// of them. With a null controller the form is still built, but nothing is connected and refresh()
// returns at once.
ReportForm::ReportForm(ReportController* controller, Look look, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_look(std::move(look)) {
    setObjectName(u"reportForm"_s);
    QVBoxLayout* page = scrollingPage(this, u"reportScroll"_s, 16);
    // Read from m_look, because the `look` parameter has already been moved from.
    if (m_look.pageTitle) {
        auto* title = new QLabel(u"Reports"_s);
        title->setObjectName(u"reportsTitle"_s);
        title->setFont(KitFont::plexSans(24, QFont::DemiBold));
        title->setStyleSheet(u"color: #101828;"_s);
        page->addWidget(title);
    }

    QWidget* outerCard = card(u"reportOuterCard"_s, u"#EAECF0"_s);
    auto* outerColumn = new QVBoxLayout(outerCard);
    outerColumn->setContentsMargins(16, 16, 16, 16);
    outerColumn->setSpacing(16);
    QWidget* formCard = card(u"reportFormCard"_s, u"#F2F4F7"_s);
    auto* form = new QVBoxLayout(formCard);
    form->setContentsMargins(16, 16, 16, 16);
    form->setSpacing(10);

    // 1. The recipient.
    form->addWidget(sectionTitle(u"Email"_s));
    auto* hint = new QLabel(u"Your report will be sent to this email"_s);
    hint->setFont(KitFont::plexSans(13));
    hint->setStyleSheet(u"color: #667085;"_s);
    hint->setWordWrap(true);
    form->addWidget(hint);
    m_email = new FormTextField(u"Enter email"_s);
    m_email->setObjectName(u"reportEmail"_s);
    // The button is a child of the line edit and is laid out inside it, pushed to the right end by
    // the stretch.
    m_edit = new QPushButton(m_email);
    m_edit->setObjectName(u"reportEmailEdit"_s);
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->setFont(KitFont::plexSans(14, QFont::Medium));
    m_edit->setStyleSheet(
        u"QPushButton { color: %1; background: transparent; border: none; padding: 0 12px; }"
        "QPushButton:hover { text-decoration: underline; }"_s.arg(AppColor::primaryColor.name()));
    auto* editRow = new QHBoxLayout(m_email);
    editRow->setContentsMargins(0, 0, 2, 0);
    editRow->addStretch(1);
    editRow->addWidget(m_edit);
    // Keeps 64 pixels free at the right, so a long address does not run under the button.
    m_email->setTextMargins(0, 0, 64, 0);
    form->addWidget(m_email);
    form->addSpacing(8);

    // 2 to 6. The choices.
    form->addWidget(sectionTitle(u"Report Type"_s));
    // The position of a chip is cast to the enum when it is tapped, so each row must list its
    // labels in the order of the enum's values.
    form->addWidget(chipRow(u"type"_s, {{RC::label(RC::ReportType::transactions), false},
                                        {RC::label(RC::ReportType::invoices), false},
                                        {RC::label(RC::ReportType::products), false},
                                        {RC::label(RC::ReportType::revenue), false}}));
    form->addSpacing(8);
    form->addWidget(sectionTitle(u"Date Range"_s));
    form->addWidget(chipRow(u"range"_s, {{RC::label(RC::DateQuickRange::today), false},
                                         {RC::label(RC::DateQuickRange::days7), false},
                                         {RC::label(RC::DateQuickRange::days30), false},
                                         {RC::label(RC::DateQuickRange::custom), true}}));

    m_dates = new QWidget;
    m_dates->setObjectName(u"reportDates"_s);
    // The casts give both branches one type; the two layout classes are siblings, and the
    // conditional operator would not compile without them.
    QBoxLayout* dates = m_look.stackedDates ? static_cast<QBoxLayout*>(new QVBoxLayout(m_dates))
                                            : static_cast<QBoxLayout*>(new QHBoxLayout(m_dates));
    dates->setContentsMargins(0, 4, 0, 0);
    dates->setSpacing(12);
    m_start =
        new DateField(u"Start Date"_s, controller ? controller->startDateController() : nullptr);
    m_start->setObjectName(u"reportStartDate"_s);
    m_end = new DateField(u"End Date"_s, controller ? controller->endDateController() : nullptr);
    m_end->setObjectName(u"reportEndDate"_s);
    dates->addWidget(m_start, 1);
    dates->addWidget(m_end, 1);
    form->addWidget(m_dates);
    form->addSpacing(8);

    form->addWidget(sectionTitle(u"Payment Method"_s));
    form->addWidget(chipRow(u"payment"_s, {{RC::label(RC::PaymentMethod::all), false},
                                           {RC::label(RC::PaymentMethod::transfer), true},
                                           {RC::label(RC::PaymentMethod::cash), false},
                                           {RC::label(RC::PaymentMethod::card), false}}));
    form->addSpacing(8);
    form->addWidget(sectionTitle(u"Export Format"_s));
    form->addWidget(chipRow(u"export"_s, {{RC::label(RC::ExportFormat::excel), true},
                                          {RC::label(RC::ExportFormat::pdf), false},
                                          {RC::label(RC::ExportFormat::csv), false}}));
    outerColumn->addWidget(formCard);

    // 7. The button.
    m_generate = new PrimaryButton(u"Generate Report"_s);
    m_generate->setObjectName(u"reportGenerate"_s);
    // The task is not awaited here; generate() carries on by itself after the press.
    m_generate->setOnPressed([this] { generate(); });
    outerColumn->addWidget(m_generate);
    page->addWidget(outerCard);
    // Takes up the spare height, so the card stays at the top of a tall page.
    page->addStretch(1);

    if (controller) {
        m_email->setText(controller->emailController()->text());
        // textEdited fires for the user's typing but not for setText(), so text written by the
        // controller is not sent back to it.
        connect(m_email, &QLineEdit::textEdited, controller->emailController(),
                &AuthTextController::setText);
        connect(controller->emailController(), &AuthTextController::textChanged, m_email,
                [this](const QString& text) {
                    // Typed text comes back through this signal. Setting it again would move the
                    // cursor to the end, so editing in the middle of the address would jump; equal
                    // text is therefore skipped.
                    if (m_email->text() != text) m_email->setText(text);
                });
        connect(m_edit, &QPushButton::clicked, controller, &ReportController::toggleEmailEdit);
        // The controller is the context object, so the connection ends with it; it also ends with
        // the date field, which is a child of this form. True picks the start date, false the end
        // date.
        connect(m_start, &DateField::tapped, controller, [this] {
            if (m_controller) m_controller->pickDate(true);
        });
        connect(m_end, &DateField::tapped, controller, [this] {
            if (m_controller) m_controller->pickDate(false);
        });
        connect(controller, &ReportController::changed, this, &ReportForm::refresh);
    }
    refresh();
}

// Makes one wrapping row of chips, 8 pixels apart, and records it in m_groups under the group's
// name. The bool of each pair reserves the icon's room. A tap only tells the controller; the
// chip's selected look changes when refresh() runs.
QWidget* ReportForm::chipRow(const QString& group, const QList<std::pair<QString, bool>>& chips) {
    auto* row = new QWidget;
    row->setObjectName(u"reportChips_"_s + group);
    auto* wrap = new WrapRowLayout(8, 8, row);
    wrap->setContentsMargins(0, 0, 0, 0);
    QList<ChipButton*> made;
    for (qsizetype i = 0; i < chips.size(); ++i) {
        auto* chip = new ChipButton(chips.at(i).first, chips.at(i).second);
        wrap->addWidget(chip);
        made.append(chip);
        // The group and index are captured by value, as both are gone or changed by the time of a
        // tap. The third chip of "type" has i = 2 and sends ReportType(2).
        connect(chip, &ChipButton::tapped, this, [this, group, i] {
            if (!m_controller) return;
            if (group == u"type"_s) m_controller->setReportType(RC::ReportType(i));
            if (group == u"range"_s) m_controller->setQuickRange(RC::DateQuickRange(i));
            if (group == u"payment"_s) m_controller->setPayment(RC::PaymentMethod(i));
            if (group == u"export"_s) m_controller->setExport(RC::ExportFormat(i));
        });
    }
    m_groups.append({group, made});
    return row;
}

// An unknown group gives an empty list.
QList<ChipButton*> ReportForm::chips(const QString& group) const {
    for (const auto& [name, list] : m_groups)
        if (name == group) return list;
    return {};
}

// Searches the rows in the order they were built and returns the first chip with this label, or
// null; a label used in two rows finds the earlier one.
ChipButton* ReportForm::chip(const QString& label) const {
    for (const auto& [name, list] : m_groups)
        for (ChipButton* c : list)
            if (c->label() == label) return c;
    return nullptr;
}

// Copies the controller's whole state into the widgets, whatever has changed, so it can be run at
// any time and repeated without harm. It does not write to the controller.
void ReportForm::refresh() {
    if (!m_controller) return;
    const bool editable = m_controller->isEmailEditable();
    m_email->setReadOnly(!editable);
    m_edit->setText(editable ? u"Done"_s : u"Edit"_s);
    const QColor border =
        editable ? withAlpha(AppColor::primaryColor, 0.35) : QColor::fromRgba(0xFFE2E2E2);
    // HexArgb keeps the alpha in the colour's name, which the default format would drop: an alpha
    // of 0.35 becomes the leading 59 in #59rrggbb.
    m_email->setStyleSheet(
        u"QLineEdit { background: #FFFFFF; color: #101828; border: 1px solid %1; border-radius: "
        u"8px;"
        " padding: 0px 12px; selection-background-color: #0635D1; }"_s.arg(
            border.name(QColor::HexArgb)));

    // One entry for each row, in the order of the chipRow() calls: type, range, payment, export. A
    // new row needs its entry at the same place, or selected[g] reads the wrong value or past the
    // end.
    const int selected[] = {int(m_controller->reportType()), int(m_controller->quickRange()),
                            int(m_controller->paymentMethod()), int(m_controller->exportFormat())};
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        const QList<ChipButton*>& list = m_groups.at(g).second;
        // Exactly one index can match, so choosing a chip also clears the one before it. With a
        // selected value of 2, the third chip is on and the others are off.
        for (qsizetype i = 0; i < list.size(); ++i) list.at(i)->setSelected(i == selected[g]);
    }

    const bool loading = m_controller->isLoading();
    // The date fields show only for the custom range; hidden, the row gives up its space in the
    // form.
    m_dates->setVisible(m_controller->quickRange() == RC::DateQuickRange::custom);
    m_start->setTapEnabled(!loading);
    m_end->setTapEnabled(!loading);

    m_generate->setLoading(loading);
    // The label is emptied while the request runs and put back afterwards; the faded colour
    // follows the same flag.
    m_generate->setLabel(loading ? QString() : u"Generate Report"_s);
    m_generate->setColor(loading ? withAlpha(AppColor::primaryColor, 0.55)
                                 : AppColor::primaryColor);
}

// Does nothing without a controller or while a request is already running, so a second press does
// not send a second report.
QCoro::Task<void> ReportForm::generate() {
    QPointer<ReportController> controller = m_controller;
    if (!controller || controller->isLoading()) co_return;
    // The page may be built anew (another width) while the request runs; the dialog belongs to
    // the window, so it opens all the same.
    const QString fallback = m_look.successFallback;
    // The form may be destroyed during this wait, so the code after it uses only the locals copied
    // above, not members. The QPointer turns null if the controller goes away, and then no dialog
    // opens.
    const bool accepted = co_await controller->generateReport();
    if (accepted && controller) showSuccessModal(controller, fallback);
}
