#include "shell/AccountingLinkSettings.h"

#include "core/uEncryptStr.h"
#include "core/vykConfig.h"
#include "shell/AxaptaConfig.h"
#include "shell/OptimaAPIConfig.h"
#include "shell/SubiektConfig.h"

void LoadAccountingLinkSettings(TConfig &Config, TAxaptaConfig &Axapta, TSubiektConfig &Subiekt,
                                TOptimaAPIConfig &Optima)
{
    // Only keys the file has are read: the load adds none of these to the file, so a
    // key the settings window has never written keeps the window's own default there.
    auto has = [&Config](const QString &s, const QString &k) { return Config.Elements().Find(s, k) != nullptr; };
    auto text = [&](const QString &s, const QString &k, QString &v) {
        if (has(s, k))
            v = Config.ReadString(s, k, QString());
    };
    auto scrambled = [&](const QString &s, const QString &k, QString &v) {
        if (has(s, k))
            v = TEncryptStr::DecryptText(Config.ReadString(s, k, QString()));
    };
    auto flag = [&](const QString &s, const QString &k, bool &v) {
        if (has(s, k))
            v = Config.ReadBool(s, k, false);
    };

    const QString a = QStringLiteral("Axapta");
    auto database = [&](TAxaptaKetril &d, const QString &x) {
        text(a, QStringLiteral("Server") + x, d.Server);
        text(a, QStringLiteral("Database") + x, d.Database);
        d.Server = d.Server.trimmed();
        d.Database = d.Database.trimmed();
        scrambled(a, QStringLiteral("User") + x, d.UserName);
        scrambled(a, QStringLiteral("Pass") + x, d.Password);
        flag(a, QStringLiteral("WindowsAuth") + x, d.WindowsAuthentication);
    };
    database(*Axapta.Main, QString());
    database(*Axapta.Archive, QStringLiteral("Arch"));
    text(a, QStringLiteral("Branch"), Axapta.Text);

    const QString s = QStringLiteral("Subiekt");
    scrambled(s, QStringLiteral("User"), Subiekt.Text1);
    scrambled(s, QStringLiteral("Pass"), Subiekt.Text2);
    flag(s, QStringLiteral("CreateDocuments"), Subiekt.Active);
    if (has(s, QStringLiteral("PrintMode")))
        Subiekt.PrintMode = Config.ReadInteger(s, QStringLiteral("PrintMode"), 0);

    const QString o = QStringLiteral("OptimaAPI");
    flag(o, QStringLiteral("Enabled"), Optima.Active);
    text(o, QStringLiteral("Company"), Optima.Text1);
    text(o, QStringLiteral("Folder"), Optima.Text2);
    text(o, QStringLiteral("Account"), Optima.Text3);
}
