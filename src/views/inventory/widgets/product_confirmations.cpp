/*
 * Builds the contents of the three product confirmations. Each call makes a new dialog content
 * without a parent, so the caller has to give it an owner. Disabling and deleting take the shared
 * destructive look with their own icon and words, while activating fills in the options itself to
 * get a green one.
 */
#include "views/inventory/widgets/product_confirmations.h"

#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/kit_icons.h"

namespace {
constexpr char32_t kCheckCircleOutline = 0xE92D;
}  // namespace

QWidget* productDeactivateConfirmation() {
    return new ConfirmActionDialog(ConfirmActionDialog::destructive(
        KitIcons::Glyph::block, QStringLiteral("Disable"),
        QStringLiteral("Are you sure you want to disable this product?"),
        QStringLiteral("Disable")));
}

QWidget* productActivateConfirmation() {
    // Two colours carry the whole look: the pale one lies behind both icon and confirm button, the
    // strong one colours what stands on them.
    const QColor green = QColor::fromRgba(0xFF027948);
    const QColor paleGreen = QColor::fromRgba(0xFFECFDF3);
    ConfirmActionDialog::Options o;
    o.icon = KitIcons::material(kCheckCircleOutline, green, 32);
    o.title = QStringLiteral("Activate");
    o.message = QStringLiteral("Are you sure you want to activate this product?");
    o.confirmText = QStringLiteral("Activate");
    o.iconBg = paleGreen;
    o.iconColor = green;
    o.confirmBg = paleGreen;
    o.confirmTextColor = green;
    return new ConfirmActionDialog(o);
}

QWidget* productDeleteConfirmation() {
    return new ConfirmActionDialog(ConfirmActionDialog::destructive(
        KitIcons::Glyph::deleteOutline, QStringLiteral("Delete"),
        QStringLiteral("Are you sure you want to delete this product?"), QStringLiteral("Delete")));
}
