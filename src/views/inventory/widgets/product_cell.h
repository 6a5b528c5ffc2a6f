#pragma once

#include <QPixmap>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

class ElidedLabel;
class NetworkImage;

// The product cell of the inventory tables: a round 28 by 28 thumbnail and, 6 to its right, the
// item name in medium weight on one line, cut with an ellipsis. Without a usable picture (none,
// a failed load, a missing file) the thumbnail is the letter avatar.
//
// Two ways of finding the picture:
//  - Web: everything is fetched from the server; a path that is not an address is taken as
//    relative to the server's web address, its first "uploads/products" read as
//    "storage/products".
//  - Local: an address is fetched; any other path is shown from the disk when the file exists.
class ProductCell : public QWidget {
    Q_OBJECT
public:
    enum class ImageRule { Web, Local };
    enum class Source { Avatar, Network, File };

    ProductCell(const QString& imagePath, const QString& itemName, ImageRule rule,
                QWidget* parent = nullptr);

    // Shows another product in place; a picture already shown is not loaded again.
    void setProduct(const QString& imagePath, const QString& itemName);

    Source source() const { return m_source; }
    // The address or file the thumbnail is loaded from (empty for the avatar).
    QString location() const { return m_location; }
    // True while the letter avatar is what shows (no picture, or it failed to load).
    bool showsAvatar() const;

    // Where a picture path leads under a rule.
    struct Resolved {
        Source source = Source::Avatar;
        QString location;
    };
    static Resolved resolve(const QString& imagePath, ImageRule rule);

private:
    // resolve(), kept for the paths of the web rule: a table refilled as one types shows the
    // same few pictures over and over.
    static Resolved resolveKept(const QString& imagePath, ImageRule rule);

    ImageRule m_rule;
    Source m_source = Source::Avatar;
    QString m_location;
    QString m_letter;  // what the avatar shows
    NetworkImage* m_image = nullptr;
    ElidedLabel* m_name = nullptr;
};

// The letter avatar: a 28 by 28 light purple square holding the name's first character in upper
// case (or "?"), bold, in the brand blue.
QPixmap fallbackAvatar(const QString& itemName, qreal devicePixelRatio = 1.0);
// The letter the avatar shows.
QString avatarLetter(const QString& itemName);
