#pragma once

#include "views/contact_support/widgets/support_kit.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class ContactSupportController;
class QLabel;
class QVariantAnimation;

// One question of the FAQ: the question with a plus (closed) or minus (open) at its right, and
// under it the answer while open. A tap anywhere on it emits `tapped`.
class FaqRow : public QWidget {
    Q_OBJECT
public:
    FaqRow(const QString& question, const QString& answer, bool compact, QWidget* parent = nullptr);

    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    QLabel* answerLabel() const { return m_answer; }
    QLabel* signLabel() const { return m_sign; }

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_question;
    QLabel* m_answer;
    QLabel* m_sign;
    bool m_open = false;
};

// The FAQ card: "Frequently Asked Questions" and one row per item of the controller's list,
// in order, with thin dividers. A tap on a row opens its item and closes the others (the
// controller decides); when the card's height changes it follows in 220 ms, easing in and out.
class FaqCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kResizeMs = 220;

    FaqCard(ContactSupportController* controller, SupportKit::Variant variant,
            QWidget* parent = nullptr);

    int rowCount() const { return int(m_rows.size()); }
    FaqRow* row(int index) const { return m_rows.value(index); }
    QVariantAnimation* resizeAnimation() const { return m_animation; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int contentHeight(int width) const;
    void syncRows();
    void itemsChanged();
    void startResize();

    QPointer<ContactSupportController> m_controller;
    QWidget* m_content;
    QList<FaqRow*> m_rows;
    QVariantAnimation* m_animation;
    std::optional<int> m_shownHeight;  // set while the height follows a change
    std::optional<int> m_resizeFrom;   // the height before the changes of this turn
};
