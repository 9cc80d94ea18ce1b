// The stored-weighing editor's data-set copy and its side panel (packaging and dirt
// pages).
#include "weighlist/frmWeighListEdit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "devices/cards/modCards.h"
#include "dictionaries/cards/frmCardsList.h"
#include "dictionaries/cards/frmCardsProducts.h"
#include "shell/vykWeightClasses.h"
#include "weighing/frames/frameDirtList.h"
#include "weighing/frames/frameExt.h"
#include "weighing/record/DirtLines.h"
#include "weighing/record/WeighingItem.h"

// Gives the edit window its card copy and its side panel, reaching the card picker and the
// packaging window through two replaceable hooks kept in function-local statics. buildSidePanel
// needs the weighing loaded and Pages already laid out; FrameExt stays null when neither page is
// wanted, and bindSidePanel and AkcOpakExecute then do nothing. The part goes into the pages
// through bindSidePanel, and the dirt sums come back through a callback. All changes here stay in
// the record in memory.
TWeighListEditBoxWindow &WeighListEditBoxWindow()
{
    // Both members start as empty functions, and calling an empty std::function throws, so callers
    // test a member before using it.
    static TWeighListEditBoxWindow window;
    return window;
}

std::function<int(QWidget *, TWeightOpt *)> &TFormWeightListEdit::CardChooser()
{
    // Folds the picker's answer into one number: accepted with card 12 gives 12, refused gives 0.
    // The product is not passed on. Assigning to the returned reference replaces the chooser for
    // later calls.
    static std::function<int(QWidget *, TWeightOpt *)> chooser = [](QWidget *Owner, TWeightOpt *Options) {
        int card = 0, product = 0;
        return TFormCardsProducts::CardPicker()(Owner, Options, card, product) ? card : 0;
    };
    return chooser;
}

void TFormWeightListEdit::buildSidePanel()
{
    const TWeighingItem *w = GetWeighingItem();
    // Ctrl+O fills the packaging page: offered only once there is one (below).
    AkcOpak->setEnabled(false);
    if (!w || !m_options)
        return;
    const bool containers = m_options->WorkWithCointainer;
    // A weighing that already has containers gets the packaging page even when the station's
    // container mode is off. Example: HasContainers set, dirt active, but an open first weighing:
    // boxes is true and dirt false, so only packaging is shown.
    const bool boxes = w->HasContainers || containers;
    const bool dirt = m_options->ElemDirtActive && w->WeighingKind != TWeighingItem::KindFirst;
    if (containers)
        AkcOpak->setText(strtxt_00012);
    if (!boxes && !dirt)
        return;
    // The side panel beside the pages.
    PnlExt = new QWidget(this);
    PnlExt->setObjectName(QStringLiteral("PnlExt"));
    new QVBoxLayout(PnlExt);
    auto *root = qobject_cast<QVBoxLayout *>(layout());
    // The slot is read before Pages is taken out, so the new row lands in the same place between
    // its neighbours. removeWidget leaves the parent of Pages unchanged, so the widget lives on.
    const int at = root->indexOf(Pages);
    root->removeWidget(Pages);
    auto *row = new QHBoxLayout;
    row->addWidget(Pages, 1);
    row->addWidget(PnlExt);
    root->insertLayout(at, row, 1);
    TSidePages pages;
    pages.Boxes = boxes;
    pages.Dirt = dirt;
    FrameExt = new TFrameExt(PnlExt, m_options, pages);
    FrameExt->setObjectName(objectName() + QStringLiteral("_FrameExt"));
    if (TFrameDirtList *d = FrameExt->DirtList()) {
        // The impurity lines' sums stand for the part's dirt.
        QPointer<TFormWeightListEdit> self(this);
        // The callback looks the part up at each call instead of capturing it, and the guarded
        // pointer turns null once the window is gone. A report without impurity lines leaves the
        // stored dirt mass and percent as they are.
        d->OnImpuritySums = [self](const TDirtSums &Sums) {
            TWeighingItem *item = self ? self->GetWeighingItem() : nullptr;
            TWeighingSingleItem *p = item ? item->GetActivePart(0) : nullptr;
            if (!p || Sums.ImpurityLines <= 0)
                return;
            p->DirtMass = Sums.ImpurityMass;
            p->DirtPercent = Sums.ImpurityPercent;
        };
    }
    AkcOpak->setEnabled(FrameExt->PackageFrame() != nullptr);
    if (QWidget *package = FrameExt->PackageFrame())
        if (auto *b = package->findChild<QPushButton *>(QStringLiteral("BtnOpak"))) {
            connect(b, &QPushButton::clicked, AkcOpak, &QAction::trigger);
            b->setVisible(true);
        }
    // The window grows by the panel's preferred width so that the pages need not shrink: 800 wide
    // with a hint of 260 becomes 1060.
    resize(width() + PnlExt->sizeHint().width(), height());
}

void TFormWeightListEdit::bindSidePanel(TWeighingSingleItem *Part)
{
    if (!FrameExt)
        return;
    if (TFrameDirtList *d = FrameExt->DirtList())
        d->SetPart(Part);
    if (QWidget *package = FrameExt->PackageFrame(); package && WeighListEditBoxWindow().ShowWeighing)
        WeighListEditBoxWindow().ShowWeighing(package, Part);
}

void TFormWeightListEdit::AkcOpakExecute()
{
    TWeighingItem *w = GetWeighingItem();
    TWeighingSingleItem *p = w ? w->GetActivePart(0) : nullptr;
    if (!FrameExt || !FrameExt->PackageFrame() || !p || !WeighListEditBoxWindow().Show)
        return;
    // The part is passed by reference, so the packaging window works on the record itself. Its
    // answer is not used: the page is redrawn after a cancel too.
    WeighListEditBoxWindow().Show(this, m_options, m_options && m_options->WorkWithCointainer, *p);
    if (WeighListEditBoxWindow().ShowWeighing)
        WeighListEditBoxWindow().ShowWeighing(FrameExt->PackageFrame(), p);
}

void TFormWeightListEdit::actAssemblyListExecute()
{
    if (FormCardList || !CardChooser())
        return;
    const int id = CardChooser()(this, m_options);
    if (id <= 0)
        return;
    TCardRec card;
    TModuleCard *cards = EnsureModuleCard();
    // The card is read fresh by its id, and a failed read or a record without a positive id leaves
    // the weighing untouched.
    if (!cards || !cards->LoadCardById(id, card) || card.Id <= 0)
        return;
    CopyCardToWeighing(card);
}

void TFormWeightListEdit::CopyCardToWeighing(const TCardRec &Card)
{
    TWeighingItem *w = GetWeighingItem();
    TWeighingSingleItem *p = w ? w->GetActivePart(0) : nullptr;
    if (!p)
        return;
    // The plates belong to the weighing, not to the part, so record and edit fields are set
    // together. Empty card values overwrite too.
    w->CarNumber = Card.PlateNumber;
    w->TrailerNumber = Card.TrailerNumber;
    EdtCarNbr->setText(Card.PlateNumber);
    EdtTrailer->setText(Card.TrailerNumber);
    p->CustomerId = Card.CustomerId;
    p->CustomerName = Card.CustomerName;
    p->CustomerCode = Card.CustomerCode;
    p->CustomerAddress = Card.CustomerAddress;
    p->CustomerPostCode = Card.CustomerPostCode;
    p->CustomerTaxId = Card.CustomerTaxId;
    // Every dictionary into its own field (n of the card into n of the part).
    for (int n = 1; n <= TCardRec::TabCount; ++n) {
        TWeighingTab &t = p->Tab(n);
        if (!t.TabInUse)
            continue;
        // Dictionaries count from 1 but the card's arrays from 0: n = 1 reads TabId[0]. A
        // dictionary the part does not use keeps its old values.
        t.TabId = Card.TabId[size_t(n - 1)];
        t.TabCode = Card.TabCode[size_t(n - 1)];
        t.TabValue = Card.TabValue[size_t(n - 1)];
        // The waste id goes with dictionary 1 alone; when that one is not in use, the part keeps
        // its former waste id.
        if (n == 1)
            p->WasteId = Card.WasteId;
    }
    for (int n = 1; n <= TCardRec::InfoCount; ++n)
        if (p->Info(n).InfoInUse)
            p->Info(n).InfoValue = Card.Info[size_t(n - 1)];
    // Comes last, because the fields must be filled from the finished part.
    ShowPart(0);
}
