#include "support/PrivateEngineLocks.h"

#include <QDir>

namespace vyktest {

PrivateEngineLocks::PrivateEngineLocks()
    : m_dir(QDir::tempPath() + QStringLiteral("/vyk-engine-lock-XXXXXX"))
{
}

QProcessEnvironment PrivateEngineLocks::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("FIREBIRD_LOCK"), m_dir.path());
    // A killed process never removes its temporary files (a test program run as the
    // child makes its own station copy there): they go in this folder too, removed
    // with it.
    const QString temp = m_dir.path() + QStringLiteral("/temp");
    QDir().mkpath(temp);
    base.insert(QStringLiteral("TMPDIR"), temp);
    return base;
}

} // namespace vyktest
