#pragma once

#include "models/product.h"

#include <QColor>
#include <QString>
#include <QWidget>

class NetworkImage;
class QLabel;
class QPushButton;
class StatusPill;

// The texts of the details card, one per field.
namespace ProductDetailsText {
QString status(const Product& p);       // as stored, "" when none
QString price(const Product& p);        // "₦" and the unit price with two decimals, no grouping
QString barcode(const Product& p);      // "-" when none or empty
QString dateAdded(const Product& p);    // "yyyy-MM-dd" of the creation time as sent, "-" when none
QString lowStockLimit(const Product& p);  // "<n> Units" above 0, else "-"
QString category(const Product& p);     // as stored
QString quantity(const Product& p);     // "<n> Units", none as 0
QString sku(const Product& p);          // the barcode as stored, "-" when none
QString description(const Product& p);  // "-" when none or empty
}  // namespace ProductDetailsText

// The colours of the status pill of the details page, chosen on the lower-cased status text:
// green for "in" without "low", amber for "low", red for "out", blue otherwise.
struct DetailsPillLook {
    QColor foreground;
    QColor background;
};
DetailsPillLook detailsPillLook(const QString& status);
StatusPill* detailsStatusPill(const QString& status);

// The product's picture: loaded from an address or a local file, a placeholder (an image icon
// on light grey) without a picture, a broken-image icon when loading fails.
class SmartImage : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Placeholder, Network, File };
    explicit SmartImage(const QString& pathOrUrl, QWidget* parent = nullptr);
    Kind kind() const { return m_kind; }
    QString location() const { return m_location; }
    // True once loading failed and the broken-image box shows.
    bool failed() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Kind m_kind = Kind::Placeholder;
    QString m_location;
    NetworkImage* m_image;
};

// An outlined white button 36 high with an icon and a one-line label cut with an ellipsis.
QPushButton* ghostButton(const QString& objectName, char32_t glyph, const QString& label);
// A label above a value (or above a given control).
QWidget* miniField(const QString& label, const QString& value, QWidget* control = nullptr);
