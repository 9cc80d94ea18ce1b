#include "core/widgets/frmLogWgtList.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/modLogs.h"
#include "core/vykDb.h"
#include "core/vykPlatform.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"

TFormLogWgtList *FormLogWgtList = nullptr;

namespace {

// Selected rows: highlight background, white bold text.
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

QAction *makeAction(QObject *parent, const char *name, const QString &caption, const QString &hint,
                    const QKeySequence &key)
{
    auto *a = new QAction(caption, parent);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint);
    a->setShortcut(key);
    return a;
}

} // namespace

TFormLogWgtList::TFormLogWgtList(QWidget *Owner, QObject *StationOptions) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormLogWgtList"));
    setWindowTitle(QStringLiteral("Lista zdarzeń"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (!FormLogWgtList)
        FormLogWgtList = this;

    AkcExit = makeAction(this, "AkcExit", QStringLiteral("Zamknij"), QStringLiteral("Zamknij okno"),
                         QKeySequence(Qt::Key_Escape));
    AkcFirst = makeAction(this, "AkcFirst", QStringLiteral("Pierwszy"), QStringLiteral("Pierwszy wiersz"),
                          QKeySequence(Qt::CTRL | Qt::Key_1));
    AkcPrevious = makeAction(this, "AkcPrevious", QStringLiteral("Poprzedni"), QStringLiteral("Poprzedni wiersz"),
                             QKeySequence(Qt::CTRL | Qt::Key_2));
    AkcNext = makeAction(this, "AkcNext", QStringLiteral("Następny"), QStringLiteral("Następny wiersz"),
                         QKeySequence(Qt::CTRL | Qt::Key_3));
    AkcLast = makeAction(this, "AkcLast", QStringLiteral("Ostatni"), QStringLiteral("Ostatni wiersz"),
                         QKeySequence(Qt::CTRL | Qt::Key_4));
    AkcReload = makeAction(this, "AkcReload", QStringLiteral("Odśwież"), QStringLiteral("Odśwież listę"),
                           QKeySequence(Qt::CTRL | Qt::Key_R));
    AkcFind = makeAction(this, "AkcFind", QStringLiteral("Szukaj"), QStringLiteral("Szukaj"),
                         QKeySequence(Qt::CTRL | Qt::Key_F));
    AkcFind->setCheckable(true);
    for (QAction *a : {AkcExit, AkcFirst, AkcPrevious, AkcNext, AkcLast, AkcReload, AkcFind}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }

    auto *layout = new QVBoxLayout(this);
    auto *toolbar = new QToolBar(this);
    toolbar->addAction(AkcExit);
    toolbar->addSeparator();
    toolbar->addActions({AkcFirst, AkcPrevious, AkcNext, AkcLast, AkcReload});
    toolbar->addSeparator();
    toolbar->addAction(AkcFind);
    layout->addWidget(toolbar);

    PnlSearch = new QWidget(this);
    PnlSearch->setObjectName(QStringLiteral("PnlSearch"));
    auto *search = new QHBoxLayout(PnlSearch);
    search->addWidget(new QLabel(QStringLiteral("Szukaj"), PnlSearch));
    EdtSearch = new QLineEdit(PnlSearch);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->setMaxLength(50);
    search->addWidget(EdtSearch, 1);
    search->addWidget(new QLabel(QStringLiteral("Zakres dat"), PnlSearch));
    DateFrom = NewDateEdit(PnlSearch);
    TimeFrom = new QTimeEdit(PnlSearch);
    DateTo = NewDateEdit(PnlSearch);
    TimeTo = new QTimeEdit(PnlSearch);
    for (QDateEdit *d : {DateFrom, DateTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
        d->setMinimumDate(QDate(1899, 12, 30)); // the minimum stands for "no date"
    }
    for (QTimeEdit *t : {TimeFrom, TimeTo})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    search->addWidget(DateFrom);
    search->addWidget(TimeFrom);
    search->addWidget(DateTo);
    search->addWidget(TimeTo);
    cmbLogType = new QComboBox(PnlSearch);
    cmbLogType->setObjectName(QStringLiteral("cmbLogType"));
    cmbLogType->addItems({QStringLiteral("Wszystko"), QStringLiteral("Informacja"), QStringLiteral("Potwierdzenie"),
                          QStringLiteral("Ostrzeżenie"), QStringLiteral("Błąd")});
    search->addWidget(cmbLogType);
    PnlSearch->hide();
    layout->addWidget(PnlSearch);

    GridLogs = new QTableView(this);
    GridLogs->setObjectName(QStringLiteral("GridLogs"));
    GridLogs->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridLogs->setSelectionMode(QAbstractItemView::SingleSelection);
    GridLogs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridLogs->setItemDelegate(new TSelectedBoldDelegate(GridLogs));
    layout->addWidget(GridLogs, 1);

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
    connect(AkcReload, &QAction::triggered, this, &TFormLogWgtList::AkcReloadExecute);
    connect(AkcFind, &QAction::triggered, this, &TFormLogWgtList::AkcFindExecute);
    connect(AkcFirst, &QAction::triggered, this, [this] { moveRow(-1000000000); });
    connect(AkcPrevious, &QAction::triggered, this, [this] { moveRow(-1); });
    connect(AkcNext, &QAction::triggered, this, [this] { moveRow(1); });
    connect(AkcLast, &QAction::triggered, this, [this] { moveRow(1000000000); });

    // Today from midnight to its last millisecond, every kind.
    const QDate today = QDate::currentDate();
    DateFrom->setDate(today);
    TimeFrom->setTime(QTime(0, 0, 0));
    DateTo->setDate(today);
    TimeTo->setTime(QTime(23, 59, 59, 999));
    cmbLogType->setCurrentIndex(0);

    if (TModuleLogs *m = logs()) {
        GridLogs->setModel(m->dsLogWgtList);
        const int widths[] = {150, 120, 200, 300, 120};
        for (int i = 0; i < 5; ++i)
            GridLogs->setColumnWidth(i, widths[i]);
    }

    FormStorage = new TFormStorage(this);
    FormStorage->AppStoragePath = QStringLiteral("FormLogWgtList\\");
    FormStorage->DefaultSection = QStringLiteral("General2");
    FormStorage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(GridLogs, FormStorage);
    FormStorage->SetWindowFileName(QStringLiteral("log_list.ini")); // a failure only loses the placement
    resize(900, 520);
}

TFormLogWgtList::~TFormLogWgtList()
{
    m_columns.reset();
    if (TModuleLogs *m = logs())
        if (GridLogs->model() == m->dsLogWgtList)
            GridLogs->setModel(nullptr);
    if (FormLogWgtList == this)
        FormLogWgtList = nullptr;
}

TModuleLogs *TFormLogWgtList::logs() const { return ModuleLogs; }

TFormLogWgtList::TFilter TFormLogWgtList::CurrentFilter() const
{
    TFilter f;
    auto stamp = [](const QDateEdit *d, const QTime &t) -> double {
        const QDate date = d->date();
        if (!date.isValid() || date <= QDate(1899, 12, 30))
            return 0;
        return QDateTimeToDelphi(QDateTime(date, t));
    };
    f.DateFrom = stamp(DateFrom, TimeFrom->time());
    f.DateTo = stamp(DateTo, TimeTo->time());
    f.Typ = cmbLogType->currentIndex() - 1;
    f.Text = EdtSearch->text().trimmed();
    return f;
}

void TFormLogWgtList::AkcReloadExecute()
{
    TModuleLogs *m = logs();
    if (!m)
        return;
    const TFilter f = CurrentFilter();
    m->OpenLogList(f.Text, f.Typ, f.DateTo, f.DateFrom);
    if (m->dsLogWgtList->rowCount() > 0 && !GridLogs->currentIndex().isValid())
        GridLogs->selectRow(0);
}

void TFormLogWgtList::AkcFindExecute()
{
    // The action's check mark flips before this runs when triggered; test the state
    // the panel shows instead, so a direct call toggles too.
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

void TFormLogWgtList::moveRow(int Delta)
{
    QAbstractItemModel *model = GridLogs->model();
    if (!model || model->rowCount() == 0)
        return;
    const int current = GridLogs->currentIndex().isValid() ? GridLogs->currentIndex().row() : 0;
    const int row = qBound(0, current + qBound(-model->rowCount(), Delta, model->rowCount()), model->rowCount() - 1);
    GridLogs->selectRow(row);
}

void TFormLogWgtList::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (m_shown)
        return;
    m_shown = true;
    if (AkcFind->isEnabled())
        AkcFindExecute();
    AkcReloadExecute();
    QMetaObject::invokeMethod(this, &TFormLogWgtList::AfterShow, Qt::QueuedConnection);
}

void TFormLogWgtList::closeEvent(QCloseEvent *Event)
{
    if (TModuleLogs *m = logs())
        m->CloseLogList();
    Event->accept();
    QDialog::closeEvent(Event);
}

bool TFormLogWgtList::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == EdtSearch && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        TModuleLogs *m = logs();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && m && m->qLogWgtList->Active()) {
            GridLogs->setFocus();
            moveRow(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
