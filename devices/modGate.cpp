/*
 * Runs the gate passage query in its own transaction and feeds the rows to a grid model that turns
 * coded fields into readable texts. OpenGateList ends the previous transaction, starts a new one,
 * fills the four parameters and opens the query; CloseGateList closes and commits. The constructor
 * wires transaction, query and model together, and the model computes its _STR columns on demand
 * from the matching raw field of the same row.
 */
#include "devices/modGate.h"

#include "core/ModuleDataBase.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"

TModuleGate *ModuleGate = nullptr;

namespace {

QString Caption(const QString &Field)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("NR_REJESTRACYJNY"), QStringLiteral("Nr rejestracyjny")},
        {QStringLiteral("DATA_PRZEJAZDU"), QStringLiteral("Data")},
        {QStringLiteral("KIERUNEK"), QStringLiteral("Kierunek")},
        {QStringLiteral("KIERUNEK_STR"), QStringLiteral("Kierunek")},
        {QStringLiteral("ROZPOZNANO"), QStringLiteral("Rozpoznano")},
        {QStringLiteral("ROZPOZNANO_STR"), QStringLiteral("Rozpoznano")},
        {QStringLiteral("WERYFIKACJA"), QStringLiteral("Weryfikacja")},
        {QStringLiteral("NAZWA_WAGI"), QStringLiteral("Waga")},
        {QStringLiteral("OTWARCIE_RECZNE"), QStringLiteral("Otwarcie ręczne")},
        {QStringLiteral("OTWARCIE_RECZNE_STR"), QStringLiteral("Otwarcie ręczne")},
        {QStringLiteral("NR_SZLABANU"), QStringLiteral("NR_SZLABANU")},
        {QStringLiteral("NR_SZLABANU_STR"), QStringLiteral("Szlaban")},
    };
    // A field without an entry is shown under its own name.
    return captions.value(Field, Field);
}

} // namespace

void TGateListModel::SetGateColumns(const QStringList &Fields, const QStringList &Captions)
{
    // Kept here because data() has to find the field name from a column index.
    m_gateFields = Fields;
    SetColumns(Fields, Captions);
}

QString TGateListModel::DirectionText(const TDbValue &Direction)
{
    if (Direction.IsNull())
        return QString();
    switch (Direction.AsInteger()) {
    case 1:
        return strtxtGate_001;
    case 2:
        return strtxtGate_002;
    default:
        return QString();
    }
}

QString TGateListModel::YesNoText(const TDbValue &Flag)
{
    // Null counts as NIE, whereas the direction and barrier texts stay blank for null and for
    // unknown codes.
    return !Flag.IsNull() && Flag.AsInteger() == 1 ? QStringLiteral("TAK") : QStringLiteral("NIE");
}

QString TGateListModel::BarrierText(const TDbValue &Barrier)
{
    if (Barrier.IsNull())
        return QString();
    switch (Barrier.AsInteger()) {
    case 1:
        return QStringLiteral("LEWY");
    case 2:
        return QStringLiteral("PRAWY");
    default:
        return QString();
    }
}

QVariant TGateListModel::data(const QModelIndex &Index, int Role) const
{
    if (Index.isValid() && Index.column() < m_gateFields.size()) {
        const QString field = m_gateFields[Index.column()];
        if (field.endsWith(QLatin1String("_STR"))) {
            // These columns are not fields of the query, so the base model is not asked about
            // them: roles other than display get an empty value.
            if (Role != Qt::DisplayRole || !DataSet() || Index.row() >= rowCount())
                return QVariant();
            // Cuts the four characters of "_STR": KIERUNEK_STR reads KIERUNEK, and a 1 there
            // becomes strtxtGate_001.
            const QString base = field.left(field.size() - 4);
            const TDbValue v = Value(Index.row(), base);
            if (base == QLatin1String("KIERUNEK"))
                return DirectionText(v);
            if (base == QLatin1String("NR_SZLABANU"))
                return BarrierText(v);
            // ROZPOZNANO and OTWARCIE_RECZNE end up here; a new _STR column would also read as TAK
            // or NIE unless it gets its own branch above.
            return YesNoText(v);
        }
    }
    return TDbGridModel::data(Index, Role);
}

TModuleGate::TModuleGate(QObject *Owner) : QObject(Owner)
{
    setObjectName(QStringLiteral("ModuleGate"));
    transGateList = new TDbTransaction(this);
    InitTransaction(transGateList);
    qGateList = new TDbQuery(this);
    qGateList->SetTransaction(transGateList);
    qGateList->SetSQL(QStringList{
        QStringLiteral("select id, nr_rejestracyjny, data_przejazdu, kierunek, rozpoznano, weryfikacja,"),
        QStringLiteral("sciezka, nazwa_wagi, otwarcie_reczne, nr_szlabanu"),
        QStringLiteral("from BRAMA_SELECT(0, :DATA_OD, :DATA_DO, :NR_REJ_IN, :BRAMA_TYP)")});
    dsGateList = new TGateListModel(this);
    dsGateList->SetDataSet(qGateList);
    QStringList captions;
    for (const QString &f : GridFields())
        captions << Caption(f);
    dsGateList->SetGateColumns(GridFields(), captions);
    tmrGateListScroll = new QTimer(this);
    // Single shot: starting it again while it runs restarts the 300 ms, so a quick series of
    // starts gives one timeout.
    tmrGateListScroll->setSingleShot(true);
    tmrGateListScroll->setInterval(300);
    // The first instance becomes the global one; a later one leaves the pointer alone, and the
    // destructor clears it only for the instance it points to.
    if (!ModuleGate)
        ModuleGate = this;
}

TModuleGate::~TModuleGate()
{
    CloseGateList();
    if (ModuleGate == this)
        ModuleGate = nullptr;
}

QStringList TModuleGate::GridFields()
{
    // GridWidths pairs with this list by position, so a column added or moved here needs the same
    // change there.
    return {QStringLiteral("DATA_PRZEJAZDU"), QStringLiteral("NR_REJESTRACYJNY"), QStringLiteral("KIERUNEK_STR"),
            QStringLiteral("ROZPOZNANO_STR"), QStringLiteral("NAZWA_WAGI"), QStringLiteral("OTWARCIE_RECZNE_STR"),
            QStringLiteral("NR_SZLABANU_STR")};
}

QList<int> TModuleGate::GridWidths()
{
    return {150, 150, 100, 70, 80, 100, 0};
}

void TModuleGate::OpenGateList(const QString &PlateText, int PassageType, const QDateTime &From,
                               const QDateTime &To)
{
    try {
        if (transGateList->Active())
            transGateList->Commit();
        // Done after the commit and before the new start, so the transaction is switched to the
        // current connection while it is not running.
        if (ModuleDataBase && transGateList->Connection() != ModuleDataBase->ConnectionVykDB)
            InitTransaction(transGateList);
        transGateList->StartTransaction();
        qGateList->Close();
        PrepareQuery(qGateList, transGateList, QString());
        SetParamDateTime(qGateList->ParamByName(QStringLiteral("DATA_OD")), From);
        SetParamDateTime(qGateList->ParamByName(QStringLiteral("DATA_DO")), To);
        // Only the first 200 characters of the plate text reach the query.
        qGateList->ParamByName(QStringLiteral("NR_REJ_IN")).SetAsString(PlateText.left(200));
        qGateList->ParamByName(QStringLiteral("BRAMA_TYP")).SetAsInteger(PassageType);
        qGateList->Open();
    } catch (const std::exception &) {
        // The failure may come before StartTransaction or from it, so a rollback is made only when
        // a transaction is running.
        if (transGateList->Active())
            transGateList->Rollback();
    }
}

void TModuleGate::CloseGateList()
{
    try {
        qGateList->Close();
        if (transGateList->Active())
            transGateList->Commit();
    } catch (const std::exception &) {
        transGateList->Rollback();
    }
}
