/*
 * Provides the windows a scale's settings frame opens: a list to pick a scale from, an editor to
 * add or change one, and a viewer of indicator settings. The list reads the scales from the
 * database, opens the editor and reloads after a stored change, and on OK writes the chosen name
 * and id into the caller's name edit. The id travels in that edit's "Tag" property, which also
 * tells the list which row to mark next time. InstallScaleFrameWindows connects the list and the
 * viewer to the frames through static hooks.
 */
#include "options/frames/FormScales.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "options/frames/FrameScaleCnf.h"

namespace {
// The position in this table is the kind number stored in TYP_WAGI and the index in the editor's
// combo box, so entries must not be reordered and new ones go at the end. It holds pointers, so a
// name is read from the resource string when it is asked for.
const QString *const kKindNames[] = {&strtxtScaleCar, &strtxtScaleTrain, &strtxtScalePodkl,
                                     &strtxtScalePallet, &strtxtScaleBelt, &strtxtScaleCrane};
constexpr int kKindCount = int(std::size(kKindNames));

// Makes a button that triggers the action and follows its enabled state. The state is copied when
// the action reports a change, not at creation, so an action disabled beforehand would still get
// an enabled button.
QPushButton *Button(QWidget *Parent, QAction *Action)
{
    auto *b = new QPushButton(Action->text(), Parent);
    b->setObjectName(QStringLiteral("Btn") + Action->objectName());
    b->setToolTip(Action->toolTip());
    QObject::connect(b, &QPushButton::clicked, Action, &QAction::trigger);
    QObject::connect(Action, &QAction::changed, b, [b, Action] { b->setEnabled(Action->isEnabled()); });
    return b;
}

// Creates a named action; without a hint the caption serves as the tooltip. Adding it to the owner
// is what makes a shortcut set later, such as Escape on AkcCancel, work in the window.
QAction *Action(QWidget *Owner, const char *Name, const QString &Caption, const QString &Hint = QString())
{
    auto *a = new QAction(Caption, Owner);
    a->setObjectName(QString::fromLatin1(Name));
    a->setToolTip(Hint.isEmpty() ? Caption : Hint);
    Owner->addAction(a);
    return a;
}
} // namespace

// A number outside the table gives an empty text: 3 gives strtxtScalePallet, while 6 and the -1
// used for a missing kind give nothing.
QString ScaleKindName(int Kind)
{
    return Kind >= 0 && Kind < kKindCount ? *kKindNames[Kind] : QString();
}

// ---------------------------------------------------------------------------

TFormScaleAddOrEdit::TFormScaleAddOrEdit(QWidget *Owner, int KindIndex, const QString &Name, int ScaleId)
    : QDialog(Owner), m_scaleId(ScaleId)
{
    setObjectName(QStringLiteral("FormScaleAddOrEdit"));
    // An id of 0 or less means a new scale; the same id is later passed to the stored procedure.
    setWindowTitle(ScaleId <= 0 ? strtxtAddCommon : strtxtEditCommon);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Podaj dane wagi"), this));
    EdtScaleName = new QLineEdit(Name, this);
    EdtScaleName->setObjectName(QStringLiteral("EdtScaleName"));
    EdtScaleName->setMaxLength(25);
    l->addWidget(EdtScaleName);
    l->addWidget(new QLabel(QStringLiteral("Rodzaj wagi"), this));
    CmbWgtKind = new QComboBox(this);
    CmbWgtKind->setObjectName(QStringLiteral("CmbWgtKind"));
    for (int k = 0; k < kKindCount; ++k)
        CmbWgtKind->addItem(ScaleKindName(k));
    // An unknown kind leaves the box without a choice instead of showing a wrong one.
    CmbWgtKind->setCurrentIndex(KindIndex >= 0 && KindIndex < kKindCount ? KindIndex : -1);
    l->addWidget(CmbWgtKind);
    auto *row = new QHBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnAkcAddOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnAkcCancel"));
    row->addStretch(1);
    row->addWidget(BtnOk);
    row->addWidget(BtnCancel);
    l->addLayout(row);
    connect(BtnOk, &QPushButton::clicked, this, [this] { AkcAddOkExecute(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Stores the scale in a transaction of its own and closes the window only after the commit. An
// exception on the way is kept as text, so the message appears once the rollback is done and no
// transaction stays open while the operator reads it.
void TFormScaleAddOrEdit::AkcAddOkExecute()
{
    const QString name = EdtScaleName->text().trimmed();
    // A name of blanks alone would store a scale no list can tell apart.
    if (name.isEmpty()) {
        ShowWarning(QStringLiteral("Podaj nazwę wagi"), windowTitle());
        EdtScaleName->setFocus();
        return;
    }
    TDbTransaction t;
    QString failure;
    try {
        InitTransaction(&t);
        t.StartTransaction();
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, QStringLiteral("PR_WAGI_DODAJ"));
        p.ParamByName(QStringLiteral("ID")).SetAsInteger(m_scaleId);
        p.ParamByName(QStringLiteral("NAZWA")).SetAsString(name);
        // Sent as 1 for a changed scale as well as for a new one.
        p.ParamByName(QStringLiteral("AKTYWNA")).SetAsInteger(1);
        // A box without a choice has index -1, which is stored as kind 0, the first in the table.
        p.ParamByName(QStringLiteral("TYP_WAGI")).SetAsInteger(std::max(0, CmbWgtKind->currentIndex()));
        p.ExecProc();
        // The output parameter is read before the commit, while the procedure's result is at hand.
        m_newId = p.ParamByName(QStringLiteral("NEW_ID")).AsInteger();
        t.Commit();
    } catch (const std::exception &e) {
        // The exception may come before the transaction has started, or from the commit itself, so
        // the rollback depends on whether one is still active.
        if (t.Active())
            t.Rollback();
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        // The window stays open with what was typed; the operator sees why.
        ShowError(failure);
        return;
    }
    accept();
}

// ---------------------------------------------------------------------------

TFormScales::TFormScales(QWidget *Owner, int CallerTag, QLineEdit *NameEdit)
    : QDialog(Owner), m_callerTag(CallerTag), m_nameEdit(NameEdit)
{
    setObjectName(QStringLiteral("FormScales"));
    setWindowTitle(QStringLiteral("Wagi"));
    auto *l = new QVBoxLayout(this);
    Grid = new QTableWidget(0, 2, this);
    Grid->setObjectName(QStringLiteral("DBGridScales"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Rodzaj wagi")});
    Grid->setColumnWidth(0, 250);
    Grid->setColumnWidth(1, 120);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    l->addWidget(Grid, 1);
    AkcAdd = Action(this, "AkcAdd", QStringLiteral("Dodaj"), QStringLiteral("Dodaj wagę"));
    AkcEdit = Action(this, "AkcEdit", QStringLiteral("Edytuj"), QStringLiteral("Zmień nazwę wagi"));
    AkcOk = Action(this, "AkcOk", QStringLiteral("Ok"));
    AkcCancel = Action(this, "AkcCancel", QStringLiteral("Anuluj"));
    AkcCancel->setShortcut(Qt::Key_Escape);
    auto *row = new QHBoxLayout;
    row->addWidget(Button(this, AkcAdd));
    row->addWidget(Button(this, AkcEdit));
    row->addStretch(1);
    row->addWidget(Button(this, AkcOk));
    row->addWidget(Button(this, AkcCancel));
    l->addLayout(row);
    connect(AkcAdd, &QAction::triggered, this, [this] { AkcAddExecute(); });
    connect(AkcEdit, &QAction::triggered, this, [this] { AkcEditExecute(); });
    connect(AkcOk, &QAction::triggered, this, [this] { AkcOkExecute(); });
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    // A double click acts as OK, with the same checks of id and kind.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { AkcOkExecute(); });
    resize(420, 320);
    // Marks the scale the caller already uses. Without an edit, or with no Tag set on it, the
    // value is 0 and the first row is marked.
    Refresh(m_nameEdit ? m_nameEdit->property("Tag").toInt() : 0);
}

// Reloads the list and marks the row of the given id. Grid row r must show m_rows[r], because
// Current finds the scale by row number; sorting the grid alone would break that.
void TFormScales::Refresh(int Id)
{
    m_rows.clear();
    TDbTransaction t;
    InitTransaction(&t);
    m_rows = RunDbOperation(&t, QList<TScaleFromDB>(), [&] {
        QList<TScaleFromDB> rows;
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("SELECT ID, NAZWA, AKTYWNA, TYP_WAGI FROM PR_WAGI_GET_ALL;"));
        // Returns a reference to a field of the query's current row, so the value has to be copied
        // into the list before q.Next moves on.
        auto val = [&q](const char *f) -> const TDbValue & { return q.FieldByName(QString::fromLatin1(f)); };
        for (q.Open(); !q.Eof(); q.Next())
            rows << TScaleFromDB{val("ID").AsInteger(), !val("AKTYWNA").IsNull() && val("AKTYWNA").AsInteger() == 1,
                                 val("TYP_WAGI").IsNull() ? -1 : val("TYP_WAGI").AsInteger(),
                                 val("NAZWA").IsNull() ? QString() : val("NAZWA").AsString()};
        q.Close();
        return rows;
    });
    Grid->setRowCount(int(m_rows.size()));
    // The first row is the fallback when the id is 0 or not found. With ids 4, 7 and 9, asking for
    // 7 marks row 1 and asking for 5 marks row 0; an empty list gives -1.
    int chosen = m_rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        Grid->setItem(r, 0, new QTableWidgetItem(m_rows[r].Name));
        Grid->setItem(r, 1, new QTableWidgetItem(ScaleKindName(m_rows[r].Kind)));
        if (Id > 0 && m_rows[r].Id == Id)
            chosen = r;
    }
    if (chosen >= 0)
        Grid->selectRow(chosen);
    // Current reads the current row, not the selection, so this call decides what the actions work
    // on. With -1 there is no current cell and Current returns null.
    Grid->setCurrentCell(chosen, 0);
}

// The pointer leads into m_rows and is invalid after the next Refresh.
const TScaleFromDB *TFormScales::Current() const
{
    const int r = Grid->currentRow();
    return r >= 0 && r < m_rows.size() ? &m_rows[r] : nullptr;
}

void TFormScales::AkcAddExecute()
{
    // A new scale starts with the first kind, an empty name and id 0.
    TFormScaleAddOrEdit editor(this, 0, QString(), 0);
    if (editor.exec() == QDialog::Accepted)
        Refresh(0);
}

void TFormScales::AkcEditExecute()
{
    const TScaleFromDB *s = Current();
    // The editor takes id 0 for a new scale, so such a row must not reach it.
    if (!s || s->Id == 0)
        return;
    // The values are handed over before the editor runs, and the row pointer is not used after
    // Refresh, which replaces the rows it points into.
    TFormScaleAddOrEdit editor(this, s->Kind, s->Name, s->Id);
    if (editor.exec() == QDialog::Accepted)
        Refresh(0);
}

void TFormScales::AkcOkExecute()
{
    const TScaleFromDB *s = Current();
    if (!s || s->Id <= 0)
        return;
    // Kinds 3 and 4 are the table's strtxtScalePallet and strtxtScaleBelt entries. They are listed
    // and can be edited, but choosing one shows a warning and keeps the list open.
    if (s->Kind == 3 || s->Kind == 4) {
        ShowWarning(strtxtCannotAssignScaleType, QGuiApplication::applicationDisplayName());
        return;
    }
    // The name and the id are set together: the text alone would leave the edit pointing at the
    // previous scale, and the next opening would mark the wrong row.
    if (m_nameEdit) {
        m_nameEdit->setText(s->Name);
        m_nameEdit->setProperty("Tag", s->Id);
    }
    accept();
}

// ---------------------------------------------------------------------------

QStringList TFormShowR420Conf::We2110Listing()
{
    return {QStringLiteral("Setup SERIAL"),
            QStringLiteral("         Ser1      - Net"),
            QStringLiteral("         Ser2      - Auto.Lo"),
            QStringLiteral("         Addres    - 01"),
            QStringLiteral("         AUT.OPT"),
            QStringLiteral("             Type    - CUSTOM"),
            QStringLiteral("             Src     - GROSS"),
            QStringLiteral("             AUT.FMT - 1.173"),
            QStringLiteral("                       2.181"),
            QStringLiteral("                       3.184"),
            QStringLiteral("                       4.187"),
            QStringLiteral("                       5.202"),
            QStringLiteral("                       6.075"),
            QStringLiteral("                       7.071"),
            QStringLiteral("                       8.218"),
            QStringLiteral("                       9.000"),
            QStringLiteral("             St.Chr  - 02"),
            QStringLiteral("             End.Ch1 - 13"),
            QStringLiteral("             End.Ch2 - 00"),
            QStringLiteral("         BAUD      - 4800"),
            QStringLiteral("         BITS      - E71-2-")};
}

// Returns the menu lines for indicator kinds 1 and 15, with the network variant tested first
// because the plain test of the same kind would also match it. Other kinds give an empty list,
// which the viewer draws as a blank picture.
QStringList TFormShowR420Conf::PictureLines(int Kind, bool Tcp)
{
    if (Kind == 1 && Tcp)
        return {QStringLiteral("Rinstrum R420 - Ethernet"), QStringLiteral("SETUP > SER.NET"),
                QStringLiteral("  TYPE     NET.B"), QStringLiteral("  ADDRES   01"), QStringLiteral("SETUP > ETHER"),
                QStringLiteral("  PORT     2222")};
    if (Kind == 1)
        return {QStringLiteral("Rinstrum R420 - RS232"), QStringLiteral("SETUP > SER.NET"),
                QStringLiteral("  TYPE     NET.B"), QStringLiteral("  ADDRES   01"), QStringLiteral("  BAUD     9600"),
                QStringLiteral("  BITS     N81")};
    if (Kind == 15 && Tcp)
        return {QStringLiteral("Rinstrum Auto - Ethernet"), QStringLiteral("SETUP > SER.AUT"),
                QStringLiteral("  TYPE     AUTO.LO"), QStringLiteral("  FORMAT   FMT.A"), QStringLiteral("  SOURCE   GROSS"),
                QStringLiteral("SETUP > ETHER"), QStringLiteral("  PORT     2223")};
    if (Kind == 15)
        return {QStringLiteral("Rinstrum Auto - RS232"), QStringLiteral("SETUP > SER.AUT"),
                QStringLiteral("  TYPE     AUTO.LO"), QStringLiteral("  FORMAT   FMT.A"), QStringLiteral("  SOURCE   GROSS"),
                QStringLiteral("  BAUD     9600"), QStringLiteral("  BITS     N81")};
    return {};
}

TFormShowR420Conf::TFormShowR420Conf(QWidget *Owner, int Kind, bool Tcp) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormShowR420Conf"));
    setWindowTitle(QStringLiteral("Konfiguracja miernika"));
    auto *l = new QVBoxLayout(this);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ImgConf"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAutoFillBackground(true);
    picture->setStyleSheet(QStringLiteral("background: white"));
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("MemoConf"));
    memo->setReadOnly(true);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    l->addWidget(picture, 1);
    l->addWidget(memo, 1);
    // Kind 35 is shown as text in the memo, other kinds as a drawn picture; the widget that is not
    // needed is hidden.
    if (Kind == 35) {
        picture->hide();
        memo->setPlainText(We2110Listing().join(QLatin1Char('\n')));
        resize(420, 420);
    } else {
        memo->hide();
        // The indicator's menus as its display shows them.
        const QStringList lines = PictureLines(Kind, Tcp);
        const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        const QFontMetrics fm(font);
        // The 40 pixels are a margin of 20 above and below the text. With a font height of 15 and
        // the six lines of kind 1 the image is 40 + 6 * 15 = 130 high.
        QImage img(360, 40 + fm.height() * int(lines.size()), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        // drawText takes the baseline, not the top of the line, hence the added ascent. With a
        // height of 15 and an ascent of 12 the first line is drawn at 32 and the second at 47.
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(20, 20 + fm.ascent() + i * fm.height(), lines[i]);
        // The painter has to let go of the image before it is converted to a pixmap.
        p.end();
        picture->setPixmap(QPixmap::fromImage(img));
        resize(400, img.height() + 60);
    }
    auto *close = new QPushButton(QStringLiteral("Zamknij"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(close, 0, Qt::AlignRight);
}

// ---------------------------------------------------------------------------

void InstallScaleFrameWindows()
{
    // A hook is set only while it is empty, so one installed earlier stays and calling this again
    // for another settings window changes nothing.
    if (!TFrameScaleCnf::OpenScalesList)
        TFrameScaleCnf::OpenScalesList = [](TFrameScaleCnf *Frame) {
            // The list is modal and lives on the stack; its result comes back through
            // EdtScaleName, whose text and Tag it sets on OK. A cancel leaves both as they were.
            TFormScales list(Frame, Frame->property("Tag").toInt(), Frame->EdtScaleName);
            list.exec();
        };
    if (!TFrameScaleCnf::OpenIndicatorSetup)
        TFrameScaleCnf::OpenIndicatorSetup = [](QWidget *Owner, int Kind, bool Tcp) {
            TFormShowR420Conf viewer(Owner, Kind, Tcp);
            viewer.exec();
        };
}
