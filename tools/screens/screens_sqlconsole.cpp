// The SQL console window over the sample station's own attachment: a query's
// rows, the table list and a failed script.
#include <QPlainTextEdit>

#include "core/ModuleDataBase.h"
#include "core/vykDbNative.h"
#include "sqlconsole/frmExecSQL.h"
#include "sqlconsole/frmMainTolva.h"
#include "tools/screens/Screens.h"

namespace {

TMake Console(int Language, void (*Run)(TFormExecSQL &))
{
    return [Language, Run](QWidget *) -> QWidget * {
        const std::intptr_t handle =
            ModuleDataBase && ModuleDataBase->ConnectionVykDB ? NativeConnectionHandle(*ModuleDataBase->ConnectionVykDB) : 0;
        auto *w = new TFormMainTolva(handle, 0, Language, 10000);
        w->setAttribute(Qt::WA_DeleteOnClose, false); // the screens loop deletes it
        w->resize(1100, 700);
        if (TFormExecSQL *tab = w->ActiveTabForm())
            Run(*tab);
        return w;
    };
}

const TScreenAdd add{
    {"FormMainTolva", Console(1,
                              [](TFormExecSQL &t) {
                                  t.reSql->setPlainText(QStringLiteral(
                                      "select ID, KLUCZ, WARTOSC, WARTOSC_INT, WARTOSC_DATETIME\nfrom KONFIGURACJA\norder by KLUCZ"));
                                  t.actDoExecuteSql->trigger();
                              })},
    {"FormMainTolva_TableList", Console(2, [](TFormExecSQL &t) { t.actDoExecuteSqlTableList->trigger(); })},
    {"FormMainTolva_ScriptFailed", Console(3,
                                           [](TFormExecSQL &t) {
                                               t.reSql->setPlainText(QStringLiteral(
                                                   "update KONFIGURACJA set WARTOSC = WARTOSC where ID = 1;\n\n"
                                                   "update NO_SUCH_TABLE set X = 1;\n"));
                                               t.actDoExecuteScript->trigger();
                                           })},
};

} // namespace
