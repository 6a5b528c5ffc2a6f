/*
 * Builds and runs the profile edit page in three shapes: desktop with its own title and back link,
 * tablet and mobile inside a MainPageFrame. The constructor makes the widgets once; later changes
 * arrive as signals, with photoChanged and the thumbnail's stateChanged leading to refreshPhoto()
 * and savingChanged to setSaving(). A resize of the form or of the scrolling viewport leads to
 * arrange(), which sets the card's width and places the e-mail and phone fields. Saving runs
 * _submit(), which passes the typed texts to the controller and closes the page once a saved user
 * comes back.
 */
#include "views/profile/edit_profile/edit_profile_form.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/form_label.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/api_config.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/network_image.h"
#include "platform/widgets/tool_tip_text.h"
#include "views/profile/edit_profile/dashed_border.h"
#include "custom/widgets/category_page_kit.h"
#include "views/settings/widgets/fill_button.h"
#include "views/settings/widgets/page_kit.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr char32_t kBrokenImage = 0xE3AD;
// Used both for the card's inner margins and in arrange() to work out the room for the fields, so
// the two stay in step.
constexpr int kCardPadding = 24;
constexpr int kThumb = 64;

QString objectNameOf(EditProfileForm::Kind kind) {
    switch (kind) {
        case EditProfileForm::Kind::Desktop:
            return QStringLiteral("editProfileDesktop");
        case EditProfileForm::Kind::Tablet:
            return QStringLiteral("editProfileTablet");
        case EditProfileForm::Kind::Mobile:
            break;
    }
    return QStringLiteral("editProfileMobile");
}

// A label above its field.
QWidget* labeled(const QString& label, QWidget* field, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new FormLabel(label, box));
    // The field was made as a child of the card; it moves into the box so that label and field are
    // placed and moved as one widget, which arrange() relies on for e-mail and phone.
    field->setParent(box);
    column->addWidget(field);
    return box;
}

FormTextField* textField(const QString& hint, const QString& name, QWidget* parent) {
    auto* field = new FormTextField(hint, parent);
    field->setObjectName(name);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background: #FFFFFF; color: #101828; border: 1px solid "
                       "#E2E2E2; border-radius: 8px;"
                       " padding: 0px 12px; selection-background-color: #0635D1; }"
                       "QLineEdit:focus { border: 1px solid rgba(6, 53, 209, 0.35); }"
                       "QLineEdit:disabled { color: #667085; }"));
    return field;
}

// The area inside the dashed outline: a click anywhere on it picks a photo.
class PhotoArea : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> onClick;

protected:
    // Acts on release, and only when the pointer is still inside, so a press dragged off the area
    // picks nothing. An unset onClick is skipped, since calling an empty std::function throws.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            onClick)
            onClick();
        QWidget::mouseReleaseEvent(event);
    }
};

// The small light-blue circle with a plus.
class PlusDot : public QWidget {
public:
    explicit PlusDot(QWidget* parent) : QWidget(parent) { setFixedSize(34, 34); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(0xE1E6FB));
        p.drawEllipse(rect());
        p.setPen(QPen(AppColor::primaryColor, 2.2, Qt::SolidLine, Qt::RoundCap));
        // The centre is taken in floating point: 34 by 34 gives (17, 17), while the integer QRect
        // centre would be (16, 16) and push the plus off the middle of the circle.
        const QPointF c = QRectF(rect()).center();
        p.drawLine(c + QPointF(-7, 0), c + QPointF(7, 0));
        p.drawLine(c + QPointF(0, -7), c + QPointF(0, 7));
    }
};
}  // namespace

// The controller is created before the body runs, as a child of the form, because the callbacks
// and the first refreshPhoto() use it. The calls to refreshPhoto() and arrange() stay last: they
// touch the thumbnail, the card and the field boxes without null checks.
EditProfileForm::EditProfileForm(Kind kind, const AppUser& user, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_controller(new EditProfileController(user, this)) {
    setObjectName(objectNameOf(kind));
    const bool mobile = kind == Kind::Mobile;

    // The body: "Back" (desktop), then the card.
    auto* body = new QWidget();
    body->setAutoFillBackground(true);
    QPalette pal = body->palette();
    pal.setColor(QPalette::Window, AppColor::bgcolor);
    body->setPalette(pal);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    const PageKit::ScrollColumn scrolling = PageKit::scrollColumn(body);
    QScrollArea* scroll = scrolling.area;
    scroll->setObjectName(QStringLiteral("editProfileScroll"));
    QWidget* content = scroll->widget();
    bodyLayout->addWidget(scroll);
    m_scroll = scroll;
    // The viewport can change width while the form does not, for instance when a scroll bar
    // appears. eventFilter() passes those resizes on to arrange().
    scroll->viewport()->installEventFilter(this);
    QVBoxLayout* column = scrolling.column;
    column->setContentsMargins(mobile ? 0 : 20, 16, mobile ? 0 : 20, 24);
    column->setSpacing(0);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    if (kind == Kind::Desktop) {
        page->addWidget(CategoryPageKit::topBar(this));
        page->addWidget(body, 1);
        m_back = CategoryPageKit::backLink(content, [this] { goBack(); });
        m_back->setObjectName(QStringLiteral("editProfileBack"));
        column->addWidget(m_back, 0, Qt::AlignLeft);
        column->addSpacing(24);
    } else {
        MainPageFrame::TopBar bar;
        bar.title = QStringLiteral("Edit Profile");
        bar.onBack = [this] { goBack(); };
        MainPageFrame* frame =
            mobile ? MainPageFrame::mobile(body, bar) : MainPageFrame::tablet(body, bar);
        page->addWidget(frame);
        // The frame owns this button and it is looked up by object name, so m_back is null if no
        // such button is found; setSaving() checks for that.
        m_back = frame->topBar()->findChild<QAbstractButton*>(QStringLiteral("backButton"));
    }

    m_card = new CategoryPageKit::Card(content);
    m_card->setObjectName(QStringLiteral("editProfileCard"));
    column->addWidget(m_card, 0, Qt::AlignHCenter | Qt::AlignTop);
    column->addStretch(1);
    auto* inner = new QVBoxLayout(m_card);
    inner->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    inner->setSpacing(0);
    if (kind == Kind::Desktop) {
        auto* title = CategoryPageKit::text(QStringLiteral("Edit Profile"),
                                            KitFont::plexSans(29.52, QFont::DemiBold),
                                            QColor::fromRgb(0x101828), m_card);
        title->setObjectName(QStringLiteral("editProfileTitle"));
        inner->addWidget(title);
        inner->addSpacing(18);
    }
    inner->addWidget(new FormLabel(QStringLiteral("Profile Photo"), m_card));
    inner->addSpacing(6);

    // The photo box: the prompt, or a thumbnail with its caption.
    auto* area = new PhotoArea();
    area->setObjectName(QStringLiteral("editProfilePhotoArea"));
    area->setCursor(Qt::PointingHandCursor);
    area->setFixedHeight(110);
    area->onClick = [this] {
        if (!m_controller->isSaving()) m_controller->pickImage();
    };
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(12, 12, 12, 12);
    m_prompt = new QWidget(area);
    // Without this the prompt and its children would take the click themselves; with it the click
    // reaches the PhotoArea below. m_picked needs the same.
    m_prompt->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* prompt = new QVBoxLayout(m_prompt);
    prompt->setContentsMargins(0, 0, 0, 0);
    prompt->setSpacing(8);
    prompt->addWidget(new PlusDot(m_prompt), 0, Qt::AlignHCenter);
    auto* add =
        CategoryPageKit::text(QStringLiteral("Add images"), KitFont::plexSans(13, QFont::Medium),
                              QColor::fromRgb(0x344054), m_prompt);
    prompt->addWidget(add, 0, Qt::AlignHCenter);
    areaLayout->addWidget(m_prompt, 0, Qt::AlignCenter);
    m_picked = new QWidget(area);
    m_picked->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* picked = new QHBoxLayout(m_picked);
    picked->setContentsMargins(0, 0, 0, 0);
    picked->setSpacing(14);
    m_thumb = new NetworkImage(m_picked);
    m_thumb->setObjectName(QStringLiteral("editProfileThumbnail"));
    m_thumb->setFixedSize(kThumb, kThumb);
    m_thumb->setCornerRadius(8);
    m_thumb->setFit(NetworkImage::Fit::Cover);
    picked->addWidget(m_thumb);
    m_broken = new QLabel(m_picked);
    m_broken->setObjectName(QStringLiteral("editProfileBrokenImage"));
    m_broken->setFixedSize(kThumb, kThumb);
    static_cast<QLabel*>(m_broken)->setAlignment(Qt::AlignCenter);
    static_cast<QLabel*>(m_broken)->setPixmap(
        KitIcons::material(kBrokenImage, QColor::fromRgb(0x98A2B3), 28).pixmap(28, 28));
    m_broken->setStyleSheet(QStringLiteral("background: #F2F4F7; border-radius: 8px;"));
    picked->addWidget(m_broken);
    auto* captions = new QVBoxLayout();
    captions->setSpacing(2);
    m_caption = CategoryPageKit::text(QString(), KitFont::plexSans(14, QFont::Medium),
                                      QColor::fromRgb(0x101828), m_picked);
    m_caption->setObjectName(QStringLiteral("editProfilePhotoCaption"));
    // This maximum is also the width to which refreshPhoto() cuts the caption, so changing it here
    // changes both.
    m_caption->setMaximumWidth(320);
    captions->addWidget(m_caption);
    captions->addWidget(CategoryPageKit::text(
        mobile ? QStringLiteral("Tap to change") : QStringLiteral("Click to change"),
        KitFont::plexSans(12.5), QColor::fromRgb(0x667085), m_picked));
    picked->addLayout(captions);
    areaLayout->addWidget(m_picked, 0, Qt::AlignCenter);
    // A load finishes or fails later than the call that starts it, so the choice between thumbnail
    // and broken-image icon is made again at each change of state.
    connect(m_thumb, &NetworkImage::stateChanged, this, &EditProfileForm::refreshPhoto);
    // The area was made without a parent; DashedBorder adopts it and clips it to the rounded
    // outline.
    m_photoBox = new DashedBorder(area, m_card);
    inner->addWidget(m_photoBox);
    inner->addSpacing(6);
    inner->addWidget(CategoryPageKit::text(QStringLiteral("Only support .jpg, and .png files"),
                                           KitFont::plexSans(12.5), QColor::fromRgb(0x667085),
                                           m_card));
    inner->addSpacing(18);

    m_fullName =
        textField(QStringLiteral("Enter full name"), QStringLiteral("editProfileFullName"), m_card);
    m_email = textField(QStringLiteral("Enter email"), QStringLiteral("editProfileEmail"), m_card);
    m_phone =
        textField(QStringLiteral("Enter phone number"), QStringLiteral("editProfilePhone"), m_card);
    // The on-screen keyboards of touch screens: an e-mail address, a phone number.
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    inner->addWidget(labeled(QStringLiteral("Full name"), m_fullName, m_card));
    inner->addSpacing(14);
    m_emailBox = labeled(QStringLiteral("Email"), m_email, m_card);
    m_phoneBox = labeled(QStringLiteral("Phone number"), m_phone, m_card);
    // Left empty here: arrange() puts the two boxes in, side by side or stacked, and may move them
    // again later.
    m_pair = new QGridLayout();
    m_pair->setContentsMargins(0, 0, 0, 0);
    inner->addLayout(m_pair);
    inner->addSpacing(24);
    m_save = new FillButton(QStringLiteral("Save Changes"), m_card);
    m_save->setObjectName(QStringLiteral("editProfileSave"));
    inner->addWidget(m_save);

    m_veil = new CategoryPageKit::Veil(QColor(0, 0, 0, 31), body);

    m_fullName->setText(user.fullName);
    m_email->setText(user.email);
    m_phone->setText(user.phoneNumber.trimmed());
    // The returned task is dropped on purpose of the signal's void call; a QCoro task starts at
    // once and runs on without its handle, which is why _submit() guards against the form's end
    // itself.
    connect(m_save, &QAbstractButton::clicked, this, [this] { _submit(); });
    connect(m_phone, &QLineEdit::returnPressed, this, [this] { _submit(); });
    connect(m_controller, &EditProfileController::photoChanged, this,
            &EditProfileForm::refreshPhoto);
    connect(m_controller, &EditProfileController::savingChanged, this, &EditProfileForm::setSaving);

    const AppUser& shown = m_controller->user();
    // A missing image and one of blanks only both count as no image, the same test as in
    // refreshPhoto(), so the prompt shows exactly when no source was set or picked.
    if (shown.image && !shown.image->trimmed().isEmpty())
        m_thumb->setSource(shown.safeImage(ApiConfig::uploadsBase()));
    // The signals report only later changes, so the starting state has to be applied by hand once.
    refreshPhoto();
    arrange();
}

// Gives the wished width of the card without its shadow. A tablet page of 899 gets 640 and one of
// 900 gets 720; a mobile page of 400 gets 384, and one narrower than 16 gets 0 rather than a
// negative width.
int EditProfileForm::cardWidthFor(int pageWidth) const {
    switch (m_kind) {
        case Kind::Desktop:
            return 640;
        case Kind::Tablet:
            return pageWidth >= 900 ? 720 : 640;
        case Kind::Mobile:
            break;
    }
    return std::max(0, pageWidth - 16);
}

void EditProfileForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// Only listens: the event still goes on to the viewport, because the base class's answer is
// returned.
bool EditProfileForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) arrange();
    return QWidget::eventFilter(watched, event);
}

void EditProfileForm::arrange() {
    // The arrangement follows the window's width; the card itself never gets wider than the room
    // inside the scrolling body (its bar included).
    const int cardWidth = cardWidthFor(width());
    const int room = PageKit::roomForCard(m_scroll, CategoryPageKit::Card::kShadow);
    // The shadow is part of the card widget, so its width is added on both sides after the limit
    // is applied. This runs at each call, before the early return below, since the width can
    // change while the placing of the fields stays the same.
    m_card->setFixedWidth(std::max(0, std::min(cardWidth, room)) +
                          2 * CategoryPageKit::Card::kShadow);
    bool side = m_kind == Kind::Desktop;
    // Measures the wished width inside the padding: 640 leaves 592 and 720 leaves 672, so both
    // tablet widths reach 560 and put the fields side by side.
    if (m_kind == Kind::Tablet) side = cardWidth - 2 * kCardPadding >= 560;
    // The fields are placed anew only when the arrangement changes. m_arranged lets the first call
    // through even if m_sideBySide already holds the wanted value, as the grid is still empty
    // then.
    if (m_arranged && side == m_sideBySide) return;
    m_arranged = true;
    m_sideBySide = side;
    // Takes the boxes out of the grid but neither hides nor deletes them; on the first call they
    // are not in it yet and nothing happens. Otherwise a box would hold its old cell as well as
    // the new one.
    m_pair->removeWidget(m_emailBox);
    m_pair->removeWidget(m_phoneBox);
    if (side) {
        m_pair->setHorizontalSpacing(18);
        m_pair->addWidget(m_emailBox, 0, 0);
        m_pair->addWidget(m_phoneBox, 0, 1);
        m_pair->setColumnStretch(1, 1);
    } else {
        m_pair->setVerticalSpacing(14);
        m_pair->addWidget(m_emailBox, 0, 0);
        m_pair->addWidget(m_phoneBox, 1, 0);
        // Resets the stretch of the second column, which would otherwise go on claiming width
        // beside the stacked fields after a change from side by side.
        m_pair->setColumnStretch(1, 0);
    }
    m_pair->setColumnStretch(0, 1);
}

// Asks isHidden() and not isVisible(), because the latter is also false while the page itself is
// not yet on screen.
bool EditProfileForm::showsPrompt() const {
    return !m_prompt->isHidden();
}

// Returns the caption as the label holds it, so a long file name comes back already cut with an
// ellipsis.
QString EditProfileForm::photoCaption() const {
    return showsPrompt() ? QStringLiteral("Add images") : m_caption->text();
}

// A picked photo wins over the stored image, and the prompt shows only when there is neither. The
// method derives everything from the controller and the thumbnail, so it can be called at any time
// and repeatedly once the widgets exist.
void EditProfileForm::refreshPhoto() {
    const bool picked = m_controller->hasPickedPhoto();
    const AppUser& user = m_controller->user();
    const bool hasImage = user.image && !user.image->trimmed().isEmpty();
    m_prompt->setVisible(!picked && !hasImage);
    m_picked->setVisible(picked || hasImage);
    // This method also runs when the thumbnail changes state, so a file already set is not set
    // again; a load could otherwise lead back here and start itself anew. The path is trimmed on
    // both sides so that the comparison holds.
    if (picked && m_thumb->url() != QUrl::fromLocalFile(m_controller->pickedPath()->trimmed()))
        m_thumb->setLocalFile(m_controller->pickedPath()->trimmed());
    QString caption = QStringLiteral("Current image");
    if (m_controller->pickedName() && !m_controller->pickedName()->isEmpty())
        caption = *m_controller->pickedName();
    else if (picked)
        caption = QStringLiteral("Selected image");
    // The label gets the cut text and the tool tip the whole one. Qt may take a tool tip that
    // looks like HTML for rich text, and a file name can contain such characters, so it goes
    // through ToolTipText::plain().
    m_caption->setText(
        m_caption->fontMetrics().elidedText(caption, Qt::ElideRight, m_caption->maximumWidth()));
    m_caption->setToolTip(ToolTipText::plain(caption));
    // The thumbnail and the icon have the same size and take turns in the row, so a failed load
    // does not shift the caption.
    const bool broken = m_thumb->state() == NetworkImage::State::Failed;
    m_thumb->setVisible(!broken);
    m_broken->setVisible(broken);
}

void EditProfileForm::goBack() {
    if (m_controller->isSaving()) return;
    // A showing snackbar is closed first; the next press leaves the page.
    Navigator::instance().goBack();
}

// The fields are disabled one by one because the card's mouse attribute stops clicks on everything
// inside it, the photo area included, but not the keyboard. Every step follows `saving`, so the
// same call with false undoes them all.
void EditProfileForm::setSaving(bool saving) {
    m_fullName->setEnabled(!saving);
    m_email->setEnabled(!saving);
    m_phone->setEnabled(!saving);
    m_save->setBusy(saving);
    if (m_back) m_back->setEnabled(!saving);
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents, saving);
    m_veil->setVisible(saving);
}

// The texts are read before the coroutine waits, so they are those of the moment of saving. The
// form may be destroyed during the wait while the coroutine lives on, hence the QPointer.
QCoro::Task<void> EditProfileForm::_submit() {
    QPointer<EditProfileForm> self(this);
    const std::optional<AppUser> saved =
        co_await m_controller->submit(m_fullName->text(), m_email->text(), m_phone->text());
    // `self` is tested before anything of the form is used again. Without a saved user the page
    // stays open with what was typed.
    if (!self || !saved) co_return;
    // Saved: this page goes, whatever dialog stands over it.
    Navigator::instance().closePageOf(this, QVariant::fromValue(*saved));
}
