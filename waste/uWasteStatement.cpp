/*
 * Names the waste summaries, words their titles, builds column letters and sum formulas for the
 * sheet, and moves finished workbooks in and out of the database archive. The texts are worked out
 * from the manager's year, months, kind and customer at the moment of the call, so these must be
 * set first. Archiving packs a file and stores its bytes with a packed flag; reading back uses
 * that flag to decide whether to unpack, then writes a temporary workbook. Both archive operations
 * clear LastError on entry and leave the reason there when a step fails.
 */
#include "waste/uWasteStatement.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "core/ModuleDataBase.h"
#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykUtils.h"
#include "waste/uZipHelper.h"

namespace {

// Indexed by kind from 0, while the printed number is one higher: kind 9 reads "10.". The bound is
// KindCount, so an extra name does not compile, but a missing one would leave a null entry.
const char *const kKindNames[TWasteStatementManager::KindCount] = {
    "1.  Odpady dostarczone (zestawienie księgowe)",
    "2.  Odpady wywiezione (zestawienie księgowe)",
    "3.  Odpady dostarczone przez dostawców",
    "4.  Odpady wywiezione do odbiorców",
    "5.  Odpady dostarczone (sumy)",
    "6.  Odpady wywiezione (sumy)",
    "7.  Odpady dostarczone (podział na gminy - szczegóły)",
    "8.  Odpady dostarczone (podział na gminy - sumy)",
    "9.  Opłaty za korzystanie ze środowiska (proces D5)",
    "10.  Azbest dostarczony (17 06 05)",
    "11.  Odpady wytworzone",
    "12.  Odpady z podziałem na procesy",
    "13.  PSZOK - odpady przyjęte wg. adresu",
    "14.  PSZOK - odpady przyjęte wg. nazwiska",
    "15.  PSZOK - odpady przyjęte wg. limitu",
    "16.  PSZOK - odpady przyjęte wg. płatności",
    "17.  PSZOK - odpady z podziałem na procesy",
};

TDbConnection *Main() { return ModuleDataBase ? ModuleDataBase->ConnectionVykDB : nullptr; }

// The workbook's kind by its first bytes: a ZIP container is an .xlsx workbook, an OLE2
// compound file the older .xls.
QString ExtensionOf(const QByteArray &Head)
{
    // Whatever lacks the ZIP signature is named xls, empty content included.
    return Head.startsWith(QByteArray("PK\x03\x04", 4)) ? QStringLiteral("xlsx") : QStringLiteral("xls");
}

} // namespace

QString TWasteStatementManager::KindName(int Kind)
{
    return Kind >= 0 && Kind < KindCount ? QString::fromUtf8(kKindNames[Kind]) : QString();
}

void TWasteStatementManager::FillKindCombo(QComboBox *Combo)
{
    Combo->clear();
    // The combo's index equals the kind, so entries must stay in this order; kind 16 gets no entry
    // here.
    for (int k = 0; k < 16; ++k)
        Combo->addItem(KindName(k));
    Combo->setCurrentIndex(0);
}

// The title, the stored type and the queries go by this value rather than the raw field, so an
// out-of-range kind behaves as kind 0 throughout.
int TWasteStatementManager::GetKind() const { return Kind >= 1 && Kind <= 16 ? Kind : 0; }

QString TWasteStatementManager::MonthsText() const
{
    QStringList parts;
    for (int m : Months)
        parts << QString::number(m);
    return parts.join(QLatin1Char(','));
}

QString TWasteStatementManager::MonthsRomanText() const
{
    QStringList parts;
    for (int m : Months)
        parts << MonthToRoman(m);
    return parts.join(QStringLiteral(", "));
}

QString TWasteStatementManager::GetTitle() const
{
    // The count alone decides: twelve chosen months are worded as a whole year, whatever their
    // order.
    const bool year = Months.size() == 12;
    const QString y = QString::number(Year), r = MonthsRomanText();
    // Kinds 0, 1 and 6 name just the first chosen month. The check comes first because front() on
    // an empty list is undefined.
    const QString monthName =
        Months.empty() ? QString() : QLocale(QLocale::Polish).standaloneMonthName(Months.front(), QLocale::LongFormat);
    auto inYear = [&](const QString &what) {
        return year ? QStringLiteral("Zestawienie %1 w %2 r.").arg(what, y)
                    : QStringLiteral("Zestawienie %1 w miesiącach %2 %3 r.").arg(what, r, y);
    };
    QString t;
    switch (GetKind()) {
    case 0:
    case 6:
        t = Months.empty() ? QString() : QStringLiteral("Zestawienie dostarczonych odpadów za okres: %1 %2 r.").arg(monthName, y);
        break;
    case 1:
        t = Months.empty() ? QString() : QStringLiteral("Zestawienie wywiezionych odpadów za okres: %1 %2 r.").arg(monthName, y);
        break;
    case 2:
    case 4:
    case 7:
    case 8: t = inYear(QStringLiteral("dostarczonych odpadów")); break;
    case 3:
    case 5: t = inYear(QStringLiteral("wywiezionych odpadów")); break;
    case 9: t = inYear(QStringLiteral("dostarczonych odpadów (azbest)")); break;
    case 10: t = inYear(QStringLiteral("wytworzonych odpadów")); break;
    case 11: t = QStringLiteral("Zestawienie odpadów z podziałem na procesy w %1 r.").arg(y); break;
    // The collection point by process reads the whole year, whatever months are chosen.
    case 16: t = QStringLiteral("PSZOK - odpady przyjęte w %1 r.").arg(y); break;
    default:
        t = year ? QStringLiteral("PSZOK - odpady przyjęte w %1 r.").arg(y)
                 : QStringLiteral("PSZOK - odpady przyjęte w miesiącach %1 %2 r.").arg(r, y);
    }
    // Only the summaries that take the customer filter name the customer (the fee, the
    // generated waste and the summaries by process read every customer).
    const int k = GetKind();
    if (CustomerId > 0 && k != 8 && k != 10 && k != 11 && k != 16)
        t = (t + QStringLiteral("  dla %1").arg(CustomerName)).trimmed();
    return t;
}

QString TWasteStatementManager::ColumnLetter(int Index)
{
    if (Index < 0 || Index > 77)
        return QString();
    const QString az = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (Index < 26)
        return az.mid(Index, 1);
    // The first letter counts whole blocks of 26, less one because the single letters use up the
    // first block. Index 26 gives 0 and 0, "AA"; index 77 gives 1 and 25, "BZ".
    return az.mid(Index / 26 - 1, 1) + az.mid(Index % 26, 1);
}

QString TWasteStatementManager::JoinRowsFormula(const QString &Letter, const QStringList &Rows)
{
    if (Letter.isEmpty() || Rows.isEmpty())
        return QString();
    QStringList refs;
    for (const QString &r : Rows)
        refs << Letter + r;
    return QLatin1Char('=') + refs.join(QLatin1Char('+'));
}

bool TWasteStatementManager::SaveToArchive(int Id, const QString &FileName, bool Deleted, const QString &Description)
{
    LastError.clear();
    QByteArray bytes;
    bool packed = false;
    // Packing and reading the file happen before the transaction starts, so a failure here returns
    // without touching the database.
    if (Id <= 0) {
        if (!QFileInfo(FileName).isFile()) {
            LastError = QStringLiteral("Brak pliku %1").arg(FileName);
            return false;
        }
        // Always packed: a summary that cannot be packed is not stored.
        const QString archiveFile = TZipHelper::Pack(FileName, &LastError);
        if (archiveFile.isEmpty())
            return false;
        QFile f(archiveFile);
        if (!f.open(QIODevice::ReadOnly)) {
            LastError = f.errorString();
            return false;
        }
        bytes = f.readAll();
        packed = true;
    }
    TDbTransaction t;
    t.SetConnection(Main());
    TDbQuery q;
    InitTransaction(&t);
    return RunDbOperation(&t, false, [&] {
        PrepareQuery(&q, &t,
                     QStringLiteral("execute procedure PR_ZESTAWIENIA_INS_UPD(:ID, :TYP, :RODZAJ, :ROK, :MIESIAC, :OPIS, "
                                    ":PLIK, :ID_USER, :USUNIETY, :SPAKOWANY)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
        q.ParamByName(QStringLiteral("TYP")).SetAsInteger(GetKind());
        q.ParamByName(QStringLiteral("RODZAJ")).SetAsInteger(0);
        q.ParamByName(QStringLiteral("ROK")).SetAsInteger(Year);
        // The twelve months joined by commas take 26 characters, so the cut does not shorten a
        // normal choice.
        q.ParamByName(QStringLiteral("MIESIAC")).SetAsString(MonthsText().left(200));
        q.ParamByName(QStringLiteral("OPIS")).SetAsString(Description.left(1020));
        // An update never reads the file and has no bytes to send, so it passes null for the
        // workbook.
        if (Id <= 0)
            q.ParamByName(QStringLiteral("PLIK")).SetAsBytes(bytes);
        else
            q.ParamByName(QStringLiteral("PLIK")).Clear();
        q.ParamByName(QStringLiteral("ID_USER")).SetAsInteger(CurrentUserOrDefault().Id);
        q.ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(Deleted ? 1 : 0);
        q.ParamByName(QStringLiteral("SPAKOWANY")).SetAsInteger(packed ? 1 : 0);
        q.ExecSQL();
        return true;
    }).Keep(LastError);
}

QString TWasteStatementManager::OpenArchived(int Id)
{
    LastError.clear();
    // Id 0 is not treated as an error: the result is empty and so is LastError.
    if (Id == 0)
        return QString();
    QByteArray bytes;
    bool packed = false, found = false;
    TDbTransaction t;
    t.SetConnection(Main());
    TDbQuery q;
    InitTransaction(&t);
    const TDbOutcome<bool> read = RunDbOperation(&t, false, [&] {
        PrepareQuery(&q, &t, QStringLiteral("select first 1 PLIK, SPAKOWANY from PR_ZESTAWIENIA_SELECT(:ID_IN, 0, 0)"));
        q.ParamByName(QStringLiteral("ID_IN")).SetAsInteger(Id);
        q.Open();
        if (!q.Eof()) {
            found = true;
            // A null flag counts as not packed, and the stored bytes are then used as they are.
            packed = !q.FieldByName(QStringLiteral("SPAKOWANY")).IsNull()
                     && q.FieldByName(QStringLiteral("SPAKOWANY")).AsInteger() > 0;
            bytes = q.FieldByName(QStringLiteral("PLIK")).AsBytes();
        }
        q.Close();
        return true;
    });
    if (read.Failed) {
        LastError = read.Message;
        return QString();
    }
    // The flag tells a missing row apart from a row whose workbook is empty, which the bytes alone
    // could not do.
    if (!found) {
        LastError = QStringLiteral("Nie ma takiego zestawienia w archiwum");
        return QString();
    }
    if (packed) {
        const QString archiveFile = GetUniqueTempFileName(QStringLiteral("vyk"), QStringLiteral("7z"));
        QFile a(archiveFile);
        // A short write counts as a failure too, so a truncated archive is not handed to the
        // unpacker.
        if (!a.open(QIODevice::WriteOnly) || a.write(bytes) != bytes.size()) {
            LastError = QStringLiteral("Nie można zapisać pliku %1").arg(archiveFile);
            return QString();
        }
        // Closing flushes the buffered bytes; the unpacker opens the file by name and needs it
        // complete on disk.
        a.close();
        const QString unpacked = TZipHelper::Unpack(archiveFile, &LastError);
        // Removed before the result is checked, so the temporary archive goes away on failure as
        // well.
        QFile::remove(archiveFile);
        if (unpacked.isEmpty()) {
            // The unpacker's own message is read into the new text before the assignment replaces
            // it.
            LastError = QStringLiteral("Nie można rozpakować zestawienia: %1").arg(LastError);
            return QString();
        }
        QFile u(unpacked);
        if (!u.open(QIODevice::ReadOnly)) {
            LastError = u.errorString();
            return QString();
        }
        bytes = u.readAll();
        u.close();
        QFile::remove(unpacked);
    }
    // The extension has to be chosen after unpacking: the first bytes of the 7z archive would say
    // nothing about the workbook inside.
    const QString file = GetUniqueTempFileName(QStringLiteral("vyk"), ExtensionOf(bytes.left(4)));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        LastError = QStringLiteral("Nie można zapisać pliku %1").arg(file);
        return QString();
    }
    // The temporary file is left in place for the caller; closing it on return flushes what was
    // written.
    return file;
}
