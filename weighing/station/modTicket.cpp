#include "weighing/station/modTicket.h"

#include <QHostInfo>

#include <cstring>

#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingDbParams.h"

using namespace wdb;

TModuleTicket::TModuleTicket(QObject *owner, TWeightOpt *options, TDbConnection *connection)
    : QObject(owner), m_options(options), m_connection(connection)
{
    TransTicketProductList = new TDbTransaction(this);
    TransAddTicket = new TDbTransaction(this);
    TransAddNewTara = new TDbTransaction(this);
    QTicketProductList = new TDbQuery(this);
}

TModuleTicket::~TModuleTicket()
{
    CloseTicketList();
}

void TModuleTicket::bind(TDbTransaction *t)
{
    if (m_connection)
        t->SetConnection(m_connection);
    else if (!t->Connection())
        InitTransaction(t);
}

QString TModuleTicket::WorkstationName() const
{
    if (m_options && !m_options->CompStationName.isEmpty())
        return m_options->CompStationName;
    return QHostInfo::localHostName();
}

void TModuleTicket::OpenTicketList()
{
    bind(TransTicketProductList);
    const TDbOutcome<bool> opened = OpenDbOperation(TransTicketProductList, false, false, [&] {
        QTicketProductList->Close();
        PrepareQuery(QTicketProductList, TransTicketProductList,
                     QStringLiteral("select * from PR_KWITY_GET_LISTA(:stanowisko_komp_in)"));
        QTicketProductList->ParamByName(QStringLiteral("stanowisko_komp_in")).SetAsString(WorkstationName());
        QTicketProductList->Open();
        return true;
    });
    if (opened.Failed)
        QTicketProductList->Close();
}

void TModuleTicket::CloseTicketList()
{
    QTicketProductList->Close();
    if (TransTicketProductList->Active())
        TransTicketProductList->Commit();
}

bool TModuleTicket::AddTicket(int productId, int customerId, const QString &templateName, const QString &description,
                              bool multiWeighing, int weighingTypeId)
{
    bind(TransAddTicket);
    return RunDbOperation(TransAddTicket, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, TransAddTicket, QStringLiteral("PR_KWITY_DODAJ_NOWY"));
        setIntIf(&p, "ID_PRODUKTU", productId > 0, productId);
        setIntIf(&p, "ID_KLIENT", customerId > 0, customerId);
        setText(&p, "NAZWA_KWITU", templateName);
        setText(&p, "STANOWISKO_KOMP", WorkstationName());
        setText(&p, "OPIS_KWITU", description);
        setInt(&p, "TYP_KWITU", multiWeighing ? 1 : 0);
        setIntIf(&p, "ID_TYP_WAZENIA", weighingTypeId >= 0, weighingTypeId);
        p.ExecProc();
        return true;
    });
}

void TModuleTicket::DeleteTicket(int id)
{
    bind(TransAddTicket);
    RunDbOperation(TransAddTicket, false, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, TransAddTicket, QStringLiteral("PROC_KWITY_USUN"));
        setInt(&p, "ID", id);
        p.ExecProc();
        return true;
    });
}

int TModuleTicket::AddVehicleTare(const TVehicleTareRequest &tare)
{
    bind(TransAddNewTara);
    return RunDbOperation(TransAddNewTara, 0, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, TransAddNewTara, QStringLiteral("PROC_DODAJ_TARE"));
        setText(&p, "NR_REJESTRACYJNY", tare.CarNumber);
        setMass(&p, "TARA", tare.Tare);
        setInt(&p, "NR_WAGI", tare.ScaleNumber);
        setInt(&p, "ID_UZYTKOWNIK", CurrentUserOrDefault().Id);
        setIntIf(&p, "DSD_NBR", tare.AlibiNumber > 0, tare.AlibiNumber);
        setMassIf(&p, "TARA_MIERNIK", tare.IndicatorTare);
        setDate(&p, "DATA_TAROWANIA", tare.TareDate);
        setDate(&p, "DATA_MIERNIK", tare.IndicatorDate);
        p.ExecProc();
        return outInt(&p, QStringLiteral("ID"));
    });
}

QByteArray TModuleTicket::ConvertPolishChars(const QByteArray &text, int mode)
{
    // Ą Ć Ę Ł Ń Ó Ś Ź Ż ą ć ę ł ń ó ś ź ż, as Windows-1250 writes them and in each target.
    static const unsigned char source[18] = {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF,
                                             0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF};
    static const unsigned char targets[4][18] = {
        {0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1, 0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7},
        {0xA1, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0xA6, 0xAC, 0xAF, 0xB1, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0xB6, 0xBC, 0xBF},
        {0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0x8D, 0xBD, 0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xAB, 0xBE},
        {'A', 'C', 'E', 'L', 'N', 'O', 'S', 'Z', 'Z', 'a', 'c', 'e', 'l', 'n', 'o', 's', 'z', 'z'},
    };
    if (mode < 0 || mode > 3)
        return text;
    QByteArray out = text;
    for (char &c : out) {
        const void *hit = std::memchr(source, static_cast<unsigned char>(c), sizeof source);
        if (hit)
            c = static_cast<char>(targets[mode][static_cast<const unsigned char *>(hit) - source]);
    }
    return out;
}
