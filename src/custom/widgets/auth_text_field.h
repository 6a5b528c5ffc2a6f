#pragma once

#include "platform/auth_text_controller.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QVariantAnimation;

// The text field of the sign-in, reset and sign-up forms: a white rounded field with an icon at
// the start, an optional button at the end (the eye of password fields) and a pale blue halo
// while it is active, that is while it has the focus or holds text that is not blank.
class AuthTextField : public QWidget {
    Q_OBJECT
public:
    AuthTextField(const QString& hint, char16_t prefixIcon, bool obscure, AuthTextController* controller,
                  QAbstractButton* suffix = nullptr, QWidget* parent = nullptr);

    // Hidden characters are drawn as "•".
    void setObscure(bool obscure);
    bool obscure() const;
    // Binds the field to another text controller (owned by the caller).
    void setController(AuthTextController* controller);
    AuthTextController* controller() const { return m_controller; }

    QLineEdit* lineEdit() const { return m_edit; }
    QAbstractButton* suffix() const { return m_suffix; }
    bool hasText() const { return m_hasText; }
    bool isActive() const;
    // How far the active look is shown, 0 to 1 (animated over 180 ms).
    qreal activeLevel() const { return m_level; }

    static constexpr int kHaloMargin = 4;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateHasText(const QString& text);
    void animateToState();

    QLineEdit* m_edit;
    QLabel* m_icon;
    QAbstractButton* m_suffix;
    QPointer<AuthTextController> m_controller;
    QVariantAnimation* m_animation;
    bool m_hasText = false;
    qreal m_level = 0.0;
};
