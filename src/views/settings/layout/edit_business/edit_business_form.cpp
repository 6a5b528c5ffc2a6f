/*
 * Builds the edit-business page, one form for three window kinds, and saves it through the shared
 * SettingsController. The constructor creates the widgets and fills them once from the profile;
 * arrange() then sets the card's width and the field grid, and runs again on each resize. Picking
 * a photo and saving are coroutines that can outlive the form, so after each wait they check that
 * it still exists before touching it. m_saving locks the page from the start of a save until it
 * fails or the page closes.
 */
#include "views/settings/layout/edit_business/edit_business_form.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/category_page_kit.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/form_label.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_font.h"
#include "models/app_user.h"
#include "platform/api_config.h"
#include "platform/widgets/navigator.h"
#include "views/settings/layout/edit_business/upload_box.h"
#include "views/settings/widgets/fill_button.h"
#include "views/settings/widgets/page_kit.h"
#include "views/settings/widgets/settings_dropdown.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kCardRadius = 14;
constexpr int kBodyTop = 16;  // above "Back"

// The measures that differ between the window kinds. `inner` is the padding inside the card, `top`
// the distance from the bar to the card's visible edge, and `pairGap` the space between two fields
// in a row.
struct Look {
    int barHeight, logoHeight;
    double titleSize;
    QMargins inner;
    int top;
    int pairGap;
};

Look lookOf(EditBusinessForm::Kind kind) {
    switch (kind) {
        case EditBusinessForm::Kind::Desktop:
            return {75, 51, 29.52, QMargins(28, 24, 28, 28), 60, 18};
        case EditBusinessForm::Kind::Tablet:
            return {70, 46, 26, QMargins(22, 22, 22, 22), 56, 16};
        case EditBusinessForm::Kind::Mobile:
            break;
    }
    // Mobile leaves the switch and lands here. Its pairGap is 0 because arrange() never pairs
    // fields on that kind.
    return {64, 40, 22, QMargins(16, 18, 16, 16), 56, 0};
}

QString objectNameOf(EditBusinessForm::Kind kind) {
    switch (kind) {
        case EditBusinessForm::Kind::Desktop:
            return QStringLiteral("editBusinessDesktop");
        case EditBusinessForm::Kind::Tablet:
            return QStringLiteral("editBusinessTablet");
        case EditBusinessForm::Kind::Mobile:
            break;
    }
    return QStringLiteral("editBusinessMobile");
}

// A read-only field is filled light grey and takes no keyboard focus: it shows a value that this
// screen does not save.
FormTextField* textField(const QString& hint, const QString& name, QWidget* parent,
                         bool readOnly = false) {
    auto* field = new FormTextField(hint, FormTextField::Options{39, true, readOnly}, parent);
    field->setObjectName(name);
    if (readOnly) field->setFocusPolicy(Qt::NoFocus);
    // These state rules weigh the same, so where several apply the later one wins: a read-only
    // field keeps its grey fill while disabled.
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background: #FFFFFF; color: #101828; border: 1px solid "
                       "#E2E2E2; border-radius: 7px;"
                       " padding: 0px 12px; selection-background-color: #0635D1; }"
                       "QLineEdit:focus { border: 1px solid rgba(6, 53, 209, 0.35); }"
                       "QLineEdit:read-only { background: #F5F5F5; color: #667085; }"
                       "QLineEdit:disabled { color: #667085; }"));
    return field;
}

// A label above its control, left-aligned, 6 apart.
QWidget* labeled(const QString& label, QWidget* control, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* text = new FormLabel(label, box);
    column->addWidget(text);
    // Moves the control out of the parent it was built with, so label and control travel as one
    // box when arrange() places them in the grid.
    control->setParent(box);
    column->addWidget(control);
    return box;
}
}  // namespace

// The dropdown offers the controller's own list, so the two cannot drift apart.
const QStringList& EditBusinessForm::categories() {
    return SettingsController::businessCategories();
}

// The order matters towards the end: arrange() needs the scroll area, the card, the grid and the
// field boxes, so it is called last.
EditBusinessForm::EditBusinessForm(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    setObjectName(objectNameOf(kind));
    m_controller = SettingsController::findOrRegister();
    const Look look = lookOf(kind);
    // Left plus right padding: 56 on Desktop, 44 on Tablet and 32 on Mobile. arrange() subtracts
    // it to find the width left for the fields.
    m_innerSides = look.inner.left() + look.inner.right();
    CommonPieces::paintBackground(this, AppColor::bgcolor);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(CategoryPageKit::topBar(this, look.barHeight, look.logoHeight));

    // Holds everything below the bar. The veil is laid over this widget later, which is why the
    // bar stays uncovered during a save.
    auto* bodyHolder = new QWidget(this);
    auto* holderLayout = new QVBoxLayout(bodyHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    const PageKit::ScrollColumn scrolling = PageKit::scrollColumn(bodyHolder);
    QScrollArea* scroll = scrolling.area;
    scroll->setObjectName(QStringLiteral("editBusinessScroll"));
    QWidget* body = scroll->widget();
    holderLayout->addWidget(scroll);
    page->addWidget(bodyHolder, 1);

    QVBoxLayout* column = scrolling.column;
    // The card's edges stand 14 (narrow windows) or 20 from the window's; its shadow takes part.
    const int side = (kind == Kind::Mobile ? 14 : 20) - CategoryPageKit::Card::kShadow;
    m_scroll = scroll;
    scroll->viewport()->installEventFilter(this);
    column->setSpacing(0);
    m_back = CategoryPageKit::backLink(
        body,
        [this] {
            // Leaving is refused while a save runs; the page then closes or unlocks by the save's
            // own result.
            if (!m_saving) Navigator::instance().back();
        },
        KitFont::make(QStringLiteral("Urbanist"), 15, QFont::Medium));
    m_back->setObjectName(QStringLiteral("editBusinessBack"));
    // "Back" lines up with the card's edge, not its shadow's.
    auto* backRow = new QHBoxLayout();
    backRow->setContentsMargins(CategoryPageKit::Card::kShadow, 0, 0, 0);
    backRow->addWidget(m_back);
    backRow->addStretch(1);
    column->addLayout(backRow);
    // The card's visible edge (below its shadow's margin) stands `look.top` below the bar. Where
    // that leaves less than kBodyTop above "Back" (56 less the 36 of "Back" and the shadow's 8),
    // "Back" moves up rather than the card down.
    const int aboveCard = look.top - m_back->height() - CategoryPageKit::Card::kShadow;
    // On Desktop 60 - 36 - 8 leaves 16, all of it above "Back". On the other kinds 12 is left and
    // "Back" gets just that.
    const int bodyTop = std::clamp(aboveCard, 0, kBodyTop);
    column->setContentsMargins(side, bodyTop, side, 24);
    // Holds what exceeds kBodyTop, so it is 0 for the present measures and grows only if a `top`
    // above 60 is set.
    column->addSpacing(std::max(0, aboveCard - bodyTop));
    m_card = new CategoryPageKit::Card(body, kCardRadius);
    m_card->setObjectName(QStringLiteral("editBusinessCard"));
    column->addWidget(m_card, 0, Qt::AlignHCenter | Qt::AlignTop);
    column->addStretch(1);

    auto* inner = new QVBoxLayout(m_card);
    inner->setContentsMargins(look.inner);
    inner->setSpacing(0);
    auto* title = CategoryPageKit::text(QStringLiteral("Edit Business"),
                                        KitFont::plexSans(look.titleSize, QFont::DemiBold),
                                        QColor::fromRgb(0x101828), m_card);
    title->setObjectName(QStringLiteral("editBusinessTitle"));
    inner->addWidget(title);
    inner->addSpacing(18);
    // The photo and the fields. On the desktop they scroll inside the card, which is at most the
    // window's height less 170 (arrange), so that "Save Changes" below them stays in view.
    auto* fieldsHost = new QWidget(m_card);
    fieldsHost->setObjectName(QStringLiteral("editBusinessFields"));
    auto* fields = new QVBoxLayout(fieldsHost);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(0);
    // Only Desktop creates this inner scroll area. Elsewhere the fields sit straight in the card
    // and the page scrolls as a whole, and fitFields() has nothing to do.
    if (kind == Kind::Desktop) {
        m_fieldsScroll = new QScrollArea(m_card);
        m_fieldsScroll->setObjectName(QStringLiteral("editBusinessFieldsScroll"));
        m_fieldsScroll->setFrameShape(QFrame::NoFrame);
        m_fieldsScroll->setWidgetResizable(true);
        m_fieldsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Makes the area's size hint follow its content; fitFields() reads that hint.
        m_fieldsScroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        // Both the viewport and the host paint a background of their own, so both need white, or
        // the palette's window colour would show inside the card.
        for (QWidget* white : {static_cast<QWidget*>(m_fieldsScroll->viewport()), fieldsHost}) {
            QPalette pal = white->palette();
            pal.setColor(QPalette::Window, Qt::white);
            white->setPalette(pal);
            white->setAutoFillBackground(true);
        }
        // The scroll area takes ownership of the host here, although it was created as a child of
        // the card.
        m_fieldsScroll->setWidget(fieldsHost);
        inner->addWidget(m_fieldsScroll, 1);
    } else {
        inner->addWidget(fieldsHost);
    }
    // The pieces below name m_card as their parent, but adding them to this layout moves them
    // under fieldsHost, so they scroll with it.
    fields->addWidget(new FormLabel(QStringLiteral("Profile Photo"), m_card));
    fields->addSpacing(6);
    m_upload = new UploadBox(m_card);
    // The coroutine is started and not awaited. The check refuses a new photo while the current
    // values are being sent.
    connect(m_upload, &UploadBox::clicked, this, [this] {
        if (!m_saving) _pickImage();
    });
    fields->addWidget(m_upload);
    fields->addSpacing(6);
    auto* note = CategoryPageKit::text(QStringLiteral("Only support .jpg, and .png files"),
                                       KitFont::plexSans(12.5), QColor::fromRgb(0x667085), m_card);
    note->setObjectName(QStringLiteral("editBusinessPhotoNote"));
    fields->addWidget(note);
    fields->addSpacing(18);

    // "Full name" and "Email" are not part of what a save sends: shown, but not editable, so
    // nothing typed there is silently dropped.
    m_fullName = textField(QStringLiteral("Enter full name"),
                           QStringLiteral("editBusinessFullName"), m_card, true);
    m_email =
        textField(QStringLiteral("Enter email"), QStringLiteral("editBusinessEmail"), m_card, true);
    m_phone = textField(QStringLiteral("Enter phone number"), QStringLiteral("editBusinessPhone"),
                        m_card);
    m_businessName = textField(QStringLiteral("Enter business name"),
                               QStringLiteral("editBusinessName"), m_card);
    m_businessEmail =
        textField(QStringLiteral("Email"), QStringLiteral("editBusinessBusinessEmail"), m_card);
    m_category = new SettingsDropdown(38, m_card);
    m_category->setObjectName(QStringLiteral("editBusinessCategory"));
    m_category->setHint(QStringLiteral("Choose category"));
    QList<QPair<QVariant, QString>> entries;
    // Value and shown text are the same string, so a pick delivers the category as the profile
    // stores it.
    for (const QString& c : categories()) entries.append({c, c});
    m_category->setEntries(entries);
    // m_selectedCategory, not the dropdown, is what _submit() reads, so every pick has to be
    // recorded here.
    connect(m_category, &SettingsDropdown::picked, this,
            [this](const QVariant& value) { m_selectedCategory = value.toString(); });
    // The order decides the place in the grid: in pairs, the first two share row 0, the next two
    // row 1, and the last two row 2.
    m_fieldBoxes = {labeled(QStringLiteral("Full name"), m_fullName, m_card),
                    labeled(QStringLiteral("Email"), m_email, m_card),
                    labeled(QStringLiteral("Phone number"), m_phone, m_card),
                    labeled(QStringLiteral("Business name"), m_businessName, m_card),
                    labeled(QStringLiteral("Business email"), m_businessEmail, m_card),
                    labeled(QStringLiteral("Business category"), m_category, m_card)};
    // Left empty for now; arrange() puts the boxes in, because one or two columns depends on the
    // width.
    m_grid = new QGridLayout();
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setVerticalSpacing(14);
    fields->addLayout(m_grid);
    inner->addSpacing(24);

    m_save = new FillButton(QStringLiteral("Save Changes"), m_card);
    m_save->setObjectName(QStringLiteral("editBusinessSave"));
    m_save->setRadius(10);
    connect(m_save, &QAbstractButton::clicked, this, [this] { _submit(); });
    inner->addWidget(m_save);

    // The veil covers the page below the bar while a save runs; the card takes no input then.
    m_veil = new CategoryPageKit::Veil(QColor(0, 0, 0, 31), bodyHolder);  // black at 12 %

    // The fields start from the profile the controller holds now; later changes do not reach them.
    const BusinessProfile profile =
        m_controller ? m_controller->profile() : BusinessProfile::initial();
    m_fullName->setText(profile.businessName);
    m_email->setText(profile.businessEmail);
    m_phone->setText(profile.phoneNumber);
    m_businessName->setText(profile.businessName);
    m_businessEmail->setText(profile.businessEmail);
    // Set from the profile as well, so that a save without a new pick sends the stored category
    // instead of an empty one.
    m_selectedCategory = profile.businessCategory;
    m_category->choose(profile.businessCategory);
    const QString photo = profile.profileImageUrl.value_or(QString()).trimmed();
    // The current photo is the server's: shown from its address, never read from this machine.
    if (photo.isEmpty())
        m_upload->showNothing();
    else
        m_upload->showServerPhoto(AppUser::serverImageUrl(photo, ApiConfig::uploadsBase()));
    // m_arranged is still false, so this first call places the boxes whatever the width.
    arrange();
}

QWidget* EditBusinessForm::card() const {
    return m_card;
}

// The wished width of the card without its shadow. Desktop is fixed. Tablet leaves 40 beside the
// card within 520 to 780, so a page of 700 gives 660 and one of 540 gives 520, not 500. Mobile
// leaves 14 on each side: 360 gives 332, and a tiny page gives 0 rather than a negative width.
int EditBusinessForm::cardWidthFor(int pageWidth) const {
    switch (m_kind) {
        case Kind::Desktop:
            return 640;
        case Kind::Tablet:
            return pageWidth >= 900 ? 780 : std::clamp(pageWidth - 40, 520, 780);
        case Kind::Mobile:
            break;
    }
    return std::max(0, pageWidth - 28);
}

void EditBusinessForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

bool EditBusinessForm::eventFilter(QObject* watched, QEvent* event) {
    // The viewport can get narrower while the form keeps its size, for instance when a scroll bar
    // appears, and resizeEvent() would not tell of that.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) arrange();
    return QWidget::eventFilter(watched, event);
}

void EditBusinessForm::arrange() {
    // The arrangement follows the window's width; the card itself never gets wider than the room
    // inside the scrolling body (its bar included).
    const int cardWidth = cardWidthFor(width());
    // The card widget includes its shadow, so both shadow margins are added after the limit: 640
    // becomes 656 where there is room, and less where `room` is smaller.
    const int room = PageKit::roomForCard(m_scroll, CategoryPageKit::Card::kShadow);
    m_card->setFixedWidth(std::max(0, std::min(cardWidth, room)) +
                          2 * CategoryPageKit::Card::kShadow);
    bool pairs = m_kind == Kind::Desktop;
    // Tablet pairs the fields once 640 is left inside the padding. With 44 of padding the card
    // must be 684 wide, so the change comes at a page width of 724. The wished width is used, not
    // the limited one, so a scroll bar coming or going does not flip the columns.
    if (m_kind == Kind::Tablet) pairs = cardWidth - m_innerSides >= 640;
    // Rebuilding the grid is skipped while the number of columns stays the same. The height may
    // still have changed, so the fields are fitted in either case.
    if (m_arranged && pairs == m_pairs) {
        fitFields();
        return;
    }
    m_arranged = true;
    m_pairs = pairs;
    // removeWidget() only takes a box out of the layout. The box stays a child of its host and
    // keeps its text, ready to be placed again below.
    for (QWidget* box : std::as_const(m_fieldBoxes)) m_grid->removeWidget(box);
    const int gap = lookOf(m_kind).pairGap;
    m_grid->setHorizontalSpacing(pairs ? gap : 0);
    // With pairs, box 3 goes to row 1, column 1; without them it goes to row 3, column 0.
    for (int i = 0; i < m_fieldBoxes.size(); ++i) {
        if (pairs)
            m_grid->addWidget(m_fieldBoxes.at(i), i / 2, i % 2);
        else
            m_grid->addWidget(m_fieldBoxes.at(i), i, 0);
    }
    m_grid->setColumnStretch(0, 1);
    // Back in one column, the second must lose its earlier stretch, or it would go on taking half
    // the width while empty.
    m_grid->setColumnStretch(1, pairs ? 1 : 0);
    fitFields();
}

void EditBusinessForm::fitFields() {
    if (!m_fieldsScroll) return;
    // The card (its shadow aside) is at most the window's height less 170: the fields take what
    // the title and the button leave, and scroll when they need more.
    QWidget* fields = m_fieldsScroll->widget();
    // Brings the host up to date with the present grid before its wanted height is read.
    fields->adjustSize();
    const int wanted = fields->sizeHint().height();
    // The height that the card's layout counts for the scroll area now: its hint, held within the
    // limits that the last setFixedHeight() left. Taking it off the card's total gives the height
    // of everything else. With a total of 600 and 400 shown, others is 200; a window of 700 then
    // leaves 330, so fields wanting 500 are cut to 330 and scroll.
    const int shown = qBound(m_fieldsScroll->minimumHeight(), m_fieldsScroll->sizeHint().height(),
                             m_fieldsScroll->maximumHeight());
    const int others = m_card->layout()->sizeHint().height() - shown;
    const int room = window()->height() - 170 - others;
    // At least 80 stays for the fields even in a very low window, where the card may then pass the
    // limit.
    m_fieldsScroll->setFixedHeight(std::max(80, std::min(wanted, room)));
}

// Passes the question on, so the form and the controller share one rule for an address.
bool EditBusinessForm::_validEmail(const QString& text) {
    return SettingsController::_validEmail(text);
}

// _submit() turns this on before it waits and off again after a failure. The photo box and the
// save button are not disabled: the card lets mouse input through instead, and the m_saving checks
// in their handlers stop whatever still reaches them, such as the keyboard.
void EditBusinessForm::setSaving(bool saving) {
    m_saving = saving;
    for (QWidget* w : std::initializer_list<QWidget*>{m_fullName, m_email, m_phone, m_businessName,
                                                      m_businessEmail, m_category})
        w->setEnabled(!saving);
    m_back->setEnabled(!saving);
    m_save->setBusy(saving);
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents, saving);
    m_veil->setVisible(saving);
}

// The form can be destroyed while the file chooser is open. `self` lives in the coroutine's own
// frame, so it can be tested afterwards, before the first member is touched.
QCoro::Task<void> EditBusinessForm::_pickImage() {
    QPointer<EditBusinessForm> self(this);
    const std::optional<QString> chosen = co_await SettingsController::pickPhoto();
    // No value means that nothing was chosen; an earlier pick and its preview then stay.
    if (!self || !chosen) co_return;
    // Only remembered and previewed here. The file goes to the controller when _submit() runs, and
    // a second pick replaces the first.
    m_pickedFile = chosen;
    m_upload->showLocalPhoto(*m_pickedFile);
}

// Collects the fields, lets the controller check them, locks the page and waits for the result.
// Everything needed across the wait is a local copy, because the form may be gone by the time it
// resumes.
QCoro::Task<void> EditBusinessForm::_submit() {
    // The controller is shared, so work it is already doing elsewhere holds back a save as well,
    // not just a save from this form.
    if (m_saving || (m_controller && m_controller->isLoading())) co_return;
    // The pointer is weak: if the controller has gone since the form was built, a registered one
    // is fetched again.
    if (!m_controller) m_controller = SettingsController::findOrRegister();
    QPointer<EditBusinessForm> self(this);
    QPointer<SettingsController> controller = m_controller;
    // The texts are passed exactly as typed, without trimming. photoFile has no value unless a new
    // picture was picked in this form.
    SettingsController::EditedProfile edited{.businessName = m_businessName->text(),
                                             .businessEmail = m_businessEmail->text(),
                                             .phoneNumber = m_phone->text(),
                                             .category = m_selectedCategory,
                                             .photoFile = m_pickedFile};
    // A check that fails is told, and nothing else changes.
    if (!controller->checkEdit(edited)) co_return;
    // Must come before the wait: events are handled while the coroutine is suspended, and a second
    // click has to find m_saving set.
    setSaving(true);
    // Named, not a temporary inside the co_await: the compiler we build with destroys such
    // temporaries twice.
    const QPointer<QObject> screen(this);
    const bool done = co_await controller->submitEdit(edited, screen);
    // From here on members are used again, so a form that has been destroyed ends the coroutine.
    if (!self) co_return;
    // On success the lock is not released, so nothing can be edited or sent again while the page
    // is closing.
    if (done) {
        // Saved (or found saved already): this page goes, whatever dialog stands over it.
        Navigator::instance().closePageOf(this);
        co_return;
    }
    // After a failure the page opens up again with the typed values and the picked photo still in
    // place for another try.
    setSaving(false);
}
