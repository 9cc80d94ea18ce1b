/*
 * Turns an identifier read at a terminal device (card, plate, remote or scanned ticket) into the
 * card and transit data used for the weighing. IdentifyVehicle is the centre: it loads the card,
 * looks for an open first weighing, fills the transit from that weighing or else from the card,
 * and stores both records. Later changes made at a terminal go through UpdateCardField to a stored
 * procedure and back into the same records. The search for open weighings and the card update
 * share m_transGetTranzyt, while the name look-ups use local transactions. A ticket has to pass
 * AcceptScannedTicket before IdentifyVehicle runs with mode 4, because the weighing id is handed
 * over in a member.
 */
#include "automat/modTerminal.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QLocale>

#include <cmath>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/frmConst.h"
#include "core/modUser.h"
#include "core/vykConfig.h"
#include "core/vykConst.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "devices/cards/modCards.h"
#include "devices/lcd/LcdProtocol.h"
#include "devices/vykCardRead.h"
#include "devices/vykDadeCard.h"
#include "devices/vykDadeLCD.h"
#include "devices/vykOuterPrinter.h"
#include "devices/vykRemoteCtrl.h"
#include "printouts/vykOuterPrinterLink.h"
#include "scale/ScaleTrans.h"
#include "shell/CardReadDispatch.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingDbParams.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/sidewin/TransitData.h"
#include "weighing/station/modTicket.h"
#include "weighlist/modWeighList.h"

Q_LOGGING_CATEGORY(lcTerminal, "vyk.automat.terminal")

using namespace wdb;

TModuleTerminal *ModuleTerminal = nullptr;

// ---------------------------------------------------------------------------
// Devices

TTerminalDevice TTerminalDevice::Of(TCardRead *d)
{
    TTerminalDevice t;
    // A null pointer gives a default-constructed device, so Kind names a device only when the
    // matching pointer is set. The other overloads keep the same rule.
    if (d) {
        t.Kind = TTerminalDeviceKind::CardReader;
        t.Reader = d;
    }
    return t;
}

TTerminalDevice TTerminalDevice::Of(TDadeLCD *d)
{
    TTerminalDevice t;
    if (d) {
        t.Kind = TTerminalDeviceKind::LcdTerminal;
        t.Lcd = d;
    }
    return t;
}

TTerminalDevice TTerminalDevice::Of(TRemoteCtrl *d)
{
    TTerminalDevice t;
    if (d) {
        t.Kind = TTerminalDeviceKind::RemoteControl;
        t.Remote = d;
    }
    return t;
}

TTerminalDevice TTerminalDevice::Of(TDadeCard *d)
{
    TTerminalDevice t;
    if (d) {
        t.Kind = TTerminalDeviceKind::ControlModule;
        t.Module = d;
    }
    return t;
}

TTerminalDevice TTerminalDevice::Of(const TTerminalRequester &r)
{
    // Device is cast back by Kind with no check at run time, so whoever fills a requester must
    // store exactly the type that its Kind names. An unknown Kind gives an empty device.
    switch (r.Kind) {
    case TTerminalDeviceKind::CardReader:
        return Of(static_cast<TCardRead *>(r.Device));
    case TTerminalDeviceKind::LcdTerminal:
        return Of(static_cast<TDadeLCD *>(r.Device));
    case TTerminalDeviceKind::RemoteControl:
        return Of(static_cast<TRemoteCtrl *>(r.Device));
    case TTerminalDeviceKind::ControlModule:
        return Of(static_cast<TDadeCard *>(r.Device));
    default:
        return {};
    }
}

int TTerminalDevice::TerminalNumber() const { return Lcd ? Lcd->TerminalNumber : 0; }

// The card stays owned by the device. An LCD terminal holds it as a member, the others through a
// pointer that may be empty, so callers have to test the result for null.
TCardRec *TTerminalDevice::Card() const
{
    if (Lcd)
        return &Lcd->Card;
    if (Reader)
        return Reader->Card.get();
    if (Remote)
        return Remote->Card.get();
    if (Module)
        return Module->Card.get();
    return nullptr;
}

namespace {

TCardRec *cardOf(const TTerminalDevice &d) { return d.Card(); }

// Doubles inner apostrophes before adding the outer ones: O'Neil becomes 'O''Neil'. The result is
// used for event texts.
QString quoted(const QString &s)
{
    QString inner = s;
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

// n counts from 1 and the array from 0. Missing options, a number out of range and an empty slot
// all count as inactive, so callers need no checks of their own.
bool tabActive(const TWeightOpt *o, int n)
{
    return o && n >= 1 && n <= TWeightOpt::DictionaryTableCount && o->DictionaryTables[size_t(n - 1)] &&
           o->DictionaryTables[size_t(n - 1)]->Active;
}

QString tabTitle(const TWeightOpt *o, int n)
{
    return o && n >= 1 && n <= TWeightOpt::DictionaryTableCount && o->DictionaryTables[size_t(n - 1)]
               ? o->DictionaryTables[size_t(n - 1)]->Name
               : QString();
}

// The field index of a terminal question code in a card's terminal flags.
int terminalFieldIndex(int code)
{
    if (code >= 0 && code <= 5)
        return code;
    // The second block follows directly on 0 to 5: 101 gives 6 and 105 gives 10. After it 1002
    // takes 11 and 1001 takes 12, in that order. A code outside these groups gives -1, which the
    // caller has to skip.
    if (code >= 101 && code <= 105)
        return code - 95;
    if (code == 1002)
        return 11;
    if (code == 1001)
        return 12;
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------

TModuleTerminal::TModuleTerminal(QObject *owner, TWeightOpt *options, TDbConnection *connection)
    : QObject(owner), m_options(options), m_connection(connection)
{
    m_created = NowDelphi();
    m_transGetTranzyt = new TDbTransaction(this);
    m_weighings = std::make_unique<TModuleDoubleWeight>(nullptr, options, connection);
    m_printer = std::make_unique<TOuterPrinter>(0);
    m_printerLink = std::make_unique<TOuterPrinterLink>(*m_printer);
    ClearTranzytRec(m_moduleTransit);
}

TModuleTerminal::~TModuleTerminal()
{
    // The transaction is a child object of this module and is deleted only after this body has
    // run, so it can still be rolled back here.
    if (m_transGetTranzyt->Active())
        m_transGetTranzyt->Rollback();
    if (ModuleTerminal == this)
        ModuleTerminal = nullptr;
}

// The module's own connection wins. Without one, a transaction that already has a connection keeps
// it and an unbound one is set up by InitTransaction. Both automatic modes are switched off, so
// ending the transaction is left to the code that uses it.
TDbTransaction *TModuleTerminal::bindTransaction(TDbTransaction *t)
{
    if (m_connection)
        t->SetConnection(m_connection);
    else if (!t->Connection())
        InitTransaction(t);
    t->AutoCommit = false;
    t->AutoStop = false;
    return t;
}

QString TModuleTerminal::NowText()
{
    const TFormatSettings &fs = FormatSettings();
    return QDateTime::currentDateTime().toString(fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat);
}

int TModuleTerminal::TerminalUserId(const TTerminalDevice &device) const
{
    // A user signed in at the LCD terminal goes before the configured one. With neither, or
    // without a configuration, the result is 0.
    if (device.Lcd && device.Lcd->User.Id > 0)
        return device.Lcd->User.Id;
    TConfig *c = m_options ? m_options->Config() : nullptr;
    return c ? c->ReadInteger(QStringLiteral("AUTOMAT"), QStringLiteral("TerminalUserId"), 0) : 0;
}

// ---------------------------------------------------------------------------
// Event trail

void TModuleTerminal::AddEvent(int icon, const QString &caption, const QString &text, const QString &time,
                               int scaleIndex, int terminalNumber)
{
    // The log gets only the non-empty parts, trimmed and joined by commas, while the listener gets
    // the texts unchanged. An event with three empty texts therefore writes no log line but still
    // reaches OnEvent; IdentifyVehicle ends its branch for refused cards with one.
    QStringList parts;
    for (const QString &s : {caption.trimmed(), text.trimmed(), time.trimmed()})
        if (!s.isEmpty())
            parts << s;
    if (!parts.isEmpty())
        WriteLog(parts.join(QStringLiteral(", ")), scaleIndex);
    if (OnEvent)
        OnEvent(TTerminalEvent{icon, caption, text, time, scaleIndex, terminalNumber});
}

// Scale index 0 logs to folder 1, then come a folder for the year, one for the year and month, and
// a file per day. An empty root would turn into "/", so WriteLog tests the setting before it asks
// for the path.
QString TModuleTerminal::LogFilePath(int scaleIndex, const QDateTime &moment) const
{
    QString root = m_options ? m_options->SaveTerminalLogsPath.trimmed() : QString();
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    const QDate d = moment.date();
    return root + QString::number(scaleIndex + 1) + QLatin1Char('/') + d.toString(QStringLiteral("yyyy")) +
           QLatin1Char('/') + d.toString(QStringLiteral("yyyy-MM")) + QLatin1Char('/') +
           d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
}

// Logging is best effort: a missing setting, a folder that cannot be made or a file that does not
// open just drops the line, and the caller is not told. The file is opened for each entry and
// closed again at the end of the call, so a new day needs no switch of files.
void TModuleTerminal::WriteLog(const QString &text, int scaleIndex)
{
    if (!m_options || !m_options->IsSaveTerminalLogs || m_options->SaveTerminalLogsPath.trimmed().isEmpty())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QString path = LogFilePath(scaleIndex, now);
    const QString folder = QFileInfo(path).path();
    if (!ForceFolder(folder) || !QDir(folder).exists())
        return;
    QFile f(path);
    if (!f.open(QIODevice::Append))
        return;
    f.write(ToAnsi(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + QLatin1Char(' ') + text) + "\r\n");
    f.flush();
}

// ---------------------------------------------------------------------------
// Look-ups

int TModuleTerminal::FindOpenFirstWeighing(const QString &cardNumber, const QString &plate, bool firstOnly)
{
    const QString card = cardNumber.trimmed(), car = plate.trimmed();
    // Without a card number and a plate there is nothing to search by, so the database is not
    // asked. Callers read 0 as "no open first weighing".
    if (card.isEmpty() && car.isEmpty())
        return 0;
    bindTransaction(m_transGetTranzyt);
    return RunDbOperation(m_transGetTranzyt, 0, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, m_transGetTranzyt, QStringLiteral("PR_GET_TRANS_ID_AUTOMAT"));
        setText(&p, "NR_KARTY", card.left(50));
        setText(&p, "NR_REJESTRACYJNY", car.left(50));
        setInt(&p, "CZY_PIERWSZE", firstOnly ? 1 : 0);
        p.ExecProc();
        return outInt(&p, QStringLiteral("ID_TRANZYT"));
    });
}

QString TModuleTerminal::GetCompanyShortName(int companyId)
{
    if (companyId <= 0)
        return QString();
    TDbTransaction t;
    bindTransaction(&t);
    return RunDbOperation(&t, QString(), [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, &t, QStringLiteral("PR_CMP_GET_LIC"));
        setInt(&p, "ID", companyId);
        p.ExecProc();
        const QString shortName = outText(&p, QStringLiteral("KROTKA_NAZWA"));
        // The full company name stands in when no short one is stored, so an empty result means
        // that neither was found.
        return shortName.isEmpty() ? outText(&p, QStringLiteral("NAZWA_FIRMY")) : shortName;
    });
}

QString TModuleTerminal::GetWeighingTypeName(int weighingTypeId)
{
    // There is no early exit for id 0 as in GetCompanyShortName, because 0 can be a real weighing
    // type: UpdateTerminalCard accepts it for table 101.
    TDbTransaction t;
    bindTransaction(&t);
    return RunDbOperation(&t, QString(), [&] {
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select opis from PR_TYPY_WAZEN_GET_ALL where (id = :ID) "));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(weighingTypeId);
        q.Open();
        const QString name = q.Eof() ? QString() : q.FieldByName(QStringLiteral("OPIS")).AsString();
        q.Close();
        return name;
    });
}

// Filter 0 refreshes all tables, another value just that one. Table 1 is the customer and 2 to 12
// are the dictionary tables, so two offsets apply: table 5 is dictionary table 4 and sits at index
// 3 of the transit arrays. Inactive dictionary tables are skipped and keep what the transit holds.
void TModuleTerminal::FillTerminalNames(int tableFilter, TTranzytRec &tr)
{
    TDbTransaction t;
    bindTransaction(&t);
    try {
        t.StartTransaction();
        TDbQuery q;
        PrepareQuery(&q, &t,
                     QStringLiteral("select first 1 id_tab1, nazwa_produktu, nr_produktu from "
                                    "PR_TER_POBIERZ_LISTE(:ID_TABLE, :TERMINAL, :TAB_IDS)"));
        for (int id = 1; id <= 12; ++id) {
            if (tableFilter != 0 && tableFilter != id)
                continue;
            if (id >= 2 && !tabActive(m_options, id - 1))
                continue;
            const int recordId = id == 1 ? tr.CustomerId : tr.TabId[size_t(id - 2)];
            // One prepared query serves all tables, so the previous result is closed before the
            // parameters change.
            q.Close();
            q.ParamByName(QStringLiteral("ID_TABLE")).SetAsInteger(id);
            q.ParamByName(QStringLiteral("TERMINAL")).SetAsInteger(0);
            q.ParamByName(QStringLiteral("TAB_IDS")).SetAsString(QString::number(recordId));
            q.Open();
            const QString name = q.Eof() ? QString() : q.FieldByName(QStringLiteral("NAZWA_PRODUKTU")).AsString();
            const QString number = q.Eof() ? QString() : q.FieldByName(QStringLiteral("NR_PRODUKTU")).AsString();
            if (id == 1) {
                // A record without an entry in the terminal list shows its own name, and its
                // number stays empty. The transit's ids and names must therefore be set before
                // this method is called.
                tr.CustomerTerminalName = name.isEmpty() ? tr.CustomerName : name;
                tr.CustomerTerminalNumber = number;
            } else {
                const size_t n = size_t(id - 2);
                tr.TabTerminalName[n] = name.isEmpty() ? tr.TabValue[n] : name;
                if (id == 2)
                    tr.Tab1TerminalNumber = number;
            }
        }
        q.Close();
        t.Commit();
    } catch (const EDatabaseError &e) {
        // A database error ends the filling but not the identification: names set so far stay, the
        // rest keep their old values, and only the log category reports it.
        if (t.Active())
            t.Rollback();
        qCWarning(lcTerminal) << "terminal names:" << e.Message;
    }
}

// ---------------------------------------------------------------------------
// Identification

namespace {

// The card field of the open weighing window (its first card frame), -1 when none.
int weighingWindowCardSlot()
{
    ICardTaker *w = CardTakers().Find(TCardTakerRole::WeighingWindow);
    for (int slot = 0; w && slot < 4; ++slot)
        if (w->HasCardField(slot))
            return slot;
    return -1;
}

} // namespace

// Mode 2 searches by plate, 3 by card number and then by plate, 4 takes the weighing of an
// accepted ticket, and any other mode searches by card number. result.Code ends as the card's id,
// as -2 for a card barred from terminal weighing, or as 1 in mode 4. The early returns leave the
// result freshly reset and do not touch the device's card or transit.
void TModuleTerminal::IdentifyVehicle(int mode, int scaleIndex, const TTerminalDevice &device,
                                      TResultTerminalWgt &result)
{
    result = TResultTerminalWgt();
    if (!device.IsValid() || scaleIndex >= 5)
        return;
    QString identifier;
    int terminalNumber = 0;
    TTerminalConfig *config = nullptr;
    TTranzytRec *deviceTransit = nullptr;
    if (device.Reader) {
        identifier = device.Reader->GetLastCardNumber();
        deviceTransit = &device.Reader->Transit;
    } else if (device.Lcd) {
        identifier = device.Lcd->Identifier;
        terminalNumber = device.Lcd->TerminalNumber;
        config = device.Lcd->Config.get();
        deviceTransit = &device.Lcd->Transit;
    } else if (device.Remote) {
        identifier = device.Remote->GetRemoteIdText();
        // Remotes and control modules share the module's one transit record, so the next
        // identification by either kind overwrites it. Card readers and LCD terminals have their
        // own.
        deviceTransit = &m_moduleTransit;
    } else if (device.Module) {
        identifier = device.Module->LastCardNumber;
        deviceTransit = &m_moduleTransit;
    }
    TCardRec *deviceCard = cardOf(device);
    if (!deviceCard)
        return;
    // A terminal that reads cards for the operator's weighing window while it is open
    // with its card field: the number goes into that field and nothing else happens.
    const int cardSlot = weighingWindowCardSlot();
    if (device.Lcd && config && config->LCD_GetCardOnWgtWindow && cardSlot >= 0 &&
        (device.Lcd->Kind() == lcd::Stx2000 || lcd::IsReaderKind(device.Lcd->Kind()))) {
        CardTakers().Find(TCardTakerRole::WeighingWindow)->PutCardNumber(cardSlot, identifier);
        return;
    }

    TModuleCard *cards = EnsureModuleCard();
    TCardRec card;
    // A record that was never cleared: zeros everywhere, the enterprise too.
    TTranzytRec transit;
    transit.EnterpriseId = 0;
    int openFirst = 0;
    const QString id = identifier.trimmed();
    // A plate without a card still needs an enterprise and a weighing type, because both are
    // copied from the card to the transit below. They come from the station's options. The id is
    // left alone, so the later tests still see "no card".
    auto plateOnly = [&](const QString &plate) {
        card.PlateNumber = plate;
        card.CompanyId = m_options ? m_options->CmpId : 0;
        card.ReceiptIssue = m_options ? m_options->InOutDef : 0;
    };
    // Mode 4 needs no identifier text, since the ticket's weighing is waiting in
    // m_scannedTransitId. When no look-up is made, the code below still runs, and the blank
    // transit replaces the one of the previous vehicle.
    const bool lookUp = !id.isEmpty() || mode == 3 || mode == 4;
    if (lookUp) {
        if (mode == 3) {
            cards->LoadCardByNumber(id, card);
            if (card.Id > 0) {
                // The open weighing is searched by the key that matched: by card number when the
                // text is a card, otherwise by the plate alone, even if the plate led to a card.
                openFirst = FindOpenFirstWeighing(card.CardNumber, QString(), true);
            } else {
                cards->LoadCardsByVehicle(id, 0, nullptr, &card);
                if (card.Id <= 0)
                    plateOnly(identifier);
                openFirst = FindOpenFirstWeighing(QString(), id, true);
            }
        } else if (mode == 2) {
            cards->LoadCardsByVehicle(id, 0, nullptr, &card);
            if (card.Id <= 0)
                plateOnly(identifier);
            openFirst = FindOpenFirstWeighing(QString(), id, true);
        } else if (mode == 4) {
            if (device.Module) {
                // Only a ticket whose check matched and that names an open first
                // weighing gets here (AcceptScannedTicket).
                openFirst = m_scannedTransitId;
                // The id is good for one use. If it stayed, a later call with mode 4 could pick up
                // the weighing of an earlier ticket.
                m_scannedTransitId = 0;
                if (card.Id <= 0) {
                    // No card is loaded for a ticket, so the blank card is set to double mode with
                    // a placeholder plate. The real plate reaches the transit from the loaded
                    // weighing.
                    card.DoubleMode = true;
                    card.SingleMode = false;
                    card.TareMode = false;
                    plateOnly(QStringLiteral("- - - -"));
                }
            }
        } else {
            cards->LoadCardByNumber(id, card);
            openFirst = FindOpenFirstWeighing(card.CardNumber, QString(), true);
        }
        ClearTranzytRec(transit);

        if (config && config->LCD_IsCustomizedCard && card.Id > 0) {
            TCardTerminalList list;
            cards->LoadCardTerminals(card.Id, list);
            for (const TItemCardTerminal &t : list) {
                const int index = terminalFieldIndex(t.FieldId);
                // The card's own list overrides the flags question by question. The test matters
                // because -1 converted to size_t would index far outside the array.
                if (index >= 0)
                    card.TerminalFields[size_t(index)] = t.Active;
            }
        }
        if (card.Id > 0 && card.NoTerminalWeighing) {
            // Not to be weighed at a terminal: the operator's weighing window takes it.
            if (cardSlot >= 0)
                CardTakers().Find(TCardTakerRole::WeighingWindow)->TakeCard(cardSlot, card.CardNumber);
            // Dropping the weighing sends a barred card through the branch that fills the transit
            // from card data, whatever weighing is open for it.
            openFirst = 0;
        }

        if (openFirst <= 0) {
            transit.CustomerId = card.CustomerId;
            transit.Plate = card.PlateNumber;
            transit.Trailer = card.TrailerNumber;
            transit.CustomerName = card.CustomerName;
            transit.WasteId = card.WasteId;
            for (int n = 0; n < TTranzytRec::TabCount; ++n) {
                transit.TabId[size_t(n)] = card.TabId[size_t(n)];
                transit.TabValue[size_t(n)] = card.TabValue[size_t(n)];
            }
            for (int n = 0; n < TTranzytRec::InfoCount; ++n)
                transit.InfoValue[size_t(n)] = card.Info[size_t(n)];
            // ReceiptIssue carries a weighing type id here; UpdateCardField writes the same field
            // for table 101.
            transit.WeighingTypeId = card.ReceiptIssue;
            transit.WeighingTypeName = GetWeighingTypeName(card.ReceiptIssue);
            transit.EnterpriseId = card.CompanyId;
            transit.EnterpriseShortName = GetCompanyShortName(card.CompanyId);
            transit.DeclaredMass = card.DeclaredNet;
        } else {
            TWeighingItem w(m_options);
            // Once an open weighing is found, its stored values count and not the card's defaults.
            // If it cannot be loaded, the transit stays cleared and is not filled from the card.
            if (m_weighings->LoadWeighing(openFirst, 1, w) == 1) {
                const TWeighingSingleItem *p = w.GetFirstActivePart();
                transit.FirstWeighingId = w.GetFirstActivePartId();
                transit.EnterpriseId = w.CompanyId;
                transit.EnterpriseShortName = GetCompanyShortName(w.CompanyId);
                transit.EntryDate = w.EntryDate;
                transit.WeighingKind = w.WeighingKind;
                transit.ScaleNumber = w.ScaleDbId;
                transit.Station = w.StationName;
                transit.Plate = w.CarNumber;
                transit.Trailer = w.TrailerNumber;
                transit.EntryMass = w.EntryMass;
                transit.WeighingTypeId = w.WeighingTypeId;
                transit.WeighingTypeName = GetWeighingTypeName(w.WeighingTypeId);
                transit.ScaleKindLetter = w.ScaleKind;
                transit.AxleCount = qint16(w.AxleCount);
                transit.MultiWeighing = w.IsMultiWeighing;
                transit.DeclaredMass = w.DeclaredMass;
                transit.FromFirstWeighing = 1;
                // Customer, tables, infos and dirt belong to a part of the weighing, the values
                // above to the weighing as a whole. With no active part only the general values
                // are filled.
                if (p) {
                    transit.CustomerWeighingId = p->CustomerLinkId;
                    transit.CustomerId = p->CustomerId;
                    transit.CustomerName = p->CustomerName;
                    // Tab(n) and Info(n) count from 1 and the transit arrays from 0, hence n - 1.
                    // Both ids are kept: TabLinkId goes to TabWeighingId, and TabId to the field
                    // of the same name.
                    for (int n = 1; n <= TTranzytRec::TabCount; ++n) {
                        const TWeighingTab &t = p->Tab(n);
                        transit.TabWeighingId[size_t(n - 1)] = t.TabLinkId;
                        transit.TabId[size_t(n - 1)] = t.TabId;
                        transit.TabValue[size_t(n - 1)] = t.TabValue;
                        transit.TabTitle[size_t(n - 1)] = t.TabTitle;
                    }
                    transit.WasteId = p->WasteId;
                    for (int n = 1; n <= TTranzytRec::InfoCount; ++n) {
                        transit.InfoId[size_t(n - 1)] = p->Info(n).InfoId;
                        transit.InfoValue[size_t(n - 1)] = p->Info(n).InfoValue;
                    }
                    transit.DirtPresent = p->DirtPercent > 0 || p->DirtMass > 0;
                    transit.DirtPercent = p->DirtPercent;
                    transit.DirtKg = p->DirtMass;
                    transit.Permit = p->PermitId;
                }
            }
        }
    }
    // Has to follow both branches, since the terminal names are looked up by the ids they set and
    // fall back to the names they copied.
    FillTerminalNames(0, transit);

    // For LCD terminals 1 to 3 without a known card, the terminal's own settings replace the three
    // mode flags, including defaults set earlier in this call.
    if (device.Lcd && terminalNumber >= 1 && terminalNumber <= 3 && card.Id <= 0 && config) {
        card.SingleMode = config->LCD_NoAssemblySingle;
        card.DoubleMode = config->LCD_NoAssemblyDouble;
        card.TareMode = config->LCD_NoAssemblyTare;
    }
    // Done only now because the tests above need the real id. The -2 goes into the device's card
    // as well as the result, and the event branches below then treat the card as refused.
    if (card.Id > 0 && card.NoTerminalWeighing)
        card.Id = -2;
    result.Code = card.Id;

    // The second argument is read from the card the device holds before this call, not from the
    // new one.
    deviceCard->Assign(card, !deviceCard->IsMaster);
    *deviceTransit = transit;

    // A ticket brings no card id that could signal success, so the code is set to 1 and the card
    // events are left out.
    if (mode == 4) {
        result.Code = 1;
        return;
    }
    const QString time = NowText();
    AddEvent(6, strtxt_LCDDade_001 + quoted(identifier), QString(), time, scaleIndex, terminalNumber);
    if (card.Id > 0 && card.IsMaster) {
        AddEvent(-1, strtxt_LCDDade_014, QString(), QString(), scaleIndex, terminalNumber);
    } else if (card.Id > 0) {
        AddEvent(-1, openFirst <= 0 ? strtxt_LCDDade_004 : strtxt_LCDDade_003, QString(), QString(), scaleIndex,
                 terminalNumber);
        AddEvent(-1, strtxt_LCDDade_005 + quoted(transit.Plate), QString(), QString(), scaleIndex, terminalNumber);
        const QString customer = m_options && m_options->CustomerTable ? m_options->CustomerTable->Name : QString();
        AddEvent(-1, customer + QStringLiteral(": ") + quoted(transit.CustomerName), QString(), QString(), scaleIndex,
                 terminalNumber);
        AddEvent(-1, tabTitle(m_options, 1) + QStringLiteral(": ") + quoted(transit.TabValue[0]), QString(), QString(),
                 scaleIndex, terminalNumber);
    } else {
        // Reached for an unknown card and for a barred one, whose id is -2 by now.
        // NoTerminalWeighing still tells them apart and picks the message.
        AddEvent(-1, strtxt_LCDDade_005 + quoted(transit.Plate), QString(), QString(), scaleIndex, terminalNumber);
        AddEvent(11, card.NoTerminalWeighing ? strtxt_LCDDade_022 : strtxt_LCDDade_002, QString(), QString(),
                 scaleIndex, terminalNumber);
        AddEvent(-1, QString(), QString(), QString(), scaleIndex, terminalNumber);
    }
}

bool TModuleTerminal::AcceptScannedTicket(qint64 scanned)
{
    // Cleared before any check, so a refused ticket cannot leave the id of an earlier one behind
    // for IdentifyVehicle.
    m_scannedTransitId = 0;
    const int id = WeighingIdOfTicket(scanned);
    const QString time = NowText();
    if (id <= 0) {
        AddEvent(11, strtxtAutomatTicketForged.isEmpty() ? QStringLiteral("Nieprawidłowy kod kwitu")
                                                         : strtxtAutomatTicketForged,
                 QString::number(scanned), time, 0, 0);
        qCWarning(lcTerminal) << "scanned ticket" << scanned << "refused: its check does not match";
        return false;
    }
    TWeighingItem w(m_options);
    // The ticket has to name the first active part itself. A number that loads a weighing but
    // belongs to something else in it is refused, and no event is written for that.
    if (m_weighings->LoadWeighing(id, 1, w) != 1 || w.GetFirstActivePartId() != id)
        return false;
    m_scannedTransitId = id;
    return true;
}

// Returns -1 when the device, its card or the table cannot be used, -2 when the procedure yields
// no item, and -10 when it reports nothing added for an item with a positive answer. Otherwise the
// result is the number to answer the terminal with.
int TModuleTerminal::UpdateCardField(const TTerminalDevice &device, int terminalNumber, const QString &text,
                                     int tableType)
{
    TCardRec *card = cardOf(device);
    TTranzytRec *transit = nullptr;
    QString productCode;
    bool addToTerminal = false, doUpdate = false;
    int scaleIndex = 0;
    if (device.Lcd) {
        transit = &device.Lcd->Transit;
        productCode = device.Lcd->ItemCode;
        addToTerminal = device.Lcd->Kind() == 3;
        doUpdate = device.Lcd->Config->LCD_DoUpdateCard;
        scaleIndex = device.Lcd->ScaleNumber - 1;
        // The argument is replaced by the terminal's own number, and by 1 for a remote. From here
        // on it is used only for the events.
        terminalNumber = device.Lcd->TerminalNumber;
    } else if (device.Remote) {
        transit = &m_moduleTransit;
        productCode = device.Remote->GetRemoteIdText();
        terminalNumber = 1;
    } else {
        return -1;
    }
    if (tableType <= 0 || !card)
        return -1;
    int added = 0, itemId = 0;
    QString number, name;
    if (!UpdateTerminalCard(tableType, card->Id, added, number, name, itemId, addToTerminal, doUpdate, text,
                            productCode)) {
        AddEvent(6, strtxt_LCDDade_021 + productCode, QString(), NowText(), scaleIndex, terminalNumber);
        return -2;
    }
    // Card and transit change together, because later steps may read the customer or table from
    // either one. Table numbers are those of FillTerminalNames, so table 4 lands at index 2; 100
    // sets the enterprise and 101 the weighing type.
    if (tableType == 1) {
        card->CustomerId = itemId;
        card->CustomerName = name;
        transit->CustomerId = itemId;
        transit->CustomerName = name;
        transit->CustomerTerminalName = name;
        transit->CustomerTerminalNumber = number;
    } else if (tableType >= 2 && tableType <= 12) {
        const size_t n = size_t(tableType - 2);
        card->TabId[n] = itemId;
        card->TabValue[n] = name;
        transit->TabId[n] = itemId;
        transit->TabValue[n] = name;
        transit->TabTerminalName[n] = name;
        if (tableType == 2)
            transit->Tab1TerminalNumber = number;
    } else if (tableType == 100) {
        card->CompanyId = itemId;
        transit->EnterpriseId = itemId;
        transit->EnterpriseShortName = GetCompanyShortName(itemId);
    } else if (tableType == 101) {
        card->ReceiptIssue = itemId;
        transit->WeighingTypeId = itemId;
        transit->WeighingTypeName = GetWeighingTypeName(itemId);
    }
    // Weighing type ids may be 0, so table 101 answers with id + 1 to stay positive: type 0 gives
    // 1, type 2 gives 3. A list number, when there is one, replaces this value: "07" gives 7, and
    // text that is no number gives 0.
    int answer = tableType == 101 ? itemId + 1 : itemId;
    if (!number.isEmpty()) {
        bool ok = false;
        const int n = number.trimmed().toInt(&ok);
        answer = ok ? n : 0;
    }
    // Only a positive answer is turned into -10. With number "12" the result is 12 if the item was
    // added and -10 if not, while an answer of 0 stays 0.
    if (answer > 0 && added == 0)
        answer = -10;
    AddEvent(6, strtxt_LCDDade_020 + quoted(name), QString(), NowText(), scaleIndex, terminalNumber);
    return answer;
}

bool TModuleTerminal::UpdateTerminalCard(int tableType, int cardId, int &added, QString &numberText, QString &name,
                                         int &itemId, bool addToTerminal, bool doUpdate, const QString &productName,
                                         const QString &productCode)
{
    bindTransaction(m_transGetTranzyt);
    return RunDbOperation(m_transGetTranzyt, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, m_transGetTranzyt, QStringLiteral("PR_TER_UPDATE_CARD"));
        setInt(&p, "ID_TABLE", tableType);
        setInt(&p, "ID_CARD", cardId);
        setText(&p, "PRODUCT_CODE", productCode.left(10));
        setInt(&p, "DO_UPDATE", doUpdate ? 1 : 0);
        setText(&p, "PRODUCT_NAME", productName.left(255));
        setInt(&p, "NR_TERMINALA", 0);
        setInt(&p, "ADD_TO_TERMINAL", addToTerminal ? 1 : 0);
        p.ExecProc();
        // The outputs are filled even when the result is false. If the call fails before this
        // point they keep the caller's values, which is why UpdateCardField starts them at 0 and
        // empty.
        itemId = outInt(&p, QStringLiteral("ID_TAB1"));
        name = outText(&p, QStringLiteral("NAZWA_PRODUKTU"));
        numberText = outText(&p, QStringLiteral("NR_PRODUKTU"));
        added = outInt(&p, QStringLiteral("DODANO"));
        // An id has to be above 0, except for weighing types, where 0 is a real id. There the null
        // test tells a returned 0 from no answer at all.
        return itemId > 0 || (tableType == 101 && itemId >= 0 && !p.ParamByName(QStringLiteral("ID_TAB1")).IsNull());
    });
}

void TModuleTerminal::LoadTerminalUser(TDadeLCD &lcd)
{
    // Reset before any exit, so a card that belongs to no user does not leave the previous user
    // signed in at the terminal.
    lcd.User = TUserTerminal();
    const QString number = lcd.Identifier.trimmed();
    if (number.isEmpty() || !ModuleUser)
        return;
    TUser user;
    ModuleUser->LoadUser(0, number, user);
    if (!user.CardNumber.isEmpty() && user.Id > 0) {
        lcd.User.Id = user.Id;
        lcd.User.Login = user.LoginName;
    }
}

// Returns -100 for an unknown card, -1 when the card has no open first weighing, and otherwise the
// entry mass as a whole number. Direction 1 expects no open weighing and 2 expects one; a mismatch
// changes only the event, never the result.
int TModuleTerminal::CheckCardForModule(int direction, const QString &cardNumber)
{
    const QString time = NowText();
    TCardRec card;
    EnsureModuleCard()->LoadCardByNumber(cardNumber, card);
    if (card.Id <= 0) {
        AddEvent(11, QStringLiteral("Karta nie została przypisana"), QString(), time, 0, 0);
        return -100;
    }
    const int open = FindOpenFirstWeighing(card.CardNumber, QString(), true);
    if (open <= 0) {
        if (direction == 1)
            AddEvent(4, QStringLiteral("Karta OK - ważenie wjazdowe"), QString(), time, 0, 0);
        else
            AddEvent(11, QStringLiteral("Karta OK. Błąd: ważenie wjazdowe"), QString(), time, 0, 0);
        return -1;
    }
    TWeighingItem w(m_options);
    m_weighings->LoadWeighing(open, 1, w);
    if (direction == 2)
        AddEvent(4, QStringLiteral("Karta OK - ważenie wyjazdowe"), QString(), time, 0, 0);
    else
        AddEvent(11, QStringLiteral("Karta OK. Błąd: ważenie wyjazdowe"), QString(), time, 0, 0);
    return int(WholeHalfToEven(w.EntryMass).WholePart());
}

void TModuleTerminal::ReportCardReadError()
{
    AddEvent(-1, QStringLiteral("Brak karty w systemie lub karta uszkodzona"), QString(), QString(), 0, 0);
    AddEvent(11, QStringLiteral("BŁĄD ODCZYTU KARTY"), QString(), NowText(), 0, 0);
}

// ---------------------------------------------------------------------------
// Upload progress (the progress window registers itself through these hooks)

namespace {
std::function<void()> &progressStep()
{
    // A static inside the function is created on first use, so a hook can be set at any time
    // without depending on the order in which global objects are built.
    static std::function<void()> f;
    return f;
}
std::function<void()> &progressClose()
{
    static std::function<void()> f;
    return f;
}
} // namespace

// Both hooks are replaced together and serve the whole program, not one TModuleTerminal. Passing
// empty functions switches the progress reports off.
void SetTerminalProgressHooks(std::function<void()> step, std::function<void()> close)
{
    progressStep() = std::move(step);
    progressClose() = std::move(close);
}

void TModuleTerminal::StepSendProgress()
{
    // Calling an empty std::function throws, so without a registered window the step has to be
    // skipped.
    if (progressStep())
        progressStep()();
}

void TModuleTerminal::CloseSendWindow()
{
    // The hook stays registered after the window is gone. A second call is harmless with the
    // window's own function, which returns when no window exists.
    if (progressClose())
        progressClose()();
}
