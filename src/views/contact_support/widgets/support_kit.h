#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>

class MainPageFrame;
class QScrollArea;

// The frames and small pieces the support pages share.
namespace SupportKit {

enum class Variant { Desktop, Tablet, Mobile };

// The top bar of a narrow support page: the drawer's menu button or a back arrow at the start,
// and an optional title, left or centred.
struct Bar {
    QString title{};
    std::function<void()> onBack{};  // set: a back arrow instead of the drawer's button
    bool centred = false;
};

// Desktop: the drawer at the left, the header above `content`. Tablet and mobile: `bar` above it.
MainPageFrame* frame(Variant variant, QWidget* content, const Bar& bar = {});

// `inner` on the page background with the page spacing (or `margins`), in an area that scrolls
// up and down when it is taller than the window.
QScrollArea* scrollingPage(QWidget* inner, const QMargins& margins);
// The same without scrolling.
QWidget* plainPage(QWidget* inner, const QMargins& margins);
QMargins pageMargins();

// The path line above the card, 16 apart, in one column (the card taking the rest of the height
// when `cardFills`), so that both line up when the card is capped or centred.
QWidget* pathAndCard(QWidget* pathLine, QWidget* card, bool cardFills = false);

// The width of the window the widget is in (its own width when it has none).
int windowWidth(const QWidget* widget);
// The widest a centred tablet card may be: 820 when the window is 900 or wider, else 720.
int tabletCap(int windowWidth);

// The user's back step (closes a showing snackbar first), and closing the page at once.
void goBack();
void closePage();

// Fills a widget with a colour.
void paint(QWidget* widget, const QColor& color);

}  // namespace SupportKit

// Holds one widget at most `cap(window width)` wide, at the left or centred, and gives it the
// whole width below that. The cap is worked out again whenever the holder is resized.
class CappedBox : public QWidget {
    Q_OBJECT
public:
    using Cap = std::function<int(int windowWidth)>;

    CappedBox(QWidget* child, Cap cap, bool centred, QWidget* parent = nullptr);
    static CappedBox* fixed(QWidget* child, int cap, bool centred);

    QWidget* child() const { return m_child; }
    int currentCap() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void place();
    QWidget* m_child;
    Cap m_cap;
    bool m_centred;
};

// "Contact Support › FAQs": grey crumbs that can be tapped, and a dark last one.
class PathLine : public QWidget {
    Q_OBJECT
public:
    struct Crumb {
        QString text;
        std::function<void()> action;  // none: plain text
    };
    explicit PathLine(const QList<Crumb>& crumbs, QWidget* parent = nullptr);
};
