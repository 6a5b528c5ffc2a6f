/*
 * Chooses the colours of role and status pills from their text, and creates or updates the pills
 * with them. Creation and update go through the same lookups, so a reused pill ends up looking
 * like a new one.
 */
#include "views/users_roles/widget/user_pills.h"

#include "custom/widgets/status_pill.h"
#include "models/user_status.h"
#include "views/users_roles/widget/text_chip.h"

namespace UserPills {

namespace {
QColor rgb(QRgb value) {
    // fromRgba keeps the alpha in the top byte, which QColor's plain QRgb constructor ignores.
    return QColor::fromRgba(value);
}
}  // namespace

Look roleLook(const QString& role) {
    // Only the lookup is normalised: " Admin " gets the admin colours, while the pill still shows
    // the text as given.
    const QString key = role.trimmed().toLower();
    if (key == QLatin1String("admin")) return {rgb(0xFFB54708), rgb(0xFFFFFAEB), {}};
    if (key == QLatin1String("manager")) return {rgb(0xFF175CD3), rgb(0xFFEFF8FF), {}};
    return {rgb(0xFF344054), rgb(0xFFF2F4F7), {}};
}

Look statusLook(const QString& status) {
    const UserStatus key = UserStatuses::of(status.trimmed());
    if (key == UserStatus::Active) return {rgb(0xFF027A48), rgb(0xFFECFDF3), rgb(0xFF12B76A)};
    if (key == UserStatus::Suspended) return {rgb(0xFFB42318), rgb(0xFFFEF3F2), rgb(0xFFF04438)};
    // Any status that is neither active nor suspended gets the grey look.
    return {rgb(0xFF344054), rgb(0xFFF2F4F7), rgb(0xFF667085)};
}

TextChip* rolePill(const QString& role, QWidget* parent) {
    const Look look = roleLook(role);
    // TextChip caps the radius at half its height, so 16 gives fully round ends up to a height of
    // 32.
    auto* pill = new TextChip(role, look.background, look.text, 16, parent);
    pill->setObjectName(QStringLiteral("userRolePill"));
    return pill;
}

StatusPill* statusPill(const QString& status, QWidget* parent) {
    const Look look = statusLook(status);
    auto* pill = new StatusPill(status, look.background, look.text, parent);
    pill->setObjectName(QStringLiteral("userStatusPill"));
    pill->setDotColor(look.dot);
    return pill;
}

void setRole(TextChip* pill, const QString& role) {
    const Look look = roleLook(role);
    // No comparison is needed here, as both TextChip setters return early when nothing changes.
    pill->setText(role);
    pill->setColors(look.background, look.text);
}

void setStatus(StatusPill* pill, const QString& status) {
    const Look look = statusLook(status);
    if (pill->text() == status && pill->background() == look.background &&
        pill->foreground() == look.text && pill->dotColor() == look.dot)
        return;
    pill->setText(status);
    pill->setColors(look.background, look.text);
    pill->setDotColor(look.dot);
}

}  // namespace UserPills
