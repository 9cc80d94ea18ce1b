/*
 * Shows the axle type of a weighing record beside its measured group loads and lets the operator
 * replace the type, weigh the axles or clear the measurements. The axle type is borrowed through a
 * plain pointer set by SetAxleType, and the actions work on that same object. Refresh rebuilds the
 * display from it after a change, so the widgets hold no data of their own. Weighing also needs a
 * scale number set beforehand. A scale of kind 2 goes to the dynamic axle weighing, others to the
 * static axle window, which demands a nearly empty scale first.
 */
#include "weighing/axles/frameAxleType.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ModuleCommonDB.h"
#include "core/ModuleCommonDBRoutines.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "scale/Scale.h"
#include "shell/vykWeightClasses.h"
#include "weighing/axles/AxleCheck.h"
#include "weighing/axles/AxleWidgets.h"
#include "weighing/axles/AxleWindows.h"
#include "weighing/axles/frmAxleTypesGrid.h"
#include "weighing/axles/frmWgtAxle.h"
#include "weighing/sidewin/SideCommon.h"

namespace {
const QString kNone = QStringLiteral("- - -");
// An axle weighing on a static scale starts from an empty scale.
constexpr double kMaxStartMass = 20;
} // namespace

// Options may be null: masses are then printed without the station's format, and the axle weighing
// does nothing.
TFrameAxleType::TFrameAxleType(QWidget *Owner, TWeightOpt *Options) : QFrame(Owner), m_options(Options)
{
    setObjectName(QStringLiteral("FrameAxleType"));
    LblName = new QLabel(kNone, this);
    LblDescription = new QLabel(kNone, this);
    LblDescription->setWordWrap(true);
    BtnAxleType = new QPushButton(QStringLiteral("..."), this);
    BtnAxleType->setObjectName(QStringLiteral("actAxleType"));
    TvDetails = axlewidgets::MakeList(this, {QString(), QString(), QString()});
    PnlStatus = new QLabel(this);
    PnlStatus->setAlignment(Qt::AlignCenter);
    BtnAxleWgt = new QPushButton(QStringLiteral("WAŻENIE OSI"), this);
    BtnAxleWgt->setObjectName(QStringLiteral("actAxleWgt"));
    BtnAxleClear = new QPushButton(QStringLiteral("X"), this);
    BtnAxleClear->setObjectName(QStringLiteral("actAxleClear"));
    ImgPicture = new QLabel(this);
    ImgPicture->setAlignment(Qt::AlignCenter);
    connect(BtnAxleWgt, &QPushButton::clicked, this, &TFrameAxleType::actAxleWgtExecute);
    connect(BtnAxleType, &QPushButton::clicked, this, &TFrameAxleType::actAxleTypeExecute);
    connect(BtnAxleClear, &QPushButton::clicked, this, &TFrameAxleType::actAxleClearExecute);

    auto *head = new QHBoxLayout;
    head->addWidget(LblName, 1);
    head->addWidget(BtnAxleType);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnAxleWgt, 1);
    buttons->addWidget(BtnAxleClear);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(LblDescription);
    main->addWidget(TvDetails, 1);
    main->addWidget(PnlStatus);
    main->addLayout(buttons);
    main->addWidget(ImgPicture);
    RetranslateCaptions();
    // The station's vehicle classes as the picker.
    PickAxleType = [this](QWidget *Owner, int CurrentId, int CountryId, int &ChosenId) {
        // The choice carries the current id and country into the grid and the new id back out.
        // ChosenId is written only after acceptance, so a cancelled pick leaves the caller's value
        // alone.
        TAxleTypeChoice choice;
        choice.Id = CurrentId;
        choice.CountryId = CountryId;
        TFormAxleTypesGrid picker(Owner, &choice, m_options);
        if (picker.exec() != QDialog::Accepted)
            return false;
        ChosenId = choice.Id;
        return true;
    };
}

void TFrameAxleType::RetranslateCaptions()
{
    TvDetails->setHeaderLabels({strtxtAxisLbl, strtxtAxisMassLbl, strtxtAxisMaxWgtLbl});
}

// The pointer is kept, not copied, so the owner must pass another type or null before the old one
// is destroyed. Null empties the page.
void TFrameAxleType::SetAxleType(TItemAxleType *Type)
{
    m_type = Type;
    Refresh();
}

void TFrameAxleType::SetBigFonts()
{
    for (QWidget *w : std::initializer_list<QWidget *>{LblName, LblDescription, TvDetails}) {
        QFont f = w->font();
        f.setPointSize(12);
        w->setFont(f);
    }
    QFont f = PnlStatus->font();
    f.setPointSize(14);
    PnlStatus->setFont(f);
}

// Picture and rows are cleared first, because a type without a picture or groups adds nothing that
// would replace the old ones.
void TFrameAxleType::Refresh()
{
    ImgPicture->clear();
    TvDetails->clear();
    if (!m_type) {
        LblName->clear();
        LblDescription->clear();
        PnlStatus->clear();
        return;
    }
    const TAxleCheckResult check = CheckLimits(*m_type, 0);
    PnlStatus->setText(GetAxleCheckText(check.Result));
    // A negative result is red, exactly 1 is dark green and the rest, such as 0, is black.
    const QColor color = check.Result < 0 ? QColor(Qt::red) : check.Result == 1 ? QColor(Qt::darkGreen) : QColor(Qt::black);
    axlewidgets::SetTextColor(PnlStatus, color);
    LblName->setText(m_type->Name);
    LblDescription->setText(m_type->Description);
    auto mass = [this](double m) { return m_options ? m_options->FormatMass(-1, m) : FloatToFixedText(m, 0); };
    const QColor text = TvDetails->palette().color(QPalette::Text);
    for (const TItemAxleTypeDetailMass &g : check.GroupResults) {
        // The limit shown already includes the tolerance. A limit or load of zero leaves its cell
        // empty instead of printing 0.
        const double limit = g.GetLimitWithTolerance(g.PermittedMass).ToDouble();
        auto *row = new QTreeWidgetItem(TvDetails, {g.AxleList, g.FirstMass > 0 ? mass(g.FirstMass) : QString(),
                                                    limit > 0 ? mass(limit) : QString()});
        // One overloaded group turns all three cells of its own row red; the other rows keep the
        // palette's text colour.
        const bool over = g.IsOverLimit(0);
        for (int c = 0; c < 3; ++c) {
            QFont f = row->font(c);
            f.setBold(true);
            row->setFont(c, f);
            row->setForeground(c, over ? QColor(Qt::red) : text);
        }
    }
    // Country and layout together select the picture, so both must be set. A missing or unreadable
    // file leaves the picture empty.
    if (m_type->CountryId > 0 && m_type->AxleLayoutKind > 0) {
        const QString path = GetAxlePicturePath(m_type->CountryId, m_type->AxleLayoutKind);
        if (!path.isEmpty() && QFile::exists(path)) {
            QPixmap p(path);
            if (!p.isNull())
                ImgPicture->setPixmap(p.scaled(240, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
}

void TFrameAxleType::actAxleWgtExecute()
{
    // Scale numbers count from 1 and the vector from 0, so the range is checked before the
    // subtraction. With 3 scales, numbers 1 to 3 pass, while 0 (no weighing window) and 4 end
    // here.
    if (!m_type || !m_options || m_scaleNo < 1 || m_scaleNo > int(m_options->ScaleObjects.size()))
        return;
    TScale *scale = m_options->ScaleObjects[size_t(m_scaleNo - 1)].get();
    if (scale && scale->Kind == 2) {
        // Axle pads weigh the axles as the vehicle rolls over.
        if (RunAxleDynamicWeighing(this, m_scaleNo, *m_type, m_options))
            Refresh();
        return;
    }
    const double current = m_options->CurrentMass;
    // A current mass of exactly -10000 is refused along with anything above the start limit. A
    // reading of 20 still passes, 20.5 does not.
    if (current == -10000 || current > kMaxStartMass) {
        sidewin::Error(strtxtAxesWrongMass2Start);
        return;
    }
    // One static axle window exists at a time; a second press brings the open one to the front.
    if (TFormWgtAxle *open = TFormWgtAxle::Instance()) {
        open->raise();
        return;
    }
    // The window gets the record's own axle type, so an accepted weighing needs just a redraw
    // here.
    auto *w = new TFormWgtAxle(this, QString(), m_scaleNo, m_type, m_options);
    if (w->exec() == QDialog::Accepted)
        Refresh();
}

void TFrameAxleType::actAxleTypeExecute()
{
    if (!m_type || !PickAxleType)
        return;
    // Starts at 0 so that a picker which returns true without setting an id is treated like a
    // cancel.
    int chosen = 0;
    if (!PickAxleType(this, m_type->Id, m_type->CountryId, chosen) || chosen <= 0)
        return;
    // The chosen type's definition replaces the old one; the measured axles stay.
    if (ModuleCommonDB)
        ModuleCommonDB->LoadAxleDataOwnTransaction(chosen, *m_type, 0);
    Refresh();
}

void TFrameAxleType::actAxleClearExecute()
{
    if (!m_type)
        return;
    m_type->ClearMeasurements();
    Refresh();
}
