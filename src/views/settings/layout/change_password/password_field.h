#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;

// One labelled password field of the change-password form: its label, the field with an eye
// button at its end that shows or hides the text, and the rule's message under it. The outline is
// red while the message shows, the brand colour while the field has focus, light grey otherwise.
class PasswordField : public QWidget {
    Q_OBJECT
public:
    PasswordField(const QString& label, const QString& hint, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    QAction* eyeButton() const { return m_eye; }
    QLabel* errorLabel() const { return m_error; }

    // Shows `text` (without moving the cursor when it is already shown).
    void setText(const QString& text);
    void setObscured(bool obscured);
    // The message under the field; none hides it.
    void setError(const QString& error, bool show);
    bool showsError() const;
    void setFieldEnabled(bool enabled);

Q_SIGNALS:
    void edited(const QString& text);
    void eyePressed();
    void entered();
    void focusChanged(bool focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();

    QLineEdit* m_edit;
    QAction* m_eye;
    QLabel* m_error;
    bool m_showError = false;
};
