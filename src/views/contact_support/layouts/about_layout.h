#pragma once

#include "views/contact_support/widgets/support_kit.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// What the three about layouts share: the two links, "Terms & Conditions" and "Privacy Policy",
// each opening its document on top. Desktop: the drawer, the header, "Contact Support › About"
// and a card of the two rows, together at most 980 wide at the top left, not scrolling. Tablet:
// a bar with a back button and "About", the path line and the card centred. Mobile: the same
// bar and a grid of two tiles (two columns of tall tiles from a window 520 wide, else one of
// flat ones) with a margin of 16 by 24 on windows wider than 360, else 12.
class AboutLayout : public QWidget {
    Q_OBJECT
public:
    struct Link {
        QString label;
        QString iconAsset;
        std::function<void()> open;
    };
    static QList<Link> links();
    static QMargins mobileMargins(int windowWidth);

protected:
    AboutLayout(SupportKit::Variant variant, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;

private:
    SupportKit::Variant m_variant;
    QWidget* m_page = nullptr;  // the mobile grid's margins follow the window
};
