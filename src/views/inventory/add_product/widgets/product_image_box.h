#pragma once

#include "custom/widgets/picture_box.h"

#include <QString>

class QToolButton;

// The product picture box of the product form: a white area inside a light blue dashed outline.
// Empty, it invites a click ("Add image" and a browse hint); with a picture it shows it filling
// the box, with a "Replace" pill at the lower left and a close pill at the upper right. A click
// on the box outside the pills emits clicked.
class ProductImageBox : public PictureBox {
    Q_OBJECT
public:
    // What a picture that cannot be drawn shows instead.
    enum class Broken { GreyPanel, EmptyState };

    ProductImageBox(int height, const QString& browseHint, Broken broken = Broken::GreyPanel,
                    QWidget* parent = nullptr);

    void showEmpty();
    // A picture: a server address when `remote`, else a local file.
    void showImage(const QString& pathOrUrl, bool remote);
    // Whether the close pill is offered with a picture.
    void setCloseVisible(bool visible);

    bool isShowingImage() const { return m_hasImage; }
    QString shownImage() const { return m_shown; }
    QToolButton* replaceButton() const { return m_replace; }
    QToolButton* closeButton() const { return m_close; }

Q_SIGNALS:
    void replaceClicked();
    void closeClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePills();
    void refreshVisibility();

    Broken m_broken;
    bool m_hasImage = false;
    bool m_closeVisible = true;
    QString m_shown;
    QWidget* m_brokenPanel;
    QToolButton* m_replace;
    QToolButton* m_close;
};
