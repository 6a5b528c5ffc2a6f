#pragma once

#include "custom/layout/layout.h"
#include "platform/registry.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The frame shared by the sign-in, reset and sign-up pages: the white top bar with the logo, the
// scrolling page background with a centred white card, and their texts and links.
namespace AuthKit {

// Which of a page's three layouts a widget belongs to.
enum class Kind { Mobile, Tablet, Desktop };

inline const QColor kBrandBlue = QColor::fromRgba(0xFF0635D1);
inline const QColor kPageBackground = QColor::fromRgba(0xFFF5F7FA);
inline const QColor kErrorRed = QColor::fromRgba(0xFFF04438);
inline const QColor kMutedText = QColor::fromRgba(0xFF667085);
inline const QColor kDarkText = QColor::fromRgba(0xFF101828);

QFont font(const QString& family, qreal pixelSize, QFont::Weight weight = QFont::Normal);
QFont plex(qreal pixelSize, QFont::Weight weight = QFont::Normal);
QFont urbanist(qreal pixelSize, QFont::Weight weight = QFont::Normal);

// The logo "assets/Logo.png" at the given height; an empty pixmap when it is missing.
QPixmap logo(int height);

struct BarSpec {
    int height = 70;
    int logoHeight = 34;
    int left = 24;
    bool bottomLine = true;
    int backArrowSize = 0;  // 0: no back arrow
};
// The white top bar with the logo at its left, after a back arrow when one is asked for.
QWidget* topBar(const BarSpec& look, QWidget* parent, const std::function<void()>& onBack = {});

struct CardSpec {
    int width = 440;   // fixed width; 0 stretches the card to the page
    int maxWidth = 0;  // with width 0: the widest the card grows (0: no bound)
    QMargins padding = QMargins(28, 28, 28, 28);
    int radius = 12;
    bool shadow = true;
    int sideMargin = 16;  // room between the card and the window's sides
};

// A white card with a thin light-grey border and an optional soft shadow.
class Card : public QWidget {
public:
    // The card's column leaves room for the halo of its text fields: other items are added
    // through addInset so that they line up with the fields' borders.
    Card(const CardSpec& look, QWidget* parent);
    QVBoxLayout* column() const { return m_column; }
    static constexpr int kShadow = 10;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CardSpec m_spec;
    QVBoxLayout* m_column;
};

// The page background under the bar: a vertical scroller with the card centred in it.
struct Body {
    QScrollArea* scroll = nullptr;
    Card* card = nullptr;
    QVBoxLayout* column = nullptr;
};
Body scrollingCard(const CardSpec& look, QBoxLayout* pageColumn, QWidget* page);

// Makes `page` a plain column on the page background; returns the column.
QVBoxLayout* pageColumn(QWidget* page);

// Makes `page` the top bar over the scrolling card: the whole frame of a page with one card.
Body cardPage(QWidget* page, const BarSpec& bar, const CardSpec& card);

// Adds `widget` to a card column, lined up with the borders of the text fields.
void addInset(QVBoxLayout* column, QWidget* widget, Qt::Alignment alignment = {});

QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
QLabel* title(const QString& text, qreal pixelSize, QWidget* parent);
// A small grey caption above a field (Urbanist).
QLabel* fieldLabel(const QString& text, QWidget* parent, qreal pixelSize = 12);
// A red error line under a field, 6 pixels below it; hidden (taking no room) while empty.
QLabel* errorLine(const QString& objectName, QWidget* parent);
void showError(QLabel* line, bool visible, const QString& text);
// A flat text button in brand blue.
QPushButton* link(const QString& text, const QFont& font, QWidget* parent,
                  const std::function<void()>& onClick);

// "prefix" followed by a link; with `wrap` the link moves under the prefix when both do not fit.
QWidget* linkLine(const QString& prefix, const QString& linkText, const QString& linkName,
                  bool wrap, qreal pixelSize, QWidget* parent,
                  const std::function<void()>& onClick);

// The reset pages' way back: "Remember password? " and the link "Sign in" (named "signInLink"),
// which opens the sign-in page in place of the whole reset, added to `column` in line with the
// fields.
void addSignInLine(QVBoxLayout* column, bool wrap, qreal pixelSize, QWidget* parent);

// Runs registrations and look-ups of a page as if its own navigation entry were current, so that
// what it registers belongs to the page even when it builds while another page is on top.
class PageScope {
public:
    explicit PageScope(int scope) : m_previous(Registry::instance().currentScope()) {
        if (scope != Registry::kNoScope) Registry::instance().setCurrentScope(scope);
    }
    ~PageScope() { Registry::instance().setCurrentScope(m_previous); }
    PageScope(const PageScope&) = delete;
    PageScope& operator=(const PageScope&) = delete;

private:
    int m_previous;
};

// The controller of type T for a page: looked up in the registry, or made and registered
// permanently when no registration exists.
template <class T>
T* findOrRegisterPermanently() {
    Registry& registry = Registry::instance();
    if (registry.isRegistered<T>()) {
        if (T* found = registry.find<T>()) return found;
    }
    return registry.put(new T(), Registry::Lifetime::Permanent);
}

// The controller of type T for a layout of the given kind: looked up in the registry; the desktop
// layout also copes with a route that registered none, by making one and registering it for good.
template <class T>
T* findOrOnDesktopRegister(Kind kind) {
    return kind == Kind::Desktop ? findOrRegisterPermanently<T>() : Registry::instance().find<T>();
}

// A layout factory that builds the variant inside the scope of the page's navigation entry.
template <class Variant>
Layout::Factory inScope(int scope) {
    return [scope]() -> QWidget* {
        PageScope pageScope(scope);
        return new Variant();
    };
}

// The three variants of a page, each built in the scope that is current now (the page's own,
// while the navigator builds it).
template <class Mobile, class Tablet, class Desktop>
struct Variants {
    int scope = Registry::instance().currentScope();
    Layout::Factory mobile() const { return inScope<Mobile>(scope); }
    Layout::Factory tablet() const { return inScope<Tablet>(scope); }
    Layout::Factory desktop() const { return inScope<Desktop>(scope); }
};

// The three variants of a page whose controller the registry makes anew at every lookup, built
// in the page's scope around one controller for the page's whole life: what was typed, the
// errors shown, the password's shown state, a countdown and a request on its way belong to the
// page, not to the variant that happens to show it, and outlast a change of width. The first
// variant built looks the controller up (`lookUp` with its kind); every later one is given the
// same, and looks up again only when there is none to give (a variant that makes one when
// nothing is registered). Each variant takes the controller as its first argument.
template <class T, class Mobile, class Tablet, class Desktop>
class SharedControllerVariants {
public:
    using LookUp = T* (*)(Kind);

    explicit SharedControllerVariants(LookUp lookUp) : m_lookUp(lookUp) {}

    std::array<Layout::Factory, 3> factories() const {
        return {make<Mobile>(Kind::Mobile), make<Tablet>(Kind::Tablet),
                make<Desktop>(Kind::Desktop)};
    }

private:
    template <class Variant>
    Layout::Factory make(Kind kind) const {
        return [scope = m_scope, held = m_held, lookUp = m_lookUp, kind]() -> QWidget* {
            PageScope pageScope(scope);
            if (!*held) *held = lookUp(kind);
            return new Variant(held->data());
        };
    }

    LookUp m_lookUp;
    int m_scope = Registry::instance().currentScope();
    std::shared_ptr<QPointer<T>> m_held = std::make_shared<QPointer<T>>();
};

}  // namespace AuthKit
