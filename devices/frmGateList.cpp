/*
 * Lists gate passages in a grid, with a search panel above and the first photo of the current row
 * beside it. AkcReloadExecute passes the panel's filters to ModuleGate, whose dsGateList model
 * feeds the grid, then selects the first row and shows its photo. Moving between rows starts a
 * ModuleGate timer, and ShowGatePhoto runs when it fires. ShowGatePhoto leaves the row's files in
 * m_photos, from which a click on the photo or F1 opens the picture viewer. Without ModuleGate the
 * window still opens, but the grid has no model and reloading does nothing.
 */
#include "devices/frmGateList.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/vykPlatform.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/frmBigImg.h"
#include "devices/modGate.h"

// Points to the first window created while it was empty. A further window does not replace it, and
// only the registered one clears it on destruction.
TFormGateList *FormGateList = nullptr;

namespace {

// Draws selected cells in bold white text. The change is made on the style option of each cell, so
// the model carries no formatting.
class TSelectedBoldDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const override
    {
        QStyledItemDelegate::initStyleOption(Option, Index);
        if (Option->state & QStyle::State_Selected) {
            Option->font.setBold(true);
            Option->palette.setColor(QPalette::HighlightedText, Qt::white);
        }
    }
};

} // namespace

TFormGateList::TFormGateList(QWidget *Owner, const QString &GatePhotoFolder)
    : QDialog(Owner), m_photoFolder(GatePhotoFolder)
{
    setObjectName(QStringLiteral("FormGateList"));
    setWindowTitle(QStringLiteral("BRAMA"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (!FormGateList)
        FormGateList = this;

    // Target is the address of the member that receives the action. The loop below fills all seven
    // members, so it must run before AkcFind is made checkable and before the signals are
    // connected.
    struct TDef { QAction **Target; const char *Name; const char *Caption; QKeySequence Key; };
    const TDef defs[] = {
        {&AkcExit, "AkcExit", "Zamknij", QKeySequence(Qt::Key_Escape)},
        {&AkcFirst, "AkcFirst", "Pierwszy", QKeySequence(Qt::CTRL | Qt::Key_1)},
        {&AkcPrevious, "AkcPrevious", "Poprzedni", QKeySequence(Qt::CTRL | Qt::Key_2)},
        {&AkcNext, "AkcNext", "Następny", QKeySequence(Qt::CTRL | Qt::Key_3)},
        {&AkcLast, "AkcLast", "Ostatni", QKeySequence(Qt::CTRL | Qt::Key_4)},
        {&AkcReload, "AkcReload", "Odśwież", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {&AkcFind, "AkcFind", "Szukaj", QKeySequence(Qt::CTRL | Qt::Key_F)},
    };
    auto *layout = new QVBoxLayout(this);
    auto *toolbar = new QToolBar(this);
    for (const TDef &d : defs) {
        auto *a = new QAction(QString::fromUtf8(d.Caption), this);
        a->setObjectName(QString::fromLatin1(d.Name));
        a->setShortcut(d.Key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        toolbar->addAction(a);
        *d.Target = a;
    }
    AkcFind->setCheckable(true);
    layout->addWidget(toolbar);

    PnlSearch = new QWidget(this);
    PnlSearch->setObjectName(QStringLiteral("PnlSearch"));
    auto *search = new QHBoxLayout(PnlSearch);
    search->addWidget(new QLabel(QStringLiteral("Nr rejestracyjny"), PnlSearch));
    EdtSearch = new QLineEdit(PnlSearch);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->setMaxLength(50);
    search->addWidget(EdtSearch, 1);
    dtpDateStart = NewDateEdit(PnlSearch);
    dtpTimeStart = new QTimeEdit(PnlSearch);
    dtpDateStop = NewDateEdit(PnlSearch);
    dtpTimeStop = new QTimeEdit(PnlSearch);
    for (QDateEdit *d : {dtpDateStart, dtpDateStop}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
    }
    for (QTimeEdit *t : {dtpTimeStart, dtpTimeStop})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    search->addWidget(new QLabel(QStringLiteral("Od"), PnlSearch));
    search->addWidget(dtpDateStart);
    search->addWidget(dtpTimeStart);
    search->addWidget(new QLabel(QStringLiteral("Do"), PnlSearch));
    search->addWidget(dtpDateStop);
    search->addWidget(dtpTimeStop);
    cmbGateType = new QComboBox(PnlSearch);
    cmbGateType->setObjectName(QStringLiteral("cmbGateType"));
    // The position in this list goes to OpenGateList as the filter value, so the order of the
    // items must match what ModuleGate expects.
    cmbGateType->addItems({QStringLiteral("Wszystko"), QStringLiteral("Kontrola wjazdu"), QStringLiteral("Otwarcie ręczne")});
    search->addWidget(cmbGateType);
    // Starts hidden; the first showEvent opens it through AkcFindExecute.
    PnlSearch->hide();
    layout->addWidget(PnlSearch);

    auto *split = new QSplitter(this);
    Grid = new QTableView(split);
    Grid->setObjectName(QStringLiteral("GridGate"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setItemDelegate(new TSelectedBoldDelegate(Grid));
    auto *photoPanel = new QWidget(split);
    photoPanel->setAutoFillBackground(true);
    photoPanel->setStyleSheet(QStringLiteral("background: white;"));
    auto *pl = new QVBoxLayout(photoPanel);
    chbChBoxShowImg = new QCheckBox(QStringLiteral("Pokaż obraz z kamer"), photoPanel);
    chbChBoxShowImg->setChecked(true);
    pl->addWidget(chbChBoxShowImg);
    imgPhoto1 = new QLabel(photoPanel);
    imgPhoto1->setObjectName(QStringLiteral("imgPhoto1"));
    imgPhoto1->setAlignment(Qt::AlignCenter);
    imgPhoto1->setMinimumSize(320, 240);
    imgPhoto1->setScaledContents(false);
    imgPhoto1->setToolTip(QStringLiteral("Powiększ zdjęcie (F1)"));
    // A QLabel has no click signal, so eventFilter catches the mouse press.
    imgPhoto1->installEventFilter(this);
    pl->addWidget(imgPhoto1, 1);
    split->addWidget(Grid);
    split->addWidget(photoPanel);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);

    auto *zoom = new QAction(this);
    zoom->setShortcut(Qt::Key_F1);
    addAction(zoom);
    connect(zoom, &QAction::triggered, this, &TFormGateList::ImgPhotoClick);

    // Each change of the text starts the 300 ms again, so letters typed 100 ms apart cause one
    // reload, 300 ms after the last of them.
    TimerSearch = new QTimer(this);
    TimerSearch->setSingleShot(true);
    TimerSearch->setInterval(300);
    connect(TimerSearch, &QTimer::timeout, this, [this] {
        TimerSearch->stop();
        AkcReloadExecute();
    });
    MakeUpperCaseInput(EdtSearch);
    connect(EdtSearch, &QLineEdit::textChanged, this, [this] { TimerSearch->start(); });
    EdtSearch->installEventFilter(this);
    InstallFocusColoring(this);

    connect(AkcExit, &QAction::triggered, this, &QWidget::close);
    connect(AkcReload, &QAction::triggered, this, &TFormGateList::AkcReloadExecute);
    connect(AkcFind, &QAction::triggered, this, &TFormGateList::AkcFindExecute);
    // First and last use a step larger than any list; moveRow cuts it to the row count and stops
    // at the end.
    connect(AkcFirst, &QAction::triggered, this, [this] { moveRow(-1000000000); });
    connect(AkcPrevious, &QAction::triggered, this, [this] { moveRow(-1); });
    connect(AkcNext, &QAction::triggered, this, [this] { moveRow(1); });
    connect(AkcLast, &QAction::triggered, this, [this] { moveRow(1000000000); });
    connect(chbChBoxShowImg, &QCheckBox::clicked, this, &TFormGateList::ShowGatePhoto);

    // The default period is the whole of today, from 00:00:00 to 23:59:59.999, with every gate
    // type.
    const QDate today = QDate::currentDate();
    dtpDateStart->setDate(today);
    dtpTimeStart->setTime(QTime(0, 0, 0));
    dtpDateStop->setDate(today);
    dtpTimeStop->setTime(QTime(23, 59, 59, 999));
    cmbGateType->setCurrentIndex(0);

    FormStorage = new TFormStorage(this);
    FormStorage->AppStoragePath = QStringLiteral("FormGateList\\");
    FormStorage->DefaultSection = QStringLiteral("General2");
    FormStorage->Placement = TPlacementKind::SizeAndLocation;
    // A width of zero or less leaves that column at the grid's default.
    if (ModuleGate) {
        Grid->setModel(ModuleGate->dsGateList);
        const QList<int> widths = TModuleGate::GridWidths();
        for (int i = 0; i < widths.size(); ++i)
            if (widths[i] > 0)
                Grid->setColumnWidth(i, widths[i]);
        // setModel gives the grid a new selection model, so this connection has to come after it.
        // Starting a running timer begins its wait again, so scrolling quickly through rows does
        // not load a photo for each one.
        connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
            if (chbChBoxShowImg->isChecked() && ModuleGate)
                ModuleGate->tmrGateListScroll->start();
        });
        // The timer belongs to ModuleGate and not to this window; naming this window as the
        // context ends the connection when it is destroyed. The check box is tested again because
        // it may have been cleared during the wait.
        connect(ModuleGate->tmrGateListScroll, &QTimer::timeout, this, [this] {
            if (chbChBoxShowImg->isChecked())
                ShowGatePhoto();
        });
    }
    m_columns = std::make_unique<TGridSaveColumnHelper>(Grid, FormStorage);
    FormStorage->SetWindowFileName(QStringLiteral("gate_list.ini"));
    // Does nothing while a viewer is open. FormBigImg is set before exec() so that a second
    // request during its event loop sees it; the viewer's destructor empties it again.
    OpenViewer = [this](const QStringList &files) {
        if (FormBigImg)
            return;
        FormBigImg = TFormBigImg::CreateForFiles(this, files);
        FormBigImg->exec();
    };
    resize(1100, 560);
}

TFormGateList::~TFormGateList()
{
    // The column helper goes first, while the grid still has its model and columns. The model is
    // ModuleGate's, so the grid only lets go of it.
    m_columns.reset();
    if (ModuleGate && Grid->model() == ModuleGate->dsGateList)
        Grid->setModel(nullptr);
    if (FormGateList == this)
        FormGateList = nullptr;
}

// Reads the filters as they stand now, with the spaces around the plate number removed. Does
// nothing without ModuleGate.
void TFormGateList::AkcReloadExecute()
{
    if (!ModuleGate)
        return;
    const QDateTime from(dtpDateStart->date(), dtpTimeStart->time());
    const QDateTime to(dtpDateStop->date(), dtpTimeStop->time());
    ModuleGate->OpenGateList(EdtSearch->text().trimmed(), cmbGateType->currentIndex(), from, to);
    if (ModuleGate->dsGateList->rowCount() > 0)
        Grid->selectRow(0);
    // Called directly so the photo appears without waiting for the scroll timer, and also when no
    // row was found, so the previous photo is cleared.
    ShowGatePhoto();
}

// Opens or closes the search panel and sets the action's check mark to match, since showEvent
// calls this without a trigger. Closing clears the plate number; if there was one, the text change
// starts TimerSearch and the list reloads without it. The dates and the gate type keep their
// values.
void TFormGateList::AkcFindExecute()
{
    // isVisible() is false for a child of a window that is not shown, so in that case the panel's
    // own hidden flag decides.
    if (PnlSearch->isVisible() || (!isVisible() && !PnlSearch->isHidden())) {
        AkcFind->setChecked(false);
        PnlSearch->hide();
        EdtSearch->clear();
    } else {
        AkcFind->setChecked(true);
        PnlSearch->show();
        SafeSetFocus(EdtSearch);
    }
}

// Clears the label and m_photos before any test, so every early return leaves no photo on screen
// and nothing for the viewer to open.
void TFormGateList::ShowGatePhoto()
{
    imgPhoto1->clear();
    m_photos.clear();
    if (!chbChBoxShowImg->isChecked() || !ModuleGate || !ModuleGate->qGateList->Active())
        return;
    const QModelIndex current = Grid->currentIndex();
    if (!current.isValid())
        return;
    const TDbValue path = ModuleGate->dsGateList->Value(current.row(), QStringLiteral("SCIEZKA"));
    const QString relative = path.IsNull() ? QString() : path.AsString().trimmed();
    if (relative.isEmpty())
        return;
    // Stored with Windows separators; never leads out of the gate photo folder.
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The path is compared part by part: "a/../b" is refused, while a folder named "a..b" passes.
    // A path starting with a slash is refused too, because the value must be relative to
    // m_photoFolder.
    if (rel.startsWith(QLatin1Char('/')) || rel.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return;
    QStringList files;
    // The row stores a folder, not a file. Its first .jpg is shown here and the whole list stays
    // in m_photos for the viewer, which takes up to twelve.
    ListFilesInFolder(JoinPath(m_photoFolder, rel), files, QStringLiteral(".jpg"));
    m_photos = files;
    if (!m_photos.isEmpty() && QFile::exists(m_photos.first())) {
        const QPixmap pm(m_photos.first());
        imgPhoto1->setPixmap(pm.scaled(imgPhoto1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void TFormGateList::ImgPhotoClick()
{
    if (!m_photos.isEmpty() && OpenViewer)
        OpenViewer(m_photos);
}

// Moves the selection by Delta rows and stops at the first or last row. With no current row it
// counts from row 0.
void TFormGateList::moveRow(int Delta)
{
    QAbstractItemModel *model = Grid->model();
    if (!model || model->rowCount() == 0)
        return;
    const int current = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : 0;
    // Delta is cut to the row count before the addition, which keeps the sum small. With 20 rows
    // and row 5 current, 1000000000 becomes 20, the sum 25, and the result row 19; -1000000000
    // gives -15 and then row 0.
    const int row = qBound(0, current + qBound(-model->rowCount(), Delta, model->rowCount()), model->rowCount() - 1);
    Grid->selectRow(row);
}

void TFormGateList::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Show events can come again, for instance after minimising. AkcFindExecute is a toggle, so a
    // second run would close the panel and clear the search text.
    if (m_shown)
        return;
    m_shown = true;
    if (AkcFind->isEnabled())
        AkcFindExecute();
    AkcReloadExecute();
}

// Ends the gate list query when the window closes. AkcExit uses close(), so the button and Escape
// come through here as well.
void TFormGateList::closeEvent(QCloseEvent *Event)
{
    if (ModuleGate)
        ModuleGate->CloseGateList();
    Event->accept();
    QDialog::closeEvent(Event);
}

// Returning true keeps the event from the watched widget.
bool TFormGateList::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == imgPhoto1 && Event->type() == QEvent::MouseButtonPress) {
        ImgPhotoClick();
        return true;
    }
    if (Watched == EdtSearch && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        // Up and Down in the search box move the grid selection by one row and give the grid the
        // focus, so further arrow keys go straight to it. While the query is not active the keys
        // stay with the edit.
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && ModuleGate && ModuleGate->qGateList->Active()) {
            Grid->setFocus();
            moveRow(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
