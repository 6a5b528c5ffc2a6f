#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "platform/pending_result.h"

#include <QCoroTask>

#include <functional>

class QWidget;

// Modal dialogs drawn inside the window: a barrier of the given colour covers the page and the
// dialog's content sits centred on it. Opening never blocks; the opener can await the result.
class DialogHandle : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // A dialog that goes without being closed (its window destroyed) ends its wait with none.
    ~DialogHandle() override;
    QWidget* content() const;
    void close(const QVariant& result = {});
    // What openForResult awaits; it outlives this handle.
    PendingResult<QVariant> result() const { return m_result; }
Q_SIGNALS:
    void finished(const QVariant& result);

private:
    PendingResult<QVariant> m_result;
};

// Tells who cares that a dialog closed (the page under it may want the focus back).
class DialogEvents : public QObject {
    Q_OBJECT
public:
    static DialogEvents& instance();
Q_SIGNALS:
    // After the dialog is hidden and the focus given back.
    void closed();
    // A barcode scanner's code was typed over a dialog that keeps what is typed: its Enter
    // pressed nothing there, and the code went nowhere (the page under the dialog may say so).
    void scanKept(const QString& code);
};

// Tab and Shift+Tab go round the dialog's own controls and never reach the page under the
// barrier. What a tap outside the dialog, Escape and typing do is set per dialog.
//
// A dialog opens in answer to a press, and the hand that pressed may already be on its way to the
// next key: a key that would press a button (Enter, Return, keypad Enter; Space where it types
// nothing) pressed within the double-click interval after the dialog opened, or after such a key
// held back, or before it opened, presses nothing in it; nor does the repeat of a key held down
// since before it opened. A key is timed by when it was pressed (the window system's time of it),
// not by when a busy machine hands it over. A key pressed after a pause acts at once, and Escape
// and every other key are never held back.
class DialogHost {
public:
    struct Options {
        QColor barrier = QColor(0, 0, 0, 0x8A);
        // A tap on the barrier, outside the dialog, closes it; a click of the burst of clicks
        // the dialog opened in does not (the second click of a double click whose first one
        // opened it).
        bool dismissOnBarrierTap = true;
        // Escape, the desktop's back action, closes it: by pressing `escapePresses` when given
        // (the dialog's own close button, whose action may do more than close), else at once.
        // A message that must be acknowledged turns this off.
        bool dismissOnEscape = true;
        QPointer<QAbstractButton> escapePresses;
        // A key that types something (a scan) and that the dialog's controls leave closes the
        // dialog and goes on to what has the focus once it is closed: for a dialog that only
        // reports or offers, over a page where typing lands (the till's scan field).
        bool typingClosesAndPassesOn = false;
        // The button that has the focus when the dialog opens, so that Enter presses it; when
        // not given, the one the content marked with markMainButton.
        QPointer<QAbstractButton> mainButton;
    };

    // Watches the clicks of the whole application, so that a dialog knows the burst of clicks
    // it opened in. Installed once; later calls do nothing.
    static void install();

    // Marks `button` as its dialog's main button (the one focused on opening), for content
    // that is opened elsewhere.
    static void markMainButton(QAbstractButton* button);
    static QAbstractButton* mainButtonOf(const QWidget* content);

    static DialogHandle* open(QWidget* content, const Options& options);
    static DialogHandle* open(QWidget* content);
    // For a dialog in a window of its own, not drawn here (the system's print dialog): a
    // scanner's code typed over it, or over a question it asks, presses none of its buttons
    // either, and is told as kept; and a quick key after it or that question showed presses
    // nothing, as in the dialogs drawn here. Lasts as long as `dialog`.
    static void keepScannersEnter(QWidget* dialog);
    static QCoro::Task<QVariant> openForResult(QWidget* content, const Options& options);
    static QCoro::Task<QVariant> openForResult(QWidget* content);

    // Closes the dialog on top; false when none is open.
    static bool closeTop(const QVariant& result = {});
    // Closes the dialog that holds `widget`.
    static bool closeFor(QWidget* widget, const QVariant& result = {});
    static void closeAll();
    static int openCount();
    static QWidget* topContent();

    // Tests: the clock (ms) that times keys against a dialog's opening, in place of the steady
    // clock and the window system's: a key is pressed at its time stamp on it (one without a
    // stamp when it comes) and a dialog opens at its reading. An empty function restores them.
    using Clock = std::function<qint64()>;
    static void setClockForTests(Clock clock);
};
