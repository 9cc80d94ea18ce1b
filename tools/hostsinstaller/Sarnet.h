#pragma once
// Sarnet: adds or removes one entry of the system's hosts or services file, as
// installation scripts ask on its command line. The result is told in a message
// (unless -silent) and as the exit code: 0 after the usage text or a done action,
// 1 after a command-line error, 2 after an action that failed or was refused
// because a value is not what its field holds (an IPv4 or IPv6 address, a host
// or service name, a port 1-65535, the protocol tcp or udp).

#include <QString>
#include <QStringList>

#include <functional>

enum class TSarnetBox { Error, Info };
// Shows one message: a message box, or a line on standard error without a display.
using TSarnetShow = std::function<void(TSarnetBox Kind, const QString &Text)>;

inline constexpr const char *SarnetTitle = "Sarnet";

namespace SarnetExit {
inline constexpr int Done = 0;
inline constexpr int CommandLineError = 1;
inline constexpr int ActionFailed = 2;
} // namespace SarnetExit

// Arguments without the program's own name.
int RunSarnet(const QStringList &Arguments, const TSarnetShow &Show);

// The usage text, its lines ended by carriage returns.
QString SarnetUsageText();
// "Error : <message>\rFor help type : Sarnet -help".
QString SarnetErrorText(const QString &Message);
