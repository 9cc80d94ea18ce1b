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
    return base;
}

} // namespace vyktest
