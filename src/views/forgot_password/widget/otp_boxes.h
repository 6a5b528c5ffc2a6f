#pragma once

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AuthTextController;

// One box of the code entry: one digit. A paste brings its whole text to the boxes; typing into
// a box that already holds its digit does nothing.
class OtpBox : public QLineEdit {
    Q_OBJECT
public:
    explicit OtpBox(QWidget* parent = nullptr);

Q_SIGNALS:
    // A paste of two or more characters, given whole.
    void pasted(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The six boxes of the reset code, bound to the controller's code field: after every change the
// field holds the boxes' digits joined in order, and six digits report completion. Boxes made
// for a field that already holds a code (the page shown again at another width) show it without
// reporting it: only a change made in the boxes does.
class OtpBoxes : public QWidget {
    Q_OBJECT
public:
    // Fixed: boxes of 52 spread over the width, Enter submits again. Adaptive (narrow windows):
    // the box side follows the width, rows wrap below 290 pixels, Enter does nothing.
    enum class Mode { Fixed, Adaptive };

    OtpBoxes(Mode mode, int length, AuthTextController* controller,
             std::function<void(const QString&)> onCompleted, QWidget* parent = nullptr);

    int length() const { return int(m_boxes.size()); }
    OtpBox* box(int index) const { return m_boxes.value(index); }
    int boxSide() const { return m_side; }

    // What a change of box `index` to `text` does (typing, deleting or a paste).
    void handleChange(int index, const QString& text);
    // Fills the boxes with the digits of `text`, in order, and synchronises.
    void fillFromString(const QString& text);
    void syncMainController();

    // While read-only (the code is on its way) no key, paste or deletion changes a box.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int sideFor(int width) const;
    int perRowFor(int width, int side) const;
    void placeBoxes();
    void styleBoxes();
    void showDigits(const QString& digits);
    // Writes the joined boxes into the bound field; the code when they make a whole one.
    std::optional<QString> writeField();

    Mode m_mode;
    QList<OtpBox*> m_boxes;
    QPointer<AuthTextController> m_controller;
    std::function<void(const QString&)> m_onCompleted;
    int m_side = 52;
    bool m_readOnly = false;
};
