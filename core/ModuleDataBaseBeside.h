#pragma once
// The station database's attach begun before the windows are made (see
// core/vykDbBeside.h).

#include <QStringList>

class TModuleDataBase;

// Starts the attach TModuleDataBase::Connect makes, with the settings of AppConfig,
// on a thread of its own and returns at once. Connect takes that attach when the
// settings it reads then are the same (else it attaches anew), so a failure is
// reported by Connect just as when it attaches itself; until then nothing uses the
// connection.
// WarmUp: statements the thread prepares once attached (see BeginOpen).
void BeginConnect(TModuleDataBase &Module, const QStringList &WarmUp = QStringList());
