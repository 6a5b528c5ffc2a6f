#pragma once

#include <QWidget>

#include <functional>

class LottieView;
class QPushButton;

// Confirms a recorded sale: the payment animation, "Payment successful" and the two receipt
// actions. It knows nothing of the sale; the actions carry it and close the dialog themselves.
class PaymentSuccessDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 385;
    static inline const QString kAnimation = QStringLiteral(":/assets/lottie/paymentx.json");

    explicit PaymentSuccessDialog(QWidget* parent = nullptr);

    void setOnPrint(std::function<void()> action) { m_onPrint = std::move(action); }
    void setOnShare(std::function<void()> action) { m_onShare = std::move(action); }

    LottieView* animation() const { return m_animation; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* shareButton() const { return m_share; }

    QSize sizeHint() const override;

private:
    std::function<void()> m_onPrint;
    std::function<void()> m_onShare;
    LottieView* m_animation;
    QPushButton* m_print;
    QPushButton* m_share;
};
