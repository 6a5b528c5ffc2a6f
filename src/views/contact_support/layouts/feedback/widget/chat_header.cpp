/*
 * Lays out one row, the logo at the left and two lines of text beside it, entirely in the
 * constructor; the class keeps no state of its own.
 */
#include "views/contact_support/layouts/feedback/widget/chat_header.h"

#include "custom/widgets/kit_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

ChatHeader::ChatHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(u"chatHeader"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);

    auto* logo = new QLabel(this);
    logo->setObjectName(u"chatHeaderLogo"_s);
    logo->setFixedSize(37, 37);
    // The image is scaled to physical pixels and then tagged with the ratio, so it stays sharp yet
    // covers 37 logical pixels: at ratio 2 it is scaled to fit 74 by 74 and drawn at half that
    // size.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap =
        QPixmap(u":/assets/ovralo.png"_s)
            .scaled(QSize(37, 37) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(ratio);
    logo->setPixmap(pixmap);
    logo->setAlignment(Qt::AlignCenter);
    row->addWidget(logo);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(u"Ovra Customer Support"_s, this);
    title->setObjectName(u"chatHeaderTitle"_s);
    title->setFont(KitFont::inter(15, QFont::DemiBold));
    title->setStyleSheet(u"color: #101828;"_s);
    auto* hours = new QLabel(u"24/7 Support"_s, this);
    hours->setObjectName(u"chatHeaderHours"_s);
    hours->setFont(KitFont::inter(12));
    hours->setStyleSheet(u"color: #667085;"_s);
    texts->addWidget(title);
    texts->addWidget(hours);
    // Stretch 1 gives the texts the width the logo leaves.
    row->addLayout(texts, 1);
}
