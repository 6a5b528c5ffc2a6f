/*
 * Maps a product's stock text and active flags to a label with two colours, and makes or updates
 * the pills that show them. New pills come from make(), which builds the size-caching RowPill; a
 * row that is refilled computes a fresh look and passes it to apply() instead of making another
 * pill.
 */
#include "views/inventory/widgets/product_pills.h"

#include "custom/widgets/status_pill.h"

namespace ProductPills {
namespace {
const QColor kGreenBg = QColor::fromRgba(0xFFE8F8EE);
const QColor kGreen = QColor::fromRgba(0xFF12B76A);
}  // namespace

Look stockLook(const Product& product) {
    // A product without a status becomes an empty string and so ends as "Out of Stock".
    // Lower-casing makes the match ignore case: "LOW STOCK" holds no "in" but does hold "low".
    const QString status = product.productStatus.value_or(QString()).toLower();
    if (status.contains(QLatin1String("in"))) return {QStringLiteral("In-Stock"), kGreenBg, kGreen};
    if (status.contains(QLatin1String("low")))
        return {QStringLiteral("Low Stock"), QColor::fromRgba(0xFFFFF4E5),
                QColor::fromRgba(0xFFF79009)};
    return {QStringLiteral("Out of Stock"), QColor::fromRgba(0xFFFFEAEA),
            QColor::fromRgba(0xFFF04438)};
}

Look statusLook(const Product& product) {
    // The deactivated flag wins over isActive, and an unset isActive counts as active.
    if (!product.isDeactivated && product.isActive.value_or(true))
        return {QStringLiteral("Active"), kGreenBg, kGreen};
    return {QStringLiteral("Disabled"), QColor::fromRgba(0xFFF2F4F7), QColor::fromRgba(0xFF667085)};
}

// A pill of a table row: a row asks its cells for their size hints on every layout pass, and
// measuring the text each time would shape it again. The hint is kept while text and font stay.
class RowPill : public StatusPill {
public:
    using StatusPill::StatusPill;
    QSize sizeHint() const override {
        // A default QSize is invalid, so the first call always measures. Colours are not compared
        // because apply() may change them without touching the size.
        if (!m_hint.isValid() || m_hintText != text() || m_hintFont != font()) {
            m_hint = StatusPill::sizeHint();
            m_hintText = text();
            m_hintFont = font();
        }
        return m_hint;
    }

private:
    mutable QSize m_hint;
    mutable QString m_hintText;
    mutable QFont m_hintFont;
};

static StatusPill* make(const Look& look, const char* name, QWidget* parent) {
    StatusPill* pill = new RowPill(look.text, look.background, look.foreground, parent);
    pill->setObjectName(QLatin1String(name));
    return pill;
}

void apply(StatusPill* pill, const Look& look) {
    pill->setText(look.text);
    // Refilling a row with the same look leaves the colours alone.
    if (pill->background() != look.background || pill->foreground() != look.foreground)
        pill->setColors(look.background, look.foreground);
}

StatusPill* stockPill(const Product& product, QWidget* parent) {
    return make(stockLook(product), "stockPill", parent);
}

StatusPill* statusPill(const Product& product, QWidget* parent) {
    return make(statusLook(product), "statusPill", parent);
}
}  // namespace ProductPills
