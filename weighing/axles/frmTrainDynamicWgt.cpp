/*
 * Runs the weighing of a moving train and collects its wagons in a table. The buttons only raise
 * request flags on the scale's TScaleTrans; its answers come back through ShowDriverStatus and the
 * wagon records through HandleWagonRecord, which writes them into the shared m_train. The table is
 * rebuilt from m_train after each change and its rows match the Wagons by index. m_running is set
 * by a confirmed start and cleared by a confirmed stop, the end record or a lost link, and while
 * it is set the window can neither be saved nor closed. Saving hands m_train to the function
 * behind TrainWeighingStore.
 */
#include "weighing/axles/frmTrainDynamicWgt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/modUser.h"
#include "core/vykResources.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "scale/SchenckHelper.h"
#include "shell/vykWeightClasses.h"
#include "weighing/axles/AxleWidgets.h"
#include "weighing/sidewin/SideCommon.h"

namespace {
// The window built last; the destructor clears it only if it still points to the window being
// destroyed, so an older window cannot wipe out a newer one.
TFormTrainDynamicWgt *g_instance = nullptr;

// Positions count from 0 and both ends are included: 10 to 13 takes four bytes. A record that is
// too short gives a shorter or empty field, which the readers below then report as unreadable.
QByteArray Bytes(const QByteArray &b, int From, int To) { return b.mid(From, To - From + 1).trimmed(); }

// Blanks removed, the first "." and the first "," read as the decimal point.
bool ReadNumber(const QByteArray &Field, double &Value)
{
    QByteArray t = Field;
    t.replace(' ', "");
    const qsizetype comma = t.indexOf(',');
    if (comma >= 0)
        t[comma] = '.';
    bool ok = false;
    Value = t.toDouble(&ok);
    if (!ok)
        Value = 0;
    return ok && !t.isEmpty();
}

// Gives 0 and false for an empty field or one that is not a whole number, so callers can use Value
// without setting it themselves.
bool ReadInt(const QByteArray &Field, int &Value)
{
    bool ok = false;
    Value = Field.trimmed().toInt(&ok);
    if (!ok)
        Value = 0;
    return ok;
}
} // namespace

TFormTrainDynamicWgt *TFormTrainDynamicWgt::Instance() { return g_instance; }

TFormTrainDynamicWgt::TFormTrainDynamicWgt(QWidget *Owner, TItemLocomotiveWeighing *Train, TWeightOpt *Options,
                                           int ScaleNo, TTrainWindowContext Context)
    : QDialog(Owner), m_train(Train), m_options(Options), m_scaleNo(ScaleNo), m_context(std::move(Context))
{
    setObjectName(QStringLiteral("FormTrainDynamicWgt"));
    setWindowTitle(QStringLiteral("WAŻENIE DYNAMICZNE"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);

    LblReading = new QLabel(this);
    LblReading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = LblReading->font();
    big.setPointSize(24);
    big.setBold(true);
    LblReading->setFont(big);
    LblPosition = new QLabel(this);
    LblAxles = new QLabel(this);
    LblBridges = new QLabel(QStringLiteral("- - -"), this);
    LvWagons = axlewidgets::MakeList(this, {QStringLiteral("Lp."), QStringLiteral("Nr wagonu"), QStringLiteral("Osie"),
                                            QStringLiteral("Data ważenia"), QStringLiteral("Masa"),
                                            QStringLiteral("Prędkość"), QStringLiteral("Status")});
    // Several wagons can be marked at once, and ExcludeSelected then handles all of them.
    LvWagons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A wagon's whole number and the whole moment of its weighing read in their columns.
    const QFontMetrics fm = LvWagons->fontMetrics();
    LvWagons->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("0000")) + 16);
    LvWagons->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("00 00 0000 000-0")) + 16);
    LvWagons->setColumnWidth(3, fm.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16);
    LvWagons->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupWagons = new QMenu(this);
    PopupWagons->addAction(QStringLiteral("Usuń ważenie"), this, [this] { ExcludeSelected(true); });
    PopupWagons->addAction(QStringLiteral("Anuluj usunięcie"), this, [this] { ExcludeSelected(false); });
    connect(LvWagons, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The menu opens only over a row and with something selected, since both of its actions
        // work on the selection.
        if (LvWagons->itemAt(p) && !LvWagons->selectedItems().isEmpty())
            PopupWagons->popup(LvWagons->viewport()->mapToGlobal(p));
    });
    PnlInfo = new QLabel(this);
    LblEnd = new QLabel(QStringLiteral("Ważenie zostało zakończone"), this);
    BtnStart = new QPushButton(QStringLiteral("START POMIARU"), this);
    BtnStop = new QPushButton(QStringLiteral("Koniec pomiaru"), this);
    BtnClearErrors = new QPushButton(QStringLiteral("Kasuj błędy"), this);
    BtnSave = new QPushButton(QStringLiteral("ZAPISZ"), this);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    connect(BtnStart, &QPushButton::clicked, this, &TFormTrainDynamicWgt::AkcStartExecute);
    connect(BtnStop, &QPushButton::clicked, this, &TFormTrainDynamicWgt::AkcStopExecute);
    connect(BtnClearErrors, &QPushButton::clicked, this, &TFormTrainDynamicWgt::AkcClearErrorsExecute);
    connect(BtnSave, &QPushButton::clicked, this, &TFormTrainDynamicWgt::AkcSaveExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &TFormTrainDynamicWgt::AkcCancelExecute);

    auto *head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Pozycja lokomotywy"), this), 0, 0);
    head->addWidget(LblPosition, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Liczba osi"), this), 1, 0);
    head->addWidget(LblAxles, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("Pomosty wagowe"), this), 2, 0);
    head->addWidget(LblBridges, 2, 1);
    head->addWidget(LblReading, 0, 2, 3, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BtnStart, BtnStop, BtnClearErrors, BtnSave, BtnCancel})
        buttons->addWidget(b);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(LvWagons, 1);
    main->addWidget(PnlInfo);
    main->addWidget(LblEnd);
    main->addLayout(buttons);
    resize(900, 600);
    setFixedSize(size());

    LblEnd->hide();
    if (TScaleTrans *t = trans()) {
        // The start arguments are set once here, because AkcStartExecute only raises the flag. The
        // first is 0 for LocomotivePosition 1 and 1 for any other position or no train; the second
        // is the locomotive's axle count, cut to one byte.
        t->DynStartArgs = {quint8(m_train && m_train->LocomotivePosition == 1 ? 0 : 1),
                           quint8(m_train ? m_train->LocomotiveAxleCount : 0)};
    }
    m_linkWatch.setInterval(500);
    connect(&m_linkWatch, &QTimer::timeout, this, &TFormTrainDynamicWgt::watchLink);
    g_instance = this;
    // -1 lists the wagons already in m_train without selecting one.
    RefreshWagonList(-1);
    SetIdle();
    // SetIdle has just enabled saving if there is a store; it is switched off again until a later
    // SetIdle, when a run has ended.
    BtnSave->setEnabled(false);
    // Without a store for train weighings (the wagon sets) the button says why.
    if (!TrainWeighingStore())
        BtnSave->setToolTip(strtxtTrainNotStoredInSet);
}

TFormTrainDynamicWgt::~TFormTrainDynamicWgt()
{
    if (g_instance == this)
        g_instance = nullptr;
}

// Scale numbers count from 1, so scale 1 is ScaleObjects[0]. Gives null without options, for a
// number out of range or an empty slot, and each caller has to test for it.
TScaleTrans *TFormTrainDynamicWgt::trans() const
{
    if (!m_options || m_scaleNo < 1 || m_scaleNo > int(m_options->ScaleObjects.size()))
        return nullptr;
    TScale *s = m_options->ScaleObjects[size_t(m_scaleNo - 1)].get();
    return s ? s->Trans : nullptr;
}

// Saving comes back only if a store for trains is set, which is why the button is set once more
// after the loop.
void TFormTrainDynamicWgt::SetIdle()
{
    m_running = false;
    m_linkWatch.stop();
    for (QPushButton *b : {BtnStart, BtnClearErrors, BtnSave, BtnCancel})
        b->setEnabled(true);
    BtnSave->setEnabled(bool(TrainWeighingStore()));
    BtnStop->setEnabled(false);
}

// Called when the driver confirms the start, not when the button is pressed.
void TFormTrainDynamicWgt::SetRunning()
{
    m_running = true;
    for (QPushButton *b : {BtnStart, BtnClearErrors, BtnSave, BtnCancel})
        b->setEnabled(false);
    BtnStop->setEnabled(true);
    // The stars stay for the whole run, because ShowLiveMass and ShowNoLiveMass leave the text
    // alone while m_running is set.
    LblReading->setText(QStringLiteral("********"));
    // The silence is counted from now; without this the first tick of m_linkWatch could measure
    // from an old answer, or from none, and end the run at once.
    heard();
    m_linkWatch.start();
}

void TFormTrainDynamicWgt::heard() { m_lastHeard.start(); }

// Ends the run on the window's side when nothing has been heard for longer than LinkLostMs or the
// link is reported down. Without a TScaleTrans only the silence counts. Wagons received so far
// stay in m_train and can still be saved.
void TFormTrainDynamicWgt::watchLink()
{
    if (!m_running)
        return;
    TScaleTrans *t = trans();
    const bool silent = !m_lastHeard.isValid() || m_lastHeard.elapsed() > LinkLostMs;
    if (silent || (t && !t->IsLinkUp())) {
        SetIdle();
        axlewidgets::SetTextColor(PnlInfo, Qt::red);
        PnlInfo->setText(strtxtTrainLinkLost);
    }
}

void TFormTrainDynamicWgt::ShowValidReadingColors() { axlewidgets::SetColors(LblReading, Qt::blue, Qt::white); }

void TFormTrainDynamicWgt::ShowNoReadingColors() { axlewidgets::SetColors(LblReading, Qt::red, Qt::yellow); }

// Readings of other scales are ignored. The colours follow the reading even during a run; only the
// text is held back.
void TFormTrainDynamicWgt::ShowLiveMass(int ScaleNo, double Mass, const QString &MeasureLabel)
{
    if (ScaleNo != m_scaleNo)
        return;
    ShowValidReadingColors();
    if (!m_running)
        LblReading->setText(MeasureLabel);
}

void TFormTrainDynamicWgt::ShowNoLiveMass(int ScaleNo)
{
    if (ScaleNo != m_scaleNo)
        return;
    ShowNoReadingColors();
    if (!m_running)
        LblReading->clear();
}

// Shows the driver's answer to a request and moves the window between idle and running. Only type
// 1 with status '0' starts a run here and only type 3 with status '0' ends one; other types change
// nothing but the texts.
void TFormTrainDynamicWgt::ShowDriverStatus(int Type, const QByteArray &Frame)
{
    // Leaves before heard(), so this type does not count as a sign of life for watchLink.
    if (Type == -100)
        return;
    heard();
    // The status is byte 7, so a frame needs at least eight bytes; a shorter one only restarts the
    // silence clock.
    if (Frame.size() > 7) {
        const char status = Frame.at(7);
        const bool good = status == '0';
        axlewidgets::SetTextColor(PnlInfo, good ? QColor(Qt::darkGreen) : QColor(Qt::red));
        QString step;
        switch (Type) {
        case 0: step = strtxtFormTrainDynamicWgt_03; break;
        case 1:
            step = strtxtFormTrainDynamicWgt_04;
            if (good)
                SetRunning();
            break;
        case 2: step = strtxtFormTrainDynamicWgt_05; break;
        case 3:
            step = strtxtFormTrainDynamicWgt_06;
            if (good)
                SetIdle();
            break;
        case 4: step = strtxtFormTrainDynamicWgt_07; break;
        case 5:
            step = strtxtFormTrainDynamicWgt_08;
            LblBridges->setText(Frame.size() > 9 ? TSchenckHelper::DecodeAxleField(Frame) : QString());
            break;
        case -3: step = strtxtFormTrainDynamicWgt_10; break;
        default: break;
        }
        // Status '0' shows as "0 (48 DEC)". The cast to quint8 keeps bytes above 127 from showing
        // as negative numbers.
        PnlInfo->setText(step + QLatin1Char(' ') + QLatin1Char(status) + QStringLiteral(" (") +
                         QString::number(int(quint8(status))) + QStringLiteral(" DEC)"));
    }
    QApplication::processEvents();
}

// Reads one fixed-position record into its wagon. Returns 0 for the end record, -1 if there is no
// train or no usable wagon number, and 1 when a wagon was filled. Unreadable fields do not reject
// the record but add to flags: 1 mass, 2 speed, 4 date, 8 axles, 16 code. An unreadable mass and
// date together give 5.
int TFormTrainDynamicWgt::HandleWagonRecord(const QByteArray &b)
{
    heard();
    int flags = 0;
    const QDateTime now = QDateTime::currentDateTime();
    int code = 0;
    if (!ReadInt(Bytes(b, 10, 13), code))
        flags += 16;
    else if (code == 300) {
        // Code 300 ends the run without a wagon, so it is handled before the wagon number is
        // looked at.
        SetIdle();
        LblEnd->show();
        QApplication::processEvents();
        return 0;
    }
    int number = 0;
    // Without a number above zero the record cannot be matched to a wagon, so it is dropped before
    // m_train is touched.
    if (!ReadInt(Bytes(b, 7, 8), number) || number <= 0 || !m_train) {
        QApplication::processEvents();
        return -1;
    }
    double mass = 0;
    // A field of "78,450" reads as 78.45 and is stored as 78450.
    if (ReadNumber(Bytes(b, 15, 21), mass))
        mass *= 1000;
    else
        flags += 1;
    double speed = 0;
    if (!ReadNumber(Bytes(b, 23, 26), speed))
        flags += 2;
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    // Reading stops at the first bad part and leaves the rest at 0; that does no harm, because the
    // whole moment is then replaced.
    const bool dateRead = ReadInt(Bytes(b, 33, 34), day) && ReadInt(Bytes(b, 36, 37), month) &&
                          ReadInt(Bytes(b, 39, 40), year) && ReadInt(Bytes(b, 42, 43), hour) &&
                          ReadInt(Bytes(b, 45, 46), minute);
    // The year has two digits, so 24 becomes 2024. The wagon number fills the milliseconds, which
    // keeps wagons weighed in the same minute apart and in order: wagon 7 gets .007.
    QDateTime moment(QDate(2000 + year, month, day), QTime(hour, minute, 0, number % 1000));
    if (!dateRead || !moment.isValid()) {
        // A date that reads but does not exist, such as month 13, also ends here and takes the
        // current time.
        flags += 4;
        moment = now;
    }
    int axles = 0;
    if (!ReadInt(Bytes(b, 52, 53), axles))
        flags += 8;

    // The wagon is the one with the indicator's number, wherever its row is.
    const bool repeated = m_train->FindByRecordNo(number) && m_train->FindByRecordNo(number)->Status != -1;
    // The repeat test above has to come before the Status is overwritten below, as any Status
    // other than -1 counts as a wagon already weighed.
    int index = -1;
    TItemTrainWeighing *w = m_train->TakeWagon(number, &index);
    w->AxleCount = axles;
    w->WeighingTime = moment;
    w->Mass = mass;
    w->Speed = speed;
    // A speed below 3 or above 8 gives -2 and hides the flags; 3 and 8 themselves pass. At 5.2
    // with only the date unreadable the status is 4. An unreadable speed counts as 0 and so gives
    // -2 too.
    w->Status = (speed < 3 || speed > 8) ? -2 : flags;
    if (repeated)
        PnlInfo->setText(FormatText(strtxtTrainWagonRepeated, {number}));
    RefreshWagonList(index);
    QApplication::processEvents();
    return 1;
}

// Rebuilds the whole table, which also drops the selection. Index names the row to select and
// scroll to; -1 or a row out of range selects none.
void TFormTrainDynamicWgt::RefreshWagonList(int Index)
{
    LblPosition->setText(m_train && m_train->LocomotivePosition == 1 ? strtxtFormTrainDynamicWgt_02
                                                                      : strtxtFormTrainDynamicWgt_01);
    LblAxles->setText(QString::number(m_train ? m_train->LocomotiveAxleCount : 0));
    LvWagons->clear();
    if (!m_train)
        return;
    const QColor face = LvWagons->palette().color(QPalette::Button);
    const QColor window = LvWagons->palette().color(QPalette::Base);
    for (size_t i = 0; i < m_train->Wagons.size(); ++i) {
        const TItemTrainWeighing &w = *m_train->Wagons[i];
        auto *row = new QTreeWidgetItem(LvWagons, {QString::number(i + 1), w.WagonNumber, w.GetAxleCountText(),
                                                   w.GetDateText(), w.GetMassText(m_options), w.GetSpeedText(),
                                                   w.GetStatusText()});
        // Excluded wagons get a red background and keep the normal text colour, since the red text
        // used for a faulty status could not be read on it.
        const QColor back = w.Excluded ? QColor(Qt::red) : (i % 2 == 0 ? face : window);
        const QColor text = !w.Excluded && w.Status != 0 ? QColor(Qt::red) : LvWagons->palette().color(QPalette::Text);
        for (int c = 0; c < LvWagons->columnCount(); ++c) {
            row->setBackground(c, back);
            row->setForeground(c, text);
        }
    }
    if (Index >= 0 && Index < LvWagons->topLevelItemCount()) {
        QTreeWidgetItem *row = LvWagons->topLevelItem(Index);
        LvWagons->setCurrentItem(row);
        LvWagons->scrollToItem(row);
    }
    LvWagons->setFocus();
    QApplication::processEvents();
}

// Only marks the wagons; none is removed, so the same call with false takes the exclusion back.
void TFormTrainDynamicWgt::ExcludeSelected(bool Excluded)
{
    if (!m_train)
        return;
    int last = -1;
    for (QTreeWidgetItem *row : LvWagons->selectedItems()) {
        const int i = LvWagons->indexOfTopLevelItem(row);
        if (i >= 0 && i < int(m_train->Wagons.size())) {
            m_train->Wagons[size_t(i)]->Excluded = Excluded;
            last = std::max(last, i);
        }
    }
    // Refreshed after the loop, because clearing the table deletes the row items the loop is going
    // through. The lowest changed row is selected again: for rows 2, 5 and 3 it is 5.
    RefreshWagonList(last);
}

// Only asks for the start; the window goes to running when ShowDriverStatus gets the confirmation.
void TFormTrainDynamicWgt::AkcStartExecute()
{
    LblEnd->hide();
    if (TScaleTrans *t = trans())
        t->DynStartPending = true;
}

// The run goes on in the window until the driver confirms the stop or the end record arrives, so
// late wagons are still taken.
void TFormTrainDynamicWgt::AkcStopExecute()
{
    if (TScaleTrans *t = trans())
        t->DynStopPending = true;
}

void TFormTrainDynamicWgt::AkcClearErrorsExecute()
{
    if (TScaleTrans *t = trans())
        t->DynClearErrorsPending = true;
}

// Stores the train and closes only on success; after a failure the window stays open with its
// wagons for another try.
void TFormTrainDynamicWgt::AkcSaveExecute()
{
    if (m_running || !m_train || !m_options)
        return;
    if (m_context.WeighingWindowOpen && !m_context.WeighingWindowOpen())
        return;
    if (m_train->GoodCount() == 0)
        return;
    // Asked last, after the checks that end the save anyway, so the operator is not questioned for
    // nothing.
    if (m_train->HasFaultyIncluded() && !sidewin::Ask(strtxtFormTrainDynamicWgt_09))
        return;
    TTrainStoreRequest r;
    // The chosen company counts only with ChooseCmp on and an id above 0; otherwise the station's
    // own CmpId is used.
    const int chosen = m_options->ChooseCmp && m_context.ChosenCompanyId ? m_context.ChosenCompanyId() : -1;
    r.CompanyId = chosen > 0 ? chosen : m_options->CmpId;
    if (m_scaleNo >= 1 && m_scaleNo <= int(m_options->ScaleObjects.size()))
        if (TScale *s = m_options->ScaleObjects[size_t(m_scaleNo - 1)].get()) {
            r.ScaleKindLetter = s->GetKindLetter();
            r.ScaleDbId = s->DatabaseId;
        }
    r.StationName = m_options->CompStationName;
    r.WeighingTypeId = m_context.WeighingTypeId ? m_context.WeighingTypeId() : 0;
    r.UserId = CurrentUser ? CurrentUser->Id : 0;
    bool stored = false;
    try {
        // An exception from the store counts as not stored and must not leave this button handler.
        // The request is read again afterwards for its Failure text.
        stored = TrainWeighingStore() && TrainWeighingStore()(*m_train, r);
    } catch (...) {
        stored = false;
    }
    if (stored)
        accept();
    else if (!TrainWeighingStore())
        sidewin::Warn(strtxtTrainNotStoredInSet);
    else if (!r.Failure.trimmed().isEmpty())
        sidewin::Warn(r.Failure.trimmed()); // says that nothing was stored, and why
    else
        sidewin::Warn(FormatText(strtxtWeighingNotStored, {QString()}).trimmed().chopped(1).trimmed());
}

void TFormTrainDynamicWgt::AkcCancelExecute()
{
    if (!m_running)
        QDialog::reject();
}

void TFormTrainDynamicWgt::reject()
{
    // Esc and the window's close button while the indicator runs do nothing.
    if (!m_running)
        QDialog::reject();
}

// Ignoring the event keeps the window open during a run, so the wagon records still have somewhere
// to go.
void TFormTrainDynamicWgt::closeEvent(QCloseEvent *Event)
{
    if (m_running)
        Event->ignore();
    else
        QDialog::closeEvent(Event);
}
