#pragma once

#include <QObject>

// Enter and Return press the focused button, as Space does, wherever it is. Qt leaves Enter to a
// push button only inside a QDialog (its default button); our dialogs and pages are plain widgets,
// so without this rule Enter on a focused button did nothing. A push button that presses itself on
// Enter (a QDialog's default or auto-default button) is left to Qt, so that Enter presses once.
// Check boxes keep Space alone, as on any desktop. Installed on the application.
class EnterPressesButton : public QObject {
    Q_OBJECT
public:
    // Installs the rule on the application once; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
