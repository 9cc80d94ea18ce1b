#include "TempDatabase.h"

#include "support/StationTemplate.h"

#include <stdexcept>

namespace vyktest {

namespace {

// VYK_TEST_STATION_ROLE set: the station code's connections (params()) work as a
// station user in the station role, as a station on a server does; the fixture's own
// connection stays the owner's, so its sample data are written as before.
bool stationRole()
{
    return !qEnvironmentVariableIsEmpty("VYK_TEST_STATION_ROLE");
}

QStringList ownerParams(const QString &path)
{
    return {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA"),
            QStringLiteral("Password=plumtrees"), QStringLiteral("Protocol=Local"), QStringLiteral("DriverID=IB"),
            QStringLiteral("CharacterSet=UTF8")};
}

} // namespace

TempDatabase::TempDatabase(TSchema schema)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    m_path = m_dir.filePath(QStringLiteral("test.fdb"));
    m_connection = std::make_unique<TDbConnection>();
    m_connection->Params = ownerParams(m_path);
    // The test's own statements (data of tens of thousands of rows made in one block)
    // run as long as a loaded machine needs; the station's limit is tried where a
    // test sets it on the station's connection.
    m_connection->CallTimeoutMs = 300000;
    if (schema == Station) {
        // A copy of the build's station database: the same schema as running the
        // scripts, in a fraction of the time.
        OpenStationCopy(*m_connection, m_path);
        if (stationRole())
            m_connection->ExecuteDirect(QStringLiteral("grant VYK_STACJA to user VYK_STACJA_TEST"));
    } else if (schema == EmptyUnforced) {
        // Switched off for the file by the creating attachment; later attachments
        // leave it so.
        m_connection->Params << QStringLiteral("ForcedWrites=Off");
        m_connection->CreateDatabase();
        m_connection->Params.removeLast();
    } else {
        m_connection->CreateDatabase();
    }
}

TempDatabase::~TempDatabase()
{
    m_connection.reset();
}

QStringList TempDatabase::params() const
{
    if (stationRole())
        return {QStringLiteral("Database=") + m_path, QStringLiteral("User_Name=VYK_STACJA_TEST"),
                QStringLiteral("RoleName=VYK_STACJA"), QStringLiteral("Protocol=Local"), QStringLiteral("DriverID=IB"),
                QStringLiteral("CharacterSet=UTF8")};
    return ownerParams(m_path);
}

void TempDatabase::exec(const QString &sql)
{
    m_connection->ExecuteDirect(sql);
}

QString TempDatabase::scalar(const QString &sql)
{
    TDbTransaction t(m_connection.get());
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(sql);
    q.Open();
    const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    t.Commit();
    return v;
}

} // namespace vyktest
