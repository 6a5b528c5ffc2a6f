#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Shows where the keyboard is: a control that takes the focus from Tab, Shift+Tab or a shortcut
// gets a ring drawn over its edge (the brand blue outside, white inside, so that it shows on white
// and on blue controls alike) until the focus leaves it. A click gives no ring: the person sees
// what they clicked. Text fields show their caret instead; a control that paints its own focus
// opts out with the dynamic property "drawsOwnFocus" set to true, and one whose corners are
// rounder than 8 pixels gives its radius in "focusRingRadius". Installed on the application.
class FocusRing : public QObject {
    Q_OBJECT
public:
    // Installs the rule on the application once; later calls do nothing.
    static void install();
    // The ring's widget while it shows over `control`, else null (for tests and renders).
    static QWidget* shownOver(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    void showOver(QWidget* control);
    void hide();

    QPointer<QWidget> m_ring;
    QPointer<QWidget> m_control;
};

// The ring itself: a child of the focused control, over all of it, transparent to the mouse.
class FocusRingOverlay : public QWidget {
    Q_OBJECT
public:
    explicit FocusRingOverlay(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
