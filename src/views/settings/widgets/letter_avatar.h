#pragma once

#include <QWidget>

class NetworkImage;

// A round picture with a letter in its place: the first letter of a name, in bold brand blue on a
// light disc, shows when there is no picture or it cannot be loaded; while it loads the disc is
// plain.
class LetterAvatar : public QWidget {
    Q_OBJECT
public:
    LetterAvatar(int diameter, const QColor& disc, QWidget* parent = nullptr);

    void setLetter(const QString& letter);
    QString letter() const { return m_letter; }
    // A picture address from the server (resolved by the caller), a program asset
    // ("assets/..."), or none.
    void setServerPicture(const QString& url);
    void setAssetPicture(const QString& asset);
    void clearPicture();
    // Whether the picture is drawn (else the letter).
    bool showsPicture() const;
    NetworkImage* image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QString m_letter;
    QColor m_disc;
    NetworkImage* m_image;
};
