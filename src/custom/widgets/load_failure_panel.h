#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// What a list shows in place of its rows when its load failed and nothing is listed: a grey
// "no connection" mark, "We couldn't load …" with what is listed, the failure's text and "Retry".
// The texts are plain text: a failure may quote the server.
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

private:
    QLabel* m_title;
    QLabel* m_text;
    QPushButton* m_retry;
};
