/*
 * Builds three cards once, stacked in one column, and shows one of them at a time. What is shown
 * comes from the SettingsController: its profileChanged signal runs refresh(), which picks the
 * card from the load state and rewrites the texts, the avatar and the detail grid in the same
 * pass. The tab itself stores only which card is up. "Retry" asks the controller to fetch again,
 * and "Edit" hands a new edit screen to the Navigator. The controller is held weakly, so it may go
 * away before the tab does.
 */
#include "views/settings/layout/business_profile/business_profile_tab.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "models/app_user.h"
#include "platform/api_config.h"
#include "platform/widgets/navigator.h"
#include "views/settings/layout/edit_business/edit_business_desktop.h"
#include "views/settings/layout/edit_business/edit_business_mobile.h"
#include "views/settings/layout/edit_business/edit_business_tablet.h"
#include "views/settings/widgets/detail_grid.h"
#include "views/settings/widgets/letter_avatar.h"
#include "views/settings/widgets/page_kit.h"
#include "views/settings/widgets/settings_card.h"
#include "views/settings/widgets/spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace {
// The first character as a reader sees it (a whole emoji, a letter with its accents).
QString businessAvatarLetter(const QString& text) {
    // The boundary after position 0 ends the first grapheme: for an "e" followed by a combining
    // accent it is 2, so both code units are kept.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    // toNextBoundary() gives -1 when there is no further boundary; one code unit is taken then,
    // and for an empty text left(1) is simply empty.
    return text.left(end > 0 ? end : 1);
}

// Shared by both display helpers, so a blank text and a numeric location read the same in the
// grid.
const QString kNotAvailable = QStringLiteral("N/A");
const QColor kAvatarDisc = QColor::fromRgb(0xF4F7FF);

// The label belongs to `parent`. Qt style sheets cascade to children, so the background and border
// are switched off here in case a card's own rules would reach the text.
QLabel* label(const QString& text, const QFont& font, const QString& colour, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);  // the business's own texts: data, never markup
    l->setFont(font);
    l->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none;").arg(colour));
    return l;
}

}  // namespace

// Creates the widgets for all states up front, and refresh() later only toggles and fills them.
// `controller` may be null: nothing is connected then and refresh() returns at once.
BusinessProfileTab::BusinessProfileTab(Kind kind, SettingsController* controller, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_controller(controller) {
    setObjectName(QStringLiteral("businessProfileTab"));
    const bool mobile = kind == Kind::Mobile;
    const int gap = mobile ? 14 : 18;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Loading.
    m_loading = new SettingsCard(this);
    m_loading->setObjectName(QStringLiteral("profileLoadingCard"));
    m_loading->setMinimumHeight(160);
    auto* loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addWidget(new Spinner(28, AppColor::primaryColor, m_loading), 0,
                             Qt::AlignCenter);
    column->addWidget(m_loading);

    // Failed.
    m_error = new SettingsCard(this);
    m_error->setObjectName(QStringLiteral("profileErrorCard"));
    auto* errorLayout = new QVBoxLayout(m_error);
    errorLayout->setContentsMargins(gap, gap, gap, gap);
    errorLayout->setSpacing(8);
    errorLayout->addWidget(label(QStringLiteral("Could not load profile"),
                                 KitFont::plexSans(16, QFont::DemiBold), QStringLiteral("#B42318"),
                                 m_error));
    // Stays empty until refresh() copies the controller's error message into it.
    m_errorMessage = label(QString(), KitFont::plexSans(14), QStringLiteral("#535862"), m_error);
    m_errorMessage->setObjectName(QStringLiteral("profileErrorMessage"));
    m_errorMessage->setWordWrap(true);
    errorLayout->addWidget(m_errorMessage);
    m_retry = PageKit::outlinedButton(QStringLiteral("Retry"), m_error);
    m_retry->setObjectName(QStringLiteral("profileRetryButton"));
    // The weak pointer is tested at each click, because the button can outlive the controller.
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_controller) m_controller->fetchBusinessProfile();
    });
    errorLayout->addSpacing(4);
    errorLayout->addWidget(m_retry, 0, Qt::AlignLeft);
    column->addWidget(m_error);

    // The profile.
    m_profile = new SettingsCard(this);
    m_profile->setObjectName(QStringLiteral("profileCard"));
    auto* profileLayout = new QVBoxLayout(m_profile);
    profileLayout->setContentsMargins(gap, gap, gap, gap);
    profileLayout->setSpacing(gap);
    auto* head = new QHBoxLayout();
    head->setSpacing(12);
    m_avatar = new LetterAvatar(mobile ? 40 : 44, kAvatarDisc, m_profile);
    m_avatar->setObjectName(QStringLiteral("businessAvatar"));
    head->addWidget(m_avatar, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout();
    names->setSpacing(2);
    m_name = new ElidedLabel(QString(), m_profile);
    m_name->setObjectName(QStringLiteral("businessName"));
    m_name->setFont(KitFont::plexSans(17, QFont::DemiBold));
    m_name->setColor(QColor::fromRgb(0x101828));
    // The category is free text of any length: cut to the room beside the photo and "Edit", so
    // that it never makes the card wider than the page.
    m_category = new ElidedLabel(QString(), m_profile);
    m_category->setObjectName(QStringLiteral("businessCategory"));
    m_category->setFont(KitFont::plexSans(13.5));
    m_category->setColor(QColor::fromRgb(0x535862));
    names->addWidget(m_name);
    names->addWidget(m_category);
    // The stretch of 1 gives the two names all the width that the avatar and "Edit" leave, which
    // is the room the elided labels have for their text.
    head->addLayout(names, 1);
    m_edit = PageKit::editButton(m_profile);
    m_edit->setObjectName(QStringLiteral("editBusinessButton"));
    connect(m_edit, &QPushButton::clicked, this, &BusinessProfileTab::openEdit);
    head->addWidget(m_edit, 0, Qt::AlignTop);
    profileLayout->addLayout(head);

    // These strings are also keys: refresh() sets each value by the same label and detailValue()
    // looks it up by it. Renaming one here means renaming it in refresh() too.
    const QStringList labels{QStringLiteral("Email"), QStringLiteral("Phone Number"),
                             QStringLiteral("Location"), QStringLiteral("Business category"),
                             QStringLiteral("Date Joined")};
    m_details = new DetailGrid(QStringLiteral("Business Details"), labels, mobile ? 2 : 3, gap,
                               KitFont::plexSans(14.5, QFont::Medium), m_profile);
    m_details->setObjectName(QStringLiteral("businessDetailsCard"));
    profileLayout->addWidget(m_details);
    column->addWidget(m_profile);

    if (controller)
        connect(controller, &SettingsController::profileChanged, this,
                &BusinessProfileTab::refresh);
    // The first fill. The controller may have finished loading before this tab existed, in which
    // case no signal need follow to bring the texts in.
    refresh();
}

QString BusinessProfileTab::_displayText(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? kNotAvailable : t;
}

// A location that is only a number is treated as no location: "12" and "0x1F" give "N/A", while
// "12 High Street" matches neither pattern and is shown. A number outside the signed 64-bit range
// is also shown as it stands, because `whole` stays false.
QString BusinessProfileTab::_displayLocation(const QString& location) {
    const QString t = location.trimmed();
    if (t.isEmpty()) return kNotAvailable;
    // Both patterns are anchored at each end, so one letter or inner space is enough to keep the
    // text. They are static and therefore built once, on the first call that gets this far.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression hex(QStringLiteral("^([+-]?)0[xX]([0-9a-fA-F]+)$"));
    bool whole = false;
    if (decimal.match(t).hasMatch()) {
        // Only the success flag matters here; the parsed number is dropped. Twenty nines match the
        // pattern but overflow, so the flag is false and the text is shown.
        t.toLongLong(&whole, 10);
    } else if (const auto m = hex.match(t); m.hasMatch()) {
        // The sign is captured apart from the digits, since the magnitude is parsed as unsigned
        // and checked against a limit for that sign. "-0x8000000000000000" just fits and gives
        // "N/A"; the same digits without the minus exceed the limit and are shown.
        const qulonglong magnitude = m.captured(2).toULongLong(&whole, 16);
        // Within a signed 64-bit integer: one more below zero than above.
        const qulonglong limit =
            m.captured(1) == QLatin1String("-") ? 0x8000000000000000ULL : 0x7FFFFFFFFFFFFFFFULL;
        whole = whole && magnitude <= limit;
    }
    return whole ? kNotAvailable : t;
}

// Fills every card, not just the visible one, so a later change of card never uncovers old texts.
// It can run any number of times, as each pass sets everything afresh from the controller.
void BusinessProfileTab::refresh() {
    if (!m_controller) return;
    const SettingsController& c = *m_controller;
    const QString error = c.errorMessage().trimmed();
    // Every state other than Loading and Failed falls to the profile card, which then shows
    // placeholders for whatever is still blank.
    switch (c.profileState()) {
        case LoadState::Loading:
            m_shown = Shown::Loading;
            break;
        case LoadState::Failed:
            m_shown = Shown::Error;
            break;
        default:
            m_shown = Shown::Profile;
    }
    // m_shown holds a single value, so exactly one of these three calls makes its card visible.
    m_loading->setVisible(m_shown == Shown::Loading);
    m_error->setVisible(m_shown == Shown::Error);
    m_profile->setVisible(m_shown == Shown::Profile);
    // Set in every state, so shownError() returns the controller's trimmed message even while
    // another card is up.
    m_errorMessage->setText(error);

    const BusinessProfile& p = c.profile();
    const QString name = p.businessName.trimmed();
    m_name->setText(name.isEmpty() ? QStringLiteral("Business") : name);
    const QString category = p.businessCategory.trimmed();
    m_category->setText(category.isEmpty() ? QStringLiteral("-") : category);
    // "B" goes with the "Business" placeholder above, so the letter always matches the name beside
    // it.
    m_avatar->setLetter(name.isEmpty() ? QStringLiteral("B") : businessAvatarLetter(name));
    // A photo path from the server is an address under its uploads, never a file on this machine.
    const QString photo = p.profileImageUrl.value_or(QString());
    // A missing, empty or blank path removes the picture that an earlier refresh may have set.
    if (photo.trimmed().isEmpty())
        m_avatar->clearPicture();
    else
        m_avatar->setServerPicture(AppUser::serverImageUrl(photo, ApiConfig::uploadsBase()));

    m_details->setValue(QStringLiteral("Email"), _displayText(p.businessEmail));
    m_details->setValue(QStringLiteral("Phone Number"), _displayText(p.phoneNumber));
    m_details->setValue(QStringLiteral("Location"), _displayLocation(p.location));
    m_details->setValue(QStringLiteral("Business category"), _displayText(p.businessCategory));
    m_details->setValue(QStringLiteral("Date Joined"), _displayText(p.dateJoined));
}

QString BusinessProfileTab::shownName() const {
    return m_name->text();
}
QString BusinessProfileTab::shownCategory() const {
    return m_category->text();
}
QString BusinessProfileTab::shownError() const {
    return m_errorMessage->text();
}

QString BusinessProfileTab::detailValue(const QString& label) const {
    return m_details->value(label);
}

QList<QStringList> BusinessProfileTab::detailRows() const {
    return m_details->rows();
}

// Each call builds a new screen without a parent and passes it to the Navigator. The screen finds
// the registered SettingsController by itself, so nothing is handed over from this tab. A new Kind
// needs a case here, or `screen` would still be null when pushed.
void BusinessProfileTab::openEdit() {
    QWidget* screen = nullptr;
    switch (m_kind) {
        case Kind::Desktop:
            screen = new EditBusinessDesktop();
            break;
        case Kind::Tablet:
            screen = new EditBusinessTablet();
            break;
        case Kind::Mobile:
            screen = new EditBusinessMobile();
            break;
    }
    Navigator::instance().push(screen, QStringLiteral("EditBusiness"));
}
