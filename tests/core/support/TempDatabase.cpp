#include "TempDatabase.h"

#include "support/StationTemplate.h"

#include <stdexcept>

namespace vyktest {

TempDatabase::TempDatabase(TSchema schema)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    m_path = m_dir.filePath(QStringLiteral("test.fdb"));
    m_connection = std::make_unique<TDbConnection>();
    m_connection->Params = params();
    // The test's own statements (data of tens of thousands of rows made in one block)
    // run as long as a loaded machine needs; the station's limit is tried where a
    // test sets it on the station's connection.
    m_connection->CallTimeoutMs = 300000;
    if (schema == Station) {
        // A copy of the build's station database: the same schema as running the
        // scripts, in a fraction of the time.
        OpenStationCopy(*m_connection, m_path);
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
    return {QStringLiteral("Database=") + m_path, QStringLiteral("User_Name=SYSDBA"),
            QStringLiteral("Password=plumtrees"), QStringLiteral("Protocol=Local"), QStringLiteral("DriverID=IB"),
            QStringLiteral("CharacterSet=UTF8")};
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
