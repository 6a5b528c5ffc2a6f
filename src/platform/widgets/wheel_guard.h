#pragma once

#include <QObject>

// The mouse wheel changes a drop-down's, spin box's or slider's value only while that control
// had the keyboard focus before the wheel turned (a wheel never gives them the focus). Otherwise
// the wheel goes on to the scroller around the control, so that scrolling a form with the pointer
// passing over a "Category" box scrolls the form and changes nothing.
// Other controls can opt in with the dynamic property "wheelNeedsFocus" set to true.
class WheelGuard : public QObject {
    Q_OBJECT
public:
    // Installs the guard on the application once; later calls do nothing.
    static void install();

    // Whether `watched` is a control whose value the wheel changes.
    static bool guards(const QObject* watched);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
