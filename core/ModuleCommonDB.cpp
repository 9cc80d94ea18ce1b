#include "core/ModuleCommonDB.h"

// The class takes members from the common-routines unit when it is there (see the
// header); every unit that uses the class must be compiled with the same view of it.

#include "core/ModuleDataBase.h"
#include "core/vykDbUtils.h"

#include <memory>

TModuleCommonDB *ModuleCommonDB = nullptr;

namespace {

const QString KeyTablePrefix = QStringLiteral("TAB_CONFIG_T_");
const QString KeyInfoPrefix = QStringLiteral("TAB_CONFIG_I_");

} // namespace

TModuleCommonDB::TModuleCommonDB(QObject *owner, IStationTableSettings *options)
    : QObject(owner), m_options(options)
{
    setObjectName(QStringLiteral("ModuleCommonDB"));
    TransConfig = new TDbTransaction(this);
    InitTransaction(TransConfig);
    ProcReadConfig = new TDbStoredProc(this);
    ProcReadConfig->SetTransaction(TransConfig);
    ProcReadConfig->SetStoredProcName(QStringLiteral("PR_KONFIG_SELECT"));
    ProcSaveConfig = new TDbStoredProc(this);
    ProcSaveConfig->SetTransaction(TransConfig);
    ProcSaveConfig->SetStoredProcName(QStringLiteral("PR_KONFIG_INSERT_UPDATE"));
    if (!ModuleCommonDB)
        ModuleCommonDB = this;
}

TModuleCommonDB::~TModuleCommonDB()
{
    if (ModuleCommonDB == this)
        ModuleCommonDB = nullptr;
}

template <typename Read>
bool TModuleCommonDB::readConfig(const QString &Key, Read read)
{
    // A read of its own (read-only, so it shares an open read batch), unless the
    // settings transaction is running: then the read sees what it has written.
    TDbTransaction own;
    own.ReadOnly = true;
    TDbTransaction *t = TransConfig->Active() ? TransConfig : &own;
    try {
        if (!t->Connection())
            InitTransaction(t);
        if (!t->Active())
            t->StartTransaction();
        PrepareStoredProc(ProcReadConfig, t, QStringLiteral("PR_KONFIG_SELECT"));
        ProcReadConfig->ParamByName(QStringLiteral("KLUCZ")).SetAsString(Key);
        ProcReadConfig->ExecProc();
        read(ProcReadConfig);
        if (t->Active())
            t->Commit();
        return true;
    } catch (const EDatabaseError &) {
        if (t->Active())
            t->Rollback();
        return false;
    }
}

bool TModuleCommonDB::ReadDatabaseSetting(const QString &Key, QString &Text, int &IntValue,
                                          const QString &DefaultText, int DefaultInt)
{
    QString t;
    int i = 0;
    const bool ok = readConfig(Key, [&](TDbStoredProc *p) {
        const TDbValue &w = p->ParamByName(QStringLiteral("WARTOSC"));
        const TDbValue &wi = p->ParamByName(QStringLiteral("WARTOSC_INT"));
        t = w.IsNull() ? DefaultText : w.AsString();
        i = wi.IsNull() ? DefaultInt : wi.AsInteger();
    });
    if (ok) {
        Text = t;
        IntValue = i;
    }
    return ok;
}

bool TModuleCommonDB::ReadDatabaseSettingDateTime(const QString &Key, TDateTime &Value, TDateTime Default)
{
    TDateTime v = 0;
    const bool ok = readConfig(Key, [&](TDbStoredProc *p) {
        const TDbValue &w = p->ParamByName(QStringLiteral("WARTOSC_DATETIME"));
        v = w.IsNull() ? Default : QDateTimeToDelphi(w.AsDateTime());
    });
    if (ok)
        Value = v;
    return ok;
}

bool TModuleCommonDB::ReadDatabaseSettingBool(const QString &Key, bool &Value, bool Default)
{
    bool v = false;
    const bool ok = readConfig(Key, [&](TDbStoredProc *p) {
        const TDbValue &w = p->ParamByName(QStringLiteral("WARTOSC_BOOL"));
        v = w.IsNull() ? Default : w.AsInteger() > 0;
    });
    if (ok)
        Value = v;
    return ok;
}

bool TModuleCommonDB::ReadDatabaseSettingTextBool(const QString &Key, QString &Text, bool &Flag,
                                                  const QString &DefaultText, bool DefaultFlag)
{
    QString t;
    bool f = false;
    const bool ok = readConfig(Key, [&](TDbStoredProc *p) {
        const TDbValue &w = p->ParamByName(QStringLiteral("WARTOSC"));
        const TDbValue &wb = p->ParamByName(QStringLiteral("WARTOSC_BOOL"));
        t = w.IsNull() ? DefaultText : w.AsString();
        f = wb.IsNull() ? DefaultFlag : wb.AsInteger() > 0;
    });
    if (ok) {
        Text = t;
        Flag = f;
    }
    return ok;
}

void TModuleCommonDB::WriteDatabaseSetting(const QString &Key, const QString &Text, const QString &Text2,
                                           int IntValue, TDateTime DateTimeValue, bool Flag)
{
    const auto fill = [&](TDbStoredProc *p) {
        p->ParamByName(QStringLiteral("KLUCZ")).SetAsString(Key);
        p->ParamByName(QStringLiteral("WARTOSC")).SetAsString(Text);
        p->ParamByName(QStringLiteral("WARTOSC_2")).SetAsString(Text2);
        p->ParamByName(QStringLiteral("WARTOSC_INT")).SetAsInteger(IntValue);
        SetParamDelphiDateTime(p->ParamByName(QStringLiteral("WARTOSC_DATETIME")), DateTimeValue);
        p->ParamByName(QStringLiteral("WARTOSC_FLOAT_2")).Clear();
        SetParamFlag(p->ParamByName(QStringLiteral("WARTOSC_BOOL")), Flag);
    };
    if (SettingsTransaction) {
        // Part of the settings save: its caller commits or rolls back.
        TDbStoredProc p;
        PrepareStoredProc(&p, SettingsTransaction, QStringLiteral("PR_KONFIG_INSERT_UPDATE"));
        fill(&p);
        p.ExecProc();
        return;
    }
    try {
        if (!TransConfig->Connection())
            InitTransaction(TransConfig);
        if (!TransConfig->Active())
            TransConfig->StartTransaction();
        PrepareStoredProc(ProcSaveConfig, TransConfig, QStringLiteral("PR_KONFIG_INSERT_UPDATE"));
        fill(ProcSaveConfig);
        ProcSaveConfig->ExecProc();
        if (TransConfig->Active())
            TransConfig->Commit();
    } catch (const EDatabaseError &) {
        if (TransConfig->Active())
            TransConfig->Rollback();
    }
}

void TModuleCommonDB::LoadTableNames()
{
    if (!m_options)
        return;
    auto t = std::make_unique<TDbTransaction>();
    auto q = std::make_unique<TDbQuery>();
    try {
        InitTransaction(t.get());
        t->ReadOnly = true;
        PrepareQuery(q.get(), t.get(),
                     QStringLiteral("select KLUCZ, WARTOSC, WARTOSC_INT from PR_KONFIG_SELECT_ALL where KLUCZ like :PARAM"));
        t->StartTransaction();
        q->ParamByName(QStringLiteral("PARAM")).SetAsString(QStringLiteral("TAB_CONFIG_%"));
        q->Open();
        const int tables = m_options->DictionaryTableCount();
        const int infos = m_options->InfoFieldCount();
        while (!q->Eof()) {
            const QString key = q->FieldByName(QStringLiteral("KLUCZ")).AsString();
            const QString name = q->FieldByName(QStringLiteral("WARTOSC")).AsString();
            const bool active = q->FieldByName(QStringLiteral("WARTOSC_INT")).AsInteger() > 0;
            // Exact comparison, letter case included ("like" alone ignores nothing here,
            // but a key such as "tab_config_t_1" must not count).
            if (key == KeyTablePrefix + QLatin1Char('0')) {
                m_options->SetTableSetting(tskCustomerTable, 0, name, active);
            } else {
                bool done = false;
                for (int i = 1; i <= tables && !done; ++i)
                    if (key == KeyTablePrefix + QString::number(i)) {
                        m_options->SetTableSetting(tskDictionaryTable, i, name, active);
                        done = true;
                    }
                for (int j = 1; j <= infos && !done; ++j)
                    if (key == KeyInfoPrefix + QString::number(j)) {
                        m_options->SetTableSetting(tskInfoField, j, name, active);
                        done = true;
                    }
            }
            q->Next();
        }
        q->Close();
        t->Commit();
    } catch (const EDatabaseError &) {
        t->Rollback();
    }
}

void TModuleCommonDB::SaveTableNames()
{
    if (!m_options)
        return;
    auto t = std::make_unique<TDbTransaction>();
    auto p = std::make_unique<TDbStoredProc>();
    try {
        InitTransaction(t.get());
        PrepareStoredProc(p.get(), t.get(), QStringLiteral("PR_KONFIG_INSERT_UPDATE"));
        t->StartTransaction();
        const QDateTime now = QDateTime::currentDateTime();
        auto save = [&](TTableSettingKind kind, int number, const QString &key) {
            QString name;
            bool active = false;
            if (!m_options->GetTableSetting(kind, number, name, active))
                return;
            p->ParamByName(QStringLiteral("KLUCZ")).SetAsString(key);
            p->ParamByName(QStringLiteral("WARTOSC")).SetAsString(name);
            p->ParamByName(QStringLiteral("WARTOSC_2")).SetAsString(QString());
            SetParamFlag(p->ParamByName(QStringLiteral("WARTOSC_INT")), active);
            p->ParamByName(QStringLiteral("WARTOSC_DATETIME")).SetAsDateTime(now);
            p->ParamByName(QStringLiteral("WARTOSC_BOOL")).Clear();
            p->ParamByName(QStringLiteral("WARTOSC_FLOAT_2")).Clear();
            p->ExecProc();
        };
        save(tskCustomerTable, 0, KeyTablePrefix + QLatin1Char('0'));
        for (int i = 1; i <= m_options->DictionaryTableCount(); ++i)
            save(tskDictionaryTable, i, KeyTablePrefix + QString::number(i));
        for (int j = 1; j <= m_options->InfoFieldCount(); ++j)
            save(tskInfoField, j, KeyInfoPrefix + QString::number(j));
        t->Commit();
    } catch (const EDatabaseError &) {
        t->Rollback();
    }
}
