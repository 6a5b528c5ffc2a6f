#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;

// The frame of the pushed category pages (add, edit, view): a white top bar 75 high with the
// logo, the page background, a "Back" link and a white card with a light border, rounded
// corners and a soft shadow.
namespace CategoryPageKit {

QWidget* topBar(QWidget* parent);
// The same bar `height` high with the logo `logoHeight` high.
QWidget* topBar(QWidget* parent, int height, int logoHeight);

// An arrow in a round outlined box followed by the word "Back".
QAbstractButton* backLink(QWidget* parent, const std::function<void()>& onBack);
// The same with the word in `font`; the arrow's box is round, or a small rounded square.
enum class BackBox { Round, Square };
QAbstractButton* backLink(QWidget* parent, const std::function<void()>& onBack, const QFont& font,
                          BackBox box = BackBox::Round);

// A label in the given font and colour.
QLabel* text(const QString& text, const QFont& font, const QColor& color, QWidget* parent);

// The card with corners of `radius` (12 unless a page asks for another); its shadow takes
// kShadow on every side.
class Card : public QWidget {
public:
    static constexpr int kShadow = 8;
    explicit Card(QWidget* parent = nullptr, int radius = 12);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
};

// A veil over `parent` (kept to its size) that takes every pointer event, with a small spinner in
// its centre. Hidden until shown.
class Veil : public QWidget {
public:
    Veil(const QColor& color, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color;
    int m_angle = 0;
    int m_timer = 0;
};

}  // namespace CategoryPageKit
