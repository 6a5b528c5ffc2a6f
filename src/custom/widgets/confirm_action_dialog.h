#pragma once

#include "platform/user_questions.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <QCoroTask>

class QKeyEvent;
class QLabel;

// The yes/no confirmation of the inventory and invoice pages: an icon on a coloured disc, a
// title, a centred message, and two buttons of equal width ("cancel" at the left, "confirm" at
// the right), in a white card at most 520 wide. Cancel closes it with false, confirm with true.
// Without a cancel text it has the confirm button alone.
//
// Object names: "confirmDialogTitle", "confirmDialogMessage", "confirmDialogCancel",
// "confirmDialogConfirm", "confirmDialogTypedNote".
class ConfirmActionDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 520;
    // The red of a question about something hard to undo, and its pale disc.
    static inline const QColor kDestructive = QColor::fromRgba(0xFFF04438);
    static inline const QColor kDestructiveBg = QColor::fromRgba(0xFFFEF3F2);

    // The question as the controllers word it (its look already turned into the colours below,
    // see DialogQuestions), and the icon when the glyph's own (drawn in the icon colour at
    // `iconSize`) will not do.
    struct Options : Confirmation {
        QIcon icon;
        int iconSize = 32;
        QColor iconBg;
        QColor iconColor;
        QColor cancelBg = QColor::fromRgba(0xFFF2F4F7);
        QColor cancelTextColor = QColor::fromRgba(0xFF101828);
        QColor confirmBg;
        QColor confirmTextColor = Qt::white;
    };

    // What a lasting message says when something is typed or scanned while it is open.
    static inline const QString kTypedNotTaken = QStringLiteral(
        "What you typed or scanned was not taken: press \"OK\" to close this message first.");

    explicit ConfirmActionDialog(Options options, QWidget* parent = nullptr);

    const Options& options() const { return m_options; }

    // Opens the dialog over the page (black barrier at 55 %) and answers true only when the
    // confirm button closed it; cancel, a tap on the barrier or the back action give false.
    static QCoro::Task<bool> ask(Options options);
    // The same for a dialog built elsewhere (by name, through the view catalogue); false when
    // there is none.
    static QCoro::Task<bool> ask(QWidget* dialog);

    // A message that stays until the user dismisses it with its one button, "OK" (a tap beside
    // it, Escape and typing do not close it, nor does any timer): for what must not go unseen,
    // such as a money write whose outcome is unknown. Typing while it shows is refused with
    // kTypedNotTaken.
    static void inform(const QString& title, const QString& message);

    // Words the question anew while it shows (what it asks about changed meanwhile).
    void setTitle(const QString& title);

    QSize sizeHint() const override;

Q_SIGNALS:
    void answered(bool confirmed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Options m_options;
    QLabel* m_title = nullptr;
    QLabel* m_typedNote = nullptr;
};
