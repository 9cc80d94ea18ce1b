#pragma once
// A private temporary folder per test, and the common application data folder
// pointed into it so that no test touches the real station files.
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace vyktest {

class TempStation
{
public:
    TempStation();
    ~TempStation();
    QString root() const { return m_dir.path(); }
    // The folder that stands for the common application data folder.
    QString commonAppData() const;
    QString path(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldAppData;
    bool m_hadAppData = false;
};

// Runs the Qt event loop until pred() is true or timeoutMs passes; returns pred().
template <typename Pred>
bool waitUntil(Pred pred, int timeoutMs = 5000);

bool waitUntilImpl(const std::function<bool()> &pred, int timeoutMs);

template <typename Pred>
bool waitUntil(Pred pred, int timeoutMs)
{
    return waitUntilImpl(std::function<bool()>(pred), timeoutMs);
}

} // namespace vyktest
