/*
 * Shows the time zone and the currency and lets the user change and save each apart from the
 * other. The constructor builds the loading card and both sections once; from then on refresh()
 * sets what they show, from the state of TimezoneCurrencyController. Taps, picks and saves go to
 * the controller, and its changed signal leads back to refresh(), so the tab keeps no field of its
 * own for the choices. Which section is open is also the controller's to say; a header only holds
 * what it has to paint.
 */
#include "views/settings/layout/timezone_currency/timezone_currency_tab.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/form_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "views/settings/widgets/fill_button.h"
#include "views/settings/widgets/settings_card.h"
#include "views/settings/widgets/settings_dropdown.h"
#include "views/settings/widgets/spinner.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr char32_t kClock = 0xE192;    // access_time
constexpr char32_t kMoney = 0xE227;    // attach_money
constexpr char32_t kChevron = 0xE5CC;  // chevron_right
constexpr char32_t kArrowUp = 0xE316;  // keyboard_arrow_up

// The header row of a section: its icon, its title and, at the right end, an upward arrow when
// open or a chevron when closed. A tap anywhere on it toggles the section.
class SectionHeader : public QAbstractButton {
public:
    SectionHeader(char32_t icon, const QString& title, QWidget* parent)
        : QAbstractButton(parent), m_icon(icon) {
        setText(title);
        setAccessibleName(title);
        // A click must not flip any state in the button itself: the arrow follows setOpen(), which
        // refresh() calls with the controller's answer.
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setFont(KitFont::plexSans(16, QFont::DemiBold));
        setFixedHeight(56);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setOpen(bool open) {
        m_open = open;
        update();
    }
    bool isOpen() const { return m_open; }
    QSize sizeHint() const override { return {200, 56}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(16, (height() - 22) / 2,
                     KitIcons::materialRound(m_icon, AppColor::primaryColor, 22).pixmap(22, 22));
        p.setPen(QColor::fromRgb(0x101828));
        p.setFont(font());
        // The title starts at 50, after the margin, the icon and a gap, and stops 50 short of the
        // right edge, which keeps it clear of the arrow. In a header 400 wide it runs from 50 to
        // 350 and the arrow from 362 to 384.
        p.drawText(QRect(16 + 22 + 12, 0, width() - 100, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
        const char32_t trailing = m_open ? kArrowUp : kChevron;
        p.drawPixmap(width() - 16 - 22, (height() - 22) / 2,
                     KitIcons::material(trailing, QColor::fromRgb(0x535862), 22).pixmap(22, 22));
    }

private:
    char32_t m_icon;
    bool m_open = false;
};

// Stacks a label over a control in a new box. The box becomes the control's parent, so a control
// made without one, as the drop-downs and the symbol are, is deleted along with the box.
QWidget* labeled(const QString& label, QWidget* control, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new FormLabel(label, box));
    control->setParent(box);
    column->addWidget(control);
    return box;
}

FillButton* saveButton(const QString& name, QWidget* parent) {
    auto* button = new FillButton(QStringLiteral("Save changes"), parent);
    button->setObjectName(name);
    // FillButton asks for all the width it can get; here that is undone, and the width is pinned
    // to the size hint, the label's width plus 48. A label 90 wide gives a button of 138.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedWidth(button->sizeHint().width());
    return button;
}
}  // namespace

TimezoneCurrencyTab::TimezoneCurrencyTab(Kind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind) {
    setObjectName(QStringLiteral("timezoneCurrencyTab"));
    // Finds the controller that the page has registered, or registers one when the tab is used by
    // itself. It is held in a QPointer, which turns null if the controller is deleted first, hence
    // the checks in the handlers and in refresh().
    m_controller = TimezoneCurrencyController::findOrRegister();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    m_loading = new SettingsCard(this);
    m_loading->setObjectName(QStringLiteral("timezoneCurrencyLoading"));
    auto* loadingRow = new QHBoxLayout(m_loading);
    loadingRow->setContentsMargins(16, 18, 16, 18);
    loadingRow->setSpacing(10);
    loadingRow->addWidget(new Spinner(18, AppColor::primaryColor, m_loading));
    auto* loadingText = new QLabel(QStringLiteral("Loading settings..."), m_loading);
    loadingText->setFont(KitFont::plexSans(14));
    loadingText->setStyleSheet(QStringLiteral("color: #535862; border: none;"));
    loadingRow->addWidget(loadingText);
    loadingRow->addStretch(1);
    column->addWidget(m_loading);

    // The sections share one parent, so refresh() can swap all of them for the loading card with a
    // single setVisible().
    m_sections = new QWidget(this);
    auto* sections = new QVBoxLayout(m_sections);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(16);
    column->addWidget(m_sections);

    // Time zone.
    auto* zoneCard = new SettingsCard(m_sections);
    zoneCard->setObjectName(QStringLiteral("timezoneSection"));
    auto* zoneColumn = new QVBoxLayout(zoneCard);
    zoneColumn->setContentsMargins(0, 0, 0, 0);
    zoneColumn->setSpacing(0);
    // Must stay a SectionHeader, although the member is declared as a plain button: refresh()
    // casts it back without a check. The same holds for the currency header.
    m_zoneHeader = new SectionHeader(kClock, QStringLiteral("Timezone"), zoneCard);
    m_zoneHeader->setObjectName(QStringLiteral("timezoneSectionHeader"));
    zoneColumn->addWidget(m_zoneHeader);
    m_zoneBody = new QWidget(zoneCard);
    auto* zoneBody = new QVBoxLayout(m_zoneBody);
    zoneBody->setContentsMargins(16, 4, 16, 16);
    zoneBody->setSpacing(14);
    m_zoneField = new SettingsDropdown(48);
    m_zoneField->setObjectName(QStringLiteral("timezoneField"));
    m_zoneField->setGreyWhenDisabled(true);
    zoneBody->addWidget(labeled(QStringLiteral("Timezone"), m_zoneField, m_zoneBody));
    m_zoneSave = saveButton(QStringLiteral("timezoneSave"), m_zoneBody);
    zoneBody->addWidget(m_zoneSave, 0, Qt::AlignRight);
    zoneColumn->addWidget(m_zoneBody);
    sections->addWidget(zoneCard);

    // Currency.
    auto* currencyCard = new SettingsCard(m_sections);
    currencyCard->setObjectName(QStringLiteral("currencySection"));
    auto* currencyColumn = new QVBoxLayout(currencyCard);
    currencyColumn->setContentsMargins(0, 0, 0, 0);
    currencyColumn->setSpacing(0);
    m_currencyHeader = new SectionHeader(kMoney, QStringLiteral("Currency"), currencyCard);
    m_currencyHeader->setObjectName(QStringLiteral("currencySectionHeader"));
    currencyColumn->addWidget(m_currencyHeader);
    m_currencyBody = new QWidget(currencyCard);
    auto* currencyBody = new QVBoxLayout(m_currencyBody);
    currencyBody->setContentsMargins(16, 4, 16, 16);
    currencyBody->setSpacing(14);
    m_currencyField = new SettingsDropdown(48);
    m_currencyField->setObjectName(QStringLiteral("currencyField"));
    m_currencyField->setGreyWhenDisabled(true);
    // Each entry pairs the code, which comes back through picked, with the label to show. The list
    // is filled just once, here, unlike the time zones, whose labels refresh() makes again.
    QList<QPair<QVariant, QString>> currencies;
    for (const auto& option : TimezoneCurrencyController::currencies())
        currencies.append({option.code, option.label()});
    m_currencyField->setEntries(currencies);
    m_symbol = new QLabel();
    m_symbol->setObjectName(QStringLiteral("currencySymbolField"));
    m_symbol->setFixedHeight(48);
    m_symbol->setFont(KitFont::plexSans(14));
    m_symbol->setFocusPolicy(Qt::NoFocus);
    m_symbol->setStyleSheet(
        QStringLiteral("QLabel { background: #F5F5F5; color: #101828; border: 1px solid #EAECF0;"
                       " border-radius: 7px; padding: 0px 12px; }"));
    QWidget* currencyBox = labeled(QStringLiteral("Currency"), m_currencyField, m_currencyBody);
    QWidget* symbolBox = labeled(QStringLiteral("Currency Symbol"), m_symbol, m_currencyBody);
    // Narrow windows put the symbol under the currency. Otherwise the two share a row at 3 to 2:
    // of 516, the gap takes 16 and about 300 and 200 are left for them.
    if (kind == Kind::Mobile) {
        currencyBody->addWidget(currencyBox);
        currencyBody->addWidget(symbolBox);
    } else {
        auto* pair = new QHBoxLayout();
        pair->setSpacing(16);
        pair->addWidget(currencyBox, 3);
        pair->addWidget(symbolBox, 2);
        currencyBody->addLayout(pair);
    }
    m_currencySave = saveButton(QStringLiteral("currencySave"), m_currencyBody);
    currencyBody->addWidget(m_currencySave, 0, Qt::AlignRight);
    currencyColumn->addWidget(m_currencyBody);
    sections->addWidget(currencyCard);

    // This handler and those below only pass the action to the controller and leave the widgets
    // alone; the result shows when changed brings refresh() round.
    connect(m_zoneHeader, &QAbstractButton::clicked, this, [this] {
        if (m_controller) m_controller->toggleTimezone();
    });
    connect(m_currencyHeader, &QAbstractButton::clicked, this, [this] {
        if (m_controller) m_controller->toggleCurrency();
    });
    connect(m_zoneField, &SettingsDropdown::picked, this, [this](const QVariant& id) {
        if (m_controller) m_controller->setTimezoneId(id.toString());
    });
    connect(m_currencyField, &SettingsDropdown::picked, this, [this](const QVariant& code) {
        if (m_controller) m_controller->setCurrencyCode(code.toString());
    });
    connect(m_zoneSave, &QAbstractButton::clicked, this, [this] {
        if (m_controller) m_controller->saveTimezone();
    });
    connect(m_currencySave, &QAbstractButton::clicked, this, [this] {
        if (m_controller) m_controller->saveCurrency();
    });
    // With this tab as the receiver, Qt drops the connection when either side is destroyed, so a
    // controller that outlives the tab does not call into it.
    if (m_controller)
        connect(m_controller, &TimezoneCurrencyController::changed, this,
                &TimezoneCurrencyTab::refresh);
    // A controller that was registered earlier may have finished loading before the tab connected,
    // and then no signal would be due. Without this call the loading card and the sections would
    // also both be visible at first.
    refresh();
}

// Copies the controller's whole state onto the widgets, whichever part of it changed. With the
// controller gone, the widgets keep what they last showed.
void TimezoneCurrencyTab::refresh() {
    if (!m_controller) return;
    const TimezoneCurrencyController& c = *m_controller;
    m_loading->setVisible(c.isLoading());
    m_sections->setVisible(!c.isLoading());
    // The cast is needed because SectionHeader is local to this file, so the class declaration can
    // only name its base. It holds as long as the constructor makes both headers of that type.
    static_cast<SectionHeader*>(m_zoneHeader)->setOpen(c.isTimezoneExpanded());
    static_cast<SectionHeader*>(m_currencyHeader)->setOpen(c.isCurrencyExpanded());
    m_zoneBody->setVisible(c.isTimezoneExpanded());
    m_currencyBody->setVisible(c.isCurrencyExpanded());

    // Labels follow the offsets in effect now.
    QList<QPair<QVariant, QString>> zones;
    for (const QString& id : c.timezoneIds())
        zones.append({id, TimezoneCurrencyController::buildTimezoneLabel(id)});
    // The new entries go in before the choice is set, so the selection is made against the current
    // list and its fresh labels.
    m_zoneField->setEntries(zones);
    // A stored zone or currency that the tables do not list shows as it is stored (and is what
    // "Save changes" sends) until another is picked.
    m_zoneField->choose(c.selectedTimezoneId(), c.selectedTimezoneId());
    // The two sections are locked separately: while the time zone is being saved, its field takes
    // no other pick and its button is busy, but the currency can still be changed and saved.
    m_zoneField->setEnabled(!c.isSavingTimezone());
    m_zoneSave->setBusy(c.isSavingTimezone());

    m_currencyField->choose(c.currencyCode(), c.currencyCode());
    m_currencyField->setEnabled(!c.isSavingCurrency());
    // The symbol is for display only: it is read from the controller each time, and nothing here
    // writes it back.
    m_symbol->setText(c.currencySymbol());
    m_currencySave->setBusy(c.isSavingCurrency());
}
