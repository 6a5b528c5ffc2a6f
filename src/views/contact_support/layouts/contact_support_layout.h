#pragma once

#include "views/contact_support/widgets/support_kit.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class MainPageFrame;

// What the three support hub layouts share: the five ways to get help, each opening its page
// directly on top of the hub. Desktop: the drawer, the header, "Contact Support" and a card of
// rows at most 980 wide at the top left. Tablet: a bar without a title, the heading and the same
// card centred (at most 820 on windows from 900 wide, else 720). Mobile: a bar titled "Contact
// Support" and a grid of tiles.
class ContactSupportLayout : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QString label;
        QString iconAsset;
        std::function<void()> open;
    };
    static QList<Entry> entries();

    SupportKit::Variant variant() const { return m_variant; }
    MainPageFrame* frame() const { return m_frame; }

protected:
    ContactSupportLayout(SupportKit::Variant variant, QWidget* parent);

private:
    SupportKit::Variant m_variant;
    MainPageFrame* m_frame = nullptr;
};
