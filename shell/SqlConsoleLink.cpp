/*
 * Carries the SQL console library from absent to loaded, shown and unloaded through one
 * process-wide loader. m_library is set only after a successful load, and showing and unloading
 * both test it first, so either does nothing before LoadConsole has succeeded. Deleting the loader
 * through FreeInstance also unloads the library.
 */
#include "shell/SqlConsoleLink.h"

#include <QFileInfo>

#include "core/vykPlatform.h"

namespace {

TManagerDLL *g_managerDLL = nullptr;

} // namespace

TManagerDLL *TManagerDLL::Instance()
{
    if (!g_managerDLL)
        g_managerDLL = new TManagerDLL();
    return g_managerDLL;
}

void TManagerDLL::FreeInstance()
{
    delete g_managerDLL;
    g_managerDLL = nullptr;
}

bool TManagerDLL::HasInstance() { return g_managerDLL != nullptr; }

TManagerDLL::~TManagerDLL() { UnloadConsole(); }

QString TManagerDLL::DefaultLibraryPath() { return JoinPath(ProgramFolder(), QStringLiteral("libTolva.so")); }

bool TManagerDLL::IsInstalled(const QString &LibraryPath)
{
    return QFileInfo(LibraryPath.isEmpty() ? DefaultLibraryPath() : LibraryPath).isFile();
}

bool TManagerDLL::LoadConsole(const QString &LibraryPath)
{
    // A repeated call keeps the library already loaded, even when it names another path, and does
    // not run InitializeTolva again.
    if (m_library)
        return true;
    m_fileName = LibraryPath.isEmpty() ? DefaultLibraryPath() : LibraryPath;
    if (!QFileInfo(m_fileName).isFile()) {
        m_status = ConsoleNotInstalled;
        m_statusText = QStringLiteral("not installed");
        qInfo("SQL console library not installed: %s", qPrintable(m_fileName));
        return false;
    }
    // Held locally until load() succeeds, so a failed attempt leaves m_library empty and the next
    // call starts afresh.
    auto lib = std::make_unique<QLibrary>(m_fileName);
    if (!lib->load()) {
        m_status = ConsoleNotLoadable;
        m_statusText = QStringLiteral("cannot be loaded: ") + lib->errorString();
        qWarning("SQL console library %s cannot be loaded: %s", qPrintable(m_fileName), qPrintable(lib->errorString()));
        return false;
    }
    m_library = std::move(lib);
    m_status = ConsoleLoaded;
    m_statusText.clear();
    if (auto init = reinterpret_cast<TInitializeTolva>(m_library->resolve("InitializeTolva")))
        init();
    return true;
}

bool TManagerDLL::ShowConsole(intptr_t ConnectionHandle, int Language)
{
    if (!m_library)
        return false;
    if (auto show = reinterpret_cast<TShowTolva>(m_library->resolve("ShowTolva")))
        show(ConnectionHandle, 0, int32_t(Language));
    // True says only that the library is loaded, not that ShowTolva was found.
    return true;
}

void TManagerDLL::UnloadConsole()
{
    if (!m_library)
        return;
    // Has to run before unload(), which makes the resolved address invalid.
    if (auto uninit = reinterpret_cast<TUnInitializeTolva>(m_library->resolve("UnInitializeTolva")))
        uninit();
    m_library->unload();
    m_library.reset();
    m_status = ConsoleNotLoaded;
}
