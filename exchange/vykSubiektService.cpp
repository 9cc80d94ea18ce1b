/*
 * Makes warehouse documents in Subiekt from stored weighings and copies Subiekt's customers,
 * products and stores into the station's tables. For a document, PrepareWeighing has to run first:
 * it reads the weighing and fills in the Subiekt ids that createDocument passes to the shared
 * TConnectionSfera, after which the weighing is marked. For a copy, SyncCustomersAndStores reads
 * rows from a SQL Server source and gives each to a station procedure, all within one station
 * transaction. Customers are copied from a stored point onwards, while products and stores are
 * read in full each time.
 */
#include "exchange/vykSubiektService.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QMessageBox>

#include "core/ModuleDataBase.h"
#include "core/vykDb.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "exchange/vykConnectionMSSQL.h"
#include "core/DecimalDb.h"
#include "shell/AxaptaConfig.h"
#include "shell/vykWeightClasses.h"

Q_LOGGING_CATEGORY(lcSubiekt, "vyk.subiekt")

namespace {

// The one shared instance: made on the first request 1 and set back to null by request 2, which
// the instance's own destructor sends.
TConnectionSfera *g_sfera = nullptr;

// A lookup of an id in Subiekt through the station's procedure: its ID_FROM_ERP, 0
// without a record or value, -1 when the database fails.
int subiektIdOf(const char *procedure, int id)
{
    TDbTransaction trans;
    TDbStoredProc proc;
    InitTransaction(&trans);
    const auto outcome = RunDbOperation(&trans, -1, [&] {
        PrepareStoredProc(&proc, &trans, QLatin1String(procedure));
        proc.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        // Looked for with FindParam because a procedure may lack this parameter; one that has it
        // gets an empty text instead of an unset value.
        if (TDbParam *rfid = proc.FindParam(QStringLiteral("RFID")))
            rfid->SetAsString(QString());
        proc.ExecProc();
        const TDbValue &v = proc.ParamByName(QStringLiteral("ID_FROM_ERP"));
        const int value = v.IsNull() ? 0 : v.AsInteger();
        return value;
    });
    if (outcome.Failed)
        qCWarning(lcSubiekt) << "lookup failed:" << outcome.Message;
    return outcome.Value;
}

// A text of the source trimmed and cut to the column's UTF-8 bytes; NULL stays NULL.
void setText(TDbStoredProc &proc, const char *name, const QVariant &value, int bytes, bool trim = true)
{
    TDbParam &p = proc.ParamByName(QLatin1String(name));
    if (value.isNull()) {
        p.Clear();
        return;
    }
    // Trimming comes before cutting, so outer spaces do not use up the room. The limit counts
    // bytes, not letters: 25 letters "ż" take 50 bytes in UTF-8 and do not fit a limit of 25.
    const QString text = trim ? value.toString().trimmed() : value.toString();
    p.SetAsString(CutToUtf8Length(text, bytes));
}

// NULL counts as not set, and so does text that is not a number, since toLongLong gives 0 for it;
// 1 and -1 both count as set.
bool flagSet(const QVariant &v) { return !v.isNull() && v.toLongLong() != 0; }

} // namespace

TConnectionSfera::~TConnectionSfera()
{
    // Only the shared instance clears the shared pointer; destroying another object of this class
    // leaves it alone.
    if (g_sfera == this)
        AccessInstance(2);
    Disconnect();
}

// Request 0 returns the instance or null, 1 creates it when there is none, and 2 forgets it
// without deleting it. Request 2 must not delete, because the destructor calls it and would be
// entered a second time.
TConnectionSfera *TConnectionSfera::AccessInstance(int Request)
{
    switch (Request) {
    case 0:
        return g_sfera;
    case 1:
        if (!g_sfera)
            g_sfera = new TConnectionSfera;
        return g_sfera;
    case 2:
        g_sfera = nullptr;
        return nullptr;
    default:
        throw std::invalid_argument(QStringLiteral("Illegal request %1 in AccessInstance").arg(Request).toStdString());
    }
}

bool TConnectionSfera::Connect() { return IsConnected(); }

// ---------------------------------------------------------------------------

TSubiektService::TSubiektService(TWeightOpt *Options) : m_options(Options) {}

// Gives three labelled lines parted by CR LF; an empty value leaves its label standing with
// nothing after it.
QString TSubiektService::DocumentNotes(const TItemWeighingSubiekt &Item)
{
    return QStringLiteral("Nr rejestracyjny: ") + Item.Plate + QStringLiteral("\r\nKierowca: ") + Item.Driver +
           QStringLiteral("\r\nKwit wagowy nr: ") + Item.WeighingNumber;
}

// Reads the weighing, then replaces the station's customer, product and store ids by Subiekt's.
// False with a text in Error means that one of them has no id in Subiekt; false with an empty
// Error means that a database operation failed, which is only logged.
bool TSubiektService::PrepareWeighing(int WeighingId, TItemWeighingSubiekt &Item, QString &Error)
{
    Error.clear();
    {
        // The block ends the reading transaction before the lookups below, each of which opens its
        // own.
        TDbTransaction trans;
        TDbQuery q;
        InitTransaction(&trans);
        const TDbOutcome<bool> read = RunDbOperation(&trans, false, [&] {
            PrepareQuery(&q, &trans,
                         QStringLiteral("select W.REJESTRACJA_SAMOCHODU, W.NR_WAZENIA, W.CIEZAR_WJAZD, W.CIEZAR_WYJAZD, "
                                        "W.NETTO, W.ID_KLIENT, W.ID_TAB_1, W.ID_TAB_2, W.ID_TAB_4, W.WARTOSC3, "
                                        "W.RODZ_WAZENIA, W.TYP_KWITU, W.ZANIECZYSZCZENIE_PROC_VALUE, "
                                        "W.ZANIECZYSZCZENIE_KG_VALUE, W.NETTO_BEZ_ZANIECZYSZCZEN "
                                        "from WAZENIA W where W.ID = :ID"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(WeighingId);
            auto integer = [&q](const char *n) { return vykdb::Int(q.FieldByName(QLatin1String(n))); };
            auto mass = [&q](const char *n) { return DecimalFromDb(q.FieldByName(QLatin1String(n))); };
            for (q.Open(); !q.Eof(); q.Next()) {
                Item.Plate = q.FieldByName(QStringLiteral("REJESTRACJA_SAMOCHODU")).AsString();
                Item.WeighingNumber = q.FieldByName(QStringLiteral("NR_WAZENIA")).AsString();
                Item.EntryMass = mass("CIEZAR_WJAZD");
                Item.ExitMass = mass("CIEZAR_WYJAZD");
                Item.Net = mass("NETTO");
                Item.CustomerId = integer("ID_KLIENT");
                Item.ProductId = integer("ID_TAB_1");
                Item.StoreId = integer("ID_TAB_2");
                Item.Dictionary4Id = integer("ID_TAB_4");
                Item.Driver = q.FieldByName(QStringLiteral("WARTOSC3")).AsString();
                Item.WeighingKind = integer("RODZ_WAZENIA");
                Item.ReceiptType = integer("TYP_KWITU");
                Item.DirtPercent = mass("ZANIECZYSZCZENIE_PROC_VALUE");
                Item.DirtKg = mass("ZANIECZYSZCZENIE_KG_VALUE");
                Item.NetWithoutDirt = mass("NETTO_BEZ_ZANIECZYSZCZEN");
                // Either value is enough: 0 percent with 12.5 kg gives true, and only zero in both
                // gives false.
                Item.Dirt = !Item.DirtPercent.IsZero() || !Item.DirtKg.IsZero();
            }
            q.Close();
            return true;
        });
        if (read.Failed) {
            qCWarning(lcSubiekt) << "weighing not read:" << read.Message;
            return false;
        }
    }
    Item.WeighingId = WeighingId;

    struct TLookup
    {
        const char *Procedure;
        int Id;
        int *Target;
        const QString &Missing;
    };
    // Checked in this order, and the first failure ends the run. If the product has no link, the
    // customer's Subiekt id is already in Item, the store's is not looked up, and Error names the
    // product's message.
    const TLookup lookups[] = {
        {"PR_GET_CONTRACTOR_BY_ID", Item.CustomerId, &Item.SubiektCustomerId, strtxtSubiektService_01},
        {"PR_POBIERZ_WARTOSC_TAB1", Item.ProductId, &Item.SubiektProductId, strtxtSubiektService_02},
        {"PR_POBIERZ_WARTOSC_TAB2", Item.StoreId, &Item.SubiektStoreId, strtxtSubiektService_03},
    };
    for (const TLookup &l : lookups) {
        const int id = subiektIdOf(l.Procedure, l.Id);
        // A negative id is the lookup's sign of a database failure, kept apart from 0, which means
        // that the record is known to have no id in Subiekt.
        if (id < 0)
            return false;
        if (id == 0) {
            Error = l.Missing;
            return false;
        }
        *l.Target = id;
    }
    // Receipt type 2 would need the dictionary-4 element's id in Subiekt; the station
    // keeps its place but has no lookup for it.
    return true;
}

bool TSubiektService::CreateIssueDocument(const TItemWeighingSubiekt &Item, QString &Error, int PrintMode)
{
    return createDocument(Item, Error, PrintMode, false);
}

bool TSubiektService::CreateReceiptDocument(const TItemWeighingSubiekt &Item, QString &Error, int PrintMode)
{
    return createDocument(Item, Error, PrintMode, true);
}

// Both public methods end here, and Receipt decides only between DodajPZ and DodajWZ. Item must
// come from a successful PrepareWeighing, because the Subiekt ids are used without another check.
bool TSubiektService::createDocument(const TItemWeighingSubiekt &Item, QString &Error, int PrintMode, bool Receipt)
{
    TConnectionSfera *sfera = TConnectionSfera::Instance();
    if (!sfera->IsConnected() && !sfera->Connect()) {
        Error = strtxtSubiektEConnection;
        return false;
    }
    try {
        TSferaApplication &app = *sfera->Application;
        // The store is chosen on the application, not on the document, so it is set before the
        // document is created.
        app.SetMagazynId(Item.SubiektStoreId);
        std::unique_ptr<TSferaDocument> doc = Receipt ? app.DodajPZ() : app.DodajWZ();
        doc->SetOdbiorcaId(Item.SubiektCustomerId);
        // Read once, so the three dates agree even when midnight passes between the calls.
        const QDate today = QDate::currentDate();
        doc->SetDataMagazynowa(today);
        doc->SetDataOtrzymania(today);
        doc->SetDataWystawienia(today);
        // The quantity in tonnes, exact.
        doc->DodajPozycje(Item.SubiektProductId)->SetIloscJm(Item.Net.Divide(1000, 5).Normalized());
        doc->SetUwagi(DocumentNotes(Item));
        doc->Zapisz();
        // Printing follows saving. Modes 1 and 2 differ only in the flag given to Drukuj, and any
        // other mode prints nothing.
        if (PrintMode == 1)
            doc->Drukuj(true);
        else if (PrintMode == 2)
            doc->Drukuj(false);
        bool ok = false;
        // The weighing is marked only when the document's number reads as a whole number of 0 or
        // more: " 17 " gives 17, while "17/A" leaves ok false and the method returns false.
        const int number = doc->Numer().toString().trimmed().toInt(&ok);
        if (ok && number >= 0) {
            // The result is not looked at: the document has been saved by now, so a mark that
            // fails is logged and the call still reports success.
            MarkWeighingSent(Item.WeighingId);
            return true;
        }
        return false;
    } catch (const ESferaError &e) {
        // The document may stand half made in Subiekt; the weighing is not marked.
        Error = e.Message;
        return false;
    }
}

// Works in a transaction of its own, apart from the document, which lives in Subiekt and is not
// undone when this fails.
bool TSubiektService::MarkWeighingSent(int WeighingId)
{
    if (WeighingId <= 0)
        return false;
    TDbTransaction trans;
    TDbStoredProc proc;
    InitTransaction(&trans);
    const auto outcome = RunDbOperation(&trans, false, [&] {
        PrepareStoredProc(&proc, &trans, QStringLiteral("PR_ZAZNACZ_WAZENIE_DO_WYSLANIA"));
        proc.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(WeighingId);
        proc.ParamByName(QStringLiteral("STATUS")).SetAsInteger(1);
        proc.ExecProc();
        return true;
    });
    if (outcome.Failed)
        qCWarning(lcSubiekt) << "weighing not marked:" << outcome.Message;
    return outcome.Value;
}

// A Source set from outside wins and is used as it is. Otherwise the shared connection is
// returned, with its login taken anew from the configuration on each call, so changed settings
// count at the next connect.
TSqlServerSource *TSubiektService::source()
{
    if (Source)
        return Source;
    TConnectionMSSQL *c = TConnectionMSSQL::Instance();
    if (m_options && m_options->AxaptaConfig && m_options->AxaptaConfig->Main)
        c->Login = TSqlServerLogin::From(*m_options->AxaptaConfig->Main);
    return c;
}

// Without a handler a message box is shown, and the call returns only once it is closed.
void TSubiektService::tellError(const QString &Text)
{
    if (OnError) {
        OnError(Text);
        return;
    }
    QMessageBox box;
    box.setText(Text);
    box.exec();
}

bool TSubiektService::SyncCustomersAndStores(int Kind)
{
    // The range test relies on SyncCustomers being the lowest and SyncStores the highest kind; a
    // new kind outside them would be refused here.
    if (Kind < SyncCustomers || Kind > SyncStores)
        return false;
    TSqlServerSource *src = source();
    // A connection that is already open is used as it stands. A failed connect is logged and
    // answered with false, without a call to tellError.
    if (!src->Connected()) {
        QString error;
        if (!src->Connect(&error))
            qCInfo(lcSubiekt) << "Subiekt database not reached:" << error;
    }
    if (!src->Connected())
        return false;

    // Taken once, so every row of one copy carries the same modification time.
    const QDateTime now = Now ? Now() : QDateTime::currentDateTime();
    const QString key = QLatin1String(SyncPointKey);
    // Declared before the query and the procedure, so it is destroyed after them.
    TDbTransaction trans;
    TDbQuery q;
    TDbStoredProc proc;
    InitTransaction(&trans);
    // A failure of either database rolls the station's side back and is told; one of
    // the accounting system's goes as a refusal with its message.
    const TDbOutcome<bool> synced = RunDbOperation(&trans, false, [&] {
        try {
            // The starting point when none is stored: customers whose change time is earlier than
            // this are not read by a first copy.
            QDateTime pointDate(QDate(2010, 1, 1), QTime(0, 0));
            int pointId = 0;
            QString sql;
            if (Kind == SyncCustomers) {
                PrepareQuery(&q, &trans,
                             QStringLiteral("SELECT FIRST 1 WARTOSC_DATETIME, WARTOSC_INT FROM KONFIGURACJA WHERE KLUCZ = :KLUCZ "));
                q.ParamByName(QStringLiteral("KLUCZ")).SetAsString(key);
                q.Open();
                if (!q.Eof()) {
                    // Each column is tested on its own, so a NULL in one keeps that default and
                    // still takes the other.
                    if (!q.FieldByName(QStringLiteral("WARTOSC_DATETIME")).IsNull())
                        pointDate = q.FieldByName(QStringLiteral("WARTOSC_DATETIME")).AsDateTime();
                    if (!q.FieldByName(QStringLiteral("WARTOSC_INT")).IsNull())
                        pointId = q.FieldByName(QStringLiteral("WARTOSC_INT")).AsInteger();
                }
                q.Close();
                // A customer changed in the same moment as the last one copied, with a higher
                // id, is still to come; the date is the station's own, written as a literal.
                const QString d = TSqlServerConnection::DateTimeLiteral(pointDate);
                // With a point of 10:00 and id 40, the row of 10:00 with id 41 is read, the one
                // with id 40 is not, and a row of 10:01 is read whatever its id. The sort by the
                // same two columns makes the last row read the furthest point, which the loop
                // below depends on.
                sql = QStringLiteral("SELECT kh_Id AS ID, kh_Symbol AS Kod, adr_Nazwa AS Nazwa1, adr_Adres AS Adres, "
                                     "adr_Miejscowosc AS Miasto, adr_Kod AS KodPocztowy, adr_NIP AS NIP, kh_REGON AS REGON, "
                                     "adr_Telefon AS TEL, kh_EMail AS EMAIL, kh_Typ AS TYP, kh_Zablokowany AS Usuniety, "
                                     "kh_DataZmiany AS DATA_MODYFIKACJI FROM [dbo].[vwKlienci]  where (((kh_Rodzaj = 0) or "
                                     "(kh_Rodzaj = 1) or (kh_Rodzaj = 2)) and ((kh_DataZmiany > %1) or "
                                     "(kh_DataZmiany = %1 and kh_Id > %2))) order by kh_DataZmiany, kh_Id")
                          .arg(d)
                          .arg(pointId);
                PrepareStoredProc(&proc, &trans, QStringLiteral("TG_KLIENT_INSERT_UPDATE"));
            } else if (Kind == SyncProducts) {
                // No point is kept for products, so the whole table is read on every copy.
                sql = QStringLiteral("SELECT tw_Id AS ID, tw_Symbol AS Kod, tw_Nazwa AS Nazwa, tw_Zablokowany as Usuniety "
                                     "FROM [dbo].[tw__Towar] order by tw_Id");
                PrepareStoredProc(&proc, &trans, QStringLiteral("TABLICA_1_INSERT_UPDATE"));
            } else {
                sql = QStringLiteral("SELECT mag_Id AS ID, mag_Symbol AS Kod, mag_Nazwa AS Nazwa, mag_Status AS Usuniety "
                                     "FROM [dbo].[sl_Magazyn] order by mag_Id");
                PrepareStoredProc(&proc, &trans, QStringLiteral("TABLICA_2_INSERT_UPDATE"));
            }

            std::unique_ptr<TSqlServerRows> rows = src->Query(sql);
            bool moved = false;
            while (rows->Next()) {
                // The procedure is prepared once and run for each row. Clearing first keeps a
                // value of the previous row from reaching this one, and a parameter not set below
                // goes as NULL.
                for (int i = 0; i < proc.ParamCount(); ++i)
                    proc.Params(i).Clear();
                proc.ParamByName(QStringLiteral("DATA_MODYFIKACJI")).SetAsDateTime(now);
                proc.ParamByName(QStringLiteral("UNIQ")).SetAsInteger(1);
                proc.ParamByName(QStringLiteral("ID")).SetAsInteger(0);
                // Subiekt's id travels here, while the station's own ID is 0 for each row.
                proc.ParamByName(QStringLiteral("ID_FROM_ERP")).SetAsInteger(rows->Value(QStringLiteral("ID")).toInt());
                setText(proc, "KOD", rows->Value(QStringLiteral("Kod")), 25);
                const QVariant deleted = rows->Value(QStringLiteral("Usuniety"));
                if (Kind == SyncCustomers) {
                    proc.ParamByName(QStringLiteral("TABLE_NAME")).SetAsString(QStringLiteral("TG_KLIENT"));
                    // The one text passed untrimmed: outer spaces in a company's name are kept,
                    // though the byte limit still applies.
                    setText(proc, "NAZWA_FIRMY", rows->Value(QStringLiteral("Nazwa1")), 255, false);
                    setText(proc, "TEL", rows->Value(QStringLiteral("TEL")), 25);
                    setText(proc, "REGON", rows->Value(QStringLiteral("REGON")), 25);
                    setText(proc, "NIP", rows->Value(QStringLiteral("NIP")), 255);
                    setText(proc, "EMAIL", rows->Value(QStringLiteral("EMAIL")), 255);
                    setText(proc, "ID_SAP", rows->Value(QStringLiteral("Kod")), 25);
                    setText(proc, "ULICA", rows->Value(QStringLiteral("Adres")), 100);
                    setText(proc, "KOD_POCZT", rows->Value(QStringLiteral("KodPocztowy")), 50);
                    setText(proc, "MIASTO", rows->Value(QStringLiteral("Miasto")), 100);
                    proc.ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(flagSet(deleted) ? 1 : 0);
                    proc.ParamByName(QStringLiteral("TYP_KLIENTA")).SetAsInteger(0);
                    // Overwritten by each row, so after the loop the point is that of the last
                    // customer. It is stored only once all rows have gone through.
                    pointId = rows->Value(QStringLiteral("ID")).toInt();
                    pointDate = rows->Value(QStringLiteral("DATA_MODYFIKACJI")).toDateTime();
                    moved = true;
                } else if (Kind == SyncProducts) {
                    proc.ParamByName(QStringLiteral("TABLE_NAME")).SetAsString(QStringLiteral("TABLICA_1"));
                    setText(proc, "WARTOSC", rows->Value(QStringLiteral("Nazwa")), 255);
                    // The same symbol as in KOD but with a wider limit: a plain 30-letter symbol
                    // is cut to 25 in KOD and stays whole here.
                    setText(proc, "ID_SAP", rows->Value(QStringLiteral("Kod")), 50);
                    proc.ParamByName(QStringLiteral("USUNIETY")).SetAsInteger(flagSet(deleted) ? 1 : 0);
                    proc.ParamByName(QStringLiteral("STAWKA_VAT")).SetAsInteger(0);
                    // Given as zeros on purpose of the value: after the clearing above, these
                    // parameters would otherwise go as NULL.
                    SetParamDecimal(proc.ParamByName(QStringLiteral("CENA_JEDN")), TDecimal(0));
                    SetParamDecimal(proc.ParamByName(QStringLiteral("MASA_1_SZTUKI")), TDecimal(0));
                } else {
                    // The deleted flag of a store runs the other way from flagSet: status 1 gives
                    // 0, status 0 gives 1, and NULL gives 0.
                    proc.ParamByName(QStringLiteral("TABLE_NAME")).SetAsString(QStringLiteral("TABLICA_2"));
                    setText(proc, "WARTOSC", rows->Value(QStringLiteral("Nazwa")), 255);
                    // A store's status 1 is a store in use.
                    proc.ParamByName(QStringLiteral("USUNIETY"))
                        .SetAsInteger(!deleted.isNull() && deleted.toLongLong() != 1 ? 1 : 0);
                }
                // An error here leaves the loop and fails the whole copy, so the rows already
                // passed are rolled back with it.
                proc.ExecProc();
            }
            // Lets go of the source's result before the point is written and well before the
            // source is disconnected.
            rows.reset();

            // Without any row the stored point stays as it was. The write shares the rows'
            // transaction, so the point cannot move ahead of customers that were not kept.
            if (Kind == SyncCustomers && moved) {
                // The point of the copy is the station's shared setting, written by its procedure.
                TDbStoredProc point;
                PrepareStoredProc(&point, &trans, QStringLiteral("PR_KONFIG_INSERT_UPDATE"));
                point.ParamByName(QStringLiteral("KLUCZ")).SetAsString(key);
                // This text form follows the program's locale and is not read back here; the next
                // copy takes its point from the two typed columns below.
                point.ParamByName(QStringLiteral("WARTOSC")).SetAsString(QLocale().toString(pointDate, QLocale::ShortFormat));
                point.ParamByName(QStringLiteral("WARTOSC_INT")).SetAsInteger(pointId);
                point.ParamByName(QStringLiteral("WARTOSC_DATETIME")).SetAsDateTime(pointDate);
                point.ExecProc();
            }
            return true;
        } catch (const ESqlServerError &e) {
            // Turned into the refusal type so that RunDbOperation ends the operation as failed and
            // hands the source's message on to tellError.
            throw EDbRefusal{e.Message};
        }
    });
    // Told only after the operation has returned, so no station transaction is held open while the
    // operator reads the message.
    if (synced.Failed)
        tellError(synced.Message);
    // Reached after success and failure alike, and it also closes a connection that the caller had
    // opened beforehand.
    src->Disconnect();
    return synced.Value;
}
