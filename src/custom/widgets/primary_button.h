#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <functional>

class QTimer;
class QVariantAnimation;

// The full-width filled button of the sign-in, reset and sign-up forms, 42 pixels high. It runs
// its action only while it has one and is neither loading nor disabled; it keeps its fill while
// it refuses presses. Loading shows a white spinner before the label.
class PrimaryButton : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QColor kDefaultColor = QColor::fromRgba(0xFF0635D1);
    static inline const QColor kDefaultDisabledColor = QColor::fromRgba(0xFFB1C1F7);

    explicit PrimaryButton(const QString& label, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QString label() const { return text(); }
    // No action (an empty function) makes the button not pressable.
    void setOnPressed(std::function<void()> action);
    bool hasAction() const { return bool(m_action); }
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    void setColor(const QColor& color);
    void setDisabledColor(const QColor& color);
    void setButtonDisabled(bool disabled);
    bool isButtonDisabled() const { return m_disabled; }

    bool isPressable() const { return m_action && !m_loading && !m_disabled; }
    QColor fillColor() const { return m_disabled ? m_disabledColor : m_color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshState();
    void paintContent(QPainter& painter, bool loading, qreal opacity);

    std::function<void()> m_action;
    bool m_loading = false;
    bool m_disabled = false;
    bool m_fadingFrom = false;  // the loading state the cross-fade starts from
    QColor m_color = kDefaultColor;
    QColor m_disabledColor = kDefaultDisabledColor;
    QTimer* m_spin;
    QVariantAnimation* m_fade;
    int m_angle = 0;
};
