#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

// What a list shows in place of its rows when its load failed and nothing is listed: a grey
// "no connection" mark, "We couldn't load …" with what is listed, the failure's text and "Retry".
// The texts are plain text: a failure may quote the server. In a list that moves sideways (a
// narrow window) the panel is as wide as the list, and its content keeps to the part of it in
// view, wherever the list is scrolled.
class LoadFailurePanel : public QWidget {
    Q_OBJECT
public:
    // `what` completes the title: "invoices" gives "We couldn't load invoices".
    explicit LoadFailurePanel(const QString& what, QWidget* parent = nullptr);

    void setFailure(const QString& text);
    QString title() const;
    QString failure() const;
    QPushButton* retryButton() const { return m_retry; }

Q_SIGNALS:
    void retryRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Follows the nearest area that moves this panel sideways, if any.
    void watchStrip();
    // Places the content in the part of the panel that the sideways area shows.
    void keepInView();

    QLabel* m_title;
    QLabel* m_text;
    QPushButton* m_retry;
    QPointer<QScrollArea> m_strip;
};
