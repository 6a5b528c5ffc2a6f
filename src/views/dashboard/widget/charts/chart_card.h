#pragma once

#include <QString>
#include <QWidget>

class KitMenu;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The white card (corners of radius 16, 20 of inner space) around each chart and table of the
// dashboard: a header row with the title at the left and an optional control at the right,
// then, 16 lower, the card's body.
class ChartCard : public QWidget {
    Q_OBJECT
public:
    explicit ChartCard(const QString& title, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    // Places `widget` at the right end of the header row.
    void setHeaderControl(QWidget* widget);
    // Places the body under the header; `stretch` lets it fill the card's height.
    void setBody(QWidget* body, int stretch = 0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QHBoxLayout* m_header;
    QVBoxLayout* m_column;
};

// The small pill with a light grey border and fully rounded ends: a text and a small down
// arrow. As a drop-down it opens a menu of `choices` under itself and emits `chosen`; without
// choices it is a label only and reacts to nothing.
class ChartPill : public QWidget {
    Q_OBJECT
public:
    explicit ChartPill(const QString& text, const QStringList& choices = {},
                       QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QStringList choices() const { return m_choices; }
    // Opens the menu as a tap does; null for a label-only pill.
    KitMenu* openMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void chosen(const QString& choice);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The width left for the text beside the pill's inner space and its arrow.
    qreal textRoom() const;
    void updateToolTip();

    QString m_text;
    QStringList m_choices;
};
