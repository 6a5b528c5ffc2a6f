#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class CustomHeader;
class CustomNavBar;
class QLabel;

// The top bar of the tablet and mobile main page frames.
struct MainPageTopBar {
    QString title;                 // none: no title
    bool drawer = true;            // a menu button that opens the drawer
    std::function<void()> onBack;  // set: a back arrow at the start instead of the menu button
    QList<QWidget*> actions;       // at the end of the bar, in order
    bool header = false;           // the page header under the bar
    bool shadow = false;           // a slight shadow under the bar, falling on the content
};

// The frame of a main page.
//  - desktop: the navigation drawer as a fixed column at the left; right of it the page header
//    above the content.
//  - tablet / mobile: a white top bar above the content; its menu button slides the same drawer
//    in over the page (or a back arrow stands in its place).
// The content fills the rest; its own margins and scrolling are the page's.
class MainPageFrame : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    using TopBar = MainPageTopBar;

    static constexpr int kTopBarHeight = 56;

    static MainPageFrame* desktop(QWidget* content, QWidget* parent = nullptr);
    static MainPageFrame* tablet(QWidget* content, TopBar bar = {}, QWidget* parent = nullptr);
    static MainPageFrame* mobile(QWidget* content, TopBar bar = {}, QWidget* parent = nullptr);

    // The frame of a page opened from another, filling `page`: on a desktop the plain frame; on a
    // tablet `title` in the top bar (after a back arrow when `backOnTablet`); on a phone `title`
    // after a back arrow.
    static MainPageFrame* fillOpenedPage(QWidget* page, Kind kind, QWidget* content,
                                         const QString& title, bool backOnTablet = false);
    // A page's own Desktop / Tablet / Mobile kind as the frame's.
    template <class PageKind>
    static Kind kindOf(PageKind kind) {
        if (kind == PageKind::Desktop) return Kind::Desktop;
        return kind == PageKind::Tablet ? Kind::Tablet : Kind::Mobile;
    }

    Kind kind() const { return m_kind; }
    QWidget* content() const { return m_content; }
    // The drawer (fixed or sliding); null when the frame has none.
    CustomNavBar* drawer() const { return m_drawer; }
    // The page header; null when the frame has none.
    CustomHeader* header() const { return m_header; }
    QWidget* topBar() const { return m_topBar; }

    // The drawer's active row on a page that is no section of its own (CustomNavBar).
    void setDrawerSection(const QString& route);

    bool isDrawerOpen() const;
    void openDrawer();
    void closeDrawer();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MainPageFrame(Kind kind, QWidget* content, TopBar bar, QWidget* parent);
    QWidget* buildTopBar(const TopBar& bar);

    Kind m_kind;
    QWidget* m_content;
    CustomNavBar* m_drawer = nullptr;
    CustomHeader* m_header = nullptr;
    QWidget* m_topBar = nullptr;
    QWidget* m_overlay = nullptr;    // scrim and sliding drawer (tablet, mobile)
    QWidget* m_barShadow = nullptr;  // under the top bar, when it has one
    QPointer<QWidget> m_focusBeforeDrawer;
};
