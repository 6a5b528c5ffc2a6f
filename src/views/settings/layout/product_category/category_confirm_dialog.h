#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <QCoroTask>

class QPushButton;

// The yes/no dialog of the category list: an icon on a coloured disc, a title, a centred message
// and two equal buttons, "Cancel" (false) and the confirm button (true).
class CategoryConfirmDialog : public QWidget {
    Q_OBJECT
public:
    struct Options {
        char32_t icon = 0;
        QString title;
        QString message;
        QString confirmLabel;
        QColor confirmBackground;
        QColor discColor;
        QColor iconColor;
        QColor confirmText = Qt::white;
    };

    // Its width, and the room it keeps beside it at each side of a narrower window.
    static constexpr int kContentWidth = 385;
    static constexpr int kOuterMargin = 24;

    explicit CategoryConfirmDialog(const Options& options, QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }

    // The delete question of the list, over the page dimmed at 55 %. True only through
    // "Delete"; "Cancel" and a tap outside give false.
    static QCoro::Task<bool> confirmDeleteCategory();
    static Options deleteOptions();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_cancel;
    QPushButton* m_confirm;
};
