/*
 * Looks up the label of a weighing from a scanned or typed code. Each change of EdtCode stores the
 * trimmed text in m_code and restarts TimerSearch; the timer or Button1 then runs SearchLabel,
 * which takes the weighing id out of the code, calls the stored procedure PR_LBL_POBIERZ and
 * writes the answer to Memo1. FormSearchByBarcode points to the open window, so a caller can tell
 * that one is already there.
 */
#include "weighlist/frmSearchByBarcode.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ModuleDataBase.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "weighing/record/WeighingDbParams.h"

QPointer<TFormSearchByBarcode> FormSearchByBarcode;

namespace {

constexpr int LabelCodeLength = 13;

// A date of 0 or less gives an empty text; a time of exactly midnight is taken as "no time", and
// the date stands alone.
QString dateTimeText(TDateTime d)
{
    if (d <= 0)
        return QString();
    const QDateTime dt = DelphiToQDateTime(d);
    return dt.time() == QTime(0, 0) ? FormatDateRegional(dt.date()) : FormatDateTimeRegional(dt);
}

} // namespace

TFormSearchByBarcode::TFormSearchByBarcode(QWidget *Owner) : QDialog(Owner)
{
    // The window deletes itself on closing, so it must be created with new and not touched after
    // exec returns.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormSearchByBarcode"));
    setWindowTitle(QStringLiteral("Zbliż etykietę do czytnika"));
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Numer kodu kreskowego"), this);
    EdtCode = new QLineEdit(this);
    EdtCode->setObjectName(QStringLiteral("EdtCode"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(13);
    Memo1->setFont(fixed);
    Button1 = new QPushButton(QStringLiteral("Szukaj"), this);
    Button2 = new QPushButton(QStringLiteral("Zamknij"), this);
    // Otherwise Enter in the dialog could press one of the buttons.
    for (QPushButton *b : {Button1, Button2})
        b->setAutoDefault(false);
    layout->addWidget(Label1);
    layout->addWidget(EdtCode);
    layout->addWidget(Memo1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    TimerSearch = new QTimer(this);
    TimerSearch->setSingleShot(true);
    TimerSearch->setInterval(1000);
    connect(TimerSearch, &QTimer::timeout, this, &TFormSearchByBarcode::SearchLabel);
    // A reader sends its characters in a quick burst. Each one restarts the single-shot timer, so
    // the burst leads to one search, a second after the last character.
    connect(EdtCode, &QLineEdit::textChanged, this, [this](const QString &Text) {
        TimerSearch->start();
        m_code = Text.trimmed();
    });
    // The pending timer is stopped first, or the same code would be searched a second time.
    connect(Button1, &QPushButton::clicked, this, [this] {
        TimerSearch->stop();
        SearchLabel();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    EdtCode->installEventFilter(this);
    InstallFocusColoring(this);
    resize(460, 300);
    FormSearchByBarcode = this;
}

TFormSearchByBarcode::~TFormSearchByBarcode()
{
    if (FormSearchByBarcode == this)
        FormSearchByBarcode = nullptr;
}

void TFormSearchByBarcode::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    SafeSetFocus(EdtCode);
}

bool TFormSearchByBarcode::eventFilter(QObject *Watched, QEvent *Event)
{
    // A reader's line end (or Esc) neither closes the window nor reaches the edit.
    if (Watched == EdtCode && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

int TFormSearchByBarcode::WeighingIdOfCode(const QString &Code)
{
    if (Code.size() != LabelCodeLength)
        return 0;
    bool ok = false;
    // For "0100123400042" the six characters from index 2 are "001234", which gives weighing 1234.
    // Letters among them make toInt fail and the result 0.
    const int id = Code.mid(2, 6).toInt(&ok);
    return ok && id > 0 ? id : 0;
}

void TFormSearchByBarcode::SearchLabel()
{
    if (EdtCode->text().isEmpty())
        return;
    // A code of the wrong length empties the memo, so an earlier label is not mistaken for the
    // answer. An empty edit returns above and leaves the memo as it is.
    if (m_code.size() != LabelCodeLength) {
        Memo1->clear();
        return;
    }
    const int weighingId = WeighingIdOfCode(m_code);
    if (weighingId <= 0)
        return;
    TDbTransaction t;
    InitTransaction(&t);
    struct TLabel
    {
        bool Read = false;
        QString Error;
        int Id = 0;
        QString Location, Number, User;
        TDateTime WeighingDate = 0, Created = 0;
    };
    // Read becomes true only after the procedure has run, so the default TLabel returned on a
    // failure differs from an answer without a label, where Read is true and Id is 0.
    const TLabel label = RunDbOperation(&t, TLabel{}, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, QStringLiteral("PR_LBL_POBIERZ"));
        p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(weighingId);
        p.ExecProc();
        TLabel r;
        r.Read = true;
        r.Id = wdb::outInt(&p, QStringLiteral("ID"));
        r.Location = wdb::outText(&p, QStringLiteral("NAZWA_LOKALIZACJI"));
        r.Number = wdb::outText(&p, QStringLiteral("NR_WAZENIA"));
        r.User = wdb::outText(&p, QStringLiteral("UZYTKOWNIK"));
        r.WeighingDate = wdb::outDate(&p, QStringLiteral("DATA_WAZENIA"));
        r.Created = wdb::outDate(&p, QStringLiteral("DATA_UTWORZENIA"));
        return r;
    });
    if (!label.Read)
        return; // the database failed: the memo keeps what it showed
    Memo1->clear();
    if (label.Id <= 0) {
        // No label for that weighing: said so, rather than a record of blanks.
        Memo1->setPlainText(QStringLiteral("Nr kodu      : ") + m_code + QLatin1Char('\n') + strtxtBarcodeNoLabel);
        return;
    }
    // With the whole code selected the next scan replaces it instead of being appended. Selecting
    // does not change the text, so the timer stays idle.
    EdtCode->selectAll();
    const QStringList lines = {QStringLiteral("Nr kodu      : ") + m_code,
                               QStringLiteral("Lokalizacja  : ") + label.Location,
                               QStringLiteral("Nr ważenia   : ") + label.Number,
                               QStringLiteral("Data ważenia : ") + dateTimeText(label.WeighingDate),
                               QStringLiteral("Operator     : ") + label.User,
                               QString(),
                               QStringLiteral("Data rejestracji "),
                               QStringLiteral("w systemie   : ") + dateTimeText(label.Created)};
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}
