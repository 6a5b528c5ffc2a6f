#pragma once

#include <QWidget>

class ElidedLabel;
class NetworkImage;
class QLabel;
class QToolButton;

// The file chosen to go with the next message: a thumbnail (or a file icon), its name and
// "Ready to send", and a button that drops it.
class AttachmentPreview : public QWidget {
    Q_OBJECT
public:
    explicit AttachmentPreview(QWidget* parent = nullptr);

    // `path`: a file picked on this machine.
    void setFile(const QString& path);
    QString fileName() const;
    bool showsImage() const;
    QToolButton* removeButton() const { return m_remove; }

Q_SIGNALS:
    void removeRequested();

private:
    NetworkImage* m_thumbnail;
    QLabel* m_icon;
    ElidedLabel* m_name;
    QToolButton* m_remove;
};
